# SPDX-License-Identifier: MIT
"""Stage 1: learn to steer. A wide straight between low walls, a gentle bend to the right and a
second straight to the goal. About 85 m of rolling: 20-30 s at an easy pace."""
from stagekit import Stage


def build():
    s = Stage(1, ball_start=(0, 0.5, 0), title="Tilt to roll")
    # The first straight, 10 m wide, walled on both sides: from z = -3 to z = 39.
    s.floor(0, 18, width=10, length=42)
    s.rails(0, 18, width=10, length=42, sides="lrb")
    # The bend: a square corner piece (z 39..51), walled on the outside of the turn.
    s.floor(2, 45, width=14, length=12)
    s.rails(2, 45, width=14, length=12, sides="lf")
    # A bank across the outer corner turns a ball that rolls straight on toward the second straight.
    s.wall((-4.6, 44), (2, 50.6))
    # The second straight heads along +x (x 9..41, z 39..51) to the goal, walled on both sides and
    # at the end; its near wall runs on past the corner to meet the first straight's right wall.
    s.floor(25, 45, width=32, length=12)
    s.wall((4.6, 39.2), (41, 39.2))
    s.wall((9, 50.8), (41, 50.8))
    s.wall((40.8, 39), (40.8, 51))
    s.goal(37, 45, width=10.4, yaw=90)   # wall to wall: no way round it
    s.route.to(0, 34, speed=4).to(3, 44, speed=3).to(26, 45, speed=4).goal()
    return s
