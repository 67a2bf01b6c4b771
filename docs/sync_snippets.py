#!/usr/bin/env python3
"""Keeps the code blocks of the guide equal to the files they show.

A block is written in the markdown as

    <!-- snippet: snippets/flags.cpp -->
    ```cpp
    ...the file, byte for byte...
    ```

or, to show one part of a file, as `<!-- snippet: snippets/flags.cpp#tree -->`:
the lines between the file's lines `// [tree]` and `// [/tree]`, without them
(the rest of the file, its checks, is compiled and run all the same).

  sync_snippets.py PAGE.md...           rewrites every block from its file
  sync_snippets.py --check PAGE.md...   exit status 1 (and a diff) when one differs
"""
import difflib
import pathlib
import re
import sys

BLOCK = re.compile(r"(<!-- snippet: (?P<path>[^ #]+)(?:#(?P<part>[\w-]+))? -->\n```(?P<lang>\w*)\n)"
                   r"(?P<body>.*?)(```\n)", re.S)


class MissingPart(Exception):
    pass


def part_of(text, path, name):
    lines = text.splitlines(True)
    begin, end = f"// [{name}]", f"// [/{name}]"
    starts = [i for i, line in enumerate(lines) if line.strip() == begin]
    ends = [i for i, line in enumerate(lines) if line.strip() == end]
    if len(starts) != 1 or len(ends) != 1 or ends[0] < starts[0]:
        raise MissingPart(f"{path}: no single part between '{begin}' and '{end}'")
    return "".join(lines[starts[0] + 1:ends[0]])


def synced(text, base):
    def fill(match):
        path = match.group("path")
        body = (base / path).read_text()
        if match.group("part"):
            body = part_of(body, path, match.group("part"))
        if not body.endswith("\n"):
            body += "\n"
        return match.group(1) + body + match.group(6)

    return BLOCK.sub(fill, text)


def sync(page, check):
    text = page.read_text()
    if not BLOCK.search(text):
        print(f"{page}: no snippet blocks", file=sys.stderr)
        return 1
    try:
        new = synced(text, page.parent)
    except MissingPart as missing:
        print(f"{page}: {missing}", file=sys.stderr)
        return 1
    if new == text:
        return 0
    if check:
        sys.stdout.writelines(difflib.unified_diff(
            text.splitlines(True), new.splitlines(True), str(page), "from the snippet files"))
        print(f"{page} is out of date: run docs/sync_snippets.py {page}", file=sys.stderr)
        return 1
    page.write_text(new)
    return 0


def main(argv):
    check = argv[:1] == ["--check"]
    paths = argv[1:] if check else argv
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    failures = [sync(pathlib.Path(path), check) for path in paths]
    return 1 if any(failures) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
