#!/usr/bin/env python3
"""TAB presses in an interactive PowerShell under tmux (its line editor asks the terminal for the
cursor position, so it needs a real terminal), with the script loaded as its help text says.

Usage: pwsh_tmux_test.py --program KELVANE_CLI [--larder LARDER] [--pwsh PWSH]
"""

import argparse
import os
import shlex
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

PROMPT = "PS>"
DESC = "A brief description of your command"
DEFAULT_PWSH = os.path.expanduser("~/.dotnet/tools/pwsh")

# name, TAB binding, keys typed (Tab stands for the key), screen afterwards. "X" typed after a
# TAB shows whether a space was inserted.
CASES = [
    ("Complete: common prefix", "Complete", ["kelvane-cli lo", "Tab"], ["PS> kelvane-cli log"]),
    ("Complete: the list on the second TAB", "Complete", ["kelvane-cli lo", "Tab", "Tab"],
     ["PS> kelvane-cli log", f"log    ({DESC})  login  ({DESC})", "PS> kelvane-cli log"]),
    ("Complete: one match with a space", "Complete", ["kelvane-cli completion f", "Tab", "X"],
     ["PS> kelvane-cli completion fish X"]),
    ("MenuComplete: one match with a space", "MenuComplete", ["kelvane-cli completion f", "Tab", "X"],
     ["PS> kelvane-cli completion fish X"]),
    ("MenuComplete: no space", "MenuComplete", ["argot-stub ns d", "Tab", "X"], ["PS> argot-stub ns dirX"]),
    ("TabCompleteNext: cycles without a space", "TabCompleteNext", ["kelvane-cli lo", "Tab", "Tab", "X"],
     ["PS> kelvane-cli loginX"]),
    ("TabCompleteNext: special characters escaped", "TabCompleteNext", ["argot-stub sp ", "Tab"],
     ["PS> argot-stub sp a` b`$c"]),
    ("no file completion: nothing happens", "TabCompleteNext", ["kelvane-cli completion bash ", "Tab", "X"],
     ["PS> kelvane-cli completion bash X"]),
    ("file paths after log", "TabCompleteNext", ["kelvane-cli log z", "Tab"], ["PS> kelvane-cli log ./zdir/"]),
]

# larder, a tree built with argot::Tree: PowerShell reads "docs,t" as a list and replaces only what
# follows the last comma; the items are inserted as one word, in every form of the flag.
LARDER_CASES = [
    ("Complete: a list's item after a comma", "Complete",
     ["larder install acorn --exclude docs,t", "Tab", "X"], ["PS> larder install acorn --exclude docs,tests X"]),
    ("Complete: after --flag= and a comma", "Complete",
     ["larder install acorn --exclude=docs,t", "Tab", "X"], ["PS> larder install acorn --exclude=docs,tests X"]),
    ("Complete: after -f= and a comma", "Complete",
     ["larder install acorn -x=docs,m", "Tab", "X"], ["PS> larder install acorn -x=docs,man X"]),
    ("MenuComplete: a list's item after a comma", "MenuComplete",
     ["larder install acorn --exclude docs,t", "Tab", "X"], ["PS> larder install acorn --exclude docs,tests X"]),
    ("TabCompleteNext: the items after a comma, not file names", "TabCompleteNext",
     ["larder install acorn --exclude docs,", "Tab"], ["PS> larder install acorn --exclude docs,examples"]),
    ("TabCompleteNext: after --flag= and a comma", "TabCompleteNext",
     ["larder install acorn --exclude=docs,", "Tab", "Tab"], ["PS> larder install acorn --exclude=docs,man"]),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pwsh", default=DEFAULT_PWSH)
    parser.add_argument("--program", required=True)
    parser.add_argument("--larder")
    args = parser.parse_args()
    report = h.Report("PowerShell under tmux")
    box = h.Sandbox()
    shell = None
    try:
        box.install("kelvane-cli", args.program)
        box.install_stub()
        box.answer("ns", "dir\n:2\n")
        box.answer("sp", "a b$c\n:4\n")
        init = ("function prompt { 'PS> ' }; "
                "kelvane-cli completion powershell | Out-String | Invoke-Expression; "
                "argot-stub completion powershell | Out-String | Invoke-Expression")
        cases = CASES
        if args.larder:
            box.install("larder", args.larder)
            # A file to offer, were the items after a comma taken for file names.
            with open(os.path.join(box.cwd, "only.txt"), "w", encoding="utf-8"):
                pass
            init += "; larder completion powershell | Out-String | Invoke-Expression"
            cases = CASES + LARDER_CASES
        command = f"{shlex.quote(args.pwsh)} -NoProfile -NoLogo -NoExit -Command {shlex.quote(init)}"
        shell = h.Tmux("pwsh", command, box)
        report.check("prompt", shell.wait_for([PROMPT]), [PROMPT])
        binding = None
        for name, want_binding, keys, want in cases:
            if want_binding != binding:
                shell.type(f"Set-PSReadLineKeyHandler -Key Tab -Function {want_binding}")
                shell.keys("Enter")
                shell.wait_last_line(PROMPT)
                shell.reset(PROMPT, "Clear-Host")
                binding = want_binding
            for key in keys:
                # The next key only once the shell is done with this one: PSReadLine asks the
                # terminal for the cursor position while it completes, and a key typed meanwhile
                # could mix with the answer.
                before = shell.screen()
                if key == "Tab":
                    shell.keys("Tab")
                else:
                    shell.type(key)
                shell.wait_settled(before)
            report.check(name, shell.wait_for(want), want)
            shell.reset(PROMPT, "Clear-Host")
    finally:
        if shell:
            shell.close()
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
