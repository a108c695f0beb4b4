# SPDX-License-Identifier: MIT
"""Stage 8: moving platforms. A platform ferries the ball over a gap, a second, faster one over a
wider gap further on. Wait at the edge until the platform comes in, and roll off before it turns
back. (The sideways ferry comes in Stage 9.)"""
from gimmicks import sliding_platform
from stagekit import Stage


def ferry(s, at, axis, travel, speed, name, length=4.0):
    """A platform `length` m along `axis` ("x" or "z") and 3 m across, its top at at[1], that
    swings `travel` m along that axis from `at` = (x, top, z) at `speed` m/s, by itself and for
    ever."""
    x, top, z = at
    size = (length, 3) if axis == "x" else (3, length)
    move = (travel, 0, 0) if axis == "x" else (0, 0, travel)
    return sliding_platform(s, (x, z), size=size, travel=move, speed=speed, top=top, name=name)


def build():
    s = Stage(8, ball_start=(0, 0.5, 0), title="Ride the platforms")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    s.floor(0, 14, width=5, length=12)
    # A ferry along the way over a 9 m gap.
    ferry(s, (0, 0, 22), "z", 5, 0.7, "Ferry1")
    s.floor(0, 33, width=6, length=8)
    s.rails(0, 33, width=6, length=8, sides="lr")
    # A second, faster ferry over a 10 m gap.
    ferry(s, (0, 0, 39), "z", 6, 0.8, "Ferry2")
    s.floor(0, 51.5, width=8, length=9)
    s.rails(0, 51.5, width=8, length=9, sides="lrf")
    s.goal(0, 53, width=6)

    s.route.to(0, 19.2, speed=1.5, stop=True).wait_for("Ferry1", (0, -0.2, 27), within=0.3)
    s.route.wait_for("Ferry1", (0, -0.2, 22.6), within=0.2)
    s.route.to(0, 21.2, riding="Ferry1", stop=True).wait_for("Ferry1", (0, -0.2, 25.6), within=0.3)
    s.route.to(0, 31, speed=2).to(0, 35.8, speed=1.5, stop=True)
    s.route.wait_for("Ferry2", (0, -0.2, 39.6), within=0.2)
    s.route.to(0, 38.2, riding="Ferry2", stop=True).wait_for("Ferry2", (0, -0.2, 43.4), within=0.3)
    s.route.to(0, 49, speed=2).goal()
    return s
