#!/usr/bin/env python3
"""larder, the example program built against the installed argot package, completes in real
PowerShell once its script is loaded as its help says
(larder completion powershell | Out-String | Invoke-Expression); driven with TabExpansion2 in a
sandbox of its own (HOME, XDG folders, PATH, a working folder with known files), one process for
all cases.

Usage: larder_pwsh_test.py --program LARDER [--pwsh PWSH]     (RECORD=1 prints what each case gives)
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shells"))
import fish_pwsh_harness as h  # noqa: E402

MARK = "@@case "
SEP = "\x1f"
HARNESS = os.path.join(h.HERE, "pwsh_harness.ps1")
DEFAULT_PWSH = os.path.expanduser("~/.dotnet/tools/pwsh")
# Beside the harness's files (file1.txt, notes.md, zfile.txt) and folders (dir, zdir): two manifests.
MANIFESTS = ["larder.toml", "store.lock"]
NOTHING = ["!error MethodInvocationException"]  # the script's one empty result: nothing to offer


def pv(text, tip=" "):
    """A result as the script builds it with the TabCompleteNext binding."""
    return SEP.join([text, text, tip, "ParameterValue"])


def path(name, container):
    kind = "ProviderContainer" if container else "ProviderItem"
    return SEP.join(["./" + name, name, "<cwd>/" + name, kind])


def flag_path(flag, name, container):
    kind = "ProviderContainer" if container else "ProviderItem"
    return SEP.join([flag + name, name, "<cwd>/" + name, kind])


DIRS = [path("dir", True), path("zdir", True)]
PERSISTENT_LONG = [("--color", "when to colour the output"), ("--config", "the configuration file"),
                   ("--root", "the package store"), ("--verbose", "more output (repeat for more)")]


def flags(pairs):
    return [pv(n, t) for n, t in sorted(pairs)]


# line, results with the TabCompleteNext binding (the script sorts by name).
CASES = [
    ("larder ", [pv("completion", "Generate the autocompletion script for the specified shell"),
                 pv("config", "Read and change larder's configuration"), pv("help", "Help about any command"),
                 pv("install", "Install packages"), pv("publish", "Publish the package built in a folder"),
                 pv("remove", "Remove installed packages"), pv("repo", "Manage the repositories packages come from"),
                 pv("search", "Search the catalogue"), pv("settings", "Write or show the configuration file")]),
    ("larder repo ", [pv("add", "Add a repository"), pv("remove", "Remove a repository")]),
    # A choice's values, with descriptions as tool tips.
    ("larder install acorn --format ", [pv("json", "one JSON object"), pv("text", "one line a package"),
                                        pv("yaml", "a YAML document")]),
    ("larder install acorn -f j", [pv("json", "one JSON object")]),
    ("larder install acorn --format=y", [pv("--format=yaml", "a YAML document")]),
    ("larder --color ", [pv("always", "always"), pv("auto", "when writing to a terminal"), pv("never", "never")]),
    # The file filter: the manifests and the folders, not the other files.
    ("larder install --manifest ", [path("dir", True), path("larder.toml", False), path("store.lock", False),
                                    path("zdir", True)]),
    ("larder search --config ", [path("dir", True), path("larder.toml", False), path("zdir", True)]),
    # The directory filter.
    ("larder install --dest ", DIRS),
    # The "=" forms: the files and directories behind the flag, which stays in the word.
    ("larder install --manifest=", [flag_path("--manifest=", "dir", True), flag_path("--manifest=", "larder.toml", False),
                                    flag_path("--manifest=", "store.lock", False), flag_path("--manifest=", "zdir", True)]),
    ("larder install --manifest=l", [flag_path("--manifest=", "larder.toml", False)]),
    ("larder install --dest=", [flag_path("--dest=", "dir", True), flag_path("--dest=", "zdir", True)]),
    ("larder install -f=", [pv("-f=json", "one JSON object"), pv("-f=text", "one line a package"),
                            pv("-f=yaml", "a YAML document")]),
    ("larder install -f=j", [pv("-f=json", "one JSON object")]),
    ("larder --root z", [path("zdir", True)]),
    ("larder publish ", DIRS),
    # Fixed positional values.
    ("larder install ", [pv("acorn", "small file synchroniser"), pv("bracken", "log viewer"),
                         pv("cinder", "build cache"), pv("dapple", "image thumbnails"), pv("ember", "task runner")]),
    ("larder install acorn c", [pv("cinder", "build cache")]),
    ("larder repo remove ", [pv("extra", "packages outside the main set"), pv("main", "the main repository")]),
    ("larder config get store.", [pv("store.jobs", "parallel downloads by default"),
                                  pv("store.path", "where the packages are kept")]),
    # The required flag, offered where a word starts, and with the other flags.
    ("larder repo add extra ", [pv("--url", "where the repository is")]),
    ("larder repo add extra --", flags(PERSISTENT_LONG + [
        ("--help", "help for add"), ("--mirror", "another place to download from, and how often to use it"),
        ("--password", "password for the repository"),
        ("--priority", "searched before repositories of lower priority"), ("--url", "where the repository is"),
        ("--user", "user name for the repository")])),
    # An exclusive pair: once one is given, the other is not offered.
    ("larder remove acorn --", flags(PERSISTENT_LONG + [
        ("--help", "help for remove"), ("--keep-config", "keep the packages' configuration"),
        ("--purge", "also delete the packages' configuration"), ("--yes", "remove without asking")])),
    ("larder remove acorn --purge --", flags(PERSISTENT_LONG + [("--help", "help for remove"),
                                                                ("--yes", "remove without asking")])),
    # A list flag is offered again; a single-valued one is not.
    ("larder install acorn -x docs --ex", [pv("--exclude", "parts to leave out (docs, tests, ...)")]),
    ("larder install acorn --dest dir --de", NOTHING),
    ("larder --vers", [pv("--version", "version for larder")]),
]

# With larder-hello and larder-stall beside larder on PATH: "larder hello" completes by asking the
# program; larder-stall never answers, so after the time limit nothing is offered.
PLUGIN_CASES = [
    ("larder he", [pv("hello", "external command"), pv("help", "Help about any command")]),
    ("larder hello --", flags([("--exit", "end with this status"), ("--greeting", "the word to greet with"),
                               ("--help", "help for larder-hello"), ("--loud", "greet in capitals")])),
    ("larder -v hello --loud ", [pv("acorn", "small file synchroniser"), pv("bracken", "log viewer")]),
    ("larder stall --", NOTHING),
]


def run_cases(pwsh, box, report, title, cases):
    st = [f". {h.pwsh_quote(HARNESS)}",
          "larder completion powershell | Out-String | Invoke-Expression",
          "Set-PSReadLineKeyHandler -Key Tab -Function TabCompleteNext"]
    st += [f"Show-Completion {h.pwsh_quote(line)} {h.pwsh_quote(line)}" for line, _ in cases]
    script = os.path.join(box.root, "test.ps1")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(st) + "\n")
    status, stdout, stderr = h.run([pwsh, "-NoProfile", "-NonInteractive", "-File", script], box)
    report.check(f"pwsh exit status{title}", status, 0)
    report.check(f"pwsh standard error{title}", stderr, "")
    got = h.split_marked(stdout.replace(box.cwd, "<cwd>"), MARK)
    report.check_cases(got, cases)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pwsh", default=DEFAULT_PWSH)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    report = h.Report("larder in PowerShell")
    box = h.Sandbox()
    try:
        box.install("larder", args.program)
        for name in MANIFESTS:
            open(os.path.join(box.cwd, name), "w").close()
        run_cases(args.pwsh, box, report, "", CASES)
        h.install_larder_plugins(box, args.program)
        run_cases(args.pwsh, box, report, " with the plugins", PLUGIN_CASES)
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
