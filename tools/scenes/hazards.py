# SPDX-License-Identifier: MIT
"""More pieces for the stage kit: falling floors, rollers with their gates and destroy zones, and
dollies (carts on rails). Each takes the Stage first and returns the id of what it added.

    from hazards import cart, destroy_zone, dolly, fall_floor, roller, roller_gate

    fall_floor(s, 0, 12, fall_time=1.2)              # a cracked tile that drops after the ball's touch
    sw = s.switch(3, 6)
    roller_gate(s, (0, 1, 30), width=4, button=sw)   # sinks into the floor once the switch is on
    roller(s, 0, 31, top=1)                          # a barrel waiting behind it
    destroy_zone(s, 0, -8, width=10)                 # rollers that reach it are removed
    dolly(s, 0, 20, travel=("z", 12), speed=1.5)     # a cart shuttling 12 m along +z and back
    cart(s, 0, 40, travel=("z", 10), speed=0.12)     # a cart that waits for the ball on its switch

Sizes that play well: falling tiles 2 m long take a ball at 3-4 m/s about half a second each,
so a fall time of 0.7 s or more never drops a tile under a ball that keeps rolling. A cart sets
off at full speed at once and a rolling ball keeps only part of that speed, so it drifts back on
the deck: keep carts at about 1.2 m/s and put the deck switch towards the front.
"""
import math

from stagekit import _rotate

ROLLER_COLOR = [0.55, 0.33, 0.18, 1]
ROLLER_BAND_COLOR = [0.3, 0.3, 0.34, 1]
GATE_COLOR = [0.9, 0.3, 0.25, 1]
DOLLY_COLOR = [0.25, 0.55, 0.85, 1]
RAIL_COLOR = [0.45, 0.45, 0.5, 1]


def fall_floor(s, x, z, width=2.0, length=2.0, top=0.0, fall_time=1.0, yaw=0.0, thickness=0.4, name=None,
               id=None):
    """A cracked tile held in place until the ball touches it; `fall_time` seconds later it drops
    for good. Tiles are separate pieces: the ball touching the next one starts its own count."""
    oid = s.gimmick("FallFloor", (x, top - thickness / 2, z), name=name, id=id,
                    rotation=[0, yaw, 0], scale=[width, thickness, length],
                    fields={"FallFloor": {"fallTime": fall_time}})
    s._reach(x, top, z, width / 2, length / 2, yaw)
    # The floors beside a falling tile do not end in a drop while it holds (no trim there).
    s._surfaces.append((s.objects[-1], "neighbour", {"size": (width, thickness, length), "rotation": (0, yaw)}))
    return oid


def fall_path(s, points, width=2.0, top=0.0, fall_time=1.0, tile=2.0):
    """Falling tiles laid edge to edge along straight legs between the (x, z) `points` (the
    corners themselves are left out: put a solid stone there). Returns the tile ids."""
    ids = []
    for (x0, z0), (x1, z1) in zip(points, points[1:]):
        dx, dz = x1 - x0, z1 - z0
        run = math.hypot(dx, dz)
        yaw = math.degrees(math.atan2(dx, dz))
        count = max(1, round(run / tile))
        step = run / count
        for i in range(count):
            f = (i + 0.5) / count
            ids.append(fall_floor(s, x0 + dx * f, z0 + dz * f, width=width, length=step - 0.04, top=top,
                                  fall_time=fall_time, yaw=yaw))
    return ids


def roller(s, x, z, top=0.0, radius=0.7, length=1.6, axis="x", mass=40.0, velocity=None, name=None, id=None):
    """A heavy barrel lying on the floor with its axis along world `axis` ("x" rolls along z, "z"
    along x), or a boulder when `length` is 0. Its rumble follows its speed while it touches a
    "Floor"; a destroy zone removes it. It knocks the ball aside: it weighs five balls."""
    oid = s._id("roller", id)
    direction = {"x": 0, "y": 1, "z": 2}[axis]
    if length:
        collider = {"type": "CylinderCollider", "radius": radius, "height": length, "direction": direction}
        rot = {"x": [0, 0, 90], "y": [0, 0, 0], "z": [90, 0, 0]}[axis]
        body_scale = [radius * 2, length / 2, radius * 2]  # the cylinder mesh is 1 wide, 2 high
        look = [{"id": oid + "-body", "name": "RollerBody", "rotation": rot, "scale": body_scale,
                 "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": ROLLER_COLOR}]}]
        for side in (-1, 1):
            offset = [0, 0, 0]
            offset[direction] = side * length * 0.3
            band = [radius * 2.04, 0.06, radius * 2.04]
            look.append({"id": f"{oid}-band{side + 1}", "name": "RollerBand", "position": offset, "rotation": rot,
                         "scale": band,
                         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": ROLLER_BAND_COLOR}]})
    else:
        collider = {"type": "SphereCollider", "radius": radius}
        look = [{"id": oid + "-body", "name": "RollerBody", "scale": [radius * 2] * 3,
                 "components": [{"type": "MeshRenderer", "mesh": "sphere", "texture": "floor_tile",
                                 "color": ROLLER_COLOR}]}]
    body = {"type": "RigidBody", "mass": mass, "linearDamping": 0.02, "angularDamping": 0.02,
            "continuousCollision": True, "interpolate": True}
    if velocity:
        body["velocity"] = list(velocity)
    obj = {"id": oid, "name": name or "Roller", "position": [x, top + radius, z],
           "components": [body, dict(collider, friction=0.6),
                          {"type": "AudioOutput", "id": oid + "-sound", "clip": "sounds/roller.wav", "loop": True,
                           "group": "SE"},
                          {"type": "RollerSound", "audioSource": oid + "-sound"}],
           "children": look}
    return s.add(obj, reach=(x, top, z))


def destroy_zone(s, x, z, width, length=2.0, top=0.0, height=6.0, yaw=0.0, id=None):
    """A volume that removes every roller entering it (the ball passes through it unharmed).
    Put one where rollers leave the stage, below an edge or at the end of their lane."""
    oid = s._id("rollerEnd", id)
    return s.add({"id": oid, "name": "RollerDestroyArea", "tag": "RollerDestroyArea",
                  "position": [x, top + height / 2, z], "rotation": [0, yaw, 0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, height, length]}]})


def roller_gate(s, at, width, button, height=1.4, thickness=0.5, yaw=0.0, speed=0.8, name=None, id=None):
    """A red gate standing on the floor at `at` = (x, top, z) across a lane of `width` (facing
    +z when `yaw` is 0). Once `button` is pressed it sinks below the floor in 1 / `speed` seconds
    and stays down, letting out what waits behind it. Its switch should drive nothing else: on
    arrival the gate switches it off again."""
    x, top, z = at
    oid = s._id("gate", id)
    obj = {"id": oid, "name": name or "RollerGate", "tag": "Floor", "position": [x, top + height / 2, z],
           "rotation": [0, yaw, 0],
           # Moved by position writes, not as a body: what rests against a moved piece is woken,
           # so rollers that have settled behind the gate set off when it goes down.
           "components": [{"type": "BoxCollider", "size": [width, height, thickness]},
                          {"type": "MoveTransformObject", "moveValueY": -(height + 0.05), "movSpeed": speed,
                           "awake": False, "loopOnOff": False, "buttonObj": button}],
           "children": [{"id": oid + "-body", "name": "RollerGateBody", "scale": [width, height, thickness],
                         "components": [{"type": "MeshRenderer", "mesh": "cube", "color": GATE_COLOR}]}]}
    return s.add(obj, reach=(x, top, z))


def deck_switch(s, dolly_id, dx=0.0, dz=0.0, color="red", stay=False, name=None, id=None):
    """A floor switch fixed on a dolly's deck, `dx`, `dz` from its middle: the cart it starts
    carries it along. Returns the switch id."""
    deck = next(o for o in s.objects if o.get("id") == dolly_id)
    x, y, z = deck["position"]
    sw = s.switch(x + dx, z + dz, top=y + 0.15, color=color, stay=stay, name=name, id=id)
    inst = s.objects[-1]
    inst["parent"] = dolly_id
    inst["position"] = [dx, 0.15 + 0.03, dz]
    return sw


def cart(s, x, z, travel, speed, top=0.0, lips="lr", name="Dolly", switch_at=(0.0, 0.0), color="red",
         stay=False):
    """A one-way dolly that waits with a switch on its deck (`switch_at` from the deck's middle)
    and sets off when the ball presses it (with `stay`, only while the ball sits on it). The
    switch is named `name` + "Switch". Returns the dolly id."""
    sw = s._id("cartSwitch")
    oid = dolly(s, x, z, top=top, travel=travel, speed=speed, awake=False, loop=False, button=sw, lips=lips,
                name=name)
    s._ids.discard(sw)  # taken again by the switch itself
    deck_switch(s, oid, dx=switch_at[0], dz=switch_at[1], color=color, stay=stay, name=name + "Switch", id=sw)
    return oid


def dolly(s, x, z, top=0.0, travel=("z", 10.0), speed=0.2, awake=True, loop=True, button=None, width=3.0,
          length=3.0, lips="", rails=True, name=None, id=None):
    """A cart whose deck top stands at `top`, running along world `travel` = (axis, metres) from
    (x, z) and, in `loop` mode, back again. `speed` is the share of the run covered per second in
    one-way mode, and metres per second in loop mode (the moving platforms' law). Switch-started
    when `button` is given and `awake` is false. `lips` ("lrbf": -x, +x, -z, +z sides) are low
    edges on the deck. Its wheels hum with its speed. `rails` lays the track under the run."""
    axis, dist = travel
    oid = s._id("dolly", id)
    deck_t = 0.3
    move = {"moveValue" + axis.upper(): dist, "movSpeed": speed, "awake": awake and button is None,
            "loopOnOff": loop}
    if button is not None:
        move["buttonObj"] = button
        move["awake"] = False
    from gimmicks import travel_marking
    way = {"x": (dist, 0, 0), "y": (0, dist, 0), "z": (0, 0, dist)}[axis]
    children = [{"id": oid + "-deck", "name": "DollyDeck", "scale": [width, deck_t, length],
                 "components": [{"type": "MeshRenderer", "mesh": "cube", "color": DOLLY_COLOR}]},
                # Arrows along its run on the deck (a thin plate: the deck's sides stay blue).
                {"id": oid + "-arrows", "name": "DollyArrows", "position": [0, deck_t / 2 + 0.004, 0],
                 "scale": [width * 0.8, 0.006, length * 0.8],
                 "components": [{"type": "MeshRenderer", "mesh": "cube", "texture": travel_marking(way, loop),
                                 "color": [1, 1, 1, 1], "castShadows": False}]}]
    lip_h, lip_t = 0.35, 0.2
    lip_lines = {"l": ([-(width - lip_t) / 2, 0], [lip_t, length]), "r": ([(width - lip_t) / 2, 0], [lip_t, length]),
                 "b": ([0, -(length - lip_t) / 2], [width, lip_t]), "f": ([0, (length - lip_t) / 2], [width, lip_t])}
    for side in lips:
        (lx, lz), (sx, sz) = lip_lines[side]
        children.append({"id": f"{oid}-lip{side}", "name": "DollyLip", "tag": "MoveFloor",
                         "position": [lx, deck_t / 2 + lip_h / 2, lz], "scale": [sx, lip_h, sz],
                         "components": [{"type": "BoxCollider", "friction": 0.2},
                                        {"type": "MeshRenderer", "mesh": "cube", "color": [0.95, 0.8, 0.2, 1]}]})
    for wx in (-1, 1):
        for wz in (-1, 1):
            children.append({"id": f"{oid}-wheel{wx + 1}{wz + 1}", "name": "DollyWheel",
                             "position": [wx * (width / 2 - 0.35), -deck_t / 2 - 0.12, wz * (length / 2 - 0.5)],
                             "rotation": [0, 0, 90], "scale": [0.45, 0.1, 0.45],
                             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.15, 0.15, 0.17, 1]}]})
    obj = {"id": oid, "name": name or "Dolly", "tag": "MoveFloor", "position": [x, top - deck_t / 2, z],
           "components": [{"type": "BoxCollider", "size": [width, deck_t, length]},
                          {"type": "RigidBody", "mass": 30, "isKinematic": True, "useGravity": False},
                          {"type": "MoveRigidbodyObject", **move},
                          {"type": "AudioOutput", "id": oid + "-sound", "clip": "sounds/dolly.wav", "loop": True,
                           "group": "SE"},
                          {"type": "DollySound", "audioSource": oid + "-sound"}],
           "children": children}
    s.add(obj, reach=(x, top, z))
    ex, ez = (x + dist, z) if axis == "x" else (x, z + dist) if axis == "z" else (x, z)
    s._bounds.append((ex, top, ez))
    if rails and axis in ("x", "z"):
        _track(s, oid, (x, z), (ex, ez), top - deck_t - 0.3, width, length)
    return oid


def _track(s, oid, start, end, y, width, length):
    """Two thin rails and sleepers under a dolly's run, for the eye only."""
    (x0, z0), (x1, z1) = start, end
    dx, dz = x1 - x0, z1 - z0
    run = math.hypot(dx, dz) + length
    yaw = math.degrees(math.atan2(dx, dz))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for side in (-1, 1):
        ox, oz = _rotate(side * (width / 2 - 0.35), 0, yaw)
        s.add({"id": f"{oid}-rail{side + 1}", "name": "DollyRail", "position": [cx + ox, y, cz + oz],
               "rotation": [0, yaw, 0], "scale": [0.12, 0.12, run],
               "components": [{"type": "MeshRenderer", "mesh": "cube", "color": RAIL_COLOR}]})
    sleepers = max(2, int(run / 1.5))
    for i in range(sleepers):
        f = (i + 0.5) / sleepers - 0.5
        px, pz = _rotate(0, f * run, yaw)
        s.add({"id": f"{oid}-sleeper{i}", "name": "DollySleeper", "position": [cx + px, y - 0.1, cz + pz],
               "rotation": [0, yaw, 0], "scale": [width - 0.2, 0.08, 0.25],
               "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.5, 0.36, 0.22, 1]}]})


def crate_on_line(s, x, z, stop_z, top=0.0, size=1.0, name=None, id=None):
    """A pushable crate that slides only along z (it neither turns nor drifts sideways) until it
    meets the grey stop block standing at `stop_z` on its line. Push it onto a wooden plank to
    hold the plank level. Returns the crate id."""
    oid = s.gimmick("Box", (x, top + size / 2, z), name=name, id=id, scale=[size, size, size],
                    # Slippery all round, so a rolling ball pushes it along instead of binding on it.
                    fields={"RigidBody": {"freezePositionX": True, "freezeRotationX": True,
                                          "freezeRotationY": True, "freezeRotationZ": True, "linearDamping": 0.6},
                            "BoxCollider": {"friction": 0.0, "frictionCombine": "minimum"}})
    block = s._id("crateStop")
    s.add({"id": block, "name": "CrateStop", "tag": "Floor", "position": [x, top + 0.3, stop_z + size / 2 + 0.15],
           "components": [{"type": "BoxCollider", "size": [size, 0.5, 0.3]}],
           "children": [{"id": block + "-body", "name": "CrateStopBody", "scale": [size, 0.5, 0.3],
                         "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.45, 0.45, 0.5, 1]}]}]})
    return oid
