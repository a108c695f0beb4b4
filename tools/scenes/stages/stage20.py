# SPDX-License-Identifier: MIT
"""Stage 20: rollers. The switch at the foot of the ramp lowers the red gate at the top, and the
barrels behind it come thundering down: wait beside the switch until they have passed, then
climb. Further on, a plate across the path sends a boulder rolling over the way ahead."""
from hazards import destroy_zone, roller, roller_gate
from stagekit import Stage


def build():
    s = Stage(20, ball_start=(3, 0.5, 0), title="Mind the barrels")
    # The start, wide enough to stand aside. Barrels leave over the open middle of its back edge.
    s.floor(0, 2, width=12, length=8)
    s.rails(0, 2, width=12, length=8, sides="lr")
    for x0, x1 in ((-6, -2.2), (2.2, 6)):
        s.wall((x0, -1.8), (x1, -1.8))
    destroy_zone(s, 0, -8, width=16, length=10, top=-8, height=9)
    sw = s.switch(4.5, 3, name="RampSwitch")
    s.ramp((0, 0, 6), (0, 3, 24), width=6)
    # The landing at the top; the chute with its barrels rises behind the gate.
    s.floor(0, 27, width=8, length=6, top=3)
    s.rails(0, 27, width=8, length=6, top=3, sides="l")
    roller_gate(s, (0, 3, 29.8), width=4.2, button=sw, name="BarrelGate")
    s.ramp((0, 3, 30), (0, 5, 40), width=4)
    s.wall((-2.2, 30), (-2.2, 40), base=3, height=2.2)
    s.wall((2.2, 30), (2.2, 40), base=3, height=2.2)
    # Resting against the gate and each other, so they lie still and silent until it goes down.
    for i, z in enumerate((30.78, 32.2)):
        roller(s, 0, z, top=3 + 0.2 * (z - 30), name=f"Barrel{i + 1}")
    # The causeway to the right, crossed by the boulder's lane.
    s.floor(10, 27, width=12, length=3, top=3)
    trip = s.gimmick("RedSwitch", (7, 3.03, 27), name="TripPlate", scale=[1.2, 0.06, 3])
    roller_gate(s, (12.5, 3, 29.3), width=2.4, button=trip, name="BoulderGate")
    s.ramp((12.5, 3, 28.5), (12.5, 5, 38), width=2.4)
    s.wall((11.1, 29.5), (11.1, 38), base=3, height=2.5)
    s.wall((13.9, 29.5), (13.9, 38), base=3, height=2.5)
    roller(s, 12.5, 31, top=3 + 2 / 9.5 * 2.5, length=0, radius=0.8, name="Boulder")
    destroy_zone(s, 12.5, 20, width=8, length=10, top=-6, height=9)
    s.floor(21, 27, width=8, length=8, top=3)
    s.rails(21, 27, width=8, length=8, top=3, sides="rbf")
    s.goal(23, 27, top=3, width=6, yaw=90)

    s.route.to(4.5, 3, stop=True).wait(9)
    s.route.to(0, 8, speed=2.5).to(0, 26, speed=2.5).to(2, 27, speed=2)
    s.route.to(7.5, 27, speed=2).to(9, 27, stop=True).wait(5)
    s.route.to(18, 27, speed=4).goal()
    return s
