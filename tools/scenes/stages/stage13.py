# SPDX-License-Identifier: MIT
"""Stage 13: spinning bars. Two bars sweep a walled corridor in opposite directions: wait for one
to pass, then roll through behind it. A turntable turns the ball round the corner to the left, and
a last bar guards the lane to the goal."""
from gimmicks import spinning_bar, turntable
from stagekit import Stage


def build():
    s = Stage(13, ball_start=(0, 0.5, 0), title="Wait for the gap")
    s.floor(0, 4, width=8, length=12)
    s.rails(0, 4, width=8, length=12, sides="lrb")
    # The corridor, z 10 to 34, with a bar at z 16 and one at z 27.
    s.floor(0, 22, width=6.8, length=24)
    s.rails(0, 22, width=6.8, length=24, sides="lr")
    # Each bar turns so that where it crosses the ball's lane moves on up the lane, away from a
    # ball that waits below it: follow it through.
    spinning_bar(s, (0, 16), length=5.6, turn=-0.6, name="SpinningBar1")
    spinning_bar(s, (0, 27), length=5.6, turn=0.6, name="SpinningBar2")

    # The corner: a turntable turning clockwise carries the ball from its near edge round to the left.
    turntable(s, (0, 37.5), diameter=7, spin=0.5, name="Turntable1")
    s.floor(-10.5, 37.5, width=5, length=14, yaw=90)
    s.rails(-10.5, 37.5, width=5, length=14, yaw=90, sides="lr")
    spinning_bar(s, (-9, 37.5), length=4.2, turn=-0.8, name="SpinningBar3")
    s.floor(-21, 37.5, width=8, length=8)
    s.rails(-21, 37.5, width=8, length=8, sides="lbf")
    s.goal(-23, 37.5, width=6, yaw=90)

    r = s.route
    # Start as each bar lies across the corridor, so it sweeps on up the lane ahead of the ball.
    r.to(1.6, 11.5, speed=2.5, stop=True).wait_for("SpinningBar1Tip", (2.55, 16), within=0.4)
    r.to(1.6, 19.5, speed=2.5).to(-1.6, 22.5, speed=2.5, stop=True).wait_for("SpinningBar2Tip", (2.55, 27), within=0.4)
    r.to(-1.6, 32, speed=2.5).to(0, 36, speed=1.5, stop=True, riding="Turntable1").wait(3)
    r.to(-5, 37.5, speed=2, stop=True).wait_for("SpinningBar3Tip", (-9, 39.35), within=0.4)
    r.to(-9, 38.75, speed=2.5).to(-14, 37.5, speed=3).goal()
    return s
