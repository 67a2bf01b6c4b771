#!/usr/bin/env python3
"""The manual pages: lint-clean, and rendered by man to the expected text.

  man_test.py --pages DIR --expected-dir DIR
      every page in DIR (kelvane-cli*.1[.gz]) passes `mandoc -Tlint` with no
      message of level warning or above (when mandoc is here), and `man -l`
      renders kelvane-cli.1 and kelvane-cli-log.1 to expected/man_*.txt
  man_test.py --prefix DIR --expected-dir DIR
      with MANPATH=DIR/share/man, `man kelvane-cli` and `man kelvane-cli-log`
      find the installed pages and render them to the same texts
"""
import argparse
import difflib
import gzip
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

PAGES = ["kelvane-cli", "kelvane-cli-log"]
failures = []


def environment(**extra):
    # A fixed width and locale, no pager: the same text on every machine.
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8", "MANWIDTH": "80",
           "MANPAGER": "cat", "PAGER": "cat", "HOME": tempfile.mkdtemp()}
    env.update(extra)
    return env


def compare(what, expected_file, actual):
    expected = expected_file.read_text(encoding="utf-8")
    if expected != actual:
        failures.append(f"{what}:\n" + "".join(difflib.unified_diff(
            expected.splitlines(True), actual.splitlines(True), str(expected_file), "rendered")))


def man(*args, env):
    result = subprocess.run(["man", *args], capture_output=True, text=True, env=env)
    if result.returncode != 0:
        failures.append(f"man {' '.join(args)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def check_pages(folder, expected_dir):
    pages = sorted(folder.glob("kelvane-cli*.1*"))
    if not pages:
        failures.append(f"no pages in {folder}")
    if shutil.which("mandoc"):
        for page in pages:
            text = gzip.decompress(page.read_bytes()) if page.suffix == ".gz" else page.read_bytes()
            lint = subprocess.run(["mandoc", "-Tlint", "-W", "warning"], input=text, capture_output=True)
            if lint.returncode != 0 or lint.stdout or lint.stderr:
                failures.append(f"mandoc -Tlint {page.name}:\n{(lint.stdout + lint.stderr).decode()}")
    else:
        print("mandoc not found: lint skipped")
    for name in PAGES:
        matches = [p for p in pages if p.name.split(".")[0] == name]
        if matches:
            compare(f"man -l {matches[0].name}", expected_dir / f"man_{name}.txt",
                    man("-l", str(matches[0]), env=environment()))


def check_prefix(prefix, expected_dir):
    env = environment(MANPATH=str(prefix / "share/man"))
    for name in PAGES:
        where = man("-w", name, env=env).strip()
        if not where.startswith(str(prefix / "share/man/man1/")):
            failures.append(f"man -w {name}: {where!r} is not under {prefix}")
        compare(f"man {name}", expected_dir / f"man_{name}.txt", man(name, env=env))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pages", type=pathlib.Path)
    parser.add_argument("--prefix", type=pathlib.Path)
    parser.add_argument("--expected-dir", required=True, type=pathlib.Path)
    args = parser.parse_args()
    if args.pages:
        check_pages(args.pages, args.expected_dir)
    if args.prefix:
        check_prefix(args.prefix, args.expected_dir)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
