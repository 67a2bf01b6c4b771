#!/usr/bin/env python3
"""TAB presses in an interactive fish under tmux, with the script loaded as its help text says.

Usage: fish_tmux_test.py --program KELVANE_CLI [--fish FISH]
"""

import argparse
import os
import shlex
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

PROMPT = "> "
DESC = "A brief description of your command"

# name, keys typed (Tab stands for the key), screen afterwards. "X" typed after a TAB shows
# whether a space was inserted.
CASES = [
    ("two matches: common prefix and the pager", ["kelvane-cli lo", "Tab"],
     ["> kelvane-cli log", f"log  ({DESC})  login  ({DESC})"]),
    ("one match: inserted with a space", ["kelvane-cli completion f", "Tab", "X"],
     ["> kelvane-cli completion fish X"]),
    ("no file completion: nothing happens", ["kelvane-cli completion bash ", "Tab", "X"],
     ["> kelvane-cli completion bash X"]),
    ("file names after log", ["kelvane-cli log z", "Tab"], ["> kelvane-cli log z", "zdir/  zfile.txt"]),
    ("no space: the value without a space", ["argot-stub ns d", "Tab", "X"], ["> argot-stub ns dirX"]),
    ("keep order in the pager", ["argot-stub ordered ", "Tab"], ["> argot-stub ordered", "zeta  alpha  mid"]),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fish", default="fish")
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    report = h.Report("fish under tmux")
    box = h.Sandbox()
    shell = None
    try:
        box.install("kelvane-cli", args.program)
        box.install_stub()
        box.answer("ns", "dir\n:2\n")
        box.answer("ordered", "zeta\nalpha\nmid\n:32\n")
        init = ("set -g fish_autosuggestion_enabled 0; set -g fish_greeting; "
                f"function fish_prompt; printf '{PROMPT}'; end; "
                "kelvane-cli completion fish | source; argot-stub completion fish | source")
        shell = h.Tmux("fish", f"{shlex.quote(args.fish)} --no-config --private -C {shlex.quote(init)}", box)
        report.check("prompt", shell.wait_for([PROMPT.rstrip()]), [PROMPT.rstrip()])
        # Last: the program goes away after its script was loaded; a TAB stays silent and offers
        # file names.
        gone = f"command rm {shlex.quote(os.path.join(box.bin, 'argot-stub'))}; clear"
        cases = CASES + [("program removed: file names, no error", [gone, "Enter", "argot-stub plé 'a b' z", "Tab"],
                          ["> argot-stub plé 'a b' z", "zdir/  zfile.txt"])]
        for name, keys, want in cases:
            shell.press(keys)
            report.check(name, shell.wait_for(want), want)
            # A fresh line and an empty screen for the next case.
            shell.reset(PROMPT.rstrip(), "clear")
    finally:
        if shell:
            shell.close()
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
