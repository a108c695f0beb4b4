# SPDX-License-Identifier: MIT
"""Stage 17: three hinged bridges, narrower and longer, with a small island between the first two.
The second crate waits on the island, so the ball pushes it from the first plank, which the first
crate holds. Lanes swap at each bridge."""
from gimmicks import box_on_track, seesaw_plank
from stagekit import Stage


def build():
    s = Stage(17, ball_start=(0, 0.5, 0), title="Crate by crate")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    s.floor(0, 14, width=5, length=8)
    s.rails(0, 14, width=5, length=8, sides="lr")
    box_on_track(s, (1.3, 14), travel=5.5, name="Crate1")
    seesaw_plank(s, (0, 21), width=4.2, length=6, name="BridgePlank1")

    # The island, z 24 to 28, with no walls.
    s.floor(0, 26, width=4.2, length=4)
    box_on_track(s, (-1.0, 25.2), travel=4.3, name="Crate2")
    seesaw_plank(s, (0, 31), width=4.2, length=6, name="BridgePlank2")

    s.floor(0, 38, width=5, length=8)
    s.rails(0, 38, width=5, length=8, sides="lr")
    box_on_track(s, (1.3, 37), travel=6.5, name="Crate3")
    seesaw_plank(s, (0, 45.5), width=4.2, length=7, name="BridgePlank3")

    s.floor(0, 53, width=8, length=8)
    s.rails(0, 53, width=8, length=8, sides="lrf")
    s.goal(0, 54.5, width=6)

    r = s.route
    # Push each crate straight ahead, back off the same way, then pass it on a slant.
    r.to(1.3, 11, speed=2, stop=True).to(1.3, 18.6, speed=1.5, stop=True).to(1.3, 15, speed=1.5, stop=True)
    r.to(-1.0, 18, speed=1.5).to(-1.0, 23.6, speed=1.2, stop=True).to(-1.0, 28.3, speed=1.2, stop=True)
    r.to(-1.0, 26.6, speed=1.2, stop=True).to(1.0, 29.5, speed=1.5).to(1.0, 35.3, speed=1.5, stop=True)
    r.to(1.3, 42.6, speed=1.5, stop=True).to(1.3, 41, speed=1.5, stop=True)
    r.to(-1.0, 44, speed=1.5).to(-1.0, 50.8, speed=2.5).goal()
    return s
