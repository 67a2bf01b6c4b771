#!/usr/bin/env python3
"""Keeps the code blocks of the guide equal to the files they show.

A block is written in the markdown as

    <!-- snippet: snippets/flags.cpp -->
    ```cpp
    ...the file, byte for byte...
    ```

  sync_snippets.py GUIDE.md           rewrites every block from its file
  sync_snippets.py --check GUIDE.md   exit status 1 (and a diff) when one differs
"""
import difflib
import pathlib
import re
import sys

BLOCK = re.compile(r"(<!-- snippet: (?P<path>[^ ]+) -->\n```(?P<lang>\w*)\n)(?P<body>.*?)(```\n)", re.S)


def synced(text, base):
    def fill(match):
        body = (base / match.group("path")).read_text()
        if not body.endswith("\n"):
            body += "\n"
        return match.group(1) + body + match.group(5)

    return BLOCK.sub(fill, text)


def main(argv):
    check = argv[:1] == ["--check"]
    paths = argv[1:] if check else argv
    if len(paths) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    guide = pathlib.Path(paths[0])
    text = guide.read_text()
    if not BLOCK.search(text):
        print(f"{guide}: no snippet blocks", file=sys.stderr)
        return 1
    new = synced(text, guide.parent)
    if new == text:
        return 0
    if check:
        sys.stdout.writelines(difflib.unified_diff(
            text.splitlines(True), new.splitlines(True), str(guide), "from the snippet files"))
        print(f"{guide} is out of date: run docs/sync_snippets.py {guide}", file=sys.stderr)
        return 1
    guide.write_text(new)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
