#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the game's scene files and shared prefabs from the Python that describes them.

    python3 tools/scenes/make.py                 # every stage, menu scene and prefab
    python3 tools/scenes/make.py Stage3 Title    # just these (the prefabs are always written)

Stages come from tools/scenes/stages/stageNN.py (each has `def build() -> Stage`), the menu scenes
from tools/scenes/menus.py. The JSON is committed; the build never runs Python.
"""
import importlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import prefabs  # noqa: E402


def stage_modules():
    found = {}
    for file in sorted(os.listdir(os.path.join(HERE, "stages"))):
        m = re.fullmatch(r"stage(\d\d)\.py", file)
        if m:
            found[f"Stage{int(m.group(1))}"] = "stages." + file[:-3]
    return found


def menu_scenes():
    try:
        menus = importlib.import_module("menus")
    except ModuleNotFoundError:
        return {}
    return dict(menus.SCENES)


def main(names):
    for path in prefabs.write_prefabs():
        print("wrote", os.path.relpath(path))
    stages, menus = stage_modules(), menu_scenes()
    wanted = names or list(menus) + list(stages)
    unknown = [n for n in wanted if n not in stages and n not in menus]
    if unknown:
        print("no such scene:", ", ".join(unknown), "(known:", ", ".join(list(menus) + list(stages)) + ")",
              file=sys.stderr)
        return 2
    for name in wanted:
        if name in stages:
            stage = importlib.import_module(stages[name]).build()
            if stage.name != name:
                print(f"{stages[name]}.build() made {stage.name}, expected {name}", file=sys.stderr)
                return 1
            path = stage.write()
        else:
            path = menus[name]()
        print("wrote", os.path.relpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
