#!/usr/bin/env python3
"""TAB presses in an interactive nushell or elvish under tmux, on argot-testprog and larder, with
the scripts loaded as their help texts say: nushell sources the files the programs wrote (its
config file, in a config folder of the test's own); elvish uses argot-testprog's module from its
library folder and evaluates larder's script. Each case starts a fresh shell in a private tmux
server and waits for the screen, never for a fixed time.

Usage: nushell_elvish_tmux_test.py nushell|elvish SHELL --testprog ARGOT_TESTPROG --larder LARDER
       (RECORD=1 prints what each case gives)
"""

import argparse
import os
import shlex
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

PROMPT = ">"

# name, the line typed, then the keys (Tab stands for the key; "X" typed after a TAB shows whether
# a space was inserted), the screen afterwards.
# nushell's menu shows its own prompt indicator, "| ".
NUSHELL = [
    ("one match: inserted with a space", ["argot-testprog pl", "Tab", "X"], ["> argot-testprog plain X"]),
    ("several: a menu with descriptions", ["argot-testprog plain ", "Tab"],
     ["| argot-testprog plain", "alpha  first", "beta   second"]),
    ("no space after the value", ["argot-testprog nospace dirt", "Tab", "X"], ["> argot-testprog nospace dirtX"]),
    ("a blank: quoted", ["argot-testprog spaces w", "Tab", "X"], ["> argot-testprog spaces 'with space' X"]),
    ("quotes of both kinds: backticks", ["argot-testprog quoting x", "Tab", "X"],
     ["> argot-testprog quoting `x y'z\"w` X"]),
    ("non-ASCII and a backslash: quoted", ["argot-testprog quoting é", "Tab", "X"],
     ["> argot-testprog quoting 'été \\n' X"]),
    ("the program's order", ["argot-testprog order ", "Tab"], ["| argot-testprog order", "zeta                alpha               mid"]),
    ("an error: nothing", ["argot-testprog error ", "Tab"], ["| argot-testprog error", "NO RECORDS FOUND"]),
    ("the extensions' files and the folders", ["argot-testprog ext dir/", "Tab"],
     ["| argot-testprog ext dir/", "dir/a b'c\\dé.yaml   dir/sub dir/"]),
    ("--flag=: the files behind the flag", ["larder install --manifest=l", "Tab", "X"],
     ["> larder install --manifest=larder.toml X"]),
    ("--flag=: the folders behind the flag", ["larder install --dest=z", "Tab", "X"],
     ["> larder install --dest=zdir/X"]),
    ("-f=: the values behind the shorthand", ["larder install -f=j", "Tab", "X"], ["> larder install -f=json X"]),
    ("a flag's values", ["larder install --format ", "Tab"],
     ["| larder install --format", "json  one JSON object", "text  one line a package", "yaml  a YAML document"]),
    ("other commands keep nushell's own completion", ["ls zd", "Tab", "X"], ["> ls zdir/X"]),
]

ELVISH = [
    ("one match: inserted with a space", ["argot-testprog pl", "Tab", "X"], ["> argot-testprog plain X"]),
    ("several: a menu with descriptions", ["argot-testprog plain ", "Tab"],
     ["> argot-testprog plain alpha", " COMPLETING argument", "alpha  (first)  beta  (second)"]),
    # Enter takes the candidate the menu shows.
    ("no space after the value", ["argot-testprog nospace dirt", "Tab", "Enter", "X"],
     ["> argot-testprog nospace dirtX"]),
    ("a blank: quoted by elvish", ["argot-testprog spaces w", "Tab", "Enter", "X"],
     ["> argot-testprog spaces 'with space' X"]),
    ("quotes: quoted by elvish", ["argot-testprog quoting x", "Tab", "Enter", "X"],
     ["> argot-testprog quoting 'x y''z\"w' X"]),
    ("elvish sorts even the program's order", ["argot-testprog order ", "Tab"],
     ["> argot-testprog order alpha", " COMPLETING argument", "alpha  mid  zeta"]),
    ("an error: nothing", ["argot-testprog error ", "Tab"], ["error: no candidates", "> argot-testprog error"]),
    ("the extensions' files and the folders", ["argot-testprog ext dir/", "Tab"],
     ["> argot-testprog ext 'dir/a b''c\\dé.yaml'", " COMPLETING argument", "dir/a b'c\\dé.yaml  dir/sub dir/"]),
    # elvish quotes a word with "=" itself.
    ("--flag=: the files behind the flag", ["larder install --manifest=l", "Tab", "Enter", "X"],
     ["> larder install '--manifest=larder.toml' X"]),
    ("--flag=: the folders behind the flag", ["larder install --dest=z", "Tab", "Enter", "X"],
     ["> larder install '--dest=zdir/'X"]),
    ("-f=: the values behind the shorthand", ["larder install -f=j", "Tab", "Enter", "X"],
     ["> larder install '-f=json' X"]),
    ("a flag's values", ["larder install --format ", "Tab"],
     ["> larder install --format json", " COMPLETING argument",
      "json  (one JSON object)  text  (one line a package)  yaml  (a YAML document)"]),
]


def write_scripts(box, shell):
    """Writes the shell's start-up files into the sandbox; returns the command that starts it."""
    config = box.xdg["XDG_CONFIG_HOME"]
    if shell == "nushell":
        folder = os.path.join(config, "nushell")
        os.makedirs(folder, exist_ok=True)
        sources = []
        for program in ("argot-testprog", "larder"):
            status, text, _ = h.run([program, "completion", "nushell"], box)
            path = os.path.join(folder, f"{program}-completion.nu")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            sources.append(f"source {shlex.quote(path)}")
        with open(os.path.join(folder, "config.nu"), "w", encoding="utf-8") as f:
            f.write("\n".join([
                "$env.config.show_banner = false",
                "$env.config.history.file_format = 'plaintext'",
                "$env.PROMPT_COMMAND = {|| '' }",
                "$env.PROMPT_COMMAND_RIGHT = {|| '' }",
                "$env.PROMPT_INDICATOR = '> '",
            ] + sources) + "\n")
        open(os.path.join(folder, "env.nu"), "w").close()
        return "nu"
    folder = os.path.join(config, "elvish")
    os.makedirs(os.path.join(folder, "lib"), exist_ok=True)
    status, text, _ = h.run(["argot-testprog", "completion", "elvish"], box)
    with open(os.path.join(folder, "lib", "argot-testprog.elv"), "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(folder, "rc.elv"), "w", encoding="utf-8") as f:
        f.write("set edit:prompt = { put '> ' }\nset edit:rprompt = { put '' }\n"
                "use argot-testprog\neval (larder completion elvish | slurp)\n")
    return "elvish"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("shell", choices=["nushell", "elvish"])
    parser.add_argument("program")
    parser.add_argument("--testprog", required=True)
    parser.add_argument("--larder", required=True)
    parser.add_argument("--fast", action="store_true", help="the test program's fast script")
    args = parser.parse_args()
    if args.fast:
        h.FAST_CONVERTER = args.testprog
    report = h.Report(f"{args.shell} under tmux")
    box = h.Sandbox()
    try:
        box.install("argot-testprog", args.testprog)
        box.install("larder", args.larder)
        box.install(os.path.basename(args.program), args.program)
        for name in ("larder.toml", "store.lock"):
            open(os.path.join(box.cwd, name), "w").close()
        command = write_scripts(box, args.shell)
        # elvish keeps its history through a daemon whose socket is under XDG_RUNTIME_DIR.
        runtime = os.path.join(box.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        box.xdg["XDG_RUNTIME_DIR"] = runtime
        for number, (name, keys, want) in enumerate(NUSHELL if args.shell == "nushell" else ELVISH):
            # A server of its own: one still shutting down must not take the next session with it.
            shell = h.Tmux(f"{args.shell}-{number}", command, box)
            try:
                got = shell.wait_for([PROMPT])
                if got != [PROMPT]:
                    report.check(f"{name}: prompt", got, [PROMPT])
                    continue
                shell.press(keys)
                got = shell.wait_for(want, timeout=3 if os.environ.get("RECORD") else h.DEADLINE)
                if os.environ.get("RECORD"):
                    print(f"    ({name!r}, {keys!r},\n     {got!r}),")
                report.check(name, got, want)
            finally:
                shell.close()
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
