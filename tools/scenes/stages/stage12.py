# SPDX-License-Identifier: MIT
"""Stage 12: turning pieces. A turntable fills the first gap and carries the ball sideways as it
crosses; a switch swings a bridge round to join the next floors; two turntables spinning opposite
ways lead to the goal."""
from gimmicks import swing_bridge, turntable
from stagekit import Stage


def build():
    s = Stage(12, ball_start=(0, 0.5, 0), title="Mind the spin")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    turntable(s, (0, 13), diameter=6, spin=0.7, name="Turntable1")

    s.floor(0, 20, width=6, length=8)
    s.rails(0, 20, width=6, length=8, sides="lr")
    bridge_switch = s.switch(0, 21.5, color="red", name="RedSwitch1")
    # Across the path until the switch swings it a quarter turn to span z 24 to 32.
    swing_bridge(s, (0, 28), length=8, width=3, angle=90, step=1, switch=bridge_switch, name="SwingBridge")

    s.floor(0, 37, width=6, length=10)
    s.rails(0, 37, width=6, length=10, sides="lr")
    turntable(s, (0, 45), diameter=6, spin=0.6, name="Turntable2")
    turntable(s, (0, 51), diameter=6, spin=-0.6, name="Turntable3")

    s.floor(0, 60, width=8, length=12)
    s.rails(0, 60, width=8, length=12, sides="lrf")
    s.goal(0, 62, width=6)

    r = s.route
    r.to(0, 8.5, speed=2.5).to(0, 17.5, speed=2.5).to(0, 21.5, speed=2, stop=True).wait(2.5)
    r.to(0, 33, speed=2.5).to(0, 40.5, speed=2.5).to(0, 55.5, speed=2.5).goal()
    return s
