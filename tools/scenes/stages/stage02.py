# SPDX-License-Identifier: MIT
"""Stage 2: narrower paths. A 5 m lane without walls, a left turn into a 4 m lane, a right turn
into the last straight. Walls only on the outside of the corners."""
from stagekit import Stage


def build():
    s = Stage(2, ball_start=(0, 0.5, 0), title="Stay on the path")
    # Start area with a wall behind the ball.
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="b")
    # First lane, 5 m wide, no walls.
    s.floor(0, 20, width=5, length=20)
    # First corner (turning left), walled on its outside.
    s.floor(0, 32.5, width=5, length=5)
    s.wall((2.3, 30), (2.3, 35))
    s.wall((2.5, 34.8), (-2.5, 34.8))
    # Second lane, 4 m wide, running toward -x.
    s.floor(-12.5, 32.5, width=4, length=20, yaw=90)
    # Second corner (turning right), walled on its outside.
    s.floor(-25, 32.5, width=5, length=5)
    s.wall((-27.3, 30), (-27.3, 35))
    s.wall((-22.5, 30.2), (-27.5, 30.2))
    # Last lane, 4 m wide, and the goal area.
    s.floor(-25, 47.5, width=4, length=25)
    s.floor(-25, 64, width=8, length=8)
    s.rails(-25, 64, width=8, length=8, sides="lrf")
    s.goal(-25, 65, width=6)

    s.route.to(0, 27, speed=3).to(-0.5, 32.5, speed=2).to(-22, 32.5, speed=3.5)
    s.route.to(-25, 33, speed=2).to(-25, 40, speed=3).to(-25, 58, speed=4).goal()
    return s
