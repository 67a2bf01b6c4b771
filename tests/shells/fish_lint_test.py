#!/usr/bin/env python3
"""`fish -n` accepts the fish script, as a file and as the program prints it.

Usage: fish_lint_test.py [--fish FISH] [--program KELVANE_CLI]
"""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

HEADER = "# fish completion for kelvane-cli                          -*- shell-script -*-"


def lint(fish, text):
    proc = subprocess.run([fish, "--no-config", "-n"], input=text, capture_output=True, text=True)
    return proc.returncode, proc.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fish", default="fish")
    parser.add_argument("--program")
    args = parser.parse_args()
    report = h.Report("fish -n")
    for name in ("fish.fish", "fish_fast.fish"):
        with open(os.path.join(h.SCRIPTS, name), encoding="utf-8") as f:
            report.check(f"script file {name}", lint(args.fish, f.read()), (0, ""))
    if args.program:
        scripts = {}
        for flag in ([], ["--no-descriptions"]):
            proc = subprocess.run([args.program, "completion", "fish"] + flag, capture_output=True, text=True)
            name = " ".join(["generated"] + flag)
            report.check(f"{name}: exit status", proc.returncode, 0)
            report.check(f"{name}: fish -n", lint(args.fish, proc.stdout), (0, ""))
            report.check(f"{name}: header", proc.stdout.split("\n")[0], HEADER)
            report.check(f"{name}: no placeholder left", "@" + "PROGRAM" in proc.stdout or "@VARNAME@" in proc.stdout,
                         False)
            scripts[name] = proc.stdout
        plain, nodesc = scripts["generated"], scripts["generated --no-descriptions"]
        report.check("without descriptions only the request command differs",
                     nodesc, plain.replace(" __complete ", " __completeNoDesc "))
        report.check("the request command appears once", plain.count(" __complete "), 1)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
