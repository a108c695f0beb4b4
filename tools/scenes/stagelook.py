# SPDX-License-Identifier: MIT
"""Pieces for the eye only, worked out by the stage kit from a stage's layout when it is written:
the trim along every edge the ball can fall from, the baked shade where a floor meets a wall,
the wall caps and the goal's beacon and burst. None of them has a collider: they change how a
stage looks, never how it plays.

Surfaces are (object, kind, {"size": (w, t, l), "rotation": (pitch, yaw)}) with the object's
"position" at the centre of its box; walls are (object, (x0, z0), (x1, z1), thickness, base,
height).
"""
import math

TRIM_WIDTH = 0.16     # metres of floor the trim covers, inward from the edge
TRIM_HEIGHT = 0.02    # above the tiles (which lift themselves up to 4.5 mm)
TRIM_STEP = 0.5       # the edge is looked at every half metre
DROP = 0.3            # a neighbour lower than this (or none at all) makes the edge a drop
SHADE_WIDTH = 0.6     # metres of floor darkened at a wall's foot
GOAL_SPARKS = 24


def _rotate(x, z, yaw):
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def _top_point(surface, lx, lz):
    """World (x, y, z) of the point (lx, lz) of a surface's top face, in its own frame."""
    obj, _, frame = surface
    w, t, l = frame["size"]
    pitch, yaw = frame["rotation"]
    p = math.radians(pitch)
    along = t / 2 * math.sin(p) + lz * math.cos(p)
    height = t / 2 * math.cos(p) - lz * math.sin(p)
    dx, dz = _rotate(lx, along, yaw)
    cx, cy, cz = obj["position"]
    return cx + dx, cy + height, cz + dz


def _height_at(surface, x, z):
    """The top of a surface above the world point (x, z), or None where it does not reach."""
    obj, _, frame = surface
    w, t, l = frame["size"]
    pitch, yaw = frame["rotation"]
    cx, cy, cz = obj["position"]
    lx, along = _rotate(x - cx, z - cz, -yaw)
    p = math.radians(pitch)
    lz = (along - t / 2 * math.sin(p)) / math.cos(p)
    if abs(lx) > w / 2 + 1e-6 or abs(lz) > l / 2 + 1e-6:
        return None
    return cy + t / 2 * math.cos(p) - lz * math.sin(p)


def _near_wall(walls, x, y, z):
    for _, (x0, z0), (x1, z1), thickness, base, height in walls:
        if not (base - DROP <= y <= base + height):
            continue
        ax, az = x1 - x0, z1 - z0
        length2 = ax * ax + az * az
        f = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * ax + (z - z0) * az) / length2))
        if math.hypot(x - (x0 + ax * f), z - (z0 + az * f)) <= thickness / 2 + 0.35:
            return True
    return False


def _is_drop(surfaces, walls, own, x, y, z):
    if _near_wall(walls, x, y, z):
        return False
    for other in surfaces:
        if other is own:
            continue
        h = _height_at(other, x, z)
        if h is not None and h > y - DROP:
            return False
    return True


def _edges(w, l):
    """The four edges of a top face: (fixed axis, fixed value, outward sign, span)."""
    return [("x", -w / 2, -1, l), ("x", w / 2, 1, l), ("z", -l / 2, -1, w), ("z", l / 2, 1, w)]


def edge_trims(surfaces, walls, color):
    """Adds a trim along each run of an edge that has a drop beside it (a child of the surface)."""
    for surface in surfaces:
        obj, kind, frame = surface
        if kind == "neighbour":
            continue
        w, t, l = frame["size"]
        runs = []
        for axis, fixed, out, span in _edges(w, l):
            count = max(1, round(span / TRIM_STEP))
            step = span / count
            drops = []
            for i in range(count):
                along = -span / 2 + step * (i + 0.5)
                lx, lz = (fixed, along) if axis == "x" else (along, fixed)
                ox, oz = (lx + out * 0.25, lz) if axis == "x" else (lx, lz + out * 0.25)
                ex, ey, ez = _top_point(surface, lx, lz)
                px, _, pz = _top_point(surface, ox, oz)
                drops.append(_is_drop(surfaces, walls, surface, px, ey, pz))
            start = None
            for i, drop in enumerate(drops + [False]):
                if drop and start is None:
                    start = i
                elif not drop and start is not None:
                    runs.append((axis, fixed, out, -span / 2 + step * start, -span / 2 + step * i))
                    start = None
        children = obj.setdefault("children", [])
        for k, (axis, fixed, out, a, b) in enumerate(runs):
            middle, length = (a + b) / 2, b - a
            inset = fixed - out * TRIM_WIDTH / 2
            y = t / 2 + 0.006 + TRIM_HEIGHT / 2
            position = [inset, y, middle] if axis == "x" else [middle, y, inset]
            scale = [TRIM_WIDTH, TRIM_HEIGHT, length] if axis == "x" else [length, TRIM_HEIGHT, TRIM_WIDTH]
            children.append({"id": f"{obj['id']}-trim{k}", "name": "EdgeTrim", "position": position, "scale": scale,
                             "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color,
                                             "emissionColor": [c * 0.18 for c in color[:3]] + [1],
                                             "castShadows": False}]})


def edge_shades(surfaces, walls):
    """Adds the soft shade on the floor along each side of a wall that stands on a floor (a strip
    darkest against the wall, fading over SHADE_WIDTH): occlusion baked where floor meets wall."""
    for obj, (x0, z0), (x1, z1), thickness, base, height in walls:
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 0.2:
            continue
        ux, uz = (x1 - x0) / length, (z1 - z0) / length
        nx, nz = uz, -ux  # the wall's local +x, seen from above
        children = obj.setdefault("children", [])
        for side in (1, -1):
            offset = thickness / 2 + 0.35
            on_floor = 0
            for f in (0.2, 0.5, 0.8):
                px = x0 + (x1 - x0) * f + nx * side * offset
                pz = z0 + (z1 - z0) * f + nz * side * offset
                if any(h is not None and abs(h - base) < 0.05
                       for h in (_height_at(s, px, pz) for s in surfaces if s[1] != "neighbour")):
                    on_floor += 1
            if on_floor < 2:
                continue
            children.append({"id": f"{obj['id']}-shade{'p' if side > 0 else 'n'}", "name": "WallShade",
                             "position": [side * (thickness / 2 + SHADE_WIDTH / 2), -height / 2 + 0.008, 0],
                             "rotation": [0, -90 * side, 0], "scale": [length / 10, 1, SHADE_WIDTH / 10],
                             "components": [{"type": "MeshRenderer", "mesh": "plane", "texture": "edge_shade",
                                             "color": [1, 1, 1, 1], "transparent": True, "castShadows": False,
                                             "receiveShadows": False}]})


def wall_cap(oid, thickness, height, length, color):
    """The lighter strip along a wall's top (coping), so walls read as built, not as slabs."""
    return {"id": oid + "-cap", "name": "WallCap", "position": [0, height / 2 + 0.02, 0],
            "scale": [thickness + 0.04, 0.04, length + 0.04],
            "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color}]}


SPARK_COLORS = [[1, 0.85, 0.2, 1], [1, 1, 1, 1], [1, 0.5, 0.15, 1], [0.5, 0.9, 1, 1]]


def goal_look(oid):
    """The goal's beacon (a column of light seen from the start), and the sparks and flash that
    GoalBurst plays when the ball rolls in (hidden at scale 0 until then)."""
    pieces = [{"id": oid + "-beacon", "name": "GoalBeacon", "position": [0, 20, 0], "scale": [0.9, 20, 0.9],
               "components": [{"type": "MeshRenderer", "mesh": "cylinder", "texture": "beacon",
                               "color": [1, 0.86, 0.4, 1], "emissionColor": [0.9, 0.66, 0.16, 1],
                               "transparent": True, "castShadows": False, "receiveShadows": False}]},
              {"id": oid + "-flash", "name": "GoalFlash", "position": [0, 1, 0], "scale": [0, 0, 0],
               "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.95, 0.75, 0],
                               "emissionColor": [1, 0.9, 0.55, 1], "transparent": True, "castShadows": False,
                               "receiveShadows": False}]}]
    for i in range(GOAL_SPARKS):
        color = SPARK_COLORS[i % len(SPARK_COLORS)]
        pieces.append({"id": f"{oid}-spark{i}", "name": "GoalSpark", "position": [0, 1, 0], "scale": [0, 0, 0],
                       "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color,
                                       "emissionColor": [c * 0.8 for c in color[:3]] + [1],
                                       "castShadows": False, "receiveShadows": False}]})
    return pieces
