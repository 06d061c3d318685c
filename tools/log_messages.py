"""Finds the texts that the client's C++ code logs, for the page that explains them (docs/log-messages.md).

A message is written as its fixed text, with "…" where the code puts a value in (a name, a path, a number, an error
text). Calls whose text is only a value handed on (an exception's text, a message built elsewhere) have no text of
their own and are left out. `python3 -m tools.log_messages` prints the messages that the page lacks and the page's
lines whose message is no longer in the code.
"""

import os
import re
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..")
FOLDERS = ("client", "engine", "apps")
PAGE = os.path.join("docs", "log-messages.md")

# The calls that log: the engine's console and the client's log manager (whatever names it).
CALL = re.compile(r"(?:Console::|\.)(Log|LogWarning|LogError|LogInfo|LogNormal|LogResInfo|LuaLog|Write)\(")
STRING = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')
# Named texts: `constexpr std::string_view name = "...";`, `static constexpr const char* name = "...";` and the like.
CONSTANT = re.compile(r'\bconstexpr\b[^;=()]*?\b(\w+)(?:\[\])?\s*=\s*((?:(?:u8)?"(?:[^"\\\n]|\\.)*"\s*)+);')
FORMAT_FIELD = re.compile(r"\{\{|\}\}|\{[^{}]*\}")  # Doubled braces are braces; the rest are fields.
HOLE = "…"


def sources(root=ROOT):
    """(path relative to root, text) of every C++ file the client is built from."""
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(directory, name)
                    with open(path, encoding="utf-8") as file:
                        yield os.path.relpath(path, root), file.read()


def _unescape(literal):
    """The text of a C++ string literal's body; byte escapes make up UTF-8."""
    escapes = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0"}

    def one(match):
        if match.group(1):
            return bytes([int(match.group(1), 16)])
        return escapes.get(match.group(2), match.group(2))

    raw = re.sub(rb"\\(?:x([0-9A-Fa-f]{2})|(.))", one, literal.encode())
    return raw.decode("utf-8", "replace")


def _arguments(text, start):
    """The text between the parenthesis before `start` and its match, or None when it does not close."""
    depth, index, quote = 1, start, None
    while index < len(text):
        char = text[index]
        if quote:
            if char == "\\":
                index += 1
            elif char == quote:
                quote = None
        elif char in "\"'":
            quote = char
        elif char == "(":
            depth += 1
        elif char == ")":
            depth -= 1
            if depth == 0:
                return text[start:index]
        index += 1
    return None


def _strip_comments(text):
    return re.sub(r'//[^\n]*|/\*.*?\*/|("(?:[^"\\\n]|\\.)*")', lambda m: m.group(1) or "", text, flags=re.S)


def constants(text):
    """The named texts that a source declares: name -> text."""
    found = {}
    for match in CONSTANT.finditer(_strip_comments(text)):
        found[match.group(1)] = "".join(_unescape(piece) for piece in STRING.findall(match.group(2)))
    return found


def _visible_constants(path, text, declared):
    """The named texts a source can use: its own and those of the project's headers it includes."""
    named = {}
    for header in re.findall(r'#include "([^"]+)"', text):
        named.update(declared.get(os.path.normpath(header), {}))
    named.update(declared.get(path, {}))
    return named


def _split(arguments):
    """The top-level arguments of a call."""
    parts, depth, quote, current = [], 0, None, []
    index = 0
    while index < len(arguments):
        char = arguments[index]
        if quote:
            if char == "\\":
                current.append(char)
                index += 1
                char = arguments[index]
            elif char == quote:
                quote = None
        elif char in "\"'":
            quote = char
        elif char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        elif char == "," and depth == 0:
            parts.append("".join(current))
            current = []
            index += 1
            continue
        current.append(char)
        index += 1
    parts.append("".join(current))
    return [part.strip() for part in parts]


FORMAT_CALL = re.compile(r"\b(?:fmt::)?format\s*\(")
TOKEN = re.compile(STRING.pattern + r"|\x02(\d+)\x02|\b(?:\w+::)*(\w+)\b")


def _fold_formats(arguments, folded):
    """Replaces each formatting call by a marker for its text, fields turned into holes."""
    while (call := FORMAT_CALL.search(arguments)) is not None:
        inner = _arguments(arguments, call.end())
        if inner is None:
            break
        literals = STRING.findall(_split(inner)[0])
        text = HOLE
        if literals:
            body = "".join(_unescape(piece) for piece in literals)
            text = FORMAT_FIELD.sub(lambda field: {"{{": "{", "}}": "}"}.get(field.group(0), HOLE), body)
        folded.append(text)
        arguments = f"{arguments[:call.start()]}\x02{len(folded) - 1}\x02{arguments[call.end() + len(inner) + 1:]}"
    return arguments


def _message(arguments, named):
    """The fixed text of a logged value with holes for what the code puts in, or None when it has no text."""
    folded = []
    # Conversions to a text or a value wrap the message without adding to it.
    arguments = re.sub(r"\b(?:Engine::)?Value\s*\(|\bstd::string(?:_view)?\s*\(", "(", arguments)
    arguments = _fold_formats(arguments, folded)
    pieces, position = [], 0
    for match in TOKEN.finditer(arguments):
        before = arguments[:match.start()].rstrip()
        if match.group(1) is not None:
            # A literal picked by a condition is a value of the message, not its text.
            piece = None if re.search(r"(?<!:)[?:]$", before) else _unescape(match.group(1))
        elif match.group(2) is not None:
            piece = folded[int(match.group(2))]
        elif match.group(3) in named and not arguments[match.end():].lstrip().startswith(("(", "::", ".")):
            piece = named[match.group(3)]
        else:
            continue
        if piece is None:
            continue
        if arguments[position:match.start()].strip(" \t\n+()"):
            pieces.append(HOLE)
        pieces.append(piece)
        position = match.end()
    if not pieces:
        return None
    if arguments[position:].strip(" \t\n+()"):
        pieces.append(HOLE)
    # A line break inside a message reads as a space on the page.
    text = re.sub(f"{HOLE}(?:\\s*{HOLE})+", HOLE, "".join(pieces).replace("\n", " ")).strip()
    # A message with no words of its own ("…: …") tells nothing a reader could look up.
    return text if re.search(r"\w", text.replace(HOLE, "")) else None


def _logged_value(name, arguments):
    """The argument of a call that holds its message."""
    parts = _split(arguments)
    if name == "Write":
        return parts[1] if len(parts) > 1 else ""
    return parts[0]


def messages(root=ROOT):
    """Each logged text: text -> the places (path:line) that log it."""
    files = list(sources(root))
    declared = {path: constants(text) for path, text in files}
    found = {}
    for path, raw in files:
        named = _visible_constants(path, raw, declared)
        if path.startswith(os.path.join("client", "core", "log") + os.sep):
            continue  # The log manager itself: it writes what it is given.
        text = _strip_comments(raw)
        for call in CALL.finditer(text):
            arguments = _arguments(text, call.end())
            if arguments is None:
                continue
            message = _message(_logged_value(call.group(1), arguments), named)
            if message is not None:
                line = text.count("\n", 0, call.start()) + 1
                found.setdefault(message, []).append(f"{path}:{line}")
    return found


def documented(page_text):
    """The messages the page explains: the first cell of each table row, in backticks."""
    listed = []
    for line in page_text.splitlines():
        match = re.match(r"\|\s*`(.+?)`\s*\|", line)
        if match:
            listed.append(match.group(1).replace("\\|", "|"))
    return listed


def differences(root=ROOT):
    """(messages the page lacks, with their places; page lines whose message the code no longer logs)."""
    with open(os.path.join(root, PAGE), encoding="utf-8") as file:
        listed = documented(file.read())
    logged = messages(root)
    missing = {text: places for text, places in logged.items() if text not in listed}
    stale = [text for text in listed if text not in logged]
    return missing, stale


def main():
    missing, stale = differences()
    for text, places in sorted(missing.items(), key=lambda item: item[1][0]):
        print(f"not on the page: `{text}` ({', '.join(places)})")
    for text in stale:
        print(f"no longer logged: `{text}`")
    return 1 if missing or stale else 0


if __name__ == "__main__":
    sys.exit(main())
