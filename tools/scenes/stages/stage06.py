# SPDX-License-Identifier: MIT
"""Stage 6: first jump pads. A pad lifts the ball onto a step, a pad at the edge carries it over
a gap to a lower floor, two more pads up to the goal terrace. A slow ball bounces on a pad until it
gets over a step; the gap wants some speed."""
from stagekit import Stage


def build():
    s = Stage(6, ball_start=(0, 0.5, 0), title="Jump pads")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    s.floor(0, 14, width=6, length=12)
    # Pad before a 0.8 m step.
    s.jump_pad(0, 18.6)
    s.floor(0, 27, width=6, length=14, top=0.8)
    # Pad at the edge of a 1.2 m gap; the floor after it lies 0.8 m lower.
    s.jump_pad(0, 33.2, top=0.8)
    s.floor(0, 41.2, width=6, length=12)
    # Pad onto a terrace, a narrow lane and one more pad up to the goal terrace.
    s.jump_pad(0, 45.8)
    s.floor(0, 53.2, width=8, length=12, top=0.8)
    s.rails(0, 53.2, width=8, length=12, top=0.8, sides="lr")
    s.floor(0, 65.2, width=4, length=12, top=0.8)
    s.jump_pad(0, 69.8, top=0.8)
    s.floor(0, 77.2, width=8, length=12, top=1.6)
    s.rails(0, 77.2, width=8, length=12, top=1.6, sides="lrf")
    s.goal(0, 80.2, top=1.6, width=6)

    s.route.to(0, 12, speed=3).to(0, 23, speed=3).to(0, 30, speed=4.5).to(0, 40, speed=4)
    s.route.to(0, 44, speed=3).to(0, 50, speed=3).to(0, 62, speed=3).to(0, 75, speed=3).goal()
    return s
