#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Cuts the browser build's fonts down to the characters the game can draw.

The game draws only text that it carries itself: labels and log lines in the scene and prefab
files, the string literals of the source code (numbers and times are made of ASCII), and the
translations in the message catalogues (po/*.po). So the character set is every printable ASCII
and Latin-1 character plus every character found in those files; each font keeps those of its
glyphs.

  subset_fonts.py --out-latin L.ttf --out-japanese J.ttf --latin DejaVuSans.ttf \
      --japanese VL-Gothic-Regular.ttf --scan assets/scenes --scan assets/prefabs --scan src --scan po
"""
import argparse
import pathlib
import re
import sys

from fontTools import subset

STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def characters_in(paths):
    found = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    for root in paths:
        root = pathlib.Path(root)
        files = [root] if root.is_file() else sorted(root.rglob("*"))
        for file in files:
            if file.suffix in (".json", ".po"):
                found |= set(file.read_text(encoding="utf-8"))
            elif file.suffix in (".cpp", ".h"):
                for literal in STRING_LITERAL.findall(file.read_text(encoding="utf-8", errors="replace")):
                    found |= set(literal)
    return {c for c in found if c.isprintable() or c == "\u3000"}


def write_subset(source, target, text):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the UI rasterises without hints
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    pathlib.Path(target).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, target, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--latin", required=True)
    parser.add_argument("--japanese", required=True)
    parser.add_argument("--out-latin", required=True)
    parser.add_argument("--out-japanese", required=True)
    parser.add_argument("--scan", action="append", default=[])
    args = parser.parse_args()
    text = "".join(sorted(characters_in(args.scan)))
    write_subset(args.latin, args.out_latin, text)
    write_subset(args.japanese, args.out_japanese, text)
    print(f"subset_fonts: {len(text)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()
