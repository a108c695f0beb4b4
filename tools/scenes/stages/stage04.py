# SPDX-License-Identifier: MIT
"""Stage 4: slopes. Up a ramp to a terrace, down a narrow ramp to the right, then a long climb
to the goal terrace."""
from stagekit import Stage


def build():
    s = Stage(4, ball_start=(0, 0.5, 0), title="Up and down")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="b")
    s.ramp((0, 0, 8), (0, 2.5, 20), width=5)
    # The terrace: the way on turns right, down a narrow ramp.
    s.floor(2, 25, width=10, length=10, top=2.5)
    s.rails(2, 25, width=10, length=10, top=2.5, sides="lf")
    s.ramp((7, 2.5, 25), (19, 0.5, 25), width=3.5)
    s.floor(23, 25, width=8, length=8, top=0.5)
    s.rails(23, 25, width=8, length=8, top=0.5, sides="rb")
    # The long climb to the goal terrace.
    s.ramp((23, 0.5, 29), (23, 3.5, 43), width=4)
    s.floor(23, 48, width=8, length=10, top=3.5)
    s.rails(23, 48, width=8, length=10, top=3.5, sides="lrf")
    s.goal(23, 50, top=3.5, width=6)

    s.route.to(0, 7, speed=3).to(0, 21, speed=2.5).to(2, 25, speed=2)
    s.route.to(8, 25, speed=1.5).to(19, 25, speed=2.5).to(23, 26, speed=2)
    s.route.to(23, 30, speed=2).to(23, 44, speed=3).goal()
    return s
