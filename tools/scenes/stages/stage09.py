# SPDX-License-Identifier: MIT
"""Stage 9: more platforms. A lift up to a terrace (it sinks a little below the lane and rises a
little above the terrace, so there is time to get on and off), a ferry over a gap up there, then
a long ferry sideways over a long drop to the goal bank."""
from gimmicks import sliding_platform
from stagekit import Stage

from stages.stage08 import ferry


def build():
    s = Stage(9, ball_start=(0, 0.5, 0), title="Lift and ferry")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    s.floor(0, 14, width=4, length=12)
    # The lift: its top swings from 0.3 m below the lane to 0.3 m above the terrace.
    sliding_platform(s, (0, 21.5), travel=(0, 3.1, 0), speed=0.6, top=-0.3, name="Lift")
    s.floor(0, 27, width=6, length=8, top=2.5)
    s.rails(0, 27, width=6, length=8, top=2.5, sides="lr")
    # A ferry over a 9 m gap on the terrace level.
    ferry(s, (0, 2.5, 33), "z", 5, 0.8, "Ferry1")
    s.floor(0, 44, width=6, length=8, top=2.5)
    s.rails(0, 44, width=6, length=8, top=2.5, sides="lf")
    s.wall((2.8, 40), (2.8, 44.2), base=2.5)  # open only where the second ferry docks
    # A longer ferry to the right over 12 m.
    ferry(s, (5.5, 2.5, 46), "x", 7, 0.7, "Ferry2", length=5)
    s.floor(19, 46, width=8, length=8, top=2.5)
    s.rails(19, 46, width=8, length=8, top=2.5, sides="rf")
    s.goal(19, 48, top=2.5, width=6)

    s.route.to(0, 19.2, speed=1.5, stop=True)
    s.route.wait_for("Lift", (0, 2.6, 21.5), within=0.25).wait_for("Lift", (0, -0.5, 21.5), within=0.25)
    s.route.to(0, 21.3, riding="Lift", stop=True).wait_for("Lift", (0, 2.2, 21.5), within=0.1)
    s.route.to(0, 26, speed=1.5).to(0, 30.2, speed=1.5, stop=True)
    s.route.wait_for("Ferry1", (0, 2.3, 38), within=0.3).wait_for("Ferry1", (0, 2.3, 33.6), within=0.2)
    s.route.to(0, 32.6, riding="Ferry1", stop=True).wait_for("Ferry1", (0, 2.3, 36.4), within=0.3)
    s.route.to(0, 42, speed=2).to(-1.5, 45.8, speed=1.5).to(2.3, 46, speed=1.5, stop=True)
    s.route.wait(0.5).wait_for("Ferry2", (12.5, 2.3, 46), within=0.3).wait_for("Ferry2", (6.1, 2.3, 46), within=0.2)
    s.route.to(5, 46, riding="Ferry2", stop=True).wait_for("Ferry2", (11.1, 2.3, 46), within=0.3)
    s.route.to(18, 46, speed=2).goal()
    return s
