#!/usr/bin/env python3
"""nushell and elvish, started as a user starts them, find larder's completion where an install
put it, and a TAB completes larder: nushell reads the script from its vendor autoload folder
(share/nushell/vendor/autoload/larder.nu under a folder of XDG_DATA_DIRS, or under /usr/local and
/usr when that is unset), elvish loads the module of its library folder (share/elvish/lib/larder.elv)
with the one line the README gives for rc.elv. Each shell runs interactively under tmux with a
HOME and XDG folders of its own.

Usage: nushell_elvish_installed_test.py --prefix PREFIX [--system]
  PREFIX    the install prefix holding bin/larder and the two files
  --system  the prefix is a system one (/usr/local): XDG_DATA_DIRS is left unset, as in a login
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shells"))
import fish_pwsh_harness as h  # noqa: E402

FILES = ["bin/larder", "share/nushell/vendor/autoload/larder.nu", "share/elvish/lib/larder.elv"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--system", action="store_true")
    args = parser.parse_args()
    prefix = os.path.abspath(args.prefix)
    report = h.Report(f"nushell and elvish after an install into {prefix}")
    for rel in FILES:
        report.check(f"installed: {rel}", os.path.isfile(os.path.join(prefix, rel)), True)
    box = h.Sandbox()
    try:
        box.install("larder", os.path.join(prefix, "bin", "larder"))
        if args.system:
            del box.xdg["XDG_DATA_DIRS"]
        else:
            box.xdg["XDG_DATA_DIRS"] = os.path.join(prefix, "share")
        runtime = os.path.join(box.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        box.xdg["XDG_RUNTIME_DIR"] = runtime
        config = box.xdg["XDG_CONFIG_HOME"]
        # Only a plain prompt of the user's own: the completion comes from the install.
        os.makedirs(os.path.join(config, "nushell"))
        with open(os.path.join(config, "nushell", "config.nu"), "w", encoding="utf-8") as f:
            f.write("$env.config.show_banner = false\n$env.PROMPT_COMMAND = {|| '' }\n"
                    "$env.PROMPT_COMMAND_RIGHT = {|| '' }\n$env.PROMPT_INDICATOR = '> '\n")
        open(os.path.join(config, "nushell", "env.nu"), "w").close()
        os.makedirs(os.path.join(config, "elvish"))
        with open(os.path.join(config, "elvish", "rc.elv"), "w", encoding="utf-8") as f:
            f.write("set edit:prompt = { put '> ' }\nset edit:rprompt = { put '' }\nuse larder\n")
        for name, command in (("nushell", "nu"), ("elvish", "elvish")):
            shell = h.Tmux(f"installed-{name}", command, box)
            try:
                report.check(f"{name}: prompt", shell.wait_for([">"]), [">"])
                shell.press(["larder ins", "Tab", "X"])
                want = ["> larder install X"]
                report.check(f"{name}: larder ins<TAB>", shell.wait_for(want), want)
            finally:
                shell.close()
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
