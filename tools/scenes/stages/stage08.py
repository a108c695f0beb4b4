"""Stage 8: moving platforms. A platform ferries the ball over a long gap, a second one carries
it sideways to another bank. Wait at the edge until the platform comes close, and roll off just
before it turns back."""
from stagekit import Stage


def ferry(s, at, axis, travel, speed, name, length=4.0):
    """A sliding platform, `length` m along `axis` ("x" or "z") and 3 m across, that swings
    `travel` m along that axis from `at` at `speed` m/s, by itself and for ever. Its top lies
    0.2 m above at[1]."""
    scale = [length, 0.4, 3] if axis == "x" else [3, 0.4, length]
    return s.gimmick("SlidingPlatform", at, name=name, scale=scale,
                     fields={"MoveRigidbodyObject": {"moveValueX": travel if axis == "x" else 0,
                                                     "moveValueZ": travel if axis == "z" else 0,
                                                     "movSpeed": speed, "awake": True, "loopOnOff": True}})


def build():
    s = Stage(8, sky="Skybox1", ball_start=(0, 0.5, 0), title="Ride the platforms")
    s.floor(0, 3, width=8, length=10)
    s.rails(0, 3, width=8, length=10, sides="lrb")
    s.floor(0, 14, width=5, length=12)
    # A ferry along the way over a 9 m gap.
    ferry(s, (0, -0.2, 22), "z", 5, 0.7, "Ferry1")
    s.floor(0, 35, width=6, length=12)
    s.rails(0, 35, width=6, length=12, sides="lf")
    s.wall((2.8, 29), (2.8, 36.2))  # the right side is open only where the second ferry docks
    # A ferry to the right, to the goal bank.
    ferry(s, (5, -0.2, 38), "x", 5, 0.7, "Ferry2")
    s.floor(16, 41, width=8, length=12)
    s.rails(16, 41, width=8, length=12, sides="rf")
    s.goal(16, 44, width=6)

    s.route.to(0, 19.2, speed=1.5, stop=True).wait_for("Ferry1", (0, -0.2, 27), within=0.3)
    s.route.wait_for("Ferry1", (0, -0.2, 22.6), within=0.2)
    s.route.to(0, 21.2, riding="Ferry1", stop=True).wait_for("Ferry1", (0, -0.2, 25.6), within=0.3)
    s.route.to(0, 31, speed=2).to(-1.5, 37.8, speed=1.5).to(2.1, 38, speed=1, stop=True)
    s.route.wait_for("Ferry2", (10, -0.2, 38), within=0.3).wait_for("Ferry2", (5.6, -0.2, 38), within=0.2)
    s.route.to(4.2, 38, riding="Ferry2", stop=True).wait_for("Ferry2", (8.6, -0.2, 38), within=0.3)
    s.route.to(15, 38, speed=2).goal()
    return s
