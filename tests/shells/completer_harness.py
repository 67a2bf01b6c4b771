"""What the tests that ask a shell's completer directly, without a terminal, share: the sandbox's
programs and files, the stand-in program's odd values, and the debug-file checks. Each test gives
its own `run_cases(program, cases, extra_env=None)` and its cases in its shell's terms."""

import os
import stat

import fish_pwsh_harness as h

MARK = "@@case "
SEP = "\x1f"
MANIFESTS = ["larder.toml", "store.lock"]

# Values that need quoting in every shell, from the stand-in program, and the words it was given.
ODD_ANSWER = "$HOME\ta dollar\n-n\ta leading dash\nsemi;colon\nback`tick'quote\n:4\n"


def prepare(box, testprog, larder):
    """argot-testprog and larder on PATH; a sub-folder and larder's manifests in the working folder."""
    box.install("argot-testprog", testprog)
    box.install("larder", larder)
    os.makedirs(os.path.join(box.cwd, "sub", "inner"))
    for name in MANIFESTS:
        open(os.path.join(box.cwd, name), "w").close()


def check_odd_values(report, box, run_cases, odd_case):
    """The stand-in program's values that need quoting, the words it was given, the debug file."""
    box.install_stub()
    box.answer("odd", ODD_ANSWER)
    run_cases("argot-stub", [odd_case])
    report.check("the words the program was given", box.read_log(),
                 ["ARGOT_STUB_ACTIVE_HELP=0 [__complete] [odd] [a b] []"])
    report.check("the debug file has the request's steps", "Directive: 4" in box.read_debug(), True)


def check_debug_never_blocks(report, box, run_cases, cases):
    """The debug file never blocks a TAB: a FIFO (and a folder) are passed over."""
    fifo = os.path.join(box.root, "debug.fifo")
    os.mkfifo(fifo)
    for target in (fifo, box.home):
        run_cases("argot-testprog", cases, {"BASH_COMP_DEBUG_FILE": target})
    report.check("the FIFO is still a FIFO", stat.S_ISFIFO(os.stat(fifo).st_mode), True)
