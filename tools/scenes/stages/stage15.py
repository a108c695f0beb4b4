# SPDX-License-Identifier: MIT
"""Stage 15: wind. Fans at the side of a narrow lane blow across it, first from the left, then from
the right, then from the left again: lean into the wind. A fan lifts the ball onto a terrace, and
two gentle fans carry it over the last drop to the goal."""
from gimmicks import blower, side_blower
from stagekit import Stage

TERRACE = 3.0


def build():
    s = Stage(15, ball_start=(0, 0.5, 0), title="Lean into the wind")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    # The lane, 3.6 m wide and without walls, z 10 to 34. One fan roars for them all.
    s.floor(0, 22, width=3.6, length=24)
    side_blower(s, (-2.5, 15), toward=1, force=25, reach=5, length=3, name="SideBlower1")
    side_blower(s, (2.5, 22), toward=-1, force=25, reach=5, length=3, sound=False, name="SideBlower2")
    side_blower(s, (-2.5, 29), toward=1, force=30, reach=5, length=3, sound=False, name="SideBlower3")

    s.floor(0, 38, width=8, length=8)
    s.rails(0, 38, width=8, length=8, sides="lr")
    blower(s, (0, 41), force=(0, 110, 0), height=4.5, width=1.6, sound=False, name="Blower1")
    s.floor(0, 47, width=6, length=10, top=TERRACE, thickness=TERRACE + 1)
    s.rails(0, 47, width=6, length=10, top=TERRACE, sides="lr")
    # The drop from z 52 to 58, with two gentle fans 2 m below the edge.
    for z in (53.5, 56.5):
        blower(s, (0, z), force=(0, 82, 0), height=4, width=3, top=TERRACE - 2, sound=False, name="GlideBlower")
    s.floor(0, 63, width=8, length=10, top=TERRACE, thickness=2)
    s.rails(0, 63, width=8, length=10, top=TERRACE, sides="lrf")
    s.goal(0, 65, top=TERRACE, width=6)

    r = s.route
    r.to(0, 12, speed=2.5).to(0, 33, speed=2.5).to(0, 37, speed=2.5)
    r.to(0, 41, speed=1.5, stop=True).to(0, 41, y=TERRACE + 1.5, speed=1)
    r.to(0, 44.5, speed=2).to(0, 50.5, speed=3).to(0, 60, speed=3).goal()
    return s
