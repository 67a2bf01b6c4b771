#!/usr/bin/env python3
"""The elvish module, compiled and run by real elvish without a terminal, asked as the line editor
asks its argument completer on a TAB: with the words of the line, their quotes already removed.
elvish has its line editor's functions only in an interactive session, so the module runs here
against a stand-in `edit:` namespace that records every candidate (its value, what follows it, what
the menu shows) and lists file names from the working folder; the TAB presses themselves, with
the real editor, are elvish_tmux_test.py. In a sandbox (HOME, XDG folders, PATH, a working folder
with known files), on argot-testprog (an answer for every directive) and on larder.

Usage: elvish_complete_test.py --elvish ELVISH --testprog ARGOT_TESTPROG --larder LARDER
       (RECORD=1 prints what each case gives)
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402
from completer_harness import MARK, SEP, check_debug_never_blocks, check_odd_values, prepare  # noqa: E402

# The stand-in line editor: the completer map, file names from a glob, candidates as lines.
FAKE_EDIT = r"""
use path
var edit-ns = (ns [
  &completion:=(ns [&arg-completer=[&]])
  &complete-filename~={|typed|
    for f [(put $typed*[nomatch-ok])] {
      if (path:is-dir $f) { put [&stem=$f'/' &code-suffix=''] } else { put [&stem=$f &code-suffix=' '] }
    }
  }
  &complex-candidate~={|value &code-suffix='' &display=''|
    put $value"\x1f"$code-suffix"\x1f"$display
  }
])
"""


def c(value, suffix=" ", display=""):
    return SEP.join([value, suffix, display])


# words (the word under the cursor last, as elvish gives it: unquoted), candidates; elvish sorts
# them itself, so they are compared sorted.
TESTPROG = [
    (["argot-testprog", "pl"], [c("plain", display="plain  (Answers for plain)")]),
    (["argot-testprog", "plain", ""], [c("alpha", display="alpha  (first)"), c("beta", display="beta  (second)")]),
    (["argot-testprog", "error", ""], []),
    (["argot-testprog", "nospace", "di"], [c("dir/", "", "dir/  (a directory)"), c("dirt", "")]),
    (["argot-testprog", "nofile", "z"], []),
    # Nothing that begins with the word: file names.
    (["argot-testprog", "plain", "z"], [c("zdir/", ""), c("zfile.txt")]),
    (["argot-testprog", "ext", ""], [c("dir/", ""), c("sub/", ""), c("zdir/", "")]),
    (["argot-testprog", "ext", "dir/"], [c("dir/a b'c\\dé.yaml"), c("dir/sub dir/", "")]),
    (["argot-testprog", "dirs", ""], [c("dir/", ""), c("sub/", ""), c("zdir/", "")]),
    (["argot-testprog", "subdirs", ""], [c("inner/", "")]),
    (["argot-testprog", "order", ""], [c("alpha"), c("mid"), c("zeta")]),
    (["argot-testprog", "colon", "a:"], [c("a:b", display="a:b  (x)"), c("a:c", display="a:c  (y)")]),
    (["argot-testprog", "spaces", "with"], [c("with space", display="with space  (has a blank)")]),
    (["argot-testprog", "quoting", ""], [c("a\\b", display="a\\b  (back\\slash)"),
                                         c("x y'z\"w", display="x y'z\"w  (quo'te \"d\")"),
                                         c("été \\n", display="été \\n  (non-ASCII é)")]),
    (["argot-testprog", "percent", "5"], [c("50%", display="50%  (half)")]),
    (["argot-testprog", "active", ""], [c("apple"), c("banana")]),
    (["argot-testprog", "activefile", ""], []),
    (["argot-testprog", "--mo"], [c("--mode", display="--mode  (the mode to run in)")]),
    (["argot-testprog", "--mode="], [c("--mode=fast", display="--mode=fast  (quick)"),
                                     c("--mode=slow", display="--mode=slow  (careful)")]),
    (["argot-testprog", "-m=s"], [c("-m=slow", display="-m=slow  (careful)")]),
]

LARDER = [
    (["larder", "install", "-f", "j"], [c("json", display="json  (one JSON object)")]),
    (["larder", "install", "-f="], [c("-f=json", display="-f=json  (one JSON object)"),
                                    c("-f=text", display="-f=text  (one line a package)"),
                                    c("-f=yaml", display="-f=yaml  (a YAML document)")]),
    (["larder", "install", "--manifest", ""], [c("dir/", ""), c("larder.toml"), c("store.lock"), c("sub/", ""),
                                               c("zdir/", "")]),
    (["larder", "install", "--manifest=l"], [c("--manifest=larder.toml")]),
    (["larder", "install", "--dest="], [c("--dest=dir/", ""), c("--dest=sub/", ""), c("--dest=zdir/", "")]),
    (["larder", "repo", "add", "extra", ""], [c("--url", display="--url  (where the repository is)")]),
]


def elvish_quote(text):
    return "'" + text.replace("'", "''") + "'"


def script(box, program, cases, flags=()):
    status, text, _ = h.run([program, "completion", "elvish", *flags], box)
    module = os.path.join(box.root, f"{program}.elv")
    with open(module, "w", encoding="utf-8") as f:
        f.write(text)
    out = [FAKE_EDIT, f"eval &ns=(ns [&edit:=$edit-ns]) (slurp < {elvish_quote(module)})",
           f"var complete = $edit-ns[completion:][arg-completer][{elvish_quote(program)}]"]
    for words, _ in cases:
        out.append(f"echo {elvish_quote(MARK + repr(words))}")
        out.append(f"$complete {' '.join(elvish_quote(w) for w in words)} | order | each {{|l| echo $l }}")
    return "\n".join(out) + "\n"


def run_cases(report, elvish, box, program, cases, extra_env=None, flags=()):
    path = os.path.join(box.root, "cases.elv")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script(box, program, cases, flags))
    status, stdout, stderr = h.run([elvish, "-norc", path], box, extra_env)
    report.check(f"{program}: elvish exit status", status, 0)
    report.check(f"{program}: elvish standard error", stderr, "")
    got = h.split_marked(stdout, MARK)
    report.check_cases(got, [(repr(words), sorted(want)) for words, want in cases])
    return got


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--elvish", default="elvish")
    parser.add_argument("--testprog", required=True)
    parser.add_argument("--larder", required=True)
    parser.add_argument("--fast", action="store_true", help="the test program's fast script")
    args = parser.parse_args()
    if args.fast:
        h.FAST_CONVERTER = args.testprog
    report = h.Report("elvish completion")
    box = h.Sandbox()
    try:
        prepare(box, args.testprog, args.larder)

        def run(program, cases, extra_env=None):
            return run_cases(report, args.elvish, box, program, cases, extra_env)

        run_cases(report, args.elvish, box, "argot-testprog", TESTPROG)
        run_cases(report, args.elvish, box, "larder", LARDER)
        check_odd_values(report, box, run,
            (["argot-stub", "odd", "a b", ""], [c("$HOME", display="$HOME  (a dollar)"),
                                                c("-n", display="-n  (a leading dash)"), c("semi;colon"),
                                                c("back`tick'quote")]))

        check_debug_never_blocks(report, box, run, TESTPROG[:2])

        # --no-descriptions: the same values, without descriptions.
        path = os.path.join(box.root, "cases.elv")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script(box, "argot-testprog", TESTPROG[1:2], ["--no-descriptions"]))
        status, stdout, _ = h.run([args.elvish, "-norc", path], box)
        report.check("--no-descriptions", h.split_marked(stdout, MARK).get(repr(TESTPROG[1][0])),
                     [c("alpha"), c("beta")])

        # A program that is gone: file names, and nothing on the screen.
        os.remove(os.path.join(box.bin, "larder"))
        got = run_cases(report, args.elvish, box, "argot-testprog",
                        [(["larder", "install", "z"], [c("zdir/", ""), c("zfile.txt")])])
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
