# SPDX-License-Identifier: MIT
"""Writing scene files: one object per line, children flattened into objects that name their parent.

Shared by the stage kit and the menu scenes. Standard library only.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES_DIR = os.path.join(ROOT, "assets", "scenes")


def rounded(value):
    """Floats kept short in the files: 3 decimals is a millimetre, enough for any layout."""
    if isinstance(value, float):
        r = round(value, 3)
        return int(r) if r == int(r) else r
    if isinstance(value, (list, tuple)):
        return [rounded(v) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v) for k, v in value.items()}
    return value


def flatten(objects, parent=None):
    """Children become objects of their own that name their parent, so each object is one line."""
    flat = []
    for o in objects:
        o = dict(o)
        children = o.pop("children", [])
        if parent is not None:
            o = {"id": o.pop("id"), "parent": parent, **o}
        flat.append(o)
        flat += flatten(children, o["id"])
    return flat


def scene_text(objects, extras=None):
    objects = [rounded(o) for o in flatten(objects)]
    ids = [o["id"] for o in objects if "id" in o]
    duplicates = sorted({i for i in ids if ids.count(i) > 1})
    if duplicates:
        raise ValueError("duplicate object ids: " + ", ".join(duplicates))
    text = '{\n  "objects": [\n'
    text += ",\n".join("    " + json.dumps(o, ensure_ascii=False) for o in objects)
    text += "\n  ]"
    for key, value in (extras or {}).items():
        text += ",\n  " + json.dumps(key) + ": " + json.dumps(rounded(value), ensure_ascii=False)
    return text + "\n}\n"


def write_scene(name, objects, extras=None, folder=SCENES_DIR):
    """Writes <folder>/<name>.json beside itself first, so a failure never leaves half a file."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".json")
    text = scene_text(objects, extras)
    temporary = f"{path}.{os.getpid()}.tmp"  # several authors may run make.py at once
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)
    return path


# --- UI building blocks ---------------------------------------------------------------------------

# The canvas is laid out for 1080 x 1920 units (a phone held upright); on a landscape window the
# canvas blends width and height, so about 1920 x 1080 units show. Keep centred controls within
# +-500 units of the middle and they fit either way.
NAVY = [0.11, 0.16, 0.33, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.8, 0.15, 1]


def rect(x, y, w, h, anchor=(0.5, 0.5), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def full_screen():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def press(*calls):
    """A button whose click calls (target id, component, operation) in order."""
    return {"type": "Button", "onClick": [{"target": t, "component": c, "operation": o} for t, c, o in calls]}


def text(string, size=60, color=None, **extra):
    t = {"type": "Text", "text": string, "fontSize": size, "color": color or NAVY}
    t.update(extra)
    return t


def label(oid, name, string, x, y, w, h, size=60, color=None, anchor=(0.5, 0.5), **extra):
    return {"id": oid, "name": name,
            "components": [rect(x, y, w, h, anchor), text(string, size, color, raycastTarget=False, **extra)]}


def button(oid, name, caption, x, y, calls, w=520, h=150, size=60, anchor=(0.5, 0.5), extra=(), click=None):
    """A sky-blue button with a caption. `click` names an AudioOutput id played on every press."""
    calls = list(calls)
    if click:
        calls.append((click, "AudioOutput", "PlayOneShot"))
    return {"id": oid, "name": name,
            "components": [rect(x, y, w, h, anchor), {"type": "Image", "sprite": "ui/button.png"},
                           text(caption, size, WHITE), *extra, press(*calls)]}


def button_options(obj, **fields):
    """Sets fields of an object's Button (`cancel`: Esc / B presses it; `focusable`)."""
    for component in obj["components"]:
        if component["type"] == "Button":
            component.update(fields)
    return obj


def icon_button(oid, name, sprite, x, y, calls, size=150, anchor=(0.5, 0.5), pivot=None, extra=(), click=None):
    calls = list(calls)
    if click:
        calls.append((click, "AudioOutput", "PlayOneShot"))
    return {"id": oid, "name": name,
            "components": [rect(x, y, size, size, anchor, pivot), {"type": "Image", "sprite": sprite},
                           *extra, press(*calls)]}


def panel(oid, name, w, h, children, x=0, y=0, active=True, color=None):
    p = {"id": oid, "name": name,
         "components": [rect(x, y, w, h), {"type": "Image", "sprite": "ui/panel.png", **({"color": color} if color else {})}],
         "children": children}
    if not active:
        p["active"] = False
    return p


def click_sound(oid="clickSound"):
    """The menu press sound: an object with one SE output that buttons play once per press."""
    return {"id": oid, "name": "ClickSound",
            "components": [{"type": "AudioOutput", "clip": "sounds/ui_button.wav", "group": "SE"}]}


def persistent():
    """The music player, sound controller and ads manager; the first scene's copy survives."""
    return {"prefab": "Persistent", "id": "persistent"}
