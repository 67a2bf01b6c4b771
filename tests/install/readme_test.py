#!/usr/bin/env python3
"""The README's shell set-up says what the program's help says: for each
shell, the commands quoted in its item of the "Shell set-up" section are
exactly the command lines (tab-indented) of `kelvane-cli completion SHELL
--help`, in the same order.

  readme_test.py --readme README.md --program kelvane-cli
"""
import argparse
import re
import subprocess
import sys

ITEMS = {"bash": "bash", "zsh": "zsh", "fish": "fish", "powershell": "PowerShell"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--readme", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()

    text = open(args.readme, encoding="utf-8").read()
    section = re.search(r"^## Shell set-up\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        print("FAIL: no Shell set-up section")
        return 1
    items = {m.group(1): m.group(2) for m in
             re.finditer(r"^- (\w+)(.*?)(?=^- |^\S|\Z)", section.group(1), re.S | re.M)}
    failures = 0
    for shell, label in ITEMS.items():
        help_text = subprocess.run([args.program, "completion", shell, "--help"], capture_output=True,
                                   text=True, check=True).stdout
        expected = [line[1:] for line in help_text.split("\nUsage:")[0].splitlines() if line.startswith("\t")]
        actual = re.findall(r"`([^`]+)`", items.get(label, "").replace("\n  ", " "))
        if actual != expected:
            failures += 1
            print(f"FAIL: {label}:\n  help:   {expected}\n  README: {actual}")
    print(f"{len(ITEMS)} shells, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
