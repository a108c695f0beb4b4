#!/usr/bin/env python3
"""Puts the licence line "SPDX-License-Identifier: MIT" at the top of every source, script and
CMake file of the game's own (after a #! line), or, with --check, lists the files without it.

    python3 tools/spdx_headers.py          # add where missing
    python3 tools/spdx_headers.py --check  # exit 1 and name the files that lack it
"""
import pathlib
import subprocess
import sys

TAG = "SPDX-License-Identifier: MIT"
# How each kind of file writes a comment line.
COMMENTS = {".cpp": "//", ".h": "//", ".js": "//", ".mjs": "//", ".css": "/*", ".py": "#", ".sh": "#",
            ".cmake": "#", ".html": "<!--"}
CLOSERS = {"/*": " */", "<!--": " -->"}
NAMED = {"CMakeLists.txt": "#", "run": "#"}  # .ci/run


def comment_of(path: pathlib.Path):
    if path.name in NAMED and (path.name != "run" or path.parent.name == ".ci"):
        return NAMED[path.name]
    return COMMENTS.get(path.suffix)


def ours(root: pathlib.Path):
    listed = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True)
    if listed.returncode == 0:
        names = listed.stdout.splitlines()
    else:  # a copy of the tree without git: every file but the build folders'
        names = [str(p.relative_to(root)) for p in root.rglob("*")
                 if p.is_file() and not any(part.startswith(("build", ".git", "node_modules"))
                                            for part in p.relative_to(root).parts)]
    for name in names:
        path = root / name
        # Test fixtures and fuzz seeds are data, whatever their names.
        if name.startswith(("tests/data/", "fuzz/corpus/")) or not path.is_file():
            continue
        if comment_of(path):
            yield path


def line_for(comment: str) -> str:
    return f"{comment} {TAG}{CLOSERS.get(comment, '')}\n"


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    check = "--check" in sys.argv[1:]
    missing = []
    for path in ours(root):
        text = path.read_text(encoding="utf-8")
        head = text.split("\n", 3)[:3]
        if any(TAG in line for line in head):
            continue
        missing.append(path.relative_to(root))
        if check:
            continue
        line = line_for(comment_of(path))
        if text.startswith("#!"):
            first, _, rest = text.partition("\n")
            text = first + "\n" + line + rest
        elif text.startswith("<!DOCTYPE") or text.startswith("<!doctype"):
            first, _, rest = text.partition("\n")
            text = first + "\n" + line + rest
        else:
            text = line + text
        path.write_text(text, encoding="utf-8")
    if check and missing:
        print("files without the licence line (python3 tools/spdx_headers.py adds it):")
        for path in missing:
            print(f"  {path}")
        return 1
    if not check:
        print(f"added the licence line to {len(missing)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
