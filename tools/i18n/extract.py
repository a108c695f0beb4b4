#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Collects every text a player sees into the message template po/tiltball.pot, and keeps the
catalogues po/<lang>.po in step with it.

    python3 tools/i18n/extract.py            # writes po/tiltball.pot
    python3 tools/i18n/extract.py --update   # and merges it into po/en.po and po/ja.po
    python3 tools/i18n/extract.py --check    # exit 1, listing them, when a text lacks a translation

Where texts come from:
- the scene and prefab files: every Text component's "text" (and prefab overrides of it), split
  the way a label looks them up when drawn (platform/i18n/language.h): a one-line text whole; a
  text of several lines line by line, unless each line is one character (a word set downwards);
  a line ending in a figure ("STAGE 12") as its words followed by " %s". Texts without a letter
  ("+", "100%") need no entry; a Text with "translate": false is data, not a message.
- the C++ sources: strings marked Tr("...") or TrId("...") (one plain literal inside).
- the browser page: the English table of web/site/texts.js (web/site/catalogues.js holds
  its translations, written by page_texts.py).
A new message lands in en.po with its English as the translation, and in ja.po untranslated;
a message that is gone moves to the end of each catalogue as an obsolete "#~" entry.
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import po  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
PO_DIR = os.path.join(ROOT, "po")
LANGUAGES = ["en", "ja"]
# Scenes that no player reaches: the showcase is a developer's view of the log and tilt overlays.
SKIPPED_SCENES = {"Showcase.json"}
FIGURE = re.compile(r"^(.*\S) ([0-9:.\-%/,]+)$")
PAGE_TEXTS = os.path.join("web", "site", "texts.js")


def has_letter(text):
    """Mirrors the game's test: Latin, Greek, Cyrillic, kana or kanji; figures and symbols are not."""
    for c in text:
        o = ord(c)
        if c.isascii():
            if c.isalpha():
                return True
        elif (0xC0 <= o <= 0x24F and o not in (0xD7, 0xF7)) or 0x370 <= o <= 0x1FFF or 0x3040 <= o <= 0x9FFF \
                or 0xF900 <= o <= 0xFAFF or 0xFF21 <= o <= 0xFF9F:
            return True
    return False


def label_ids(text):
    """The message ids a label's text is looked up by."""
    if not has_letter(text):
        return []
    lines = text.split("\n")
    units = [text] if len(lines) == 1 or all(len(line) <= 1 for line in lines) else lines
    ids = []
    for unit in units:
        if not has_letter(unit):
            continue
        m = FIGURE.match(unit) if "\n" not in unit else None
        ids.append(m.group(1) + " %s" if m else unit)
    return ids


def scene_texts(data):
    """Every label text in a scene or prefab file's JSON."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "Text" and isinstance(node.get("text"), str) and node.get("translate", True):
                found.append(node["text"])
            override = node.get("Text")
            if isinstance(override, dict) and isinstance(override.get("text"), str) and override.get("translate", True):
                found.append(override["text"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(data)
    return found


class Template:
    def __init__(self):
        self.entries = {}

    def add(self, msgid, reference, flags=(), comments=()):
        entry = self.entries.get((None, msgid))
        if entry is None:
            entry = self.entries[(None, msgid)] = po.Entry(msgid=msgid)
        if reference not in entry.references:
            entry.references.append(reference)
        for flag in flags:
            if flag not in entry.flags:
                entry.flags.append(flag)
        for comment in comments:
            if comment not in entry.comments:
                entry.comments.append(comment)
        if "%s" in msgid and "c-format" not in entry.flags:
            entry.flags.append("c-format")


def add_scenes(template):
    for folder in ("assets/scenes", "assets/prefabs"):
        for name in sorted(os.listdir(os.path.join(ROOT, folder))):
            if not name.endswith(".json") or name in SKIPPED_SCENES:
                continue
            path = os.path.join(ROOT, folder, name)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            for text in scene_texts(data):
                lines = text.split("\n")
                downwards = len(lines) > 1 and all(len(line) <= 1 for line in lines)
                comment = ["One letter a line: the name runs down the screen."] if downwards else []
                for msgid in label_ids(text):
                    template.add(msgid, f"{folder}/{name}", comments=comment)


def cpp_sources():
    found = []
    for base, dirs, files in os.walk(os.path.join(ROOT, "src")):
        dirs.sort()
        found += [os.path.relpath(os.path.join(base, f), ROOT) for f in sorted(files) if f.endswith((".cpp", ".h"))]
    return found


MARKED = re.compile(r'\bTr(?:Id)?\(\s*"((?:[^"\\\n]|\\.)*)"\s*\)')
COMMENT = re.compile(r"//[^\n]*")
CPP_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def add_code(template):
    """Strings marked Tr("...") or TrId("...") in the C++ sources (one literal each)."""
    for relative in cpp_sources():
        with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
            source = COMMENT.sub("", f.read())  # examples in comments are not messages
        for m in MARKED.finditer(source):
            text = re.sub(r"\\(.)", lambda e: CPP_ESCAPES.get(e.group(1), "\\" + e.group(1)), m.group(1))
            line = source.count("\n", 0, m.start()) + 1
            template.add(text, f"{relative}:{line}")


def page_english():
    """The page's English texts by id, from the `english` table of web/site/texts.js."""
    with open(os.path.join(ROOT, PAGE_TEXTS), encoding="utf-8") as f:
        source = f.read()
    table = re.search(r"^const english = \{(.*?)\n\};", source, re.S | re.M)
    if not table:
        sys.exit(f"extract.py: no `const english = {{...}};` table in {PAGE_TEXTS}")
    texts = {}
    for m in re.finditer(r"^\s+(\w+): '((?:[^'\\]|\\.)*)',$", table.group(1), re.M):
        texts[m.group(1)] = m.group(2).replace("\\'", "'")
    return texts


def add_page(template):
    for key, english in page_english().items():
        flags = ["python-brace-format"] if re.search(r"\{\w+\}", english) else []
        template.add(english, PAGE_TEXTS, flags=flags, comments=[f"The browser page's text \"{key}\"."])


def build_template():
    template = Template()
    add_scenes(template)
    add_code(template)
    add_page(template)
    return list(template.entries.values())


HEADER_FIELDS = [
    ("Project-Id-Version", "tiltball"),
    ("Report-Msgid-Bugs-To", ""),
    ("PO-Revision-Date", "2026-12-25 00:00+0000"),
    ("Last-Translator", "Tiltball team"),
    ("Language-Team", "Tiltball team"),
    ("MIME-Version", "1.0"),
    ("Content-Type", "text/plain; charset=UTF-8"),
    ("Content-Transfer-Encoding", "8bit"),
]


def header(language=None):
    fields = list(HEADER_FIELDS)
    if language:
        fields.insert(2, ("Language", language))
        fields.append(("Plural-Forms", "nplurals=1; plural=0;" if language == "ja" else "nplurals=2; plural=(n != 1);"))
    text = "".join(f"{k}: {v}\n" for k, v in fields)
    title = f"Tiltball's texts{' in ' + {'en': 'English', 'ja': 'Japanese'}[language] if language else ''}."
    return po.Entry(msgid="", msgstr=text, translator=[title, "SPDX-License-Identifier: MIT"])


def merge(template, path, language):
    """The catalogue at `path` in the template's order: old translations kept, new ids added."""
    old, obsolete, kept_header = {}, [], None
    if os.path.exists(path):
        kept_header, entries, obsolete = po.read(path)
        old = {e.key: e for e in entries}
    merged = []
    for t in template:
        e = po.Entry(msgid=t.msgid, references=list(t.references), comments=list(t.comments), flags=list(t.flags))
        previous = old.pop(t.key, None)
        if previous:
            e.msgstr, e.translator = previous.msgstr, previous.translator
            if "fuzzy" in previous.flags:
                e.flags.append("fuzzy")
        elif language == "en":
            e.msgstr = t.msgid
        merged.append(e)
    for gone in old.values():
        if gone.msgstr:
            obsolete += ["#~ " + line for line in po.format_entry(po.Entry(msgid=gone.msgid, msgstr=gone.msgstr)).split("\n")]
    return kept_header, merged, obsolete


def check(template):
    problems = []
    for language in LANGUAGES:
        path = os.path.join(PO_DIR, f"{language}.po")
        if not os.path.exists(path):
            problems.append(f"po/{language}.po is missing")
            continue
        _, entries, _ = po.read(path)
        have = {e.key: e for e in entries}
        for t in template:
            e = have.get(t.key)
            where = ", ".join(t.references)
            if e is None:
                problems.append(f"po/{language}.po: no entry for {t.msgid!r} ({where})")
            elif not e.translated:
                problems.append(f"po/{language}.po: {t.msgid!r} is {'fuzzy' if 'fuzzy' in e.flags else 'untranslated'} ({where})")
            elif "c-format" in t.flags and e.msgstr.count("%s") != t.msgid.count("%s"):
                problems.append(f"po/{language}.po: {t.msgid!r} must keep its %s in the translation")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--update", action="store_true", help="merge the template into po/en.po and po/ja.po")
    parser.add_argument("--check", action="store_true", help="fail when a text has no translation")
    args = parser.parse_args()
    template = build_template()
    if args.check:
        problems = check(template)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print(f"{len(problems)} texts lack a translation: run python3 tools/i18n/extract.py --update, "
                  "translate the new entries in po/ja.po (see po/README.md)", file=sys.stderr)
            return 1
        print(f"extract.py: all {len(template)} texts are translated in {', '.join(LANGUAGES)}")
        return 0
    os.makedirs(PO_DIR, exist_ok=True)
    po.write(os.path.join(PO_DIR, "tiltball.pot"), header(), template)
    print(f"wrote po/tiltball.pot ({len(template)} messages)")
    if args.update:
        for language in LANGUAGES:
            path = os.path.join(PO_DIR, f"{language}.po")
            kept_header, merged, obsolete = merge(template, path, language)
            po.write(path, kept_header or header(language), merged, obsolete)
            missing = sum(1 for e in merged if not e.translated)
            print(f"wrote po/{language}.po ({missing} untranslated)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
