#!/usr/bin/env python3
"""Completion in real fish: the script is loaded as its help text says and driven with `complete -C`.

Usage: fish_complete_test.py [--fish FISH] [--program KELVANE_CLI] [--testprog ARGOT_TESTPROG]

The stub cases always run (a stand-in program with canned answers, every directive bit and the
malformed answers); the program cases run when the built programs are given.
"""

import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

FILES = ["dir/", "file1.txt", "notes.md", "zdir/", "zfile.txt"]
Z_FILES = ["zdir/", "zfile.txt"]
MARK = "@@case "

PLAIN = "alpha\tfirst\nbeta\tsecond\n:4\n"
UNSORTED = "zeta\nalpha\nmid\n"
FLAG_VALUES = "one\tthe one\ntwo\n:4\n"

# name, stub answer key, answer (None: the stub prints nothing), line, what `complete -C` prints.
STUB_CASES = [
    ("values after a blank", "plain", PLAIN, "argot-stub plain ", ["alpha\tfirst", "beta\tsecond"]),
    ("values for a prefix", "plain", PLAIN, "argot-stub plain b", ["beta\tsecond"]),
    ("a new completion asks again", "plain", PLAIN, "argot-stub plain ", ["alpha\tfirst", "beta\tsecond"]),
    ("fish sorts by default", "unsorted", UNSORTED + ":4\n", "argot-stub unsorted ", ["alpha", "mid", "zeta"]),
    ("keep order", "ordered", UNSORTED + ":32\n", "argot-stub ordered ", ["zeta", "alpha", "mid"]),
    ("keep order and no files", "ordered36", UNSORTED + ":36\n", "argot-stub ordered36 ", ["zeta", "alpha", "mid"]),
    ("keep order with a prefix", "ordered", UNSORTED + ":32\n", "argot-stub ordered z", ["zeta"]),
    ("keep order, no match gives files", "ordered", UNSORTED + ":32\n", "argot-stub ordered n", ["notes.md"]),
    ("no space: a twin with a dot", "ns", "dir\n:2\n", "argot-stub ns d", ["dir", "dir."]),
    ("no space and no files after a blank", "ns6", "dir\tA directory\n:6\n", "argot-stub ns6 ", ["dir", "dir."]),
    ("no space: no twin after a slash", "nsslash", "dir/\n:2\n", "argot-stub nsslash d", ["dir/"]),
    ("no space: two values", "nstwo", "dir\ndirt\n:2\n", "argot-stub nstwo d", ["dir", "dirt"]),
    ("no space: one left after the prefix", "nsone", "dir\nzed\n:2\n", "argot-stub nsone d", ["dir", "dir."]),
    ("no space: none left gives files", "nsnone", "dir\n:2\n", "argot-stub nsnone z", Z_FILES),
    ("no space and no files: none left", "nsnone6", "dir\n:6\n", "argot-stub nsnone6 z", []),
    ("default: a match, no files", "def", "alpha\n:0\n", "argot-stub def a", ["alpha"]),
    ("default: no match gives files", "def", "alpha\n:0\n", "argot-stub def z", Z_FILES),
    ("default: no values gives files", "def0", ":0\n", "argot-stub def0 ", FILES),
    ("no files: no match gives nothing", "nofile", "alpha\n:4\n", "argot-stub nofile z", []),
    ("no files: no values gives nothing", "nofile0", ":4\n", "argot-stub nofile0 ", []),
    ("error: files", "err", "alpha\n:1\n", "argot-stub err ", FILES),
    ("error beats no files", "err5", "alpha\n:5\n", "argot-stub err5 ", FILES),
    ("extension filter: those files and the directories", "ext", "txt\n:8\n", "argot-stub ext ",
     ["dir/", "file1.txt", "zdir/", "zfile.txt"]),
    ("extension filter with no files", "ext12", "txt\nmd\n:12\n", "argot-stub ext12 ", FILES),
    ("extension filter: a pattern", "extpat", "*1.txt\n:8\n", "argot-stub extpat ", ["dir/", "file1.txt", "zdir/"]),
    ("extension filter with a prefix", "ext", "txt\n:8\n", "argot-stub ext z", ["zdir/", "zfile.txt"]),
    ("extension filter: awkward names", "extodd", "yaml\n:8\n", "argot-stub extodd dir/",
     ["dir/a b'c\\dé.yaml", "dir/sub dir/"]),
    ("directories only", "dirs", ":16\n", "argot-stub dirs ", ["dir/", "zdir/"]),
    ("directories only with a prefix", "dirs", ":16\n", "argot-stub dirs z", ["zdir/"]),
    ("directories only inside a folder", "dirsin", "dir\n:16\n", "argot-stub dirsin ", ["sub dir/"]),
    ("no directive line: the last line is taken for it", "nodir", "alpha\nbeta\n", "argot-stub nodir ", ["alpha"]),
    ("no directive line, one line: files", "nodir1", "alpha\n", "argot-stub nodir1 ", FILES),
    ("empty answer: files", "missing", None, "argot-stub missing ", FILES),
    ("trailing blank lines are dropped", "blanks", "alpha\n:4\n\n \t\n", "argot-stub blanks ", ["alpha"]),
    ("trailing blank lines: directive still read", "blanks", "alpha\n:4\n\n \t\n", "argot-stub blanks z", []),
    ("flag value after =", "fv", FLAG_VALUES, "argot-stub fv --flag=", ["--flag=one\tthe one", "--flag=two"]),
    ("flag value after = with a prefix", "fv", FLAG_VALUES, "argot-stub fv --flag=t", ["--flag=two"]),
    ("shorthand value after =", "fv", FLAG_VALUES, "argot-stub fv -f=", ["-f=one\tthe one", "-f=two"]),
    ("flag names", "fn", "--alpha\tthe a\n--beta\n-a\n:4\n", "argot-stub fn --", ["--alpha\tthe a", "--beta"]),
    ("the current token is escaped", "esc", "a*b\n:4\n", "argot-stub esc a*b", ["a*b"]),
    ("quoted words reach the program whole", "words", ":4\n",
     "argot-stub words 'a b' \"c'd\" e\\\\f gé ", []),
]

# Requests that differ from the line's words split at blanks.
STUB_REQUESTS = {
    "the current token is escaped": ["esc", "a*b"],
    "quoted words reach the program whole": ["words", "a b", "c'd", "e\\f", "gé", ""],
    "extension filter: awkward names": ["extodd", "dir/"],
}

DESC = {
    "completion": "Generate the autocompletion script for the specified shell",
    "help": "Help about any command",
    "log": "A brief description of your command",
    "login": "A brief description of your command",
    "pull": "A brief description of your command",
    "push": "A brief description of your command",
    "bash": "Generate the autocompletion script for bash",
    "fish": "Generate the autocompletion script for fish",
    "powershell": "Generate the autocompletion script for powershell",
    "zsh": "Generate the autocompletion script for zsh",
}


def d(*names):
    return [f"{n}\t{DESC[n]}" for n in names]


ROOT = ["completion", "help", "log", "login", "pull", "push"]
SHELLS = ["bash", "fish", "powershell", "zsh"]

# line, with descriptions, without descriptions; fish sorts short options before long ones.
PROGRAM_CASES = [
    ("kelvane-cli ", d(*ROOT), ROOT),
    ("kelvane-cli lo", d("log", "login"), ["log", "login"]),
    ("kelvane-cli p", d("pull", "push"), ["pull", "push"]),
    ("kelvane-cli c", d("completion"), ["completion"]),
    ("kelvane-cli x", [], []),
    ("kelvane-cli completion ", d(*SHELLS), SHELLS),
    ("kelvane-cli completion f", d("fish"), ["fish"]),
    ("kelvane-cli completion bash ", [], []),
    ("kelvane-cli completion bash -",
     ["-h\thelp for bash", "--help\thelp for bash", "--no-descriptions\tdisable completion descriptions"],
     ["-h", "--help", "--no-descriptions"]),
    ("kelvane-cli help ", d(*ROOT), ROOT),
    ("kelvane-cli help lo", d("log", "login"), ["log", "login"]),
    ("kelvane-cli -",
     ["-h\thelp for kelvane-cli", "-t\tHelp message for toggle", "--help\thelp for kelvane-cli",
      "--toggle\tHelp message for toggle"],
     ["-h", "-t", "--help", "--toggle"]),
    ("kelvane-cli --", ["--help\thelp for kelvane-cli", "--toggle\tHelp message for toggle"], ["--help", "--toggle"]),
    ("kelvane-cli --t", ["--toggle\tHelp message for toggle"], ["--toggle"]),
    ("kelvane-cli log ", FILES, FILES),
    ("kelvane-cli log z", Z_FILES, Z_FILES),
    ("kelvane-cli log -", ["-h\thelp for log", "--help\thelp for log"], ["-h", "--help"]),
    ("kelvane-cli -t ", FILES, FILES),
    ("kelvane-cli -t -", ["-h\thelp for kelvane-cli", "--help\thelp for kelvane-cli"], ["-h", "--help"]),
    ("kelvane-cli -h ", [], []),
    ("kelvane-cli foo ", FILES, FILES),
]


# line, what `complete -C` prints, for the framework's test program (its answers are listed in
# tests/testprog/main.cpp); fish sorts numbers by value.
TESTPROG_CASES = [
    ("argot-testprog pl", ["plain\tAnswers for plain"]),
    ("argot-testprog plain ", ["alpha\tfirst", "beta\tsecond"]),
    ("argot-testprog plain z", Z_FILES),
    ("argot-testprog error ", FILES),
    ("argot-testprog nospace d", ["dir/\ta directory", "dirt"]),
    ("argot-testprog nospace dirt", ["dirt", "dirt."]),
    ("argot-testprog nospace dir/", ["dir/\ta directory"]),
    ("argot-testprog nofile ", ["alpha", "beta"]),
    ("argot-testprog nofile z", []),
    ("argot-testprog ext ", ["dir/", "zdir/"]),
    ("argot-testprog ext dir/", ["dir/a b'c\\dé.yaml", "dir/sub dir/"]),
    ("argot-testprog dirs ", ["dir/", "zdir/"]),
    # There is no folder "sub" to list in.
    ("argot-testprog subdirs ", []),
    ("argot-testprog order ", ["zeta", "alpha", "mid"]),
    ("argot-testprog colon ", ["a:b\tx", "a:c\ty", "host:80\ta port"]),
    ("argot-testprog colon a:", ["a:b\tx", "a:c\ty"]),
    ("argot-testprog equals key=", ["key=one", "key=two"]),
    ("argot-testprog long ", ["longer\tA description much longer than any terminal line would like to show in one "
                              "piece, so that it is cut", "short\ta short one"]),
    ("argot-testprog spaces ", ["plain", "with space\thas a blank"]),
    # The request switches active help off, so its lines never reach fish.
    ("argot-testprog active ", ["apple", "banana"]),
    ("argot-testprog activeonly ", FILES),
    ("argot-testprog activefile ", []),
    ("argot-testprog percent ", ["50%\thalf", "100%"]),
    ("argot-testprog --mode ", ["fast\tquick", "slow\tcareful"]),
    ("argot-testprog --mode=", ["--mode=fast\tquick", "--mode=slow\tcareful"]),
    ("argot-testprog --mode=s", ["--mode=slow\tcareful"]),
    ("argot-testprog -m=", ["-m=fast\tquick", "-m=slow\tcareful"]),
    ("argot-testprog plain -m ", ["fast\tquick", "slow\tcareful"]),
    ("argot-testprog --note ", FILES),
]


# The fast script reads answers that the program writes whole: where a canned answer is one the
# program cannot write, the case expects what that answer's lines give as the program writes them.
FAST_STUB_CASES = {
    "no directive line: the last line is taken for it": ["alpha", "beta"],
    "no directive line, one line: files": ["alpha"],
}


def default_request(line):
    return line.split(" ")[1:]


def fish_script(cases, load):
    """One fish program: load the script, then one `complete -C` per case, each after a marker."""
    out = [load]
    for name, line in cases:
        out.append(f"echo {h.fish_quote(MARK + name)}")
        out.append(f"echo {h.fish_quote(MARK + name)} >> $STUB_LOG")
        out.append(f"complete -C {h.fish_quote(line)}")
    return "\n".join(out) + "\n"


def run_fish(fish, sandbox, program, extra_env=None):
    status, stdout, stderr = h.run([fish, "--no-config", "--private", "-c", program], sandbox, extra_env)
    return status, stdout, stderr


def stub_tests(fish, report):
    box = h.Sandbox()
    try:
        box.install_stub()
        seen = set()
        for name, key, answer, line, want in STUB_CASES:
            if answer is not None and key not in seen:
                box.answer(key, answer)
                seen.add(key)
        cases = [(c[0], c[3]) for c in STUB_CASES]
        program = fish_script(cases, "argot-stub completion fish | source")
        # The registration itself, as fish lists it.
        program += f"echo {h.fish_quote(MARK + 'registration')}\ncomplete -c argot-stub\n"
        program += f"echo {h.fish_quote(MARK + 'functions')}\nfunctions -an | string match '*argot*'\n"
        program += f"echo {h.fish_quote(MARK + 'globals')}\nset -n | string match '*argot*'\n"
        # Reloading without descriptions replaces the entries; the request command changes.
        program += f"echo {h.fish_quote(MARK + 'reload')} | tee -a $STUB_LOG\n"
        program += "argot-stub completion fish --no-descriptions | source\n"
        program += f"echo {h.fish_quote(MARK + 'no descriptions')} | tee -a $STUB_LOG\n"
        program += "complete -C 'argot-stub plain '\n"
        status, stdout, stderr = run_fish(fish, box, program)
        report.check("stub: fish exit status", status, 0)
        report.check("stub: fish standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        logs = h.split_marked("\n".join(box.read_log()), MARK)
        for name, key, answer, line, want in STUB_CASES:
            if h.FAST_CONVERTER:
                want = FAST_STUB_CASES.get(name, want)
            report.check(f"stub: {name}: {line!r}", got.get(name), want)
            request = STUB_REQUESTS.get(name, default_request(line))
            expected = "ARGOT_STUB_ACTIVE_HELP=0 [__complete] " + " ".join(f"[{w}]" for w in request)
            if answer is None:
                # Nothing is kept when there was no answer, so each condition asks once more.
                report.check(f"stub: {name}: requests", sorted(set(logs.get(name, []))), [expected])
            else:
                # One answer serves the whole completion.
                report.check(f"stub: {name}: requests", logs.get(name), [expected])
        if h.FAST_CONVERTER:
            fast_stub_checks(got, report)
        else:
            standard_stub_checks(got, report)
        # Loading again runs the completions already registered once, so that any other file for
        # the program loads before the new functions are defined (and cannot replace them).
        reloads = 1 if h.FAST_CONVERTER else 3
        report.check("stub: reload", logs.get("reload"), ["ARGOT_STUB_ACTIVE_HELP=0 [__complete] []"] * reloads)
        report.check("stub: no descriptions", got.get("no descriptions"), ["alpha\tfirst", "beta\tsecond"])
        report.check("stub: no descriptions: request", logs.get("no descriptions"),
                     ["ARGOT_STUB_ACTIVE_HELP=0 [__completeNoDesc] [plain] []"])
        debug = box.read_debug()
        report.check("stub: debug file names the failure",
                     "No completions, probably due to a failure" in debug.splitlines(), True)
        report.check("stub: debug file has the start line",
                     "\n\n========= starting completion logic ==========\n" in debug, True)
        report.check("stub: debug file shows the request",
                     "Calling ARGOT_STUB_ACTIVE_HELP=0 argot-stub __complete plain ''" in debug.splitlines(), True)
    finally:
        box.close()


def fast_stub_checks(got, report):
    """The fast script's registration, functions and globals."""
    report.check("stub: registration", got.get("registration"), [
        "complete -k --no-files argot-stub -a '$__argot_stub_comp_results' "
        "-n '__argot_stub_fast_complete; and test \"$__argot_stub_comp_kind\" = ordered'",
        "complete --no-files argot-stub -a '$__argot_stub_comp_results' "
        "-n 'contains -- \"$__argot_stub_comp_kind\" sorted none'",
    ])
    report.check("stub: functions", got.get("functions"), [
        "__argot_stub_debug",
        "__argot_stub_fast_complete",
        "__argot_stub_set_file_results",
    ])
    report.check("stub: globals", got.get("globals"), ["__argot_stub_comp_kind", "__argot_stub_comp_results"])


def standard_stub_checks(got, report):
    """The standard script's registration, functions and globals."""
    report.check("stub: registration", got.get("registration"), [
        "complete -k --no-files argot-stub -a '$__argot_stub_comp_results' "
        "-n '__argot_stub_requires_order_preservation && __argot_stub_prepare_completions'",
        "complete --no-files argot-stub -a '$__argot_stub_comp_results' "
        "-n 'not __argot_stub_requires_order_preservation && __argot_stub_prepare_completions'",
        "complete argot-stub -n __argot_stub_clear_perform_completion_once_result",
    ])
    report.check("stub: functions", got.get("functions"), [
        "__argot_stub_clear_perform_completion_once_result",
        "__argot_stub_debug",
        "__argot_stub_perform_completion",
        "__argot_stub_perform_completion_once",
        "__argot_stub_prepare_completions",
        "__argot_stub_requires_order_preservation",
        "__argot_stub_set_file_results",
    ])
    # After a completion the kept answer is gone; the offered results stay.
    report.check("stub: globals", got.get("globals"), ["__argot_stub_comp_results"])


def shadow_tests(fish, report):
    """An older completion file for the program in fish's own folders: the script sourced by hand
    keeps its functions, and a program that cannot be run leaves fish silent, offering files."""
    box = h.Sandbox()
    try:
        box.install_stub()
        box.answer("plain", PLAIN)
        vendor = os.path.join(box.root, "xdg", "share", "fish", "vendor_completions.d")
        os.makedirs(vendor)
        with open(os.path.join(vendor, "argot-stub.fish"), "w", encoding="utf-8") as f:
            f.write("function __argot_stub_perform_completion\n    printf '%s\\n' old :4\nend\n"
                    "complete -c argot-stub -f -a 'older'\n")
        cases = [("sourced script wins", "argot-stub plain "), ("sourced script wins, a prefix", "argot-stub plain b")]
        # --no-config leaves the search path empty; a user's fish has the vendor folder in it.
        program = fish_script(cases, f"set fish_complete_path {h.fish_quote(vendor)}\n"
                                     "argot-stub completion fish | source")
        # The program goes away after the script was loaded.
        program += f"command rm {h.fish_quote(os.path.join(box.bin, 'argot-stub'))}\n"
        program += f"echo {h.fish_quote(MARK + 'program removed')}\ncomplete -C 'argot-stub plain \"x y\" '\n"
        program += f"echo {h.fish_quote(MARK + 'program removed, a prefix')}\ncomplete -C 'argot-stub plain z'\n"
        status, stdout, stderr = run_fish(fish, box, program)
        report.check("shadow: fish exit status", status, 0)
        report.check("shadow: fish standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        report.check("shadow: sourced script wins", got.get("sourced script wins"), ["alpha\tfirst", "beta\tsecond"])
        report.check("shadow: sourced script wins, a prefix", got.get("sourced script wins, a prefix"),
                     ["beta\tsecond"])
        report.check("shadow: program removed", got.get("program removed"), FILES)
        report.check("shadow: program removed, a prefix", got.get("program removed, a prefix"), Z_FILES)
    finally:
        box.close()


def program_tests(fish, program, report):
    box = h.Sandbox()
    try:
        box.install("kelvane-cli", program)
        cases = [(line, line) for line, _, _ in PROGRAM_CASES]
        runs = [
            ("descriptions", "kelvane-cli completion fish | source", None, 1),
            ("no-descriptions flag", "kelvane-cli completion fish --no-descriptions | source", None, 2),
            ("descriptions variable false", "kelvane-cli completion fish | source",
             {"KELVANE_CLI_COMPLETION_DESCRIPTIONS": "false"}, 2),
        ]
        for title, load, env, column in runs:
            status, stdout, stderr = run_fish(fish, box, fish_script(cases, load), env)
            report.check(f"program ({title}): fish exit status", status, 0)
            report.check(f"program ({title}): fish standard error", stderr, "")
            got = h.split_marked(stdout, MARK)
            for case in PROGRAM_CASES:
                report.check(f"program ({title}): {case[0]!r}", got.get(case[0]), case[column])
    finally:
        box.close()


def testprog_tests(fish, testprog, report):
    box = h.Sandbox()
    try:
        box.install("argot-testprog", testprog)
        cases = [(line, line) for line, _ in TESTPROG_CASES]
        status, stdout, stderr = run_fish(fish, box, fish_script(cases, "argot-testprog completion fish | source"))
        report.check("testprog: fish exit status", status, 0)
        report.check("testprog: fish standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        for line, want in TESTPROG_CASES:
            report.check(f"testprog: {line!r}", got.get(line), want)
        # Without descriptions, from the other request command.
        load = "argot-testprog completion fish --no-descriptions | source"
        cases = [("plain", "argot-testprog plain "), ("mode", "argot-testprog --mode=")]
        status, stdout, stderr = run_fish(fish, box, fish_script(cases, load))
        got = h.split_marked(stdout, MARK)
        report.check("testprog: no descriptions: plain", got.get("plain"), ["alpha", "beta"])
        report.check("testprog: no descriptions: flag value", got.get("mode"), ["--mode=fast", "--mode=slow"])
    finally:
        box.close()


def fifo_tests(fish, program, report):
    """A FIFO that nobody reads as the debug file: every TAB still finishes, with the same results."""
    box = h.Sandbox()
    try:
        box.install("kelvane-cli", program)
        cases = [("root", "kelvane-cli "), ("unknown command", "kelvane-cli nosuch ")]
        script = fish_script(cases, "kelvane-cli completion fish | source")
        _, want, _ = run_fish(fish, box, script)
        fifo = os.path.join(box.root, "debug.fifo")
        os.mkfifo(fifo)
        try:
            status, stdout, stderr = h.run([fish, "--no-config", "--private", "-c", script], box,
                                           {"BASH_COMP_DEBUG_FILE": fifo}, timeout=10)
        except subprocess.TimeoutExpired:
            # A reader lets every writer still waiting on the FIFO go on and end.
            reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            time.sleep(1)
            os.close(reader)
            report.check("debug FIFO: fish finishes", "still running after 10 s", "finished")
            return
        report.check("debug FIFO: fish exit status", status, 0)
        report.check("debug FIFO: fish standard error", stderr, "")
        got, expected = h.split_marked(stdout, MARK), h.split_marked(want, MARK)
        for name, _ in cases:
            report.check(f"debug FIFO: {name}", got.get(name), expected.get(name))
    finally:
        box.close()


# Fast answers as the program writes them, some cut short (the program killed mid-answer, or a
# count that does not match): a whole one is offered, a cut one offers nothing, file names neither.
CUT_SHORT_CASES = [
    ("whole", "alpha\nbeta\n:2 sorted\n", ["alpha", "beta"]),
    ("whole, in order", "zeta\nalpha\n:2 ordered\n", ["zeta", "alpha"]),
    ("one line missing", "alpha\nbeta\n:3 sorted\n", []),
    ("one line too many", "alpha\nbeta\n:1 sorted\n", []),
    ("no count line", "alpha\nbeta\n", []),
    ("cut inside the count line", "alpha\nbeta\n:2 sor", []),
    ("nothing to offer", ":0 sorted\n", []),
    ("a line where none was counted", "alpha\n:0 sorted\n", []),
]


def cut_short_tests(fish, report):
    box = h.Sandbox()
    try:
        box.install_stub()
        for i, (name, answer, want) in enumerate(CUT_SHORT_CASES):
            box.answer(f"cut{i}", answer)
        cases = [(name, f"argot-stub cut{i} ") for i, (name, _, _) in enumerate(CUT_SHORT_CASES)]
        program = fish_script(cases, "argot-stub completion fish | source")
        # No conversion: the script reads these answers byte for byte.
        status, stdout, stderr = run_fish(fish, box, program, {"STUB_CONVERT": ""})
        report.check("cut short: fish exit status", status, 0)
        report.check("cut short: fish standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        for name, _, want in CUT_SHORT_CASES:
            report.check(f"cut short: {name}", got.get(name), want)
    finally:
        box.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fish", default="fish")
    parser.add_argument("--program")
    parser.add_argument("--testprog")
    parser.add_argument("--fast", action="store_true", help="the fast scripts (needs --testprog)")
    args = parser.parse_args()
    if args.fast:
        h.FAST_CONVERTER = args.testprog
    report = h.Report("fish completion")
    stub_tests(args.fish, report)
    if h.FAST_CONVERTER:
        cut_short_tests(args.fish, report)
    shadow_tests(args.fish, report)
    if args.program:
        program_tests(args.fish, args.program, report)
        fifo_tests(args.fish, args.program, report)
    if args.testprog:
        testprog_tests(args.fish, args.testprog, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
