# SPDX-License-Identifier: MIT
"""Stage 22: crumble and jump. A run of cracked tiles ends at a jump pad up a step; a switch slides
a bridge in; more cracked tiles end at a pad over a last gap, and a spinning bar guards the goal."""
from gimmicks import spinning_bar
from hazards import fall_path
from stagekit import Stage

UPPER = 0.8


def build():
    s = Stage(22, ball_start=(0, 0.5, 0), title="Keep it rolling")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    fall_path(s, [(0, 8), (0, 16)], width=3, fall_time=0.9)
    # Solid ground with a pad before a 0.8 m step.
    s.floor(0, 19, width=4, length=6)
    s.jump_pad(0, 20.6)
    s.floor(0, 26, width=6, length=8, top=UPPER)
    s.rails(0, 26, width=6, length=8, top=UPPER, sides="lr")
    # The switch slides a bridge in from the left over the 10 m gap.
    sw = s.switch(0, 28, top=UPPER, name="BridgeSwitch")
    s.gimmick("SlidingPlatform", (-7, UPPER - 0.2, 35), name="BridgePlatform", scale=[3, 0.4, 10],
              fields={"MoveRigidbodyObject": {"moveValueX": 7, "movSpeed": 0.5, "awake": False,
                                              "loopOnOff": False, "buttonObj": sw}},
              overrides={"stripe": {"scale": [0.9, 0.04, 0.036]}})
    s._reach(0, UPPER, 35, 1.5, 5)
    s.floor(0, 44, width=6, length=8, top=UPPER)
    s.rails(0, 44, width=6, length=8, top=UPPER, sides="lf")
    # Cracked tiles to the right, a stone with a pad at its edge, a 1.2 m gap down to the goal.
    fall_path(s, [(3, 44), (13, 44)], width=2.5, top=UPPER, fall_time=0.8)
    s.floor(15, 44, width=4, length=4, top=UPPER)
    s.jump_pad(16.2, 44, top=UPPER, yaw=90)
    # The goal floor, with a spinning bar to get past first.
    s.floor(25.2, 44, width=6.8, length=14, yaw=90)
    s.rails(25.2, 44, width=6.8, length=14, yaw=90, sides="lrf")
    spinning_bar(s, (25.5, 44), length=5.6, turn=-0.7, name="SpinningBar1")
    s.goal(30, 44, width=6, yaw=90)

    r = s.route
    r.to(0, 16, speed=3.5).to(0, 27, speed=3.5).to(0, 28, stop=True)
    r.wait_for("BridgePlatform", (0, UPPER - 0.2, 35), within=0.3)
    r.to(0, 43, speed=3).to(1.5, 44, stop=True)
    r.to(14.2, 44, speed=3.5, stop=True).to(20, 44, speed=4).to(20.5, 42.4, speed=1)
    r.wait_for("SpinningBar1Tip", (25.5, 41.45), within=0.4).to(28.5, 42.4, speed=2.5).goal()
    return s
