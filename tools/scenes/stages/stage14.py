# SPDX-License-Identifier: MIT
"""Stage 14: blowers. A fan set in the floor lifts the ball up a wall onto a terrace; two fans
side by side below a drop hold the ball up while it glides across; a last fan lifts it up to the
goal on a high platform."""
from gimmicks import blower
from stagekit import Stage

TERRACE = 3.0
HIGH = 5.5


def build():
    s = Stage(14, ball_start=(0, 0.5, 0), title="Ride the wind")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    s.floor(0, 16, width=6, length=12)
    s.rails(0, 16, width=6, length=12, sides="lr")
    # A strong fan against the terrace wall: the ball bobs up to about 6.5 m in its column. Only
    # this fan roars (sounds are not placed, so every fan would be heard everywhere).
    blower(s, (0, 20.5), force=(0, 110, 0), height=4.5, width=1.6, name="Blower1")

    s.floor(0, 28, width=6, length=12, top=TERRACE, thickness=TERRACE + 1)
    s.rails(0, 28, width=6, length=12, top=TERRACE, sides="lr")
    # The drop from z 34 to 40, with two gentle fans 2 m below the edge: just more than the ball
    # weighs, so it glides across, rising a little.
    for z in (35.5, 38.5):
        blower(s, (0, z), force=(0, 82, 0), height=4, width=3, top=TERRACE - 2, sound=False, name="GlideBlower")

    s.floor(0, 45, width=6, length=10, top=TERRACE, thickness=2)
    s.rails(0, 45, width=6, length=10, top=TERRACE, sides="lr")
    blower(s, (0, 48.7), force=(0, 110, 0), height=4.5, width=1.6, top=TERRACE, sound=False, name="Blower2")
    s.floor(0, 55.5, width=8, length=11, top=HIGH, thickness=HIGH - TERRACE + 2)
    s.rails(0, 55.5, width=8, length=11, top=HIGH, sides="lrf")
    s.goal(0, 58, top=HIGH, width=6)

    r = s.route
    r.to(0, 17, speed=2.5).to(0, 20.5, speed=1.5, stop=True).to(0, 20.5, y=TERRACE + 1.5, speed=1)
    r.to(0, 24, speed=2).to(0, 32.5, speed=3).to(0, 42, speed=3)
    # Go on once the ball rises past the top of the platform.
    r.to(0, 45.5, speed=2.5).to(0, 48.7, speed=1.5, stop=True).to(0, 48.7, y=HIGH + 1.2, speed=1)
    r.to(0, 52.5, speed=2).goal()
    return s
