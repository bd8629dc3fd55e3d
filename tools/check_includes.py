#!/usr/bin/env python3
"""Checks the layering: every `#include "folder/..."` in the sources must be one
that the table "Who may include whom" in docs/architecture.md allows for the
including file's layer. A row names a folder (`lv2/`) or a sub-folder
(`lv2/bench/`, which holds in place of its folder's row); its "may include"
column lists folders in backticks, or says "nothing of ours". A folder may
always include its own files. Angle-bracket includes are not checked.

    tools/check_includes.py
"""

import os
import re
import sys

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TABLE_PAGE = os.path.join(TOP, "docs", "architecture.md")
SOURCE_ENDINGS = (".c", ".cpp", ".h", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
FOLDER = re.compile(r"`([a-z0-9_]+(?:/[a-z0-9_]+)*)/`")


def read_rules():
    """{layer: set of folders it may include}, layers as 'lv2' or 'lv2/bench'."""
    rules = {}
    in_table = False
    with open(TABLE_PAGE, encoding="utf-8") as page:
        for line in page:
            if line.startswith("## "):
                in_table = line.strip() == "## Who may include whom"
                continue
            if not in_table or not line.startswith("| `"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) < 3:
                continue
            layer = FOLDER.fullmatch(cells[0])
            if not layer:
                continue
            rules[layer.group(1)] = set(FOLDER.findall(cells[2]))
    return rules


def layer_of(path, rules):
    """The most specific row for a file, or None for files outside every row."""
    parts = os.path.relpath(path, TOP).split(os.sep)[:-1]
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in rules:
            return candidate
    return None


def allowed(target, layer, allowed_folders):
    if target == layer or target.startswith(layer + "/"):
        return True
    if target.split("/")[0] == layer.split("/")[0]:
        return True  # a folder's own files, from any of its sub-folders
    return any(target == folder or target.startswith(folder + "/") for folder in allowed_folders)


def main():
    rules = read_rules()
    if not rules:
        print(f"check_includes: no table 'Who may include whom' in {TABLE_PAGE}")
        return 1
    broken = []
    for layer in sorted(layer for layer in rules if "/" not in layer):
        for folder, _, files in os.walk(os.path.join(TOP, layer)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                row = layer_of(path, rules)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or "/" not in match.group(1):
                            continue
                        target = os.path.dirname(match.group(1))
                        if not allowed(target, row, rules[row]):
                            where = os.path.relpath(path, TOP)
                            broken.append(f"{where}:{number}: {row}/ may not include "
                                          f'"{match.group(1)}"')
    for message in broken:
        print(message)
    print(f"check_includes: {len(rules)} layers, {len(broken)} includes against the table")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
