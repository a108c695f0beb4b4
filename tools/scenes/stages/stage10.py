# SPDX-License-Identifier: MIT
"""Stage 10: switches. A red switch on the path slides a platform in to close a gap; a blue switch
riding on a ferry carries the ball over a long drop; a red switch off to the side sets a shuttle
going, which the ball waits for and rides to the goal. Every switch here stays on once pressed."""
from gimmicks import sliding_platform, switch_on
from stagekit import Stage


def build():
    s = Stage(10, ball_start=(0, 0.5, 0), title="Press the switches")
    # Start, with the first switch in the middle of the path.
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    gate = s.switch(0, 6, color="red", name="RedSwitch1")
    # The gap from z 10 to 16: the bridge waits off to the right and slides in when pressed.
    sliding_platform(s, (7, 13), size=(3, 6), travel=(-7, 0, 0), speed=0.5, loop=False, switch=gate,
                     name="BridgePlatform")

    # Second floor, then a long drop that only the ferry crosses.
    s.floor(0, 22, width=6, length=12)
    s.rails(0, 22, width=6, length=12, sides="lr")
    # Once started the ferry shuttles to and fro for good, so a ball that rolls back off it can
    # always catch it again; it reaches a metre in over the floors at both ends.
    ferry = sliding_platform(s, (0, 29), size=(4, 4), travel=(0, 0, 11), speed=1.2, loop=True, top=0.03,
                             switch="ferrySwitch", name="Ferry")
    switch_on(s, ferry, size=(4, 4), offset=(0, 0.8), color="blue", id="ferrySwitch", name="FerrySwitch")

    # Third floor; the shuttle's switch sits in a bay on the left.
    s.floor(0, 45.5, width=6, length=9)
    s.floor(-5, 45.5, width=4, length=4)
    s.rails(-5, 45.5, width=4, length=4, sides="lbf")
    shuttle_switch = s.switch(-5.5, 45.5, color="red", name="RedSwitch2")
    # The shuttle reaches a metre in over the floors at both ends (a hair above them), so there is
    # time to roll on and off.
    sliding_platform(s, (0, 51), size=(4, 4), travel=(0, 0, 5), speed=0.8, loop=True, top=0.03,
                     switch=shuttle_switch, name="Shuttle")

    # Goal floor.
    s.floor(0, 62, width=8, length=10)
    s.rails(0, 62, width=8, length=10, sides="lrf")
    s.goal(0, 64, width=6)

    r = s.route
    r.to(0, 6, speed=2, stop=True).wait_for("BridgePlatform", (0, -0.2, 13), within=0.3)
    r.to(0, 17, speed=3).to(0, 26, speed=2.5).to(0, 29.8, speed=1.5, stop=True, riding="Ferry")
    r.wait_for("Ferry", (0, -0.17, 39.7), within=0.3)
    r.to(0, 43.5, speed=2.5).to(0, 45.5, speed=2, stop=True).to(-5.3, 45.5, speed=2, stop=True)
    r.to(-1, 45.5, speed=2, stop=True).to(0, 48.5, speed=1.5, stop=True).wait_for("Shuttle", (0, -0.17, 51.6), within=0.35)
    r.to(0, 51.5, speed=2, riding="Shuttle").wait_for("Shuttle", (0, -0.17, 56), within=0.3)
    r.to(0, 60, speed=3).goal()
    return s
