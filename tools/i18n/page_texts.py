#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes web/site/catalogues.js, the browser page's own texts in every language, from the same
catalogues as the game (po/<lang>.po): for each language, the translation of each English text of
web/site/texts.js. The file is committed (the page runs from web/site as it stands); a test
checks that it matches the catalogues.

    python3 tools/i18n/page_texts.py            # writes web/site/catalogues.js
    python3 tools/i18n/page_texts.py --check    # exit 1 when it is out of date
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import extract  # noqa: E402
import po  # noqa: E402

OUTPUT = os.path.join(extract.ROOT, "web", "site", "catalogues.js")


def catalogues_text():
    english = set(extract.page_english().values())
    tables = {}
    for language in extract.LANGUAGES:
        if language == "en":
            continue  # the page's English is texts.js itself
        _, entries, _ = po.read(os.path.join(extract.PO_DIR, f"{language}.po"))
        tables[language] = {e.msgid: e.msgstr for e in entries if e.msgid in english and e.translated}
    body = json.dumps(tables, ensure_ascii=False, indent=2, sort_keys=True)
    return ("// SPDX-License-Identifier: MIT\n"
            "// Written by tools/i18n/page_texts.py from po/*.po: do not edit, translate in the catalogues.\n"
            "// The page's English texts (texts.js) in each other language, by their English.\n"
            f"export const catalogues = {body};\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = catalogues_text()
    if args.check:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != text:
                print("web/site/catalogues.js is out of date: run python3 tools/i18n/page_texts.py", file=sys.stderr)
                return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote web/site/catalogues.js")
    return 0


if __name__ == "__main__":
    sys.exit(main())
