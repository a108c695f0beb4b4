# SPDX-License-Identifier: MIT
"""Stage 19: stepping stones. Narrower runs of cracked tiles that fall sooner, solid stones at
every corner to turn on, and a flight of falling steps down."""
from hazards import fall_floor, fall_path
from stagekit import Stage


def build():
    s = Stage(19, ball_start=(0, 0.5, 0), title="Turn on the stones")
    s.floor(0, 2, width=8, length=8)
    s.rails(0, 2, width=8, length=8, sides="lrb")
    fall_path(s, [(0, 6), (0, 14)], width=2.5, fall_time=0.9)
    # Stone A: turn right.
    s.floor(0, 16, width=4, length=4)
    s.rails(0, 16, width=4, length=4, sides="lf")
    fall_path(s, [(2, 16), (12, 16)], width=2.5, fall_time=0.8)
    # Stone B: turn forward, then the falling steps down.
    s.floor(14, 16, width=4, length=4)
    s.rails(14, 16, width=4, length=4, sides="rb")
    for i, z in enumerate((19, 21, 23, 25)):
        fall_floor(s, 14, z, width=2.5, length=1.96, top=-0.3 * (i + 1), fall_time=0.8)
    # Stone C: turn left.
    s.floor(14, 28.5, width=5, length=5, top=-1.5)
    s.rails(14, 28.5, width=5, length=5, top=-1.5, sides="rf")
    fall_path(s, [(11.5, 28.5), (1.5, 28.5)], width=2, top=-1.5, fall_time=0.8)
    # Stone D: turn forward onto the last, longest run.
    s.floor(-0.5, 28.5, width=4, length=4, top=-1.5)
    s.rails(-0.5, 28.5, width=4, length=4, top=-1.5, sides="lb")
    fall_path(s, [(-0.5, 30.5), (-0.5, 42.5)], width=2, top=-1.5, fall_time=0.7)
    s.floor(-0.5, 46.5, width=8, length=8, top=-1.5)
    s.rails(-0.5, 46.5, width=8, length=8, top=-1.5, sides="lrf")
    s.goal(-0.5, 48, top=-1.5, width=6)

    s.route.to(0, 16, speed=3.5, stop=True).to(14, 16, speed=3.5, stop=True)
    s.route.to(14, 28.5, speed=3, stop=True).to(-0.5, 28.5, speed=3.5, stop=True)
    s.route.to(-0.5, 44, speed=4).goal()
    return s
