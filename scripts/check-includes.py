#!/usr/bin/env python3
"""Checks that the tree's own includes point down its layers and close no circle, and that nothing
above the engine layer reaches an ambient engine.

Reads every `#include "..."` line of the layered folders (README.md, "Layout") and fails, naming each
offending include, when a folder includes one that its layer may not see, or when folders of one layer
include each other round a circle (the folders inside platform/, say). The three folders of the game
proper lean on each other by design: among them only the layering is checked. Outside platform/, a
call of `Engine::Get()` or `Engine::Current()` (the engine that ran last, not the caller's own) fails
too, naming the file and line: code there uses the engine of its component or object, or is handed one.
So does a call there of the engine layer's short forms that mean the current engine (`Camera::Main()`,
`Input::GetKey(key)`, `Preferences::Store()` and the rest, told from their engine-taking forms by the number of
arguments): code there passes its engine to the engine-taking form.

Usage: check-includes.py [ROOT]   (ROOT: the top of the tree, by default the one holding this script)
"""

import os
import re
import sys
from collections import defaultdict

# The layers, bottom to top: each with its folders and the layers it may include besides its own.
LAYERS = [
    ("platform", ["platform"], []),
    ("foundation", ["foundation"], ["platform"]),
    ("data", ["data"], ["platform", "foundation"]),
    ("app/core", ["app/core"], ["platform", "foundation", "data"]),
    ("kit", ["kit"], ["platform", "foundation", "app/core"]),
    ("game proper", ["prizes", "game", "gameui"], ["platform", "foundation", "data", "app/core", "kit"]),
    ("content", ["content"], ["platform", "foundation", "data", "app/core", "kit", "game proper"]),
    ("app/debug", ["app/debug"], ["platform", "foundation", "data", "app/core", "kit", "game proper", "content"]),
    (
        "app/startup",
        ["app/startup"],
        ["platform", "foundation", "data", "app/core", "kit", "game proper", "content", "app/debug"],
    ),
    (
        "main",
        ["main.cpp"],
        ["platform", "foundation", "data", "app/core", "kit", "game proper", "content", "app/debug", "app/startup"],
    ),
]
# Layers whose folders may include each other round a circle.
CIRCLES_ALLOWED = {"game proper"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The layer that may reach the engine that ran last, and the calls that do.
AMBIENT_ALLOWED = {"platform"}
AMBIENT_ENGINE = re.compile(r"\bEngine\s*::\s*(Get|Current)\s*\(")
# The engine layer's short forms that mean the current engine: each name with the numbers of arguments
# the short form is called with (its engine-taking form takes the engine first, and no defaults where
# the counts would overlap).
SHORT_FORMS = {
    "Input": {
        "GetKey": 1,
        "GetKeyDown": 1,
        "GetKeyUp": 1,
        "GetMouseButton": 1,
        "GetMouseButtonDown": 1,
        "GetMouseButtonUp": 1,
        "MousePosition": 0,
        "InputString": 0,
    },
    "InputSystem": {"Current": 0},
    "EventSystem": {"Current": 0},
    "Camera": {"Main": 0, "AllCameras": 0},
    "Clipboard": {"GetText": 0, "SetText": 1},
    "Preferences": {"Store": 0},
    "Audio": {"Backend": 0},
    "Layers": {"NameToLayer": 1, "LayerToName": 1, "Define": 2, "FindOrDefine": 2, "ResetForTests": 0},
    "Tweens": {"To": (4, 5), "CreateSequence": 0, "ActiveCount": 0},
}
SHORT_FORM_CALL = re.compile(r"\b(" + "|".join(SHORT_FORMS) + r")\s*::\s*(\w+)\s*\(")
# A string or character literal (its commas and brackets are not the call's).
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')


def strip_comments(text):
    """`text` with its comments blanked (newlines kept, so that offsets keep their lines) and its
    literals emptied."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        else:
            literal = LITERAL.match(text, i)
            if literal and text[i] in "\"'":
                out.append(text[i] * 2)
                i = literal.end()
            else:
                out.append(text[i])
                i += 1
    return "".join(out)


def argument_count(code, start):
    """The number of arguments of the call whose '(' is just before `start`, or None when it does not
    close."""
    depth = 0
    commas = 0
    empty = True
    for char in code[start:]:
        if char in "([{":
            depth += 1
        elif char in ")]}":
            if depth == 0:
                return 0 if empty else commas + 1
            depth -= 1
        elif char == "," and depth == 0:
            commas += 1
        if not char.isspace():
            empty = False
    return None


def short_form_calls(text):
    """(line, 'Owner::Name') of each call of a short form meaning the current engine in `text`."""
    code = strip_comments(text)
    for match in SHORT_FORM_CALL.finditer(code):
        owner, name = match.group(1), match.group(2)
        wanted = SHORT_FORMS[owner].get(name)
        counts = wanted if isinstance(wanted, tuple) else (wanted,)
        if wanted is not None and argument_count(code, match.end()) in counts:
            yield code.count("\n", 0, match.start()) + 1, f"{owner}::{name}"


def layer_of(path):
    """The layer holding `path` (relative to the top, '/'-separated), or None outside the layers."""
    best = None
    for name, folders, _ in LAYERS:
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[1]):
                    best = (name, folder)
    return best[0] if best else None


def folder_of(path, layer):
    """The node of the circle check: a layer's folder one level down (platform/physics, content/machine,
    kit for the files at kit's top), the whole layer where circles are allowed."""
    if layer in CIRCLES_ALLOWED:
        return layer
    parts = path.split("/")[:-1]
    return "/".join(parts[:2]) if parts else path


def sources(root):
    for _, folders, _ in LAYERS:
        for folder in folders:
            top = os.path.join(root, folder)
            if os.path.isfile(top):
                yield folder
            for directory, subdirs, files in os.walk(top):
                subdirs.sort()
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def find_circle(edges, start):
    """A shortest path of edges from `start` back to itself, or None."""
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(edges[node]):
            if target == start:
                path = [target, node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path))
            if target not in previous:
                previous[target] = node
                queue.append(target)
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    allowed = {name: set(below) | {name} for name, _, below in LAYERS}
    faults = []
    # folder -> folder -> the first include that makes the edge
    edges = defaultdict(dict)
    for path in sources(root):
        layer = layer_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        if layer not in AMBIENT_ALLOWED:
            for number, call in short_form_calls(text):
                faults.append(
                    f"{path}:{number}: {layer} calls {call} without an engine, which means the engine that ran "
                    "last: pass the engine of the component or object, or one handed in"
                )
        for number, line in enumerate(text.splitlines(), 1):
            code = line.split("//", 1)[0]
            ambient = AMBIENT_ENGINE.search(code)
            if ambient and layer not in AMBIENT_ALLOWED:
                faults.append(
                    f"{path}:{number}: {layer} calls Engine::{ambient.group(1)}(), the engine that ran last: "
                    "use the engine of the component or object, or have it handed in"
                )
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            where = f'{path}:{number}: #include "{included}"'
            target = layer_of(included)
            if target is None:
                if not os.path.isfile(os.path.join(root, included)):
                    continue  # not a file of the tree (a third-party header found on the include path)
                faults.append(f"{where}: {layer} may not include a file outside the layered folders")
                continue
            if target not in allowed[layer]:
                faults.append(f"{where}: {layer} may not include {target}, a layer above it")
                continue
            if target != layer:
                continue
            source_folder, target_folder = folder_of(path, layer), folder_of(included, target)
            if source_folder != target_folder:
                edges[source_folder].setdefault(target_folder, where)
    reported = set()
    for start in sorted(edges):
        circle = find_circle(edges, start)
        if circle is None or frozenset(circle) in reported:
            continue
        reported.add(frozenset(circle))
        lines = [f"include circle {' -> '.join(circle)}:"]
        lines += [f"  {edges[a][b]}" for a, b in zip(circle, circle[1:])]
        faults.append("\n".join(lines))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(
            f"includes: {len(faults)} fault(s); the layers and the ambient engine's rule are in scripts/check-includes.py",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
