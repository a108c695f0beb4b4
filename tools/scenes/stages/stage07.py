# SPDX-License-Identifier: MIT
"""Stage 7: high jump pads and pad chains. A high pad up a 2 m wall, a pad at the end of a
narrow lane, then two pads in a row over two gaps with a small island between them. Each gap
lands a little lower than it takes off."""
from stagekit import Stage


def build():
    s = Stage(7, ball_start=(0, 0.5, 0), title="Higher and further")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    s.floor(0, 13, width=4, length=10)
    # A high pad before a 2 m wall.
    s.jump_pad(0, 16.8, high=True)
    s.floor(2, 24, width=10, length=12, top=2)
    s.rails(2, 24, width=10, length=12, top=2, sides="lf")
    # A narrow lane to the right with a pad at its end, over a 1.5 m gap.
    s.floor(12, 24, width=3, length=10, top=2, yaw=90)
    s.jump_pad(16.2, 24, top=2, yaw=90)
    s.floor(22.5, 24, width=6, length=8, top=1.2, yaw=90)
    s.rails(22.5, 24, width=6, length=8, top=1.2, yaw=90, sides="f")
    # Two pads in a row: gap, island, gap.
    s.floor(22.5, 33, width=4, length=12, top=1.2)
    s.jump_pad(22.5, 38.2, top=1.2)
    s.floor(22.5, 42.2, width=4, length=4, top=0.6)
    s.jump_pad(22.5, 43.4, top=0.6)
    s.floor(22.5, 51.4, width=8, length=12)
    s.rails(22.5, 51.4, width=8, length=12, sides="lrf")
    s.goal(22.5, 54, width=6)

    s.route.to(0, 11, speed=3).to(0, 21, speed=3).to(1, 24, speed=2)
    s.route.to(12, 24, speed=4.5).to(24, 24, speed=3.5).to(22.5, 28, speed=2)
    s.route.to(22.5, 36, speed=4.5).to(22.5, 50, speed=4).goal()
    return s
