# SPDX-License-Identifier: MIT
"""Stage 24: planks and carts. Cracked tiles, then a plank over a gap that tips unless the crate
beside the path is pushed onto it; a cart with a switch on its deck over a long drop; cracked
tiles again, and a second plank held by the crate at its far end."""
from gimmicks import seesaw_plank
from hazards import cart, crate_on_line, fall_path
from stagekit import Stage


def build():
    s = Stage(24, ball_start=(0, 0.5, 0), title="Hold the plank down")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    fall_path(s, [(0, 8), (0, 14)], width=3, fall_time=0.8)
    # Push the crate along its track onto the plank, then pass it on the left.
    s.floor(0, 18, width=6, length=8)
    s.rails(0, 18, width=6, length=8, sides="lr")
    crate_on_line(s, 0.9, 20, stop_z=25, name="Crate1")
    seesaw_plank(s, (0, 25), width=3, length=6, name="Plank1")
    s.floor(0, 32, width=6, length=8)
    s.rails(0, 32, width=6, length=8, sides="lr")
    # The cart over the drop, started by the switch on its deck.
    cart(s, 0, 37.5, travel=("z", 10), speed=0.1, name="Dolly1")
    fall_path(s, [(0, 49), (0, 57)], width=4, fall_time=0.8)
    # A stone, then the second plank, longer, with its crate on the other side.
    s.floor(0, 59.5, width=5, length=5)
    s.rails(0, 59.5, width=5, length=5, sides="lr")
    crate_on_line(s, -0.9, 61.2, stop_z=65.5, name="Crate2")
    seesaw_plank(s, (0, 65.5), width=3, length=7, name="Plank2")
    s.floor(0, 73, width=8, length=8)
    s.rails(0, 73, width=8, length=8, sides="lrf")
    s.goal(0, 75, width=6)

    r = s.route
    r.to(0, 14, speed=3.5).to(0.9, 18.2, speed=2)
    r.to(0.9, 24, speed=1.2).to(-0.7, 23.3, speed=1)
    r.to(-0.7, 28.5, speed=1.5).to(0, 33, speed=2).to(0, 37.5, speed=1.5, riding="Dolly1", stop=True)
    r.to(0, 48.2, speed=1.0).to(0, 58.6, speed=3.5)
    r.to(-0.9, 59.6, speed=1).to(-0.9, 64.5, speed=1.2).to(0.8, 64.3, speed=1)
    r.to(0.8, 69.5, speed=1.5).to(0, 72, speed=2).goal()
    return s
