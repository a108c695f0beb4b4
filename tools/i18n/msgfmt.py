#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compiles a PO catalogue into the .mo file the game reads, for machines without gettext's
msgfmt (the build prefers msgfmt, which also checks format strings).

    msgfmt.py -o tiltball.mo ja.po

Untranslated and fuzzy entries are left out, as msgfmt does; the hash table is left out too
(its size field says 0), which readers allow."""
import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import po  # noqa: E402


def compile_entries(header, entries):
    messages = {}
    if header is not None:
        messages[b""] = header.msgstr.encode("utf-8")
    for e in entries:
        if not e.translated:
            continue
        key = (e.msgctxt + "\x04" if e.msgctxt is not None else "") + e.msgid
        if e.msgid_plural is not None:
            messages[(key + "\0" + e.msgid_plural).encode("utf-8")] = "\0".join(e.plurals).encode("utf-8")
        else:
            messages[key.encode("utf-8")] = e.msgstr.encode("utf-8")
    ids = sorted(messages)  # readers may search the ids in this order
    count = len(ids)
    ids_at = 28
    strings_at = ids_at + 16 * count
    table_ids, table_strs, blob = [], [], b""
    for i in ids:
        table_ids.append((len(i), strings_at + len(blob)))
        blob += i + b"\0"
    for i in ids:
        s = messages[i]
        table_strs.append((len(s), strings_at + len(blob)))
        blob += s + b"\0"
    out = struct.pack("<7I", 0x950412de, 0, count, ids_at, ids_at + 8 * count, 0, strings_at)
    for length, offset in table_ids + table_strs:
        out += struct.pack("<2I", length, offset)
    return out + blob


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("source")
    args = parser.parse_args()
    try:
        header, entries, _ = po.read(args.source)
    except po.PoError as error:
        print(f"msgfmt.py: {error}", file=sys.stderr)
        return 1
    data = compile_entries(header, entries)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
