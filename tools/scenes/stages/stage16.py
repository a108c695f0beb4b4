# SPDX-License-Identifier: MIT
"""Stage 16: wooden bridges. A plank over each gap is hinged in its middle and tips under the ball,
until a crate rests on it: push the crate along its track onto the plank, then roll past it. The
second crate waits in the other lane."""
from gimmicks import box_on_track, seesaw_plank
from stagekit import Stage


def build():
    s = Stage(16, ball_start=(0, 0.5, 0), title="Fix the bridge")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    s.floor(0, 15, width=6, length=10)
    s.rails(0, 15, width=6, length=10, sides="lr")
    # Each crate slides only along its line and no further than 1.5 m onto its plank.
    box_on_track(s, (-1.5, 15), travel=6.5, name="Crate1")
    seesaw_plank(s, (0, 23), width=5, length=6, name="BridgePlank1")

    s.floor(0, 30, width=6, length=8)
    s.rails(0, 30, width=6, length=8, sides="lr")
    box_on_track(s, (1.5, 29), travel=6.5, name="Crate2")
    seesaw_plank(s, (0, 37), width=5, length=6, name="BridgePlank2")

    s.floor(0, 45, width=8, length=10)
    s.rails(0, 45, width=8, length=10, sides="lrf")
    s.goal(0, 47, width=6)

    r = s.route
    # Push each crate straight ahead, back off the same way, then pass it on a slant.
    r.to(-1.5, 12, speed=2, stop=True).to(-1.5, 19.9, speed=1.5, stop=True)
    r.to(-1.5, 18.4, speed=1.5, stop=True).to(1.2, 21.5, speed=1.5).to(1.2, 27.3, speed=2, stop=True)
    r.to(1.5, 33.9, speed=1.5, stop=True).to(1.5, 32.4, speed=1.5, stop=True)
    r.to(-1.2, 35.5, speed=1.5).to(-1.2, 41.5, speed=2.5).goal()
    return s
