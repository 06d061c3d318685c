"""Finds the settings keys that the client's C++ code and the sample's scripts read, for the page that explains
them (docs/game-settings.md).

The client reads a setting as `Settings::current().GetString(key, ...)` (or `GetInt`, `GetInt32`, `GetBool`, `HasKey`), the key
written as a text or as a named text; the scripts read it as `Engine.Settings.GetString("key", ...)`. A read in
another form, or of a key that is no fixed text, is reported, so that no key escapes the page unseen.
`python3 -m tools.game_settings` prints the keys that the page lacks, the page's keys that nothing reads, and the
reads it cannot follow.
"""

import os
import re
import sys

from tools import log_messages

ROOT = log_messages.ROOT
PAGE = os.path.join("docs", "game-settings.md")
SCRIPTS = os.path.join("sample", "assets", "LuaScript")

# The page's two tables, each under its heading.
CLIENT_HEADING = "## What the client reads"
SCRIPTS_HEADING = "## What the sample's scripts read"

# Where the settings are handed on whole rather than read by key: their own definition, and the scripts' access,
# whose keys are those of the scripts.
HANDED_ON = {os.path.join("engine", "device", "settings.cpp"), os.path.join("engine", "device", "bindings.cpp")}

CURRENT = re.compile(r"\bSettings::current\(\)")
READ = re.compile(r"\s*\.\s*(?:GetString|GetInt32|GetInt|GetBool|HasKey)\s*\(")
NAME = re.compile(r"(?:\w+::)*(\w+)$")
SCRIPT_READ = re.compile(r"\bEngine\.Settings\.(?:GetString|GetInt|GetBool|HasKey)\s*\(\s*([^,)]*)")
LUA_TEXT = re.compile(r'^"([^"\\]*)"$|^\'([^\'\\]*)\'$')


def _unique_constants(declared):
    """Named texts whose name means one text across the sources: name -> text."""
    seen, clashing = {}, set()
    for named in declared.values():
        for name, text in named.items():
            if name in seen and seen[name] != text:
                clashing.add(name)
            seen[name] = text
    return {name: text for name, text in seen.items() if name not in clashing}


def client_keys(root=ROOT):
    """(key -> the places (path:line) that read it; the places whose read this cannot follow, with why)."""
    files = list(log_messages.sources(root))
    declared = {path: log_messages.constants(text) for path, text in files}
    anywhere = _unique_constants(declared)
    keys, unread = {}, []
    for path, raw in files:
        text = log_messages._strip_comments(raw)
        named = log_messages._visible_constants(path, raw, declared)
        for current in CURRENT.finditer(text):
            place = f"{path}:{text.count(chr(10), 0, current.start()) + 1}"
            read = READ.match(text, current.end())
            if read is None:
                if path not in HANDED_ON:
                    unread.append(f"{place}: the settings are read in a form this does not follow")
                continue
            arguments = log_messages._arguments(text, read.end())
            key = log_messages._split(arguments)[0] if arguments is not None else ""
            literal = log_messages.STRING.fullmatch(key)
            name = NAME.search(key)
            if literal:
                found = log_messages._unescape(literal.group(1))
            elif name and (name.group(1) in named or name.group(1) in anywhere):
                found = named.get(name.group(1), anywhere.get(name.group(1)))
            else:
                unread.append(f"{place}: the key {key or '(none)'} is no fixed text")
                continue
            keys.setdefault(found, []).append(place)
    return keys, unread


def script_keys(root=ROOT):
    """The sample's scripts' reads, as `client_keys` gives the client's."""
    keys, unread = {}, []
    for directory, _, names in os.walk(os.path.join(root, SCRIPTS)):
        for name in sorted(names):
            if not name.endswith(".lua"):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            relative = os.path.relpath(path, root)
            for read in SCRIPT_READ.finditer(text):
                place = f"{relative}:{text.count(chr(10), 0, read.start()) + 1}"
                literal = LUA_TEXT.match(read.group(1).strip())
                if not literal:
                    unread.append(f"{place}: the key {read.group(1).strip() or '(none)'} is no fixed text")
                    continue
                keys.setdefault(literal.group(1) or literal.group(2) or "", []).append(place)
    return keys, unread


def _section(page_text, heading):
    """The page's text from a heading to the next heading of its level."""
    start = page_text.find(heading + "\n")
    if start < 0:
        return ""
    end = page_text.find("\n## ", start + len(heading))
    return page_text[start:end if end >= 0 else len(page_text)]


def documented(page_text, heading):
    """The keys listed in the table under a heading: the first cell of each row, in backticks."""
    return log_messages.documented(_section(page_text, heading))


def differences(root=ROOT):
    """For the client and for the scripts: (keys the page lacks with their places, page keys nothing reads), and
    the reads that cannot be followed."""
    with open(os.path.join(root, PAGE), encoding="utf-8") as file:
        page = file.read()
    found, unread = {}, []
    for heading, read in ((CLIENT_HEADING, client_keys), (SCRIPTS_HEADING, script_keys)):
        keys, cannot = read(root)
        listed = documented(page, heading)
        found[heading] = ({key: places for key, places in keys.items() if key not in listed},
                          [key for key in listed if key not in keys])
        unread += cannot
    return found, unread


def main():
    found, unread = differences()
    failed = bool(unread)
    for heading, (missing, stale) in found.items():
        for key, places in sorted(missing.items()):
            print(f"not under \"{heading}\": `{key}` ({', '.join(places)})")
        for key in stale:
            print(f"read by nothing, under \"{heading}\": `{key}`")
        failed = failed or bool(missing or stale)
    for problem in unread:
        print(problem)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
