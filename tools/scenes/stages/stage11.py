# SPDX-License-Identifier: MIT
"""Stage 11: hold switches. These switches work only while the ball sits on them: hold the first
until the bridge has slid in, ride a lift by keeping its switch pressed, and let go of the last
one when the shuttling bridge lines up with the path (it stops where it is when released)."""
from gimmicks import sliding_platform, switch_on
from stagekit import Stage

UPPER = 3.0  # the top of the second level


def build():
    s = Stage(11, ball_start=(0, 0.5, 0), title="Hold the switch down")
    # Start; the bridge over the first gap (z 10 to 16) slides in from the left while held.
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    hold = s.switch(-2, 6.5, color="blue", stay=True, name="BlueSwitch1")
    sliding_platform(s, (-7.5, 13), size=(3, 6), travel=(7.5, 0, 0), speed=0.4, loop=False, switch=hold,
                     name="BridgePlatform")

    # Second floor and the lift at its end, up against the wall of the second level.
    s.floor(0, 21, width=6, length=10)
    s.rails(0, 21, width=6, length=10, sides="lr")
    lift = sliding_platform(s, (0, 28), size=(3, 4), travel=(0, UPPER, 0), speed=0.3, loop=False,
                            switch="liftSwitch", name="Lift")
    switch_on(s, lift, size=(3, 4), color="blue", stay=True, id="liftSwitch", name="LiftSwitch")
    # A gantry over the foot of the lift: at the top its bar stops the ball rolling back off,
    # down to the floor below where the lift, now up, could not fetch it.
    for x in (-1.9, 1.9):
        s.wall((x, 26.0), (x, 26.4), height=UPPER + 2, base=-1.0)
    s.wall((-2.1, 26.2), (2.1, 26.2), height=0.8, base=UPPER + 0.1)

    # Second level; its switch swings a bridge back and forth across the next gap (z 41 to 46).
    s.floor(0, 35.5, width=6, length=11, top=UPPER, thickness=UPPER + 1)
    s.rails(0, 35.5, width=6, length=11, top=UPPER, sides="lr")
    swing = s.switch(1.8, 38, top=UPPER, color="red", stay=True, name="RedSwitch1")
    sliding_platform(s, (-6, 43.5), size=(4, 5), travel=(12, 0, 0), speed=1.2, loop=True, top=UPPER,
                     switch=swing, name="ShuttleBridge")

    s.floor(0, 51, width=8, length=10, top=UPPER)
    s.rails(0, 51, width=8, length=10, top=UPPER, sides="lrf")
    s.goal(0, 53, top=UPPER, width=6)

    r = s.route
    r.to(-2, 6.5, speed=2, stop=True).wait_for("BridgePlatform", (0, -0.2, 13), within=0.3)
    r.to(0, 10, speed=2).to(0, 17, speed=3).to(0, 24, speed=2.5)
    r.to(0, 28, speed=1.5, stop=True, riding="Lift").wait_for("Lift", (0, UPPER - 0.2, 28), within=0.1)
    r.to(0, 32, speed=2).to(1.8, 38, speed=2, stop=True)
    r.wait_for("ShuttleBridge", (-0.5, 43.5), within=0.3)
    r.to(0, 39.5, speed=2, stop=True).to(0, 43.5, speed=2, riding="ShuttleBridge")
    r.to(0, 48, speed=2.5).goal()
    return s
