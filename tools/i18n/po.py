# SPDX-License-Identifier: MIT
"""Reading and writing gettext PO files: entries with their comments, flags, context, id and
translation. Plural entries are read (the game uses none); obsolete "#~" entries are kept as text.
Standard library only."""
import re
from dataclasses import dataclass, field


@dataclass
class Entry:
    msgid: str
    msgstr: str = ""
    msgctxt: str | None = None
    comments: list = field(default_factory=list)    # "#." lines for translators, without the mark
    references: list = field(default_factory=list)  # "#:" places ("assets/scenes/Title.json")
    flags: list = field(default_factory=list)       # "#," flags ("c-format", "fuzzy")
    translator: list = field(default_factory=list)  # "# " lines written by translators
    msgid_plural: str | None = None
    plurals: list = field(default_factory=list)

    @property
    def key(self):
        return (self.msgctxt, self.msgid)

    @property
    def translated(self):
        """Has a translation that is not marked fuzzy."""
        forms = self.plurals if self.msgid_plural is not None else [self.msgstr]
        return bool(forms) and all(forms) and "fuzzy" not in self.flags


class PoError(Exception):
    pass


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(text, where):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise PoError(f"{where}: expected a quoted string, found {text!r}")
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise PoError(f"{where}: unknown escape in {text!r}")
            out.append(ESCAPES[body[i + 1]])
            i += 2
        elif c == '"':
            raise PoError(f"{where}: unescaped quote in {text!r}")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\n", "\\n") + '"'


def read(path):
    """(header entry or None, [entries], [obsolete lines]) of the PO file at `path`."""
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), path)


def parse(text, name="<po>"):
    entries, obsolete = [], []
    current, keyword = Entry(msgid=""), None
    started = has_msgstr = False

    def finish():
        nonlocal current, keyword, started, has_msgstr
        if started:
            entries.append(current)
        current, keyword = Entry(msgid=""), None
        started = has_msgstr = False

    for number, raw in enumerate(text.splitlines(), 1):
        where = f"{name}:{number}"
        line = raw.strip()
        if not line:
            finish()
            continue
        if line.startswith("#~"):
            finish()
            obsolete.append(raw)
            continue
        if line.startswith("#"):
            if started and keyword is not None:
                finish()
            kind, rest = line[:2], line[2:].strip()
            if kind == "#.":
                current.comments.append(rest)
            elif kind == "#:":
                current.references += rest.split()
            elif kind == "#,":
                current.flags += [f.strip() for f in rest.split(",") if f.strip()]
            elif kind == "#|":
                pass  # previous id of a fuzzy entry: msgmerge's, not needed here
            else:
                current.translator.append(line[1:].strip())
            continue
        m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr\[(\d+)\]|msgstr)\s+(.*)$", line)
        if m:
            keyword = m.group(1)
            value = unquote(m.group(3), where)
            if keyword in ("msgctxt", "msgid") and has_msgstr:
                finish()  # a new entry without a blank line before it
            started = True
            has_msgstr = has_msgstr or keyword.startswith("msgstr")
            if keyword == "msgctxt":
                current.msgctxt = value
            elif keyword == "msgid":
                current.msgid = value
            elif keyword == "msgid_plural":
                current.msgid_plural = value
            elif keyword == "msgstr":
                current.msgstr = value
            else:
                index = int(m.group(2))
                while len(current.plurals) <= index:
                    current.plurals.append("")
                current.plurals[index] = value
                keyword = ("plural", index)
            continue
        if line.startswith('"') and keyword is not None:
            value = unquote(line, where)
            if keyword == "msgctxt":
                current.msgctxt += value
            elif keyword == "msgid":
                current.msgid += value
            elif keyword == "msgid_plural":
                current.msgid_plural += value
            elif keyword == "msgstr":
                current.msgstr += value
            else:
                current.plurals[keyword[1]] += value
            continue
        raise PoError(f"{where}: cannot read {raw!r}")
    finish()
    header = None
    if entries and entries[0].msgid == "" and entries[0].msgctxt is None:
        header = entries.pop(0)
    seen = set()
    for e in entries:
        if e.key in seen:
            raise PoError(f"{name}: message {e.msgid!r} appears twice")
        seen.add(e.key)
    return header, entries, obsolete


def string_lines(keyword, value):
    """A keyword and its string; texts with line breaks are cut after each one, as gettext does."""
    if "\n" not in value[:-1]:
        return [f"{keyword} {quote(value)}"]
    parts = value.split("\n")
    pieces = [p + "\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return [f'{keyword} ""'] + [quote(p) for p in pieces]


def format_entry(e):
    lines = [f"# {t}".rstrip() for t in e.translator]
    lines += [f"#. {c}".rstrip() for c in e.comments]
    if e.references:
        lines.append("#: " + " ".join(e.references))
    if e.flags:
        lines.append("#, " + ", ".join(e.flags))
    if e.msgctxt is not None:
        lines += string_lines("msgctxt", e.msgctxt)
    lines += string_lines("msgid", e.msgid)
    if e.msgid_plural is not None:
        lines += string_lines("msgid_plural", e.msgid_plural)
        for i, form in enumerate(e.plurals or ["", ""]):
            lines += string_lines(f"msgstr[{i}]", form)
    else:
        lines += string_lines("msgstr", e.msgstr)
    return "\n".join(lines)


def write(path, header, entries, obsolete=()):
    blocks = ([format_entry(header)] if header else []) + [format_entry(e) for e in entries]
    text = "\n\n".join(blocks) + "\n"
    if obsolete:
        text += "\n" + "\n".join(obsolete) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
