#!/usr/bin/env python3
"""Completion in real PowerShell: the script is loaded as its help text says and driven with TabExpansion2.

Usage: pwsh_complete_test.py [--pwsh PWSH] [--program KELVANE_CLI] [--testprog ARGOT_TESTPROG]

All cases of one run share one PowerShell process (it takes about a second to start). The stub
cases always run; the program cases run when the built programs are given.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

MARK = "@@case "
SEP = "\x1f"
HARNESS = os.path.join(h.HERE, "pwsh_harness.ps1")
DEFAULT_PWSH = os.path.expanduser("~/.dotnet/tools/pwsh")

C, M, N = "Complete", "MenuComplete", "TabCompleteNext"


def pv(text, listed=None, tip=" "):
    """A full completion result as the script builds it."""
    return SEP.join([text, text if listed is None else listed, tip, "ParameterValue"])


def bare(text):
    """A completion result built from text alone (constrained language mode)."""
    return SEP.join([text, text, text, "Text"])


def path(name, container):
    kind = "ProviderContainer" if container else "ProviderItem"
    return SEP.join(["./" + name, name, "<cwd>/" + name, kind])


FILES = [path("dir", True), path("file1.txt", False), path("notes.md", False), path("zdir", True),
         path("zfile.txt", False)]
Z_FILES = [path("zdir", True), path("zfile.txt", False)]
EMPTY_RESULT_ERROR = ["!error MethodInvocationException"]

PLAIN = "alpha\tfirst\nbeta\tsecond\n:4\n"
UNSORTED = "zeta\nalpha\nmid\n"
FLAG_VALUES = "one\tthe one\ntwo\n:4\n"
SPECIAL = "s#@$;,'{}()|<>&\"`t\tall\nx y\tblank\nx\ty\tthe tab\n:4\n"

# name, stub answer key, answer (None: the stub prints nothing), line, TAB binding, results.
STUB_CASES = [
    ("Complete: several with descriptions", "plain", PLAIN, "argot-stub plain ", C,
     [pv("alpha  (first)", tip="first"), pv("beta   (second)", tip="second")]),
    ("Complete: one", "plain", PLAIN, "argot-stub plain b", C, [pv("beta ", "beta", "second")]),
    ("MenuComplete: several", "plain", PLAIN, "argot-stub plain ", M,
     [pv("alpha ", "alpha", "first"), pv("beta ", "beta", "second")]),
    ("MenuComplete: one", "plain", PLAIN, "argot-stub plain b", M, [pv("beta ", "beta", "second")]),
    ("TabCompleteNext: several", "plain", PLAIN, "argot-stub plain ", N,
     [pv("alpha", tip="first"), pv("beta", tip="second")]),
    ("TabCompleteNext: one", "plain", PLAIN, "argot-stub plain b", N, [pv("beta", tip="second")]),
    ("the prefix ignores case", "plain", PLAIN, "argot-stub plain B", N, [pv("beta", tip="second")]),
    ("Complete: a value without description is not padded", "mixed", "dir\tx\ndirt\n:4\n",
     "argot-stub mixed ", C, [pv("dir   (x)", tip="x"), pv("dirt")]),
    ("sorted by name", "unsorted", UNSORTED + ":4\n", "argot-stub unsorted ", N,
     [pv("alpha"), pv("mid"), pv("zeta")]),
    ("keep order", "ordered", UNSORTED + ":32\n", "argot-stub ordered ", N, [pv("zeta"), pv("alpha"), pv("mid")]),
    ("no space: Complete", "ns", "dir\n:2\n", "argot-stub ns d", C, [pv("dir")]),
    ("no space: MenuComplete", "ns", "dir\n:2\n", "argot-stub ns d", M, [pv("dir")]),
    ("no space: several", "ns2", "dir\ndirt\n:2\n", "argot-stub ns2 d", M, [pv("dir"), pv("dirt")]),
    ("no files, no values: one empty result", "nofile0", ":4\n", "argot-stub nofile0 ", N, EMPTY_RESULT_ERROR),
    ("no files, no match: one empty result", "nofile", "alpha\n:4\n", "argot-stub nofile z", N,
     EMPTY_RESULT_ERROR),
    ("default, no values: file paths", "def0", ":0\n", "argot-stub def0 ", N, FILES),
    ("default, no match: file paths", "def", "alpha\n:0\n", "argot-stub def z", N, Z_FILES),
    ("default, a match", "def", "alpha\n:0\n", "argot-stub def a", N, [pv("alpha")]),
    ("error: file paths", "err", "alpha\n:1\n", "argot-stub err ", N, FILES),
    ("error beats no files", "err5", "alpha\n:5\n", "argot-stub err5 ", N, FILES),
    ("extension filter: those files and the folders", "ext", "txt\n:8\n", "argot-stub ext ", N,
     [path("dir", True), path("file1.txt", False), path("zdir", True), path("zfile.txt", False)]),
    ("extension filter with no files", "ext12", "txt\nmd\n:12\n", "argot-stub ext12 ", N, FILES),
    ("extension filter: a pattern", "extpat", "*1.txt\n:8\n", "argot-stub extpat ", N,
     [path("dir", True), path("file1.txt", False), path("zdir", True)]),
    ("extension filter with a prefix", "ext", "txt\n:8\n", "argot-stub ext Z", N, Z_FILES),
    ("extension filter: awkward names quoted", "extodd", "yaml\n:8\n", "argot-stub extodd dir/", N,
     [SEP.join(["'dir/" + h.ODD_FILE.replace("'", "''") + "'", h.ODD_FILE, "<cwd>/dir/" + h.ODD_FILE, "ProviderItem"]),
      SEP.join(["'dir/sub dir'", "sub dir", "<cwd>/dir/sub dir", "ProviderContainer"])]),
    ("extension filter: nothing left", "ext", "txt\n:8\n", "argot-stub ext q", N, EMPTY_RESULT_ERROR),
    ("directories only", "dirs", ":16\n", "argot-stub dirs ", N, [path("dir", True), path("zdir", True)]),
    ("directories only inside a folder", "dirsin", "dir\n:16\n", "argot-stub dirsin ", N,
     [SEP.join(["'./sub dir'", "sub dir", "<cwd>/dir/sub dir", "ProviderContainer"])]),
    ("no directive line: the last line is taken for it", "nodir", "alpha\nbeta\n", "argot-stub nodir ", N,
     [pv("alpha")]),
    ("no directive line, one line: file paths", "nodir1", "alpha\n", "argot-stub nodir1 ", N, FILES),
    ("empty answer: file paths", "missing", None, "argot-stub missing ", N, FILES),
    ("flag value after =", "fv", FLAG_VALUES, "argot-stub fv --flag=", N,
     [pv("--flag=one", tip="the one"), pv("--flag=two")]),
    ("flag value after = with a prefix", "fv", FLAG_VALUES, "argot-stub fv --flag=t", N, [pv("--flag=two")]),
    ("special characters: TabCompleteNext", "special", SPECIAL, "argot-stub special ", N,
     [pv("s`#`@`$`;`,`'`{`}`(`)`|`<`>`&`\"``t", "s#@$;,'{}()|<>&\"`t", "all"),
      pv("x", tip="y\tthe tab"), pv("x` y", "x y", "blank")]),
    ("special characters: MenuComplete", "special", SPECIAL, "argot-stub special s", M,
     [pv("s`#`@`$`;`,`'`{`}`(`)`|`<`>`&`\"``t ", "s#@$;,'{}()|<>&\"`t", "all")]),
    ("special characters: Complete, one", "special", SPECIAL, "argot-stub special s", C,
     [pv("s`#`@`$`;`,`'`{`}`(`)`|`<`>`&`\"``t ", "s#@$;,'{}()|<>&\"`t", "all")]),
    ("quoted words reach the program whole", "words", ":4\n", "argot-stub words 'a b' \"c d\" ", N,
     EMPTY_RESULT_ERROR),
]

# The cursor column of a case when it is not the end of the line.
STUB_CURSORS = {}
CURSOR_CASES = [
    # The cursor was moved back behind "b": the words after it do not count.
    ("cursor moved back", "plain", PLAIN, "argot-stub plain b zzz", N, [pv("beta", tip="second")], 18),
    ("cursor inside a word", "plain", PLAIN, "argot-stub plain bzz", N, [pv("beta", tip="second")], 18),
    # The cut is made where the user's cursor is, whatever the blanks between the words.
    ("several blanks, cursor moved back", "plain", PLAIN, "argot-stub   plain  b zzz", N,
     [pv("beta", tip="second")], 21),
    ("several blanks, quoted word, cursor moved back", "plain", PLAIN, "argot-stub   plain  'x  \u00e9'  b zzz", N,
     [pv("beta", tip="second")], 29),
]
for case in CURSOR_CASES:
    STUB_CASES.append(case[:6])
    STUB_CURSORS[case[0]] = case[6]

STUB_REQUESTS = {
    "flag value after =": ["fv", "--flag="],
    "flag value after = with a prefix": ["fv", "--flag=t"],
    "quoted words reach the program whole": ["words", "a b", "c d", ""],
    "cursor moved back": ["plain", "b"],
    "cursor inside a word": ["plain", "b"],
    "several blanks, cursor moved back": ["plain", "b"],
    "several blanks, quoted word, cursor moved back": ["plain", "x  \u00e9", "b"],
    "extension filter: awkward names quoted": ["extodd", "dir/"],
    "extension filter with a prefix": ["ext", "Z"],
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
ROOT = ["completion", "help", "log", "login", "pull", "push"]
SHELLS = ["bash", "fish", "powershell", "zsh"]


def names(*items, descriptions=True):
    return [pv(n, tip=DESC[n] if descriptions else " ") for n in items]


def flags(pairs, descriptions=True):
    return [pv(n, tip=t if descriptions else " ") for n, t in pairs]


def program_cases(descriptions):
    """line, results with the TabCompleteNext binding."""
    def n(*items):
        return names(*items, descriptions=descriptions)

    def f(*pairs):
        return flags(pairs, descriptions=descriptions)
    return [
        ("kelvane-cli ", n(*ROOT)),
        ("kelvane-cli lo", n("log", "login")),
        ("kelvane-cli p", n("pull", "push")),
        ("kelvane-cli c", n("completion")),
        ("kelvane-cli x", EMPTY_RESULT_ERROR),
        ("kelvane-cli completion ", n(*SHELLS)),
        ("kelvane-cli completion f", n("fish")),
        ("kelvane-cli completion bash ", EMPTY_RESULT_ERROR),
        ("kelvane-cli completion bash -", f(("--help", "help for bash"), ("--no-descriptions",
                                              "disable completion descriptions"), ("-h", "help for bash"))),
        ("kelvane-cli help ", n(*ROOT)),
        ("kelvane-cli help lo", n("log", "login")),
        ("kelvane-cli -", f(("--help", "help for kelvane-cli"), ("--toggle", "Help message for toggle"),
                            ("-h", "help for kelvane-cli"), ("-t", "Help message for toggle"))),
        ("kelvane-cli --", f(("--help", "help for kelvane-cli"), ("--toggle", "Help message for toggle"))),
        ("kelvane-cli --t", f(("--toggle", "Help message for toggle"))),
        ("kelvane-cli log ", FILES),
        ("kelvane-cli log z", Z_FILES),
        ("kelvane-cli log -", f(("--help", "help for log"), ("-h", "help for log"))),
        ("kelvane-cli -t ", FILES),
        ("kelvane-cli -h ", EMPTY_RESULT_ERROR),
        ("kelvane-cli foo ", FILES),
    ]


def testprog_cases():
    """line, TAB binding, results, for the framework's test program (answers in tests/testprog/main.cpp)."""
    long = "A description much longer than any terminal line would like to show in one piece, so that it is cut"
    return [
        ("argot-testprog pl", N, [pv("plain", tip="Answers for plain")]),
        ("argot-testprog plain ", N, [pv("alpha", tip="first"), pv("beta", tip="second")]),
        ("argot-testprog plain z", N, Z_FILES),
        ("argot-testprog error ", N, FILES),
        ("argot-testprog nospace d", N, [pv("dir/", tip="a directory"), pv("dirt")]),
        ("argot-testprog nospace dirt", M, [pv("dirt")]),
        ("argot-testprog nospace dir/", C, [pv("dir/", tip="a directory")]),
        ("argot-testprog nofile ", N, [pv("alpha"), pv("beta")]),
        ("argot-testprog nofile z", N, EMPTY_RESULT_ERROR),
        ("argot-testprog ext ", N, [path("dir", True), path("zdir", True)]),
        ("argot-testprog dirs ", N, [path("dir", True), path("zdir", True)]),
        # There is no folder "sub" to list in.
        ("argot-testprog subdirs ", N, EMPTY_RESULT_ERROR),
        ("argot-testprog order ", N, [pv("zeta"), pv("alpha"), pv("mid")]),
        ("argot-testprog colon ", N, [pv("a:b", tip="x"), pv("a:c", tip="y"), pv("host:80", tip="a port")]),
        ("argot-testprog colon a:", N, [pv("a:b", tip="x"), pv("a:c", tip="y")]),
        ("argot-testprog equals key=", N, [pv("key=one"), pv("key=two")]),
        ("argot-testprog long ", C, [pv(f"longer  ({long})", tip=long), pv("short   (a short one)", tip="a short one")]),
        ("argot-testprog spaces ", N, [pv("plain"), pv("with` space", "with space", "has a blank")]),
        # The request switches active help off, so its lines never reach PowerShell.
        ("argot-testprog active ", N, [pv("apple"), pv("banana")]),
        ("argot-testprog activeonly ", N, FILES),
        ("argot-testprog activefile ", N, EMPTY_RESULT_ERROR),
        ("argot-testprog percent ", N, [pv("100%"), pv("50%", tip="half")]),
        ("argot-testprog --mode ", N, [pv("fast", tip="quick"), pv("slow", tip="careful")]),
        ("argot-testprog --mode=", N, [pv("--mode=fast", tip="quick"), pv("--mode=slow", tip="careful")]),
        ("argot-testprog --mode=s", N, [pv("--mode=slow", tip="careful")]),
        # The shorthand with "=" too: the values behind it.
        ("argot-testprog -m=", N, [pv("-m=fast", tip="quick"), pv("-m=slow", tip="careful")]),
        ("argot-testprog -m=f", N, [pv("-m=fast", tip="quick")]),
        ("argot-testprog plain -m ", N, [pv("fast", tip="quick"), pv("slow", tip="careful")]),
        ("argot-testprog --note ", N, FILES),
    ]


def testprog_tests(pwsh, testprog, report):
    box = h.Sandbox()
    try:
        box.install("argot-testprog", testprog)
        cases = testprog_cases()
        st = ["argot-testprog completion powershell | Out-String | Invoke-Expression"]
        st += completion_lines([(line, line, binding) for line, binding, _ in cases])
        st.append("argot-testprog completion powershell --no-descriptions | Out-String | Invoke-Expression")
        st.append("Set-PSReadLineKeyHandler -Key Tab -Function TabCompleteNext")
        st.append("Show-Completion 'no descriptions' 'argot-testprog plain '")
        st.append("Show-Value 'active help variable' { $env:ARGOT_TESTPROG_ACTIVE_HELP }")
        status, stdout, stderr = run_pwsh(pwsh, box, st)
        report.check("testprog: pwsh exit status", status, 0)
        report.check("testprog: pwsh standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        for line, binding, want in cases:
            report.check(f"testprog: {line!r} ({binding})", got.get(line), want)
        report.check("testprog: no descriptions", got.get("no descriptions"), [pv("alpha"), pv("beta")])
        report.check("testprog: active help variable", got.get("active help variable"), ["0"])
    finally:
        box.close()


def q(text):
    return h.pwsh_quote(text)


def completion_lines(cases, cursors=None):
    """Statements that complete each (name, line, binding) after markers in the log files."""
    out = []
    binding = None
    for name, line, want_binding in cases:
        if want_binding != binding:
            out.append(f"Set-PSReadLineKeyHandler -Key Tab -Function {want_binding}")
            binding = want_binding
        out.append(f"Add-Content -Path $env:STUB_LOG -Value {q(MARK + name)}")
        cursor = (cursors or {}).get(name, -1)
        out.append(f"Show-Completion {q(name)} {q(line)} {cursor}")
    return out


def run_pwsh(pwsh, box, statements, extra_env=None):
    script = os.path.join(box.root, "test.ps1")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f". {q(HARNESS)}\n" + "\n".join(statements) + "\n")
    status, stdout, stderr = h.run([pwsh, "-NoProfile", "-NonInteractive", "-File", script], box, extra_env)
    return status, stdout.replace(box.cwd, "<cwd>"), stderr


def request_line(words, request="__complete", variable="ARGOT_STUB_ACTIVE_HELP"):
    return f"{variable}=0 [{request}] " + " ".join(f"[{w}]" for w in words)


# The fast script reads answers that the program writes whole: where a canned answer is one the
# program cannot write, the case expects what that answer's lines give as the program writes them.
FAST_STUB_CASES = {
    "no directive line: the last line is taken for it": [pv("alpha", tip=" "), pv("beta", tip=" ")],
    "no directive line, one line: file paths": [pv("alpha", tip=" ")],
}


def stub_tests(pwsh, report):
    box = h.Sandbox()
    try:
        box.install_stub()
        for name, key, answer, line, binding, want in STUB_CASES:
            if answer is not None:
                box.answer(key, answer)
        box.answer("special", SPECIAL)
        st = ["argot-stub completion powershell | Out-String | Invoke-Expression"]
        st += completion_lines([(c[0], c[3], c[4]) for c in STUB_CASES], STUB_CURSORS)
        # What the script block itself returns when nothing is left: one empty text, or nothing.
        st.append(f"Add-Content -Path $env:STUB_LOG -Value {q(MARK + 'blocks')}")
        st.append("Show-Block 'block :4' 'argot-stub nofile0 ' '__argot_stubCompleterBlock'")
        st.append("Show-Block 'block :4 no match' 'argot-stub nofile z' '__argot_stubCompleterBlock'")
        st.append("Show-Block 'block :0' 'argot-stub def0 ' '__argot_stubCompleterBlock'")
        st.append("Show-Block 'block :1' 'argot-stub err ' '__argot_stubCompleterBlock'")
        st.append("Show-Value 'names' { (Get-Command -Name '__argot-stub_*' | Sort-Object Name | "
                  "ForEach-Object { $_.CommandType.ToString() + ' ' + $_.Name }) }")
        # The variable stays set in the session after a completion.
        st.append("Show-Value 'active help variable' { $env:ARGOT_STUB_ACTIVE_HELP }")
        # Both ways of passing arguments to native programs deliver the explicit empty argument.
        for passing in ["Legacy", "Standard", "Windows"]:
            st.append(f"$PSNativeCommandArgumentPassing = '{passing}'")
            st.append(f"Add-Content -Path $env:BASH_COMP_DEBUG_FILE -Value {q(MARK + passing)}")
            st.append(f"Add-Content -Path $env:STUB_LOG -Value {q(MARK + passing)}")
            st.append(f"Show-Completion {q(passing)} 'argot-stub plain '")
        # Loaded without descriptions, the script asks with the other request command.
        st.append("argot-stub completion powershell --no-descriptions | Out-String | Invoke-Expression")
        st.append(f"Add-Content -Path $env:STUB_LOG -Value {q(MARK + 'no descriptions')}")
        st.append(f"Add-Content -Path $env:BASH_COMP_DEBUG_FILE -Value {q(MARK + 'no descriptions')}")
        st.append("Show-Completion 'no descriptions' 'argot-stub plain '")
        status, stdout, stderr = run_pwsh(pwsh, box, st)
        report.check("stub: pwsh exit status", status, 0)
        report.check("stub: pwsh standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        logs = h.split_marked("\n".join(box.read_log()), MARK)
        for name, key, answer, line, binding, want in STUB_CASES:
            if h.FAST_CONVERTER:
                want = FAST_STUB_CASES.get(name, want)
            report.check(f"stub: {name}: {line!r}", got.get(name), want)
            words = STUB_REQUESTS.get(name, line.split(" ")[1:])
            report.check(f"stub: {name}: request", logs.get(name), [request_line(words)])
        report.check("stub: block :4", got.get("block :4"), ["string:"])
        report.check("stub: block :4 no match", got.get("block :4 no match"), ["string:"])
        report.check("stub: block :0", got.get("block :0"), [])
        report.check("stub: block :1", got.get("block :1"), [])
        report.check("stub: names", got.get("names"), [
            "Function __argot-stub_debug", "Filter __argot-stub_escapeStringWithSpecialChars",
            "Function __argot-stub_fileResults"])
        report.check("stub: active help variable", got.get("active help variable"), ["0"])
        debug = h.split_marked(box.read_debug(), MARK)
        calls = {
            "Legacy": "Calling argot-stub __complete plain `\"`\"",
            "Standard": "Calling argot-stub __complete plain \"\"",
            "Windows": "Calling argot-stub __complete plain \"\"",
        }
        plain = [pv("alpha", tip="first"), pv("beta", tip="second")]
        for passing, call in calls.items():
            report.check(f"stub: {passing}: results", got.get(passing), plain)
            report.check(f"stub: {passing}: request", logs.get(passing), [request_line(["plain", ""])])
            report.check(f"stub: {passing}: debug", [x for x in debug.get(passing, []) if x.startswith("Calling")],
                         [call])
        report.check("stub: no descriptions", got.get("no descriptions"), plain)
        report.check("stub: no descriptions: request", logs.get("no descriptions"),
                     [request_line(["plain", ""], "__completeNoDesc")])
        lines = box.read_debug().splitlines()
        report.check("stub: debug start line", lines[:2], ["", "========= starting completion logic =========="])
    finally:
        box.close()


def constrained_tests(pwsh, report):
    """The script loaded and run in a runspace that is in constrained language mode from the start."""
    box = h.Sandbox()
    try:
        box.install_stub()
        box.answer("plain", PLAIN)
        box.answer("special", SPECIAL)
        box.answer("nofile0", ":4\n")
        inner = "\n".join([
            f". {q(HARNESS)}",
            "argot-stub completion powershell | Out-String | Invoke-Expression",
            "Show-Value 'mode' { \"$($ExecutionContext.SessionState.LanguageMode)\" }",
            "Set-PSReadLineKeyHandler -Key Tab -Function TabCompleteNext",
            "Show-Completion 'plain' 'argot-stub plain '",
            "Show-Completion 'special' 'argot-stub special x'",
            "Set-PSReadLineKeyHandler -Key Tab -Function Complete",
            "Show-Completion 'Complete' 'argot-stub plain '",
            "Show-Completion 'no files' 'argot-stub nofile0 '",
        ])
        st = [
            "$iss = [initialsessionstate]::CreateDefault()",
            "$iss.LanguageMode = 'ConstrainedLanguage'",
            "$rs = [runspacefactory]::CreateRunspace($iss)",
            "$rs.Open()",
            "$ps = [powershell]::Create()",
            "$ps.Runspace = $rs",
            f"$null = $ps.AddScript({q(inner)})",
            "$ps.Invoke()",
            "$ps.Streams.Error | ForEach-Object { 'ERROR ' + $_ }",
        ]
        status, stdout, stderr = run_pwsh(pwsh, box, st)
        report.check("constrained: pwsh exit status", status, 0)
        report.check("constrained: pwsh standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        report.check("constrained: mode", got.get("mode"), ["ConstrainedLanguage"])
        report.check("constrained: plain", got.get("plain"), [bare("alpha"), bare("beta")])
        report.check("constrained: special", got.get("special"), [bare("x"), bare("x` y")])
        report.check("constrained: Complete", got.get("Complete"), [bare("alpha  (first)"), bare("beta   (second)")])
        report.check("constrained: no files", got.get("no files"), EMPTY_RESULT_ERROR)
    finally:
        box.close()


def program_tests(pwsh, program, report):
    box = h.Sandbox()
    try:
        box.install("kelvane-cli", program)
        runs = [
            ("descriptions", "kelvane-cli completion powershell", True),
            ("no-descriptions flag", "kelvane-cli completion powershell --no-descriptions", False),
        ]
        for title, generate, descriptions in runs:
            cases = program_cases(descriptions)
            st = [f"{generate} | Out-String | Invoke-Expression"]
            st += completion_lines([(line, line, N) for line, _ in cases])
            st.append("Set-PSReadLineKeyHandler -Key Tab -Function Complete")
            st.append("Show-Completion 'Complete: lo' 'kelvane-cli lo'")
            st.append("Show-Completion 'Complete: log' 'kelvane-cli log'")
            st.append("Set-PSReadLineKeyHandler -Key Tab -Function MenuComplete")
            st.append("Show-Completion 'MenuComplete: lo' 'kelvane-cli lo'")
            st.append("Show-Value 'active help variable' { $env:KELVANE_CLI_ACTIVE_HELP }")
            status, stdout, stderr = run_pwsh(pwsh, box, st)
            report.check(f"program ({title}): pwsh exit status", status, 0)
            report.check(f"program ({title}): pwsh standard error", stderr, "")
            got = h.split_marked(stdout, MARK)
            for line, want in cases:
                report.check(f"program ({title}): {line!r}", got.get(line), want)
            tip = DESC["log"] if descriptions else " "
            if descriptions:
                listed = [pv("log    (A brief description of your command)", tip=tip),
                          pv("login  (A brief description of your command)", tip=tip)]
            else:
                listed = [pv("log"), pv("login")]
            report.check(f"program ({title}): Complete: lo", got.get("Complete: lo"), listed)
            report.check(f"program ({title}): Complete: log", got.get("Complete: log"), listed)
            report.check(f"program ({title}): MenuComplete: lo", got.get("MenuComplete: lo"),
                         [pv("log ", "log", tip), pv("login ", "login", tip)])
            report.check(f"program ({title}): active help variable", got.get("active help variable"), ["0"])
    finally:
        box.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pwsh", default=DEFAULT_PWSH)
    parser.add_argument("--program")
    parser.add_argument("--testprog")
    parser.add_argument("--fast", action="store_true", help="the fast scripts (needs --testprog)")
    args = parser.parse_args()
    if args.fast:
        h.FAST_CONVERTER = args.testprog
    report = h.Report("PowerShell completion")
    stub_tests(args.pwsh, report)
    constrained_tests(args.pwsh, report)
    if args.program:
        program_tests(args.pwsh, args.program, report)
    if args.testprog:
        testprog_tests(args.pwsh, args.testprog, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
