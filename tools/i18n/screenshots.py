#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes the screenshots that show the game in every language it ships: title, options,
how-to-play, stage select, the stage's HUD, the result screen and the leaderboard, upright
(540 x 960) and wide (1280 x 720), with a contact sheet of each per language.

    python3 tools/i18n/screenshots.py [BUILD_DIR] [--out docs/screenshots] [--keep-wide]

Writes lang_<language>_<screen>.png, lang_<language>_sheet.png (the upright ones at half size)
and lang_<language>_sheet_wide.png (the wide ones at half size; --keep-wide keeps each one too,
as lang_<language>_<screen>_wide.png). The language comes from LANG, as a player's system sets it. The result
screen is a copy of Stage1 whose ball starts at the goal, in a scratch asset folder. Needs a
display: it runs under xvfb-run when there is none. Standard library only.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "screens"))
import png  # noqa: E402

LOCALES = {"en": "en_GB.UTF-8", "ja": "ja_JP.UTF-8"}
SIZES = {"": (540, 960), "_wide": (1280, 720)}
TOUCH = [{"frame": 40, "touch": 1}, {"frame": 41, "touch": 0}]
# screen: (scene, frames, input lines, scratch scene folder needed)
SCREENS = {
    "title": ("Title", 20, [], False),
    "options": ("Title", 20, [{"frame": 5, "click": "OptionsBtn"}], False),
    "how_to_play": ("Title", 20, [{"frame": 5, "click": "HowToPlayBtn"}], False),
    "stage_select": ("StageSelect", 20, [], False),
    "hud": ("Stage1", 100, TOUCH, False),
    "result": ("Stage1", 160, TOUCH, True),
    "leaderboard": ("Title", 20, [{"frame": 5, "click": "LeaderboardBtn"}], False),
}


def goal_scene(folder):
    """Stage1 with the ball placed at its goal: the touch that starts the stage clears it."""
    with open(os.path.join(ROOT, "assets", "scenes", "Stage1.json"), encoding="utf-8") as f:
        text = f.read()
    start = '"ball": {"position": [0, 0.5, 0]}'
    if start not in text:
        sys.exit("screenshots.py: Stage1's ball start moved; update goal_scene()")
    os.makedirs(os.path.join(folder, "scenes"), exist_ok=True)
    with open(os.path.join(folder, "scenes", "Stage1.json"), "w", encoding="utf-8") as f:
        f.write(text.replace(start, '"ball": {"position": [36, 0.5, 45]}'))


def shrink(path, factor=2):
    width, height, rows = png.read(path)
    w, h = width // factor, height // factor
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        top, bottom = rows[y * factor], rows[y * factor + 1]
        for x in range(w * 3):
            c = x % 3
            p = (x - c) * factor + c
            line[x] = (top[p] + top[p + 3] + bottom[p] + bottom[p + 3]) // 4
        out.append(line)
    return w, h, out


def sheet(paths, out, columns=4):
    tiles = [shrink(p) for p in paths]
    w, h = tiles[0][0], tiles[0][1]
    rows_count = (len(tiles) + columns - 1) // columns
    rows = [bytearray(b"\x28" * (w * columns * 3)) for _ in range(h * rows_count)]
    for i, (_, _, tile) in enumerate(tiles):
        x0, y0 = (i % columns) * w * 3, (i // columns) * h
        for y, line in enumerate(tile):
            rows[y0 + y][x0:x0 + w * 3] = line
    png.write(out, w * columns, h * rows_count, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    parser.add_argument("--keep-wide", action="store_true", help="keep each wide screenshot, not only its sheet")
    args = parser.parse_args()
    tool = os.path.join(os.path.abspath(args.build), "tiltball")
    display = [] if os.environ.get("DISPLAY") else ["xvfb-run", "-a", "-s", "-screen 0 1400x1100x24"]
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        goal_scene(os.path.join(scratch, "goal"))
        for language, locale in LOCALES.items():
            upright, wide = [], []
            for name, (scene, frames, lines, goal) in SCREENS.items():
                for suffix, (width, height) in SIZES.items():
                    data = os.path.join(scratch, f"data_{language}_{name}{suffix}")
                    os.makedirs(data)
                    # A player who has cleared the first seven stages, with best times.
                    for stage in range(1, 8):
                        for key, value in ((f"Stage{stage}ClearKEY", 1), (f"Stage{stage}BestTime", 18000 + 4321 * stage)):
                            subprocess.run([tool, "prefs", "set", key, str(value), "--data-dir", data],
                                           check=True, capture_output=True)
                    script = os.path.join(scratch, f"{name}.jsonl")
                    with open(script, "w") as f:
                        f.write("".join(json.dumps(line) + "\n" for line in lines))
                    folder = args.out if not suffix or args.keep_wide else scratch
                    out = os.path.join(folder, f"lang_{language}_{name}{suffix}.png")
                    env = dict(os.environ, LANG=locale, LC_ALL="", LC_MESSAGES="")
                    if goal:
                        roots = [os.path.join(scratch, "goal"), os.path.join(os.path.abspath(args.build), "assets"),
                                 os.path.join(ROOT, "assets")]
                        env["TILTBALL_ASSETS"] = ":".join(roots)
                    command = display + [tool, "shot", "--scene", scene, "--frames", str(frames), "--input", script,
                                         "--data-dir", data, "--width", str(width), "--height", str(height),
                                         "--out", out]
                    run = subprocess.run(command, env=env, capture_output=True, text=True)
                    if run.returncode != 0:
                        sys.exit(f"screenshots.py: {name}{suffix} ({language}): {run.stderr}")
                    if folder == args.out:
                        print("wrote", os.path.relpath(out, ROOT))
                    (wide if suffix else upright).append(out)
            for name, shots, columns in (("sheet", upright, 4), ("sheet_wide", wide, 2)):
                sheet_path = os.path.join(args.out, f"lang_{language}_{name}.png")
                sheet(shots, sheet_path, columns)
                print("wrote", os.path.relpath(sheet_path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
