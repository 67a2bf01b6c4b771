#!/usr/bin/env python3
"""The snippet sync of the documentation pages, on scratch pages: a whole
file, a part of one, a page out of date, a part the file lacks."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "docs" / "sync_snippets.py"

SOURCE = """// the head
int before;
// [tree]
int shown;
// [/tree]
int after;
"""


def block(path, body):
    return f"Text.\n\n<!-- snippet: {path} -->\n```cpp\n{body}```\n\nMore.\n"


# (name, page as written, --check status, page after a sync; None: unchanged)
CASES = [
    ("whole file in sync", block("a.cpp", SOURCE), 0, None),
    ("part in sync", block("a.cpp#tree", "int shown;\n"), 0, None),
    ("whole file out of date", block("a.cpp", "old\n"), 1, block("a.cpp", SOURCE)),
    ("part out of date", block("a.cpp#tree", "int before;\n"), 1, block("a.cpp#tree", "int shown;\n")),
    ("a part the file lacks", block("a.cpp#nothing", "x\n"), 1, None),
    ("no blocks at all", "Text only.\n", 1, None),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        base = pathlib.Path(folder)
        (base / "a.cpp").write_text(SOURCE)
        for name, page, status, synced in CASES:
            path = base / "page.md"
            path.write_text(page)
            checked = subprocess.run([sys.executable, str(SCRIPT), "--check", str(path)],
                                     capture_output=True, text=True)
            if checked.returncode != status or path.read_text() != page:
                print(f"{name}: --check gave {checked.returncode}, want {status}\n{checked.stderr}")
                failures += 1
                continue
            subprocess.run([sys.executable, str(SCRIPT), str(path)], capture_output=True)
            want = page if synced is None else synced
            if path.read_text() != want:
                print(f"{name}: after a sync:\n{path.read_text()}")
                failures += 1
        # Two pages at once: one out of date fails the check.
        (base / "good.md").write_text(block("a.cpp", SOURCE))
        (base / "bad.md").write_text(block("a.cpp", "old\n"))
        both = subprocess.run([sys.executable, str(SCRIPT), "--check", str(base / "good.md"),
                               str(base / "bad.md")], capture_output=True, text=True)
        if both.returncode != 1 or "bad.md is out of date" not in both.stderr:
            print(f"two pages: {both.returncode} {both.stderr}")
            failures += 1
    print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
