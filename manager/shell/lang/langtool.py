#!/usr/bin/env python3
"""Builds the language databases, string tables, menu resources and the header of
text ids from the readable language sources (see README.md in this folder).

    langtool.py database  --languages L --texts T... --menus M... --out tavrel.mdb
    langtool.py resources --languages L --texts T... --menus M... --out strings.rc
    langtool.py header    --languages L --texts T... --out TextIds.h
    langtool.py scan      --languages L --texts T... --sources DIR... --out used.inc

Every output is written only when its content changed, so that builds stay quiet.
"""
import argparse
import os
import re
import sqlite3
import sys
import tempfile


class SourceError(Exception):
    pass


# ---------------------------------------------------------------------------
# Reading the sources

class Language:
    def __init__(self, code, lang_id, abbreviation, name, offered):
        self.code = code
        self.lang_id = lang_id
        self.abbreviation = abbreviation
        self.name = name
        self.offered = offered


def read_languages(path):
    languages = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if len(parts) != 5 or parts[4] not in ("yes", "no"):
            raise SourceError(f"{path}:{number}: expected: code id abbreviation name yes|no")
        languages.append(Language(parts[0], int(parts[1]), parts[2], parts[3], parts[4] == "yes"))
    if not languages or languages[0].code != "en":
        raise SourceError(f"{path}: English (en) must be the first language")
    return languages


class Text:
    def __init__(self, name, text_id, origin):
        self.name = name
        self.text_id = text_id
        self.origin = origin
        self.texts = {}  # language code -> text as written


ENTRY = re.compile(r"^(IDS_[A-Z0-9_]+)\s*=\s*(\d+)\s*$")
TRANSLATION = re.compile(r"^\s+([a-z]{2}):(?: (.*))?$")


def read_texts(paths, languages):
    codes = [language.code for language in languages]
    by_name = {}
    entries = []
    for path in paths:
        current = None
        for number, raw in enumerate(open(path, encoding="utf-8"), 1):
            line = raw.rstrip("\r\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            entry = ENTRY.match(line)
            translation = TRANSLATION.match(line)
            if entry:
                current = Text(entry.group(1), int(entry.group(2)), where)
                if not 0 <= current.text_id <= 65535:
                    raise SourceError(f"{where}: a text id lies between 0 and 65535")
                known = by_name.get(current.name)
                if known is not None:
                    raise SourceError(f"{where}: {current.name} is defined already at {known.origin}")
                by_name[current.name] = current
                entries.append(current)
            elif translation and current is not None:
                code, text = translation.group(1), translation.group(2) or ""
                if code not in codes:
                    raise SourceError(f"{where}: unknown language '{code}'")
                if code in current.texts:
                    raise SourceError(f"{where}: second '{code}' text of {current.name}")
                current.texts[code] = text
            else:
                raise SourceError(f"{where}: expected 'IDS_NAME = number' or an indented 'xx: text'")
    for entry in entries:
        missing = [code for code in codes if code not in entry.texts]
        if missing:
            raise SourceError(f"{entry.origin}: {entry.name} has no text for {', '.join(missing)}")
    return entries


def check_unique_ids(entries, what):
    seen = {}
    for entry in entries:
        other = seen.get(entry.text_id)
        if other is not None and other.texts != entry.texts:
            raise SourceError(f"{entry.origin}: id {entry.text_id} of {entry.name} is used by "
                              f"{other.name} ({other.origin}) in {what}")
        seen[entry.text_id] = entry


class MenuRow:
    def __init__(self, kind, command, text_id, texts, depth, origin):
        self.kind = kind  # 0 command, 1 pop-up, 2 separator
        self.command = command
        self.text_id = text_id
        self.texts = texts
        self.depth = depth
        self.origin = origin
        self.children = []
        self.key = 0


class Menu:
    def __init__(self, menu_id, origin):
        self.menu_id = menu_id
        self.origin = origin
        self.children = []
        self.key = 0


def read_menus(paths, languages):
    codes = [language.code for language in languages]
    menus = []
    for path in paths:
        columns = None
        stack = []  # (indent, node)
        for number, raw in enumerate(open(path, encoding="utf-8"), 1):
            line = raw.rstrip("\r\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            indent = len(line) - len(line.lstrip(" "))
            head, _, tail = line.strip().partition("|")
            words = head.split()
            if words[0] == "languages:":
                columns = words[1:]
                if sorted(columns) != sorted(codes):
                    raise SourceError(f"{where}: the languages must be {' '.join(codes)}")
                continue
            if columns is None:
                raise SourceError(f"{where}: 'languages:' must come first")
            if words[0] == "menu":
                if indent != 0 or len(words) != 2 or tail:
                    raise SourceError(f"{where}: expected 'menu <resource id>' at the line start")
                menu = Menu(int(words[1]), where)
                menus.append(menu)
                stack = [(0, menu)]
                continue
            if not stack:
                raise SourceError(f"{where}: an item outside a menu")
            while stack and stack[-1][0] >= indent:
                stack.pop()
            if not stack:
                raise SourceError(f"{where}: items are indented below their menu or pop-up")
            parent = stack[-1][1]
            if isinstance(parent, MenuRow) and parent.kind != 1:
                raise SourceError(f"{where}: only a pop-up holds items")
            texts = {}
            if tail:
                cells = [cell.strip() for cell in tail.split("|")]
                if len(cells) != len(columns):
                    raise SourceError(f"{where}: one text per language ({' '.join(columns)})")
                texts = dict(zip(columns, cells))
            if words[0] == "popup" and len(words) == 2 and texts:
                row = MenuRow(1, 0, int(words[1]), texts, indent, where)
            elif words[0] == "item" and len(words) == 3 and texts:
                row = MenuRow(0, int(words[1]), int(words[2]), texts, indent, where)
            elif words[0] == "separator" and len(words) == 1 and not texts:
                row = MenuRow(2, 0, 0, {}, indent, where)
            else:
                raise SourceError(f"{where}: expected 'popup <text id> | texts', "
                                  f"'item <command id> <text id> | texts' or 'separator'")
            parent.children.append(row)
            stack.append((indent, row))
    seen = set()
    for menu in menus:
        if menu.menu_id in seen:
            raise SourceError(f"{menu.origin}: menu {menu.menu_id} is defined twice")
        seen.add(menu.menu_id)
    return menus


def menu_texts(menus):
    """The MenuString entries: one per text id; the same id must keep its texts."""
    texts = {}

    def walk(rows):
        for row in rows:
            if row.kind != 2:
                known = texts.get(row.text_id)
                if known is not None and known.texts != row.texts:
                    raise SourceError(f"{row.origin}: menu text {row.text_id} differs from {known.origin}")
                texts[row.text_id] = row
            walk(row.children)

    for menu in menus:
        walk(menu.children)
    return texts


# ---------------------------------------------------------------------------
# Text forms

def unescape(text):
    """The language object's own rule: backslash-t, -n, -r become TAB, LF, CR; any
    other backslash stays, and a backslash at the end stays."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in "tnr":
            out.append({"t": "\t", "n": "\n", "r": "\r"}[text[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def rc_string(text):
    """A resource-script string literal of a text (real control characters)."""
    out = []
    for c in text:
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif c == "\r":
            out.append("\\r")
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


# ---------------------------------------------------------------------------
# Outputs

def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


SCHEMA = """
CREATE TABLE [Language] ([LanguageID] INTEGER NOT NULL PRIMARY KEY, [Abbreviation] TEXT NOT NULL,
                         [Name] TEXT NOT NULL, [Flags] INTEGER NOT NULL DEFAULT 0);
CREATE TABLE [String] ([LanguageID] INTEGER NOT NULL, [Name] TEXT, [String] TEXT NOT NULL,
                       [StringID] INTEGER NOT NULL);
CREATE UNIQUE INDEX [String.LanguageIDValue] ON [String] ([LanguageID], [StringID]);
CREATE TABLE [MenuString] ([LanguageID] INTEGER NOT NULL, [Name] TEXT, [String] TEXT NOT NULL,
                           [StringID] INTEGER NOT NULL);
CREATE UNIQUE INDEX [MenuString.LanguageIDValue] ON [MenuString] ([LanguageID], [StringID]);
CREATE TABLE [Menu] ([Key] INTEGER NOT NULL PRIMARY KEY, [Parent] INTEGER, [Kind] INTEGER NOT NULL,
                     [Command] INTEGER NOT NULL DEFAULT 0, [StringID] INTEGER NOT NULL DEFAULT 0,
                     [MenuID] INTEGER, [Menu] INTEGER NOT NULL);
CREATE INDEX [Menu.ByParent] ON [Menu] ([Parent], [Menu]);
CREATE VIEW [queryMenuID] AS
  SELECT [Key], [Parent], [Kind], [Command], [StringID], [MenuID], [Menu] FROM [Menu];
"""


def build_database(out, languages, entries, menus):
    check_unique_ids(entries, "the String table")
    fd, temporary = tempfile.mkstemp(suffix=".mdb", dir=os.path.dirname(os.path.abspath(out)))
    os.close(fd)
    os.unlink(temporary)
    db = sqlite3.connect(temporary)
    try:
        db.executescript(SCHEMA)
        for language in languages:
            db.execute("INSERT INTO [Language] VALUES (?, ?, ?, ?)",
                       (language.lang_id, language.abbreviation, language.name, 1 if language.offered else 0))
        for entry in entries:
            for language in languages:
                db.execute("INSERT OR REPLACE INTO [String] VALUES (?, ?, ?, ?)",
                           (language.lang_id, entry.name, unescape(entry.texts[language.code]), entry.text_id))
        for text_id, row in sorted(menu_texts(menus).items()):
            for language in languages:
                # Menu texts keep their escapes: the menu building resolves them.
                db.execute("INSERT INTO [MenuString] VALUES (?, NULL, ?, ?)",
                           (language.lang_id, row.texts[language.code], text_id))
        key = 0

        def insert(rows, parent):
            nonlocal key
            for position, row in enumerate(rows):
                key += 1
                row.key = key
                db.execute("INSERT INTO [Menu] VALUES (?, ?, ?, ?, ?, NULL, ?)",
                           (row.key, parent, row.kind, row.command, row.text_id, (position + 1) * 10))
                insert(row.children, row.key)

        for menu in menus:
            key += 1
            menu.key = key
            db.execute("INSERT INTO [Menu] VALUES (?, NULL, 1, 0, 0, ?, 0)", (menu.key, menu.menu_id))
            insert(menu.children, menu.key)
        db.commit()
    finally:
        db.close()
    # Replace the database only when its content changed.
    with open(temporary, "rb") as built:
        data = built.read()
    os.unlink(temporary)
    write_if_changed(out, data)


def build_resources(out, languages, entries, menus):
    check_unique_ids(entries, "the string table")
    english = languages[0].code
    lines = ["// Generated from the language sources; edit those, not this file.",
             "#pragma code_page(1252)", "", "STRINGTABLE", "BEGIN"]
    for entry in sorted(entries, key=lambda e: e.text_id):
        lines.append(f"    {entry.text_id}, {rc_string(unescape(entry.texts[english]))}")
    lines.append("END")

    def items(rows, depth):
        pad = "    " * depth
        for row in rows:
            if row.kind == 2:
                lines.append(f"{pad}MENUITEM SEPARATOR")
            elif row.kind == 0:
                lines.append(f"{pad}MENUITEM {rc_string(unescape(row.texts[english]))}, {row.command}")
            else:
                lines.append(f"{pad}POPUP {rc_string(unescape(row.texts[english]))}")
                lines.append(f"{pad}BEGIN")
                items(row.children, depth + 1)
                lines.append(f"{pad}END")

    for menu in menus:
        lines += ["", f"{menu.menu_id} MENU", "BEGIN"]
        items(menu.children, 1)
        lines.append("END")
    write_if_changed(out, ("\n".join(lines) + "\n").encode("cp1252"))


def build_header(out, entries):
    lines = ["// Text ids of both programs, generated from the language sources",
             "// (manager/shell/lang/README.md); edit those, not this file.",
             "#pragma once", ""]
    for entry in sorted(entries, key=lambda e: e.name):
        lines.append(f"#define {entry.name} {entry.text_id}")
    write_if_changed(out, "\n".join(lines) + "\n")


USED = re.compile(r"\bIDS_[A-Z0-9_]+\b")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inl")


def scan_sources(out, entries, folders, skip):
    """Lists every IDS_ name that the sources use, with its id in this program's
    texts, or -1 when this program's texts lack it."""
    ids = {entry.name: entry.text_id for entry in entries}
    used = {}
    skip = [os.path.abspath(s) for s in skip]
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if not os.path.abspath(os.path.join(root, d)) in skip)
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for match in USED.finditer(source.read()):
                        used.setdefault(match.group(0), os.path.relpath(path, os.path.dirname(folder)))
    lines = ["// Generated: the text ids that the sources use, with the file that uses them first."]
    for name in sorted(used):
        lines.append(f'{{"{name}", {ids.get(name, -1)}, "{used[name]}"}},')
    write_if_changed(out, "\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["database", "resources", "header", "scan"])
    parser.add_argument("--languages", required=True)
    parser.add_argument("--texts", nargs="*", default=[])
    parser.add_argument("--menus", nargs="*", default=[])
    parser.add_argument("--sources", nargs="*", default=[])
    parser.add_argument("--skip", nargs="*", default=[])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        languages = read_languages(args.languages)
        entries = read_texts(args.texts, languages)
        menus = read_menus(args.menus, languages)
        if args.mode == "database":
            build_database(args.out, languages, entries, menus)
        elif args.mode == "resources":
            build_resources(args.out, languages, entries, menus)
        elif args.mode == "header":
            build_header(args.out, entries)
        else:
            scan_sources(args.out, entries, args.sources, args.skip)
    except SourceError as error:
        print(f"langtool: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
