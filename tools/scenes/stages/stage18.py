# SPDX-License-Identifier: MIT
"""Stage 18: falling floors. Cracked tiles drop a moment after the ball rolls onto them: keep
rolling across each run of them and rest on the solid islands in between."""
from hazards import fall_floor, fall_path
from stagekit import Stage


def build():
    s = Stage(18, ball_start=(0, 0.5, 0), title="Don't stop on the cracks")
    s.floor(0, 2, width=8, length=8)
    s.rails(0, 2, width=8, length=8, sides="lrb")
    s.floor(0, 9, width=4, length=6)
    # The first run: four wide tiles with a slow fall, straight ahead.
    for z in (13, 15, 17, 19):
        fall_floor(s, 0, z, width=4, length=1.96, fall_time=1.5)
    s.floor(0, 24, width=8, length=8)
    s.rails(0, 24, width=8, length=8, sides="lf")
    # The second run turns right, narrower.
    fall_path(s, [(4, 24), (12, 24)], width=3, fall_time=1.2)
    s.floor(16, 24, width=8, length=8)
    s.rails(16, 24, width=8, length=8, sides="rb")
    # The last run is the longest.
    fall_path(s, [(16, 28), (16, 38)], width=3, fall_time=1.0)
    s.floor(16, 42, width=8, length=8)
    s.rails(16, 42, width=8, length=8, sides="lrf")
    s.goal(16, 44, width=6)

    s.route.to(0, 23, speed=3.5, stop=True).to(15, 24, speed=3.5, stop=True)
    s.route.to(16, 36, speed=4).goal()
    return s
