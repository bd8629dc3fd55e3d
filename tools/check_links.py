#!/usr/bin/env python3
"""Checks the relative links of README.md and docs/*.md: every linked file exists,
and every #anchor names a heading of the page it points into (as the repository's
web view makes anchors from headings). Links to other sites are not followed.

    tools/check_links.py [FILE.md ...]
"""

import os
import re
import sys

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

# [text](target) and ![alt](target); the text may hold one level of brackets.
LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^\s*```")
CODE_SPAN = re.compile(r"`[^`]*`")


def prose_lines(path):
    """The lines outside fenced code, with inline code blanked out."""
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if not inside:
                yield number, CODE_SPAN.sub("``", line)


def slug(heading):
    text = heading.strip().lower().replace("`", "")
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    found, seen = set(), {}
    inside = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if FENCE.match(line):
                inside = not inside
                continue
            match = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
            if match and not inside:
                base = slug(match.group(1))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else f"{base}-{count}")
    return found


def check(path):
    problems = []
    folder = os.path.dirname(path)
    for number, line in prose_lines(path):
        for target in LINK.findall(line):
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue
            file_part, _, anchor = target.partition("#")
            linked = os.path.normpath(os.path.join(folder, file_part)) if file_part else path
            where = f"{os.path.relpath(path, TOP)}:{number}: {target}"
            if not os.path.exists(linked):
                problems.append(f"{where}: no such file")
            elif anchor and linked.endswith(".md") and anchor not in anchors(linked):
                problems.append(f"{where}: no such heading")
    return problems


def main(arguments):
    pages = arguments or [os.path.join(TOP, "README.md")] + sorted(
        os.path.join(TOP, "docs", name)
        for name in os.listdir(os.path.join(TOP, "docs"))
        if name.endswith(".md"))
    problems = [problem for page in pages for problem in check(os.path.abspath(page))]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_links: {len(problems)} broken links", file=sys.stderr)
        return 1
    print(f"check_links: the links of {len(pages)} pages resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
