# SPDX-License-Identifier: MIT
"""Stage 21: dollies. Carts on rails carry the ball over the gaps. The switch on each deck starts
its cart: the first goes at once, the second sets off with a jolt (keep your balance), and the
blue one rolls only while the ball sits on its switch."""
from hazards import cart
from stagekit import Stage


def build():
    s = Stage(21, ball_start=(0, 0.5, 0), title="All aboard")
    s.floor(0, 2, width=8, length=8)
    s.rails(0, 2, width=8, length=8, sides="lrb")
    cart(s, 0, 7.5, travel=("z", 10), speed=0.12, lips="lr", name="Dolly1")
    s.floor(0, 22, width=6, length=6)
    s.rails(0, 22, width=6, length=6, sides="lf")
    cart(s, 4.5, 22, travel=("x", 14), speed=0.08, lips="bf", name="Dolly2", switch_at=(0.6, 0))
    s.floor(23, 22, width=6, length=6)
    s.rails(23, 22, width=6, length=6, sides="rb")
    cart(s, 23, 26.5, travel=("z", 12), speed=0.1, lips="lr", name="Dolly3", color="blue", stay=True)
    s.floor(23, 44, width=8, length=8)
    s.rails(23, 44, width=8, length=8, sides="lrf")
    s.goal(23, 46, width=6)

    # Each cart: roll onto its switch, ride along at the cart's pace, roll off at the far end.
    s.route.to(0, 7.5, speed=2, riding="Dolly1", stop=True).to(0, 17.2, speed=1.2)
    s.route.to(0, 20.5, speed=2).to(-1.5, 21.5, speed=1.5, stop=True).to(1.5, 22, speed=1.5, stop=True)
    s.route.to(5.1, 22, speed=1.5, riding="Dolly2", stop=True).to(18.8, 22, speed=1.12)
    s.route.to(22, 22, speed=2).to(23, 23, stop=True)
    s.route.to(23, 26.5, speed=1.5, riding="Dolly3", stop=True).to(23, 38.3, speed=1.2)
    s.route.to(23, 42, speed=3).goal()
    return s
