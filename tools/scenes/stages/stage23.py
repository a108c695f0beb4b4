# SPDX-License-Identifier: MIT
"""Stage 23: wind and wheels. Across a turntable, float up a blower to the upper level, let the
boulder that the plate sets off roll by, cross a second turntable, then a narrow bridge where a
fan in the wall pushes the ball toward the edge."""
from gimmicks import blower, turntable
from hazards import destroy_zone, roller, roller_gate
from stagekit import Stage

UPPER = 3.0


def crosswind(s, at, push, reach=3.0, span=3.0, name="SideFan"):
    """A fan on a post beside the path at `at` = (x, top, z), blowing along -x (toward the left)
    with `push` newtons over `reach` m, `span` m along the path."""
    x, top, z = at
    oid = s.gimmick("Blower", (x, top + 0.8, z), name=name, rotation=[0, 0, 90],
                    overrides={"area": {"position": [0, 0.35 + reach / 2, 0], "scale": [span, reach / 2, 1.4],
                                        "components": {"BlowerAreaScript": {"xForce": -push, "yForce": 0}}}})
    s.add({"id": oid + "-post", "name": "SideFanPost", "position": [x + 0.3, top + 0.4 - 3, z], "scale": [0.3, 6.8, 0.3],
           "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.3, 0.32, 0.36, 1]}]})
    s.add({"id": oid + "-sound", "name": "SideFanSound", "parent": oid, "position": [0, 0.5, 0],
           "components": [{"type": "AudioOutput", "clip": "sounds/afterburner.wav", "group": "SE", "loop": True,
                           "playOnStart": True}, {"type": "AfterbarnerSound"}]})
    return oid


def build():
    s = Stage(23, ball_start=(0, 0.5, 0), title="Ride the wind")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    turntable(s, (0, 11), diameter=6, spin=0.7, name="Turntable1")
    s.floor(0, 18, width=6, length=8)
    s.rails(0, 18, width=6, length=8, sides="lr")
    # The blower at the foot of the upper level's wall.
    s.floor(0, 24, width=4, length=4)
    s.rails(0, 24, width=4, length=4, sides="lr")
    blower(s, (0, 25), force=(0, 120, 0), height=4)
    # The upper level: a plate across it sets the boulder off down its chute from the right.
    s.floor(0, 31, width=6, length=10, top=UPPER)
    # Walls along both sides, open where the boulder's lane crosses.
    for x in (-2.8, 2.8):
        s.wall((x, 26), (x, 32.3), base=UPPER)
        s.wall((x, 34.7), (x, 36), base=UPPER)
    plate = s.gimmick("RedSwitch", (0, UPPER + 0.03, 29), name="TripPlate", scale=[6, 0.06, 1.2])
    s.ramp((3, UPPER, 33.5), (11, UPPER + 2, 33.5), width=2.4)
    s.wall((3.4, 32.1), (11, 32.1), base=UPPER, height=2.5)
    s.wall((3.4, 34.9), (11, 34.9), base=UPPER, height=2.5)
    roller_gate(s, (3.3, UPPER, 33.5), width=2.4, button=plate, yaw=90, name="BoulderGate")
    roller(s, 5.2, 33.5, top=UPPER + 0.55, length=0, radius=0.8, name="Boulder")
    destroy_zone(s, -9, 33.5, width=10, length=6, top=-6, height=9)
    # A second turntable, then the windy bridge.
    turntable(s, (0, 39), diameter=6, spin=0.6, top=UPPER, name="Turntable2")
    s.floor(0, 48, width=2.2, length=12, top=UPPER)
    crosswind(s, (2.4, UPPER, 48), push=22, reach=4.5, span=4)
    s.floor(0, 58, width=8, length=8, top=UPPER)
    s.rails(0, 58, width=8, length=8, top=UPPER, sides="lrf")
    s.goal(0, 60, top=UPPER, width=6)

    r = s.route
    r.to(0, 8.5, speed=2.5).to(0, 16, speed=2.5).to(0, 24.6, speed=1.2)
    # Float up in the wind; over the top of it, tilt forward onto the upper level.
    r.to(0, 25, y=5.2).to(0, 28, speed=3).to(0, 29.8, speed=1).wait(5)
    r.to(0, 35, speed=2.5).to(0, 43, speed=3).to(0, 53, speed=2).goal()
    return s
