# SPDX-License-Identifier: MIT
"""Stage 3: turns. A zigzag of 4 m lanes joined by square corner pads: two half turns, a sharp
turn back and a right-angle corner, walls only where a turn would throw the ball off."""
from stagekit import Stage


def build():
    s = Stage(3, ball_start=(0, 0.5, 0), title="Turn with the camera")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="b")
    s.floor(0, 15, width=4, length=14)
    # Corner pads and the diagonal lanes between them.
    s.floor(0, 22, width=5, length=5)
    s.floor(5, 27, width=4, length=14.14, yaw=45)
    s.floor(10, 32, width=5, length=5)
    s.wall((12.3, 29.5), (12.3, 34.5))
    s.wall((10, 34.3), (12.5, 34.3))
    s.floor(5, 37, width=4, length=14.14, yaw=-45)
    s.floor(0, 42, width=5, length=5)
    s.wall((-2.5, 44.3), (2.5, 44.3))
    # A narrower lane toward -x, then a right-angle corner.
    s.floor(-6, 42, width=3.5, length=12, yaw=90)
    s.floor(-12, 42, width=5, length=5)
    s.wall((-14.3, 39.5), (-14.3, 44.5))
    s.wall((-12, 39.7), (-14.5, 39.7))
    s.floor(-12, 51, width=3.5, length=14)
    s.floor(-12, 61, width=8, length=8)
    s.rails(-12, 61, width=8, length=8, sides="lrf")
    s.goal(-12, 62, width=6)

    s.route.to(0, 19, speed=3).to(0.5, 22.5, speed=2.5).to(10, 32, speed=2.5)
    s.route.to(0.5, 41.5, speed=2.5).to(-11.5, 42, speed=2).to(-12, 55, speed=4).goal()
    return s
