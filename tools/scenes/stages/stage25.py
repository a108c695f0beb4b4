# SPDX-License-Identifier: MIT
"""Stage 25: the last run. Everything once more: cracked tiles with stones to turn on, a jump pad
up a step, a spinning bar, a blower up to the high level, a plate that sends barrels across it,
a cart over the drop, a turntable and cracked tiles in a side wind to the last goal, whose
ending leads to the end roll."""
from gimmicks import blower, spinning_bar, turntable
from hazards import cart, destroy_zone, fall_path, roller, roller_gate
from stagekit import Stage

from stages.stage23 import crosswind

STEP = 0.8   # the level after the jump pad
HIGH = 3.8   # the level the blower lifts the ball to


def barrel_chute(s, lane_z, top, plate, count=2):
    """A chute rising to the right of the high level at `lane_z`, with `count` barrels held by a
    gate at its foot that the `plate` lowers; they roll across the level and off its left side."""
    s.ramp((15, top, lane_z), (24, top + 2.2, lane_z), width=2.6)
    s.wall((15.2, lane_z - 1.5), (24, lane_z - 1.5), base=top, height=2.5)
    s.wall((15.2, lane_z + 1.5), (24, lane_z + 1.5), base=top, height=2.5)
    roller_gate(s, (15.3, top, lane_z), width=2.6, button=plate, yaw=90, name="BarrelGate")
    for i in range(count):
        x = 16.6 + 2 * i
        roller(s, x, lane_z, top=top + 2.2 / 9 * (x - 15 - 0.7) + 0.05, axis="z", length=2.0, radius=0.65,
               name=f"Barrel{i + 1}")
    destroy_zone(s, 1, lane_z, width=8, length=8, top=-6, height=9)


def build():
    s = Stage(25, ball_start=(0, 0.5, 0), ending=True, title="The last run")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    # Cracked tiles, a stone, cracked tiles to the right, a stone.
    fall_path(s, [(0, 8), (0, 14)], width=3, fall_time=0.8)
    s.floor(0, 16, width=4, length=4)
    s.rails(0, 16, width=4, length=4, sides="lf")
    fall_path(s, [(2, 16), (10, 16)], width=2.5, fall_time=0.75)
    s.floor(12, 16, width=4, length=4)
    s.rails(12, 16, width=4, length=4, sides="rb")
    # A pad up the step, then a spinning bar across the corridor.
    s.floor(12, 21.5, width=4, length=7)
    s.jump_pad(12, 23.6)
    s.floor(12, 31, width=6.8, length=12, top=STEP)
    s.rails(12, 31, width=6.8, length=12, top=STEP, sides="lr")
    spinning_bar(s, (12, 31), length=5.6, turn=-0.6, top=STEP, name="SpinningBar1")
    # The blower up to the high level.
    s.floor(12, 39, width=4, length=4, top=STEP)
    s.rails(12, 39, width=4, length=4, top=STEP, sides="lr")
    blower(s, (12, 40), force=(0, 120, 0), height=4, top=STEP)
    # The high level; the plate across it lets the barrels go.
    s.floor(12, 46, width=6, length=10, top=HIGH)
    for x in (9.2, 14.8):
        s.wall((x, 41), (x, 45.6), base=HIGH)
        s.wall((x, 48.4), (x, 51), base=HIGH)
    plate = s.gimmick("RedSwitch", (12, HIGH + 0.03, 43.2), name="TripPlate", scale=[6, 0.06, 1.2])
    barrel_chute(s, 47, HIGH, plate)
    # The cart over the drop.
    cart(s, 12, 52.5, top=HIGH, travel=("z", 12), speed=0.1, name="Dolly1")
    # A turntable, then cracked tiles in a side wind.
    s.floor(12, 68, width=6, length=4, top=HIGH)
    s.rails(12, 68, width=6, length=4, top=HIGH, sides="lr")
    turntable(s, (12, 73.5), diameter=7, spin=0.5, top=HIGH, name="Turntable1")
    fall_path(s, [(12, 77), (12, 85)], width=3, top=HIGH, fall_time=0.8)
    crosswind(s, (14.4, HIGH, 81), push=14, reach=4.5, span=4)
    s.floor(12, 89, width=8, length=8, top=HIGH)
    s.rails(12, 89, width=8, length=8, top=HIGH, sides="lrf")
    s.goal(12, 91, top=HIGH, width=6)

    r = s.route
    r.to(0, 16, speed=3.5, stop=True).to(12, 16, speed=3.5, stop=True)
    r.to(12, 27, speed=3.5).to(13.6, 26.5, speed=1).wait_for("SpinningBar1Tip", (14.55, 31), within=0.4)
    r.to(13.6, 34, speed=2.5).to(12, 36.8, speed=1.5).to(12, 39.5, speed=0.8)
    r.to(12, 40, y=HIGH + 2.6).to(12, 43, speed=3).to(12, 44, speed=1).wait(6)
    r.to(12, 50, speed=2.5).to(12, 52.5, speed=1.5, riding="Dolly1", stop=True)
    r.to(12, 65.2, speed=1.2).to(12, 68.5, speed=1.5)
    r.to(12, 86, speed=3.2).goal()
    return s
