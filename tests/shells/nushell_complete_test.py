#!/usr/bin/env python3
"""The nushell script, loaded as its help says (a file sourced once), asked through the external
completer it sets, as nushell asks it on a TAB: with the spans of the line as typed. Runs real nu
without a terminal, in a sandbox (HOME, XDG folders, nushell's config folder, PATH, a working folder
with known files), on argot-testprog (an answer for every directive) and on larder.

Usage: nushell_complete_test.py --nu NU --testprog ARGOT_TESTPROG --larder LARDER
       (RECORD=1 prints what each case gives)
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402
from completer_harness import MARK, SEP, check_debug_never_blocks, check_odd_values, prepare  # noqa: E402


def c(value, display=None, description=""):
    """One record as the script gives it: the value as inserted, what the menu shows, the description."""
    return SEP.join([value, value.rstrip(" ") if display is None else display, description])


# spans (the words as the line holds them, the word under the cursor last), records.
# "null" is nushell's own file names; no line at all is an empty list.
TESTPROG = [
    (["argot-testprog", "pl"], [c("plain ", description="Answers for plain")]),
    (["argot-testprog", "plain", ""], [c("alpha ", description="first"), c("beta ", description="second")]),
    # Error: nothing, not even file names.
    (["argot-testprog", "error", ""], []),
    # No space after either value.
    (["argot-testprog", "nospace", "di"], [c("dir/", description="a directory"), c("dirt")]),
    (["argot-testprog", "nofile", "z"], []),
    (["argot-testprog", "plain", "z"], ["null"]),
    # The extensions' files and every folder, sorted; then the folders only.
    (["argot-testprog", "ext", ""], [c("dir/"), c("sub/"), c("zdir/")]),
    (["argot-testprog", "ext", "dir/"], [c("`dir/a b'c\\dé.yaml` ", "dir/a b'c\\dé.yaml"),
                                         c("'dir/sub dir/'", "dir/sub dir/")]),
    (["argot-testprog", "dirs", ""], [c("dir/"), c("sub/"), c("zdir/")]),
    (["argot-testprog", "dirs", "dir/"], [c("'dir/sub dir/'", "dir/sub dir/")]),
    # Inside the answer's folder, named relative to it.
    (["argot-testprog", "subdirs", ""], [c("inner/")]),
    # The program's order, or sorted.
    (["argot-testprog", "order", ""], [c("zeta "), c("alpha "), c("mid ")]),
    (["argot-testprog", "colon", "a:"], [c("a:b ", description="x"), c("a:c ", description="y")]),
    (["argot-testprog", "equals", ""], [c("key=one "), c("key=two ")]),
    (["argot-testprog", "spaces", ""], [c("plain "), c("'with space' ", "with space", "has a blank")]),
    # Typed in quotes, open or closed.
    (["argot-testprog", "spaces", "'with"], [c("'with space' ", "with space", "has a blank")]),
    (["argot-testprog", "spaces", "\"with sp\""], [c("'with space' ", "with space", "has a blank")]),
    (["argot-testprog", "quoting", ""], [c("'a\\b' ", "a\\b", "back\\slash"),
                                         c("`x y'z\"w` ", "x y'z\"w", "quo'te \"d\""),
                                         c("'été \\n' ", "été \\n", "non-ASCII é")]),
    (["argot-testprog", "quoting", "`x y'"], [c("`x y'z\"w` ", "x y'z\"w", "quo'te \"d\"")]),
    (["argot-testprog", "percent", ""], [c("100% "), c("50% ", description="half")]),
    # Active help is never asked for: only the values.
    (["argot-testprog", "active", ""], [c("apple "), c("banana ")]),
    (["argot-testprog", "activeonly", ""], ["null"]),
    (["argot-testprog", "activefile", ""], []),
    # Flags, and the values of a flag behind "=".
    (["argot-testprog", "--mo"], [c("--mode ", description="the mode to run in")]),
    (["argot-testprog", "--mode="], [c("--mode=fast ", description="quick"), c("--mode=slow ", description="careful")]),
    (["argot-testprog", "-m=s"], [c("-m=slow ", description="careful")]),
    (["argot-testprog", "--mode", "f"], [c("fast ", description="quick")]),
    # A program given by its path is the same program.
    (["../bin/argot-testprog", "plain", "a"], [c("alpha ", description="first")]),
]

LARDER = [
    (["larder", "install", "--format", "j"], [c("json ", description="one JSON object")]),
    (["larder", "install", "-f="], [c("-f=json ", description="one JSON object"),
                                    c("-f=text ", description="one line a package"),
                                    c("-f=yaml ", description="a YAML document")]),
    (["larder", "install", "--manifest", ""], [c("dir/"), c("larder.toml "), c("store.lock "), c("sub/"),
                                               c("zdir/")]),
    (["larder", "install", "--manifest="], [c("--manifest=dir/"), c("--manifest=larder.toml "),
                                            c("--manifest=store.lock "), c("--manifest=sub/"),
                                            c("--manifest=zdir/")]),
    (["larder", "install", "--dest=z"], [c("--dest=zdir/")]),
    (["larder", "repo", "add", "extra", ""], [c("--url ", description="where the repository is")]),
    (["larder", "config", "get", "store."], [c("store.jobs ", description="parallel downloads by default"),
                                             c("store.path ", description="where the packages are kept")]),
]


def nu_list(words):
    return "[" + ", ".join(json.dumps(w) for w in words) + "]"


def script(box, program, cases, flags=()):
    """The cases' nu script; the completion script is written first (nushell reads a sourced file
    before it runs a line)."""
    status, text, _ = h.run([program, "completion", "nushell", *flags], box)
    loaded = os.path.join(box.root, f"{program}.nu")
    with open(loaded, "w", encoding="utf-8") as f:
        f.write(text)
    out = [f"source {json.dumps(loaded)}"]
    for spans, _ in cases:
        out.append(f"print {json.dumps(MARK + nu_list(spans))}")
        out.append(f"let r = do $env.config.completions.external.completer {nu_list(spans)}")
        out.append("if $r == null { print 'null' } else { $r | each {|x| [$x.value ($x.display_override? | default '') "
                   "($x.description? | default '')] | str join (char -u '1f') } | each {|l| print $l } | ignore }")
    return "\n".join(out) + "\n"


def run_cases(report, nu, box, program, cases, extra_env=None):
    path = os.path.join(box.root, "cases.nu")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script(box, program, cases))
    status, stdout, stderr = h.run([nu, "--no-config-file", path], box, extra_env)
    report.check(f"{program}: nu exit status", status, 0)
    report.check(f"{program}: nu standard error", stderr, "")
    got = h.split_marked(stdout, MARK)
    report.check_cases(got, [(nu_list(spans), want) for spans, want in cases])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nu", default="nu")
    parser.add_argument("--testprog", required=True)
    parser.add_argument("--larder", required=True)
    parser.add_argument("--fast", action="store_true", help="the test program's fast script")
    args = parser.parse_args()
    if args.fast:
        h.FAST_CONVERTER = args.testprog
    report = h.Report("nushell completion")
    box = h.Sandbox()
    try:
        prepare(box, args.testprog, args.larder)

        def run(program, cases, extra_env=None):
            return run_cases(report, args.nu, box, program, cases, extra_env)

        run_cases(report, args.nu, box, "argot-testprog", TESTPROG)
        run_cases(report, args.nu, box, "larder", LARDER)
        check_odd_values(report, box, run,
            (["argot-stub", "odd", "'a b'", ""], [c("'$HOME' ", "$HOME", "a dollar"), c("-n ", description="a leading dash"),
                                                  c("r#'back`tick'quote'# ", "back`tick'quote"),
                                                  c("'semi;colon' ", "semi;colon")]))

        check_debug_never_blocks(report, box, run, TESTPROG[:2])

        # --no-descriptions: the same values, without descriptions.
        path = os.path.join(box.root, "nodesc.nu")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script(box, "argot-testprog", TESTPROG[1:2], ["--no-descriptions"]))
        status, stdout, _ = h.run([args.nu, "--no-config-file", path], box)
        report.check("--no-descriptions", h.split_marked(stdout, MARK).get(nu_list(TESTPROG[1][0])),
                     [c("alpha "), c("beta ")])

        # A program that is gone: nushell's own file names, and nothing on the screen.
        os.remove(os.path.join(box.bin, "larder"))
        path = os.path.join(box.root, "gone.nu")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script(box, "argot-testprog", []) + "print (do $env.config.completions.external.completer "
                    "[larder, install, ''] | to nuon)\n")
        status, stdout, stderr = h.run([args.nu, "--no-config-file", path], box)
        report.check("program gone", (status, stdout, stderr), (0, "null\n", ""))

        # Another command keeps the external completer that was set before the script.
        path = os.path.join(box.root, "chain.nu")
        with open(path, "w", encoding="utf-8") as f:
            f.write("$env.config.completions.external.completer = {|spans| [$\"before ($spans | str join ,)\"] }\n"
                    + script(box, "argot-testprog", []) + "print (do $env.config.completions.external.completer "
                    "[other, x] | to nuon)\n")
        status, stdout, stderr = h.run([args.nu, "--no-config-file", path], box)
        report.check("the completer set before", (status, stdout, stderr), (0, "[\"before other,x\"]\n", ""))
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
