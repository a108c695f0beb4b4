# SPDX-License-Identifier: MIT
"""Gimmick pieces built from the prefabs, for the stages with switches, turning pieces, blowers and
wooden bridges. Each helper takes the Stage, adds its objects and returns the id (the object's
name is given by `name`, which route steps such as wait_for use).

    from gimmicks import sliding_platform, switch_on

    ferry = sliding_platform(s, (0, 30), size=(3, 3), travel=(0, 0, 10), speed=0.2, switch=None)
    switch_on(s, ferry, color="blue")       # a switch riding on the platform, starting it

Sizes are in metres; floor tops are at y = 0 unless `top` is given.
"""
PLATFORM_THICKNESS = 0.4
SWITCH_SIZE = 1.2
SWITCH_HEIGHT = 0.06


def sliding_platform(s, at, size=(3, 3), travel=(0, 0, 0), speed=1.0, loop=True, switch=None, top=0.0,
                     name=None, id=None):
    """A kinematic platform whose top is at `top` over (x, z) = `at`, `size` = (width, length).
    It travels `travel` = (dx, dy, dz) (one axis only) at `speed`: in loop mode metres per second,
    back and forth; one way it covers the whole travel in 1 / `speed` seconds and stays there.
    With `switch` (a switch id) it moves only while that switch is pressed."""
    x, z = at
    fields = {"moveValueX": travel[0], "moveValueY": travel[1], "moveValueZ": travel[2], "movSpeed": speed,
              "awake": switch is None, "loopOnOff": loop}
    if switch:
        fields["buttonObj"] = switch
    w, l = size
    # Amber with chevrons along the way it travels (both ways for a shuttle), so a moving part
    # reads as one before it moves.
    movement = {"texture": travel_marking(travel, loop), "color": [1, 1, 1, 1]}
    oid = s.gimmick("SlidingPlatform", (x, top - PLATFORM_THICKNESS / 2, z), name=name, id=id,
                    scale=[w, PLATFORM_THICKNESS, l], fields={"MoveRigidbodyObject": fields, "MeshRenderer": movement},
                    overrides={"stripe": {"active": False}})
    # The fail zone must reach as far as the platform travels.
    s._reach(x + travel[0], top + travel[1], z + travel[2], w / 2, l / 2)
    return oid


def travel_marking(travel, loop):
    """The arrow picture for a piece travelling `travel` = (dx, dy, dz): both ways along its axis
    for a loop, one way for a one-way run, the lift pattern for an up-and-down run."""
    dx, dy, dz = travel
    if abs(dy) > max(abs(dx), abs(dz)):
        return "platform_lift"
    axis, amount = ("x", dx) if abs(dx) >= abs(dz) else ("z", dz)
    if loop:
        return f"platform_arrows_{axis}"
    return f"platform_arrow_{'p' if amount >= 0 else 'n'}{axis}"


def switch_on(s, platform, size=(3, 3), offset=(0, 0), color="red", stay=False, name=None, id=None):
    """A floor switch riding on a platform made by sliding_platform (of that `size`), `offset`
    metres from its middle. The switch's scale is given in the platform's own scaled frame."""
    w, l = size
    prefab = "RedSwitch" if color == "red" else "BlueSwitch"
    oid = s._id(prefab[0].lower() + prefab[1:], id)
    inst = {"prefab": prefab, "id": oid, "name": name or prefab + oid[len(prefab):], "parent": platform,
            "position": [offset[0] / w, 0.5 + SWITCH_HEIGHT / 2 / PLATFORM_THICKNESS, offset[1] / l],
            "scale": [SWITCH_SIZE / w, SWITCH_HEIGHT / PLATFORM_THICKNESS, SWITCH_SIZE / l]}
    if stay:
        inst["overrides"] = {"": {"components": {"ButtonOnOff": {"stay": True}}}}
    return s.add(inst)


def turntable(s, at, diameter=4.0, spin=1.0, switch=None, top=0.0, name=None, id=None):
    """A disc turning about its middle at `spin` radians per second (positive: clockwise seen from
    above), its top at `top`. With `switch` it is set turning only while that switch is pressed
    (and keeps its spin when released)."""
    x, z = at
    fields = {"rotateValueY": spin, "rotateSpeed": 1, "awake": switch is None, "loopOnOff": True}
    if switch:
        fields["buttonObj"] = switch
    s._reach(x, top, z, diameter / 2, diameter / 2)
    # Curved arrows on its top show which way it turns.
    oid = s.gimmick("TurningPlatform", (x, top - 0.1, z), name=name, id=id, scale=[diameter, 0.1, diameter],
                    fields={"RotationRigidbodyObject": fields,
                            "MeshRenderer": {"texture": "turn_cw" if spin >= 0 else "turn_ccw", "color": [1, 1, 1, 1]}})
    # A mark on the rim, at the near (-z) edge to begin with, that a route can wait for.
    disc_name = next(o["name"] for o in s.objects if o.get("id") == oid)
    s.add({"id": oid + "-mark", "name": disc_name + "Mark", "parent": oid, "position": [0, 1, -0.5]})
    return oid


def spinning_bar(s, at, length=6.0, turn=1.0, top=0.0, name=None, id=None):
    """A bar sweeping the floor, turning `turn` degrees per physics step (50 steps a second) about
    its middle; positive turns clockwise seen from above. Its tip carries an object named
    `<name>Tip`, so a route can wait for the bar to be out of the way."""
    x, z = at
    oid = s.gimmick("SpinningBar", (x, top, z), name=name, id=id,
                    fields={"RotationTransformObject": {"yRotation": turn, "rotateSpeed": 1}},
                    overrides={"bar": {"components": {"BoxCollider": {"size": [length, 0.5, 0.5]}}},
                               # Striped, so the sweep shows even while it stands still.
                               "beam": {"scale": [length, 0.5, 0.5],
                                        "components": {"MeshRenderer": {"texture": "bar_stripes",
                                                                        "color": [1, 1, 1, 1]}}}})
    bar_name = next(o["name"] for o in s.objects if o.get("id") == oid)
    s.add({"id": oid + "-tip", "name": bar_name + "Tip", "parent": oid, "position": [length / 2 - 0.25, 0.25, 0]})
    s._reach(x, top, z, length / 2, length / 2)
    return oid


def swing_bridge(s, at, length, width=3.0, angle=90.0, step=1.0, switch=None, top=0.0, name=None, id=None):
    """A bridge deck lying across the path (along x) that, once `switch` is pressed, swings by
    `angle` degrees about its middle (clockwise seen from above, `step` degrees per physics step)
    and stays there: with 90 it comes to lie along z, joining the floors before and after it."""
    x, z = at
    oid = s._id("swingBridge", id)
    name = name or "SwingBridge"
    fields = {"type": "RotationObject", "rotateValueY": angle, "rotateSpeed": step / angle,
              "awake": switch is None, "loopOnOff": False}
    if switch:
        fields["buttonObj"] = switch
    obj = s._slab(oid, name, "RotationObject", [x, top - PLATFORM_THICKNESS / 2, z],
                  (length, PLATFORM_THICKNESS, width), [0, 0, 0], "metal_plate", [0.2, 0.62, 0.58, 1], tile=3.0,
                  extra=[{"type": "RigidBody", "isKinematic": True, "useGravity": False}, fields])
    s._reach(x, top, z, length / 2, length / 2)
    return s.add(obj)


def blower(s, at, force=(0, 120, 0), height=4.0, width=1.4, top=0.0, sound=True, name=None, id=None):
    """A fan set into the floor (its blades at `top`) with a volume `height` m tall above it that
    pushes the ball with `force` newtons while it is inside. The ball weighs about 78 N, so an
    upward force above that lifts it; 120 lifts it about 2 m above the top of the volume."""
    x, z = at
    area_scale = [width, height / 2, width]
    overrides = {"area": {"position": [0, 0.35 + height / 2, 0], "scale": area_scale,
                          "components": {"BlowerAreaScript": {"xForce": force[0], "yForce": force[1],
                                                              "zForce": force[2]}}}}
    oid = s.gimmick("Blower", (x, top - 0.3, z), name=name, id=id, overrides=overrides)
    if sound:
        s.add({"id": oid + "-sound", "name": "BlowerSound", "parent": oid, "position": [0, 0.5, 0],
               "components": [{"type": "AudioOutput", "clip": "sounds/afterburner.wav", "group": "SE", "loop": True,
                               "playOnStart": True},
                              {"type": "AfterbarnerSound"}]})
    return oid


def seesaw_plank(s, at, width, length, top=0.0, name=None, id=None):
    """A wooden bridge plank across a gap (its length along z), hinged about its middle line: left
    free it tips under the ball; while a box rests on it it is held level. Top at `top`."""
    x, z = at
    thickness = 0.15
    fields = {"RigidBody": {"mass": 2, "freezePositionX": True, "freezePositionY": True, "freezePositionZ": True,
                            "freezeRotationY": True, "freezeRotationZ": True, "useGravity": True},
              "MeshRenderer": {"texture": "wood_planks"}}
    s._reach(x, top, z, width / 2, length / 2)
    return s.gimmick("BridgePlank", (x, top - thickness / 2, z), name=name, id=id, scale=[width, thickness, length],
                     fields=fields)


def box_on_track(s, at, travel, size=1.0, top=0.0, name=None, id=None):
    """A pushable crate that slides only along z, from where it stands up to `travel` m ahead (a
    MoveLimitController keeps it on its line), and does not turn."""
    x, z = at
    oid = s.gimmick("Box", (x, top + size / 2, z), name=name, id=id, scale=[size, size, size],
                    # Slippery, so the ball's spin does not rub against the crate and hold it back.
                    fields={"RigidBody": {"freezeRotationX": True, "freezeRotationY": True,
                                          "freezeRotationZ": True},
                            "BoxCollider": {"friction": 0.05, "frictionCombine": "minimum"},
                            "MeshRenderer": {"texture": "crate", "color": [1, 1, 1, 1]}},
                    overrides={"": {"addComponents": [{"type": "MoveLimitController", "minPos": [0, -0.5, 0],
                                                       "maxPos": [0, 0.5, travel]}]},
                               "band": {"active": False}})
    return oid


def side_blower(s, at, toward=1, force=40.0, reach=6.5, length=3.0, height=2.4, top=0.0, sound=True, name=None,
                id=None):
    """A fan standing on its side at (x, z) = `at`, blowing across along +x (`toward` 1) or -x (-1):
    its volume reaches `reach` m out, `length` m along z and `height` m up from `top`, and pushes
    the ball sideways with `force` newtons (40 is about 5 m/s2 on the ball)."""
    x, z = at
    overrides = {"area": {"position": [0, 0.35 + reach / 2, 0], "scale": [height, reach / 2, length],
                          "components": {"BlowerAreaScript": {"xForce": force * toward, "yForce": 0, "zForce": 0}}}}
    # Turned about z so that the fan's up points along the wind.
    oid = s.gimmick("Blower", (x, top + height / 2, z), name=name, id=id, rotation=[0, 0, -90 * toward],
                    overrides=overrides)
    if sound:
        s.add({"id": oid + "-sound", "name": "BlowerSound", "parent": oid, "position": [0, 0.5, 0],
               "components": [{"type": "AudioOutput", "clip": "sounds/afterburner.wav", "group": "SE", "loop": True,
                               "playOnStart": True},
                              {"type": "AfterbarnerSound"}]})
    s._reach(x, top, z, 0.5, length / 2)
    return oid
