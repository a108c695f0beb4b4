#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a contact sheet of all 25 stages at the same moment: each stage started, the ball
released by a touch at frame 40 and left alone for one second (60 frames), drawn at 540 x 960 and
laid out five to a row (one row per world), with the stage number in the corner.

    tools/screens/contact_sheet.py [BUILD_DIR] [--out docs/screenshots/stages.png] [--jobs 4]

Needs a display: it runs under xvfb-run when there is none. Standard library only.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOUCH_FRAME = 40
SHOT_FRAME = TOUCH_FRAME + 60
SCALE = 4  # each shot shrunk to a quarter: 135 x 240

# 3 x 5 pixel digits for the corner labels.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def shoot(tool, stage, folder, display_args):
    script = os.path.join(folder, "touch.jsonl")
    out = os.path.join(folder, f"{stage}.png")
    command = display_args + [tool, "shot", "--scene", stage, "--frames", str(SHOT_FRAME), "--input", script,
                              "--out", out]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f"{stage}: {run.stdout}{run.stderr}")
    return out


def shrink(path):
    width, height, rows = png.read(path)
    w, h = width // SCALE, height // SCALE
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        for x in range(w):
            for c in range(3):
                total = 0
                for dy in range(SCALE):
                    row = rows[y * SCALE + dy]
                    for dx in range(SCALE):
                        total += row[(x * SCALE + dx) * 3 + c]
                line[x * 3 + c] = total // (SCALE * SCALE)
        out.append(line)
    return w, h, out


def label(rows, x0, y0, number, size=3):
    text = str(number)
    for k, ch in enumerate(text):
        bits = DIGITS[int(ch)]
        for by in range(5):
            for bx in range(3):
                on = bits[by * 3 + bx] == "1"
                for sy in range(size):
                    for sx in range(size):
                        x = x0 + (k * 4 + bx) * size + sx
                        y = y0 + by * size + sy
                        rows[y][x * 3:x * 3 + 3] = b"\xff\xff\xff" if on else b"\x10\x10\x20"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "stages.png"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    tool = os.path.abspath(os.path.join(args.build, "tiltball"))
    if not os.path.exists(tool):
        print(f"contact_sheet: no tiltball program at {tool}", file=sys.stderr)
        return 2
    display = [] if os.environ.get("DISPLAY") else ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    if display and not shutil.which("xvfb-run"):
        print("contact_sheet: no display and no xvfb-run", file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="tiltball-sheet-")
    with open(os.path.join(folder, "touch.jsonl"), "w") as script:
        script.write(f'{{"frame":{TOUCH_FRAME},"touch":1}}\n{{"frame":{TOUCH_FRAME + 1},"touch":0}}\n')
    stages = [f"Stage{n}" for n in range(1, 26)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        shots = list(pool.map(lambda s: shoot(tool, s, folder, display), stages))
    tiles = [shrink(path) for path in shots]
    tw, th = tiles[0][0], tiles[0][1]
    gap = 4
    width, height = 5 * tw + 6 * gap, 5 * th + 6 * gap
    rows = [bytearray(b"\x18\x1c\x2c" * width) for _ in range(height)]
    for i, (w, h, tile) in enumerate(tiles):
        x0, y0 = gap + (i % 5) * (tw + gap), gap + (i // 5) * (th + gap)
        for y in range(min(h, th)):
            rows[y0 + y][x0 * 3:(x0 + w) * 3] = tile[y]
        label(rows, x0 + 4, y0 + 4, i + 1)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    png.write(args.out, width, height, rows)
    shutil.rmtree(folder, ignore_errors=True)
    print("wrote", os.path.relpath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
