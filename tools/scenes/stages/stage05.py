# SPDX-License-Identifier: MIT
"""Stage 5: walls. A walled corridor with baffles to weave around, a narrow bridge with no
walls at all, and a ramp up to the goal."""
from stagekit import Stage


def build():
    s = Stage(5, ball_start=(0, 0.5, 0), title="Weave through")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    # The corridor: baffles from alternate sides leave a 2.9 m gap each.
    s.floor(0, 25, width=8, length=34)
    s.rails(0, 25, width=8, length=34, sides="lr")
    for z, side in ((14, -1), (21, 1), (28, -1), (35, 1)):
        s.wall((side * 4, z), (-side * 0.5, z), height=1.0)
    # The corridor ends in a wall with a gap as wide as the bridge after it.
    s.wall((-4, 41.8), (-1.45, 41.8), height=1.0)
    s.wall((4, 41.8), (1.45, 41.8), height=1.0)
    # The narrow bridge and the last climb.
    s.floor(0, 50, width=2.5, length=16)
    s.ramp((0, 0, 58), (0, 2, 68), width=3)
    s.floor(0, 73, width=8, length=10, top=2)
    s.rails(0, 73, width=8, length=10, top=2, sides="lrf")
    s.goal(0, 75, top=2, width=6)

    s.route.to(0, 9, speed=3).to(2, 14, speed=2).to(0, 17.5, speed=2).to(-2, 21, speed=2)
    s.route.to(0, 24.5, speed=2).to(2, 28, speed=2).to(0, 31.5, speed=2).to(-2, 35, speed=2)
    s.route.to(0, 39, speed=1.5).to(0, 44, speed=2).to(0, 57, speed=1.5).to(0, 68, speed=2.5).goal()
    return s
