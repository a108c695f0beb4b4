# SPDX-License-Identifier: MIT
"""The stage kit: write a stage in a few lines of Python; `write()` emits assets/scenes/StageN.json.

    from stagekit import Stage

    def build():
        s = Stage(1, sky="Skybox1", ball_start=(0, 0.5, 0))
        s.floor(0, 10, width=8, length=24)                  # centre x, z; top at y = 0
        s.ramp((0, 0, 22), (0, 2, 30), width=4)             # top surface from point to point
        s.floor(0, 34, width=8, length=8, top=2)
        s.goal(0, 36, top=2)
        s.route.to(0, 20).to(0, 30, speed=3).goal()
        return s

Units are metres and degrees. +z runs forward from the start, +x to the right, y up; floor tops are
at y = 0 unless given. Every piece returns its object id, which gimmick fields can refer to. See
tools/scenes/README.md for sizes that play well.
"""
import math

from prefabs import BALL_RADIUS
from scenefile import persistent, write_scene
from stagelook import edge_shades, edge_trims, goal_look, wall_cap
from worlds import world_of

FLOOR_TILE = 4.0   # metres of floor that one floor_tile picture covers (1 m chequer squares)
SIDE_COLOR = [0.62, 0.68, 0.8, 1]
TILE_TINT = [0.9, 0.9, 0.92, 1]
TILE_SKIN = 0.1   # thickness of the textured top layer
WALL_COLOR = [0.2, 0.32, 0.62, 1]
FAIL_DEPTH = 6.0  # fail zone top this far below the lowest piece
FAIL_MARGIN = 30.0  # and this far beyond every piece on all sides


def _yaw_of(dx, dz):
    """Heading of a direction on the ground: 0 along +z, 90 along +x."""
    return math.degrees(math.atan2(dx, dz))


def _rotate(x, z, yaw):
    """(x, z) of a local offset turned by `yaw` degrees about y (+z toward +x)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


class Route:
    """The path the autopilot drives: chain the steps in the order they are taken."""

    def __init__(self):
        self.steps = []

    def to(self, x, z, speed=None, stop=False, riding=None, y=None):
        """Roll to (x, z), reached within 0.5 m; `speed` m/s on arrival (default 4); `stop` to rest
        there; `riding` names an object the point moves with (a point on a platform)."""
        step = {"to": [x, z] if y is None else [x, y, z]}
        if speed is not None:
            step["speed"] = speed
        if stop:
            step["stop"] = True
        if riding:
            step["riding"] = riding
        self.steps.append(step)
        return self

    def wait(self, seconds):
        self.steps.append({"wait": seconds})
        return self

    def wait_for(self, name, near, within=0.4):
        """Hold still until the object named `name` is within `within` m of `near` = (x, y, z)."""
        self.steps.append({"waitFor": name, "near": list(near), "within": within})
        return self

    def wait_for_switch(self, name, state=True):
        self.steps.append({"waitForSwitch": name, "state": state})
        return self

    def goal(self):
        self.steps.append({"goal": True})
        return self


class Stage:
    def __init__(self, number, sky=None, ball_start=(0, BALL_RADIUS, 0), ending=False,
                 title=None, ambient=None):
        """`ending` (the last stage only) adds the EndingPanel and the fade to the end roll.
        `title` is the line under "STAGE N" on the ready panel. The stage's world (worlds.py)
        gives its materials, sky, sun and fog; `sky` and `ambient` override the world's."""
        self.number = number
        self.name = f"Stage{number}"
        self.world = world_of(number)
        self.sky = sky or self.world.sky
        self.ball_start = tuple(ball_start)
        self.ending = ending
        self.title = title
        self.ambient = ambient
        self.objects = []
        self.route = Route()
        self._bounds = []   # (x, y, z) points the pieces reach, for the fail zone
        self._counts = {}
        self._ids = set()
        self._slabs = 0     # textured pieces so far (their tiles' lift)
        self._surfaces = []  # what the ball can roll on: (object, kind, frame), for the edge trims
        self._walls = []     # (object, start, end, thickness, base, height), for trims and shade

    # --- ids and bookkeeping ---------------------------------------------------------------------

    def _id(self, base, given=None):
        if given:
            if given in self._ids:
                raise ValueError(f"{self.name}: id {given!r} used twice")
            self._ids.add(given)
            return given
        while True:
            self._counts[base] = self._counts.get(base, 0) + 1
            candidate = f"{base}{self._counts[base]}"
            if candidate not in self._ids:
                self._ids.add(candidate)
                return candidate

    def _reach(self, cx, cy, cz, half_w, half_l, yaw=0.0):
        for sx in (-1, 1):
            for sz in (-1, 1):
                dx, dz = _rotate(sx * half_w, sz * half_l, yaw)
                self._bounds.append((cx + dx, cy, cz + dz))

    def add(self, obj, reach=None):
        """Adds a raw scene object (a dict in the scene file format); `reach` = (x, y, z) marks where
        it stands so the fail zone covers it. Returns its id."""
        self.objects.append(obj)
        if reach:
            self._bounds.append(tuple(reach))
        return obj.get("id")

    # --- solid pieces ------------------------------------------------------------------------------

    def _slab(self, oid, name, tag, center, size, rotation, texture, side_color, tile=FLOOR_TILE, extra=(),
              side_texture=None, tint=TILE_TINT):
        """A box collider with a plain body and its top covered in thin textured tiles (the renderer
        maps a texture once per face, so big floors are tiled to keep the chequer near 1 m squares).
        `side_texture` is laid on the body's sides (banded from the top edge down)."""
        w, t, l = size
        skin = TILE_SKIN if texture else 0.0
        body = {"type": "MeshRenderer", "mesh": "cube", "color": side_color}
        if side_texture:
            body["texture"] = side_texture
        children = [{"id": oid + "-body", "name": name + "Body", "position": [0, -skin / 2, 0],
                     "scale": [w, t - skin, l], "components": [body]}]
        if texture:
            # Floors that overlap at one height would flicker where their tiles meet; each piece
            # lifts its tiles by a different millimetre or so, too little to see or to roll over.
            self._slabs += 1
            lift = (self._slabs % 4) * 0.0015
            nx, nz = max(1, round(w / tile)), max(1, round(l / tile))
            tw, tl = w / nx, l / nz
            for i in range(nx):
                for j in range(nz):
                    children.append({
                        "id": f"{oid}-tile{i}_{j}", "name": name + "Tile",
                        "position": [-w / 2 + tw * (i + 0.5), (t - skin) / 2 + lift, -l / 2 + tl * (j + 0.5)],
                        "scale": [tw, skin, tl],
                        # The body under the tiles casts the floor's shadow: the tiles need not
                        # fill the shadow map a second time.
                        "components": [{"type": "MeshRenderer", "mesh": "cube", "texture": texture,
                                        "color": tint, "castShadows": False}]})
        obj = {"id": oid, "name": name, "tag": tag, "position": list(center), "rotation": list(rotation),
               "components": [{"type": "BoxCollider", "size": [w, t, l]}, *extra], "children": children}
        return obj

    def floor(self, x, z, width, length, top=0.0, yaw=0.0, thickness=1.0, name=None, id=None,
              texture=None, tag="Floor", friction=None):
        """A box floor centred at (x, z) whose top is at `top`; `length` runs along the heading `yaw`.
        `texture` overrides the world's floor picture."""
        oid = self._id("floor", id)
        extra = []
        w = self.world
        obj = self._slab(oid, name or "Floor", tag, [x, top - thickness / 2, z], (width, thickness, length),
                         [0, yaw, 0], texture or w.floor_texture, w.side_tint, extra=extra,
                         side_texture=w.side_texture, tint=w.tile_tint)
        if friction is not None:
            obj["components"][0]["friction"] = friction
        self._reach(x, top, z, width / 2, length / 2, yaw)
        self._surfaces.append((obj, "floor", {"size": (width, thickness, length), "rotation": (0, yaw)}))
        return self.add(obj)

    def ramp(self, start, end, width, thickness=0.5, name=None, id=None, texture=None):
        """A sloping floor whose top surface runs from `start` to `end`, both (x, y, z) points on the
        middle line of its top. Slopes up to about 15 degrees can be climbed from rest."""
        (x0, y0, z0), (x1, y1, z1) = start, end
        dx, dy, dz = x1 - x0, y1 - y0, z1 - z0
        run = math.hypot(dx, dz)
        length = math.hypot(run, dy)
        yaw = _yaw_of(dx, dz)
        pitch = -math.degrees(math.atan2(dy, run))   # positive pitch tips the far end down
        # The box's centre lies half its thickness below the middle of the top surface, along the
        # box's own up direction (which leans back toward the start of a rising ramp).
        sp, cp = math.sin(math.radians(pitch)), math.cos(math.radians(pitch))
        hx, hz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        up = (sp * hx, cp, sp * hz)
        cx = (x0 + x1) / 2 - up[0] * thickness / 2
        cy = (y0 + y1) / 2 - up[1] * thickness / 2
        cz = (z0 + z1) / 2 - up[2] * thickness / 2
        oid = self._id("ramp", id)
        w = self.world
        obj = self._slab(oid, name or "Ramp", "Floor", [cx, cy, cz], (width, thickness, length), [pitch, yaw, 0],
                         texture or w.floor_texture, w.side_tint, side_texture=w.side_texture, tint=w.tile_tint)
        self._reach(x0, y0, z0, width / 2, 0, yaw)
        self._reach(x1, y1, z1, width / 2, 0, yaw)
        self._surfaces.append((obj, "ramp", {"size": (width, thickness, length), "rotation": (pitch, yaw)}))
        return self.add(obj)

    def wall(self, start, end, height=0.8, thickness=0.4, base=0.0, name=None, id=None, color=None):
        """A low wall standing on `base` along the ground line from `start` = (x, z) to `end`; its
        middle line is the given line. Walls are tagged "Floor": the ball thuds on them."""
        (x0, z0), (x1, z1) = start, end
        length = math.hypot(x1 - x0, z1 - z0)
        oid = self._id("wall", id)
        obj = {"id": oid, "name": name or "Wall", "tag": "Floor",
               "position": [(x0 + x1) / 2, base + height / 2, (z0 + z1) / 2],
               "rotation": [0, _yaw_of(x1 - x0, z1 - z0), 0],
               "components": [{"type": "BoxCollider", "size": [thickness, height, length], "friction": 0.2}],
               "children": [{"id": oid + "-body", "name": (name or "Wall") + "Body",
                             "scale": [thickness, height, length],
                             "components": [{"type": "MeshRenderer", "mesh": "cube",
                                             "color": color or self.world.wall_color}]},
                            wall_cap(oid, thickness, height, length, self.world.wall_cap_color)]}
        self._reach(x0, base, z0, 0, 0)
        self._reach(x1, base, z1, 0, 0)
        self._walls.append((obj, (x0, z0), (x1, z1), thickness, base, height))
        return self.add(obj)

    def rails(self, x, z, width, length, top=0.0, yaw=0.0, sides="lr", height=0.8, thickness=0.4):
        """Walls along the edges of a floor given as for floor(): "l"/"r" the long sides (-x/+x),
        "b"/"f" the start and far ends (-z/+z). The walls stand just inside the edge."""
        ids = []
        hw, hl = width / 2 - thickness / 2, length / 2
        lines = {"l": ((-hw, -hl), (-hw, hl)), "r": ((hw, -hl), (hw, hl)),
                 "b": ((-width / 2, -hl + thickness / 2), (width / 2, -hl + thickness / 2)),
                 "f": ((-width / 2, hl - thickness / 2), (width / 2, hl - thickness / 2))}
        for side in sides:
            (ax, az), (bx, bz) = lines[side]
            ax, az = _rotate(ax, az, yaw)
            bx, bz = _rotate(bx, bz, yaw)
            ids.append(self.wall((x + ax, z + az), (x + bx, z + bz), height, thickness, base=top))
        return ids

    # --- things the ball reacts to --------------------------------------------------------------------

    def jump_pad(self, x, z, top=0.0, size=1.6, high=False, yaw=0.0, id=None):
        """A pad whose volume gives the ball one upward push: 5 m/s (about 1.3 m high), or 7.5 m/s
        (about 2.9 m) when `high`. Inside a plain pad the ball counts as grounded."""
        oid = self._id("highJump" if high else "jumpPad", id)
        tag = "HighJumpArea" if high else "JumpArea"
        color = [1, 0.55, 0.45, 1] if high else [1, 1, 1, 1]
        obj = {"id": oid, "name": "HighJumpPad" if high else "JumpPad", "tag": tag, "position": [x, top + 0.25, z],
               "rotation": [0, yaw, 0],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [size, 0.5, size]}],
               "children": [{"id": oid + "-pad", "name": "JumpPadFace", "position": [0, -0.2, 0],
                             "scale": [size, 0.1, size],
                             "components": [{"type": "MeshRenderer", "mesh": "cube", "texture": "jump_pad",
                                             "color": color}]}]}
        return self.add(obj, reach=(x, top, z))

    def bouncy(self, x, z, width, length, top=0.0, yaw=0.0, bounciness=0.9, thickness=0.4, id=None):
        """A springy floor: the ball bounces off it (and it makes the bounce sound)."""
        oid = self._id("bouncy", id)
        obj = self._slab(oid, "BouncyFloor", "Bouncy", [x, top - thickness / 2, z], (width, thickness, length),
                         [0, yaw, 0], None, [0.35, 0.85, 0.45, 1])
        obj["components"][0]["bounciness"] = bounciness
        obj["components"][0]["bounceCombine"] = "maximum"
        self._reach(x, top, z, width / 2, length / 2, yaw)
        self._surfaces.append((obj, "bouncy", {"size": (width, thickness, length), "rotation": (0, yaw)}))
        return self.add(obj)

    def _checker_strip(self, oid, name, length, cell, y, upright):
        """A row of square chequered cells across the goal (one picture per cell keeps it square)."""
        n = max(1, round(length / cell))
        size = length / n
        cells = []
        for i in range(n):
            scale = [size, size, 0.12] if upright else [size, 0.02, 1.0]
            cells.append({"id": f"{oid}{i}", "name": name, "position": [-length / 2 + size * (i + 0.5), y, 0],
                          "scale": scale,
                          "components": [{"type": "MeshRenderer", "mesh": "cube", "texture": "goal_checker",
                                          "castShadows": upright}]})
        return cells

    def goal(self, x, z, top=0.0, width=4.0, yaw=0.0, id="goal"):
        """The goal: a chequered gate; rolling through its volume clears the stage."""
        oid = self._id("goal", id)
        post = lambda side: {"id": f"{oid}-post{side}", "name": "GoalPost",
                             "position": [side * (width / 2 + 0.15), 1.25, 0], "scale": [0.3, 2.5, 0.3],
                             "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.95, 0.95, 1, 1]}]}
        obj = {"id": oid, "name": "Goal", "tag": "Goal", "position": [x, top, z], "rotation": [0, yaw, 0],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 2, 1], "center": [0, 1, 0]}],
               "children": [
                   post(-1), post(1),
                   *self._checker_strip(oid + "-banner", "GoalBanner", width + 0.6, 0.6, 2.7, upright=True),
                   *self._checker_strip(oid + "-line", "GoalLine", width, 1.0, 0.01, upright=False),
                   {"id": oid + "-glow", "name": "GoalGlow", "position": [0, 1, 0], "scale": [width, 2, 0.9],
                    "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [1, 0.85, 0.2, 0.18],
                                    "transparent": True, "castShadows": False, "receiveShadows": False}]},
                   *goal_look(oid)]}
        obj["components"].append({"type": "GoalBurst"})
        return self.add(obj, reach=(x, top, z))

    # --- prefab gimmicks ---------------------------------------------------------------------------

    def gimmick(self, prefab, at, name=None, id=None, rotation=None, scale=None, fields=None, overrides=None,
                tag=None):
        """An instance of assets/prefabs/<prefab>.json at `at` = (x, y, z).

        `fields` sets component fields of the prefab's root object: {"ButtonOnOff": {"stay": True}}.
        A field that refers to another object names its id: {"MoveRigidbodyObject": {"buttonObj": sw}}.
        `overrides` reaches the prefab's inner objects by their ids (scene file "overrides").
        The object is named `name` (default: the prefab name and a number, e.g. "RedSwitch1"), the
        name route steps such as wait_for_switch use."""
        oid = self._id(prefab[0].lower() + prefab[1:], id)
        if name is None:
            name = prefab + oid[len(prefab):] if oid.lower().startswith(prefab.lower()) else oid
        inst = {"prefab": prefab, "id": oid, "name": name, "position": list(at)}
        if rotation is not None:
            inst["rotation"] = list(rotation)
        if scale is not None:
            inst["scale"] = list(scale)
        if tag is not None:
            inst["tag"] = tag
        ov = dict(overrides or {})
        if fields:
            root = dict(ov.get("", {}))
            root["components"] = {**root.get("components", {}), **fields}
            ov[""] = root
        if ov:
            inst["overrides"] = ov
        return self.add(inst, reach=tuple(at))

    def switch(self, x, z, top=0.0, color="red", stay=False, name=None, id=None):
        """A floor switch ("red" or "blue"). `stay`: pressed only while the ball is on it; otherwise
        the first press keeps it on. Returns the id that platforms name in `buttonObj`."""
        prefab = "RedSwitch" if color == "red" else "BlueSwitch"
        return self.gimmick(prefab, (x, top + 0.03, z), name=name, id=id,
                            fields={"ButtonOnOff": {"stay": stay}} if stay else None)

    def box(self, x, z, top=0.0, size=1.0, name=None, id=None):
        """A pushable crate resting on the floor."""
        return self.gimmick("Box", (x, top + size / 2, z), name=name, id=id, scale=[size, size, size])

    # --- output ------------------------------------------------------------------------------------

    def _fail_zone(self):
        xs = [p[0] for p in self._bounds] + [self.ball_start[0]]
        ys = [p[1] for p in self._bounds] + [self.ball_start[1]]
        zs = [p[2] for p in self._bounds] + [self.ball_start[2]]
        cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
        w, l = max(xs) - min(xs) + 2 * FAIL_MARGIN, max(zs) - min(zs) + 2 * FAIL_MARGIN
        return {"id": "failZone", "name": "FailZone", "tag": "GameOver",
                "position": [cx, min(ys) - FAIL_DEPTH - 3, cz],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w, 6, l]}]}

    def _frame(self):
        label = f"STAGE {self.number}"
        ov = {"ball": {"position": list(self.ball_start)},
              "stageLabel": {"components": {"Text": {"text": label}}}}
        if self.title:
            ov["readyLabel"] = {"components": {"Text": {"text": self.title + "\nTouch to start"}}}
        w = self.world
        sky = {"sky": self.sky, "ambientColor": list(self.ambient or w.ambient), "fogColor": w.fog_color,
               "fogStart": w.fog_start, "fogEnd": w.fog_end}
        ov["sky"] = {"components": {"RenderSettings": sky}}
        ov["sun"] = {"rotation": list(w.sun_rotation),
                     "components": {"DirectionalLight": {"color": w.sun_color, "intensity": w.sun_intensity}}}
        return {"prefab": "StageFrame", "id": "frame", "overrides": ov}

    def _ending(self):
        # Shown by the goal of the last stage; the white fade after it leads to the end roll.
        from scenefile import WHITE, full_screen, rect, text
        return [
            {"id": "endingPanel", "name": "EndingPanel", "parent": "frame/canvas",
             "components": [rect(0, 120, 960, 520), {"type": "Image", "sprite": "ui/panel.png"},
                            text("ALL STAGES CLEAR!\nThank you for playing", 72, [0.96, 0.5, 0.1, 1],
                                 raycastTarget=False)]},
            {"id": "endingFade", "name": "EndingFade", "parent": "frame/canvas",
             "components": [full_screen(), {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": False},
                            {"type": "EndingFadeOut"}]},
        ]

    def _look(self):
        """Pieces for the eye only, worked out from the whole layout: a trim along every edge the
        ball can fall from, and the baked shade on the floor at the foot of every wall."""
        edge_trims(self._surfaces, self._walls, self.world.trim_color)
        edge_shades(self._surfaces, self._walls)

    def scene_objects(self):
        objects = [persistent(), self._frame()]
        if self.ending:
            objects += self._ending()
        return objects + self.objects + [self._fail_zone()]

    def write(self):
        if not self.route.steps or "goal" not in self.route.steps[-1]:
            raise ValueError(f"{self.name}: the route must end with route.goal()")
        self._look()
        return write_scene(self.name, self.scene_objects(), {"route": {"version": 1, "steps": self.route.steps}})
