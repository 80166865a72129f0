#!/usr/bin/env python3
"""Checks the include rules of src/: each folder may include only folders of a lower layer (or itself), and no
screen folder includes another screen folder. Prints every include that breaks a rule; exits 1 if there is any.

The layers, lowest first. A folder not listed here is an error too, so a new folder has to be given its place."""
import os
import re
import sys

LAYERS = [
    ["storage"],
    ["values"],
    ["host"],
    ["records"],
    ["backup"],
    ["finance"],
    ["finance/categorize"],
    ["finance/csv"],
    ["finance/statements"],
    # The window's own layers, lowest first.
    ["ui/prefs"],
    ["ui/theme", "ui/host"],
    ["ui/query", "ui/toolview"],
    ["ui/toolhost"],
    ["ui/widgets", "ui/widgets/charts"],
    ["ui/context", "ui/navigation"],
    ["ui/feedback"],
    ["ui/panels"],
    ["ui/forms"],
    ["ui/templates"],
    # The screens: none of them includes another.
    ["ui/assets", "ui/calendar", "ui/campaigns", "ui/channels", "ui/companies", "ui/dashboard", "ui/finances",
     "ui/metrics", "ui/settings", "ui/tasks", "ui/tools"],
    ["ui/palette", "ui/quickcreate"],
    ["ui/shell"],
    ["cli"],
    ["app"],
]
# The browser-view plugin is loaded by the program: it may use only the tool-view contract and the plainest pieces.
PLUGIN = "webviews"
PLUGIN_MAY_INCLUDE = {"storage", "values", "host", "records", "ui/toolview", "ui/widgets", "ui/theme", "ui/prefs"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path, src):
    """The layer folder a file belongs to: the longest listed folder holding it."""
    rel = os.path.relpath(path, src).replace(os.sep, "/")
    best = None
    for layer in LAYERS:
        for folder in layer:
            if rel.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
    if best is None and rel.startswith(PLUGIN + "/"):
        best = PLUGIN
    if best is None and "/" in rel:
        best = rel.rsplit("/", 1)[0]  # unlisted: reported by the caller
    return best


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    rank = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    problems = []
    for directory, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp", ".in")):
                continue
            path = os.path.join(directory, name)
            here = folder_of(path, src)
            rel = os.path.relpath(path, src)
            if here is None:
                continue  # a file at the top of src/
            if here not in rank and here != PLUGIN:
                problems.append(f"{rel}: folder {here} has no layer in tools/check-includes.py")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                includes = INCLUDE.findall(text.read())
            for included in includes:
                target = None
                for base in (directory, src):
                    candidate = os.path.normpath(os.path.join(base, included))
                    if os.path.exists(candidate):
                        target = candidate
                        break
                if target is None or not target.startswith(src + os.sep):
                    continue  # generated or outside src/
                there = folder_of(target, src)
                if there is None or there == here:
                    continue
                if here == PLUGIN:
                    if there not in PLUGIN_MAY_INCLUDE:
                        problems.append(f"{rel}: includes {included}; the plugin may include only "
                                        f"{', '.join(sorted(PLUGIN_MAY_INCLUDE))}")
                    continue
                if there == PLUGIN:
                    problems.append(f"{rel}: includes {included}; the program reaches the plugin only by loading it")
                elif there not in rank:
                    problems.append(f"{rel}: includes {included} from {there}, which has no layer")
                elif rank[there] == rank[here]:
                    problems.append(f"{rel}: includes {included}; {here} and {there} are side by side and may not "
                                    f"include each other")
                elif rank[there] > rank[here]:
                    problems.append(f"{rel}: includes {included}; {there} is above {here}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layer rules", file=sys.stderr)
        return 1
    print("include rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
