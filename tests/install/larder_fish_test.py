#!/usr/bin/env python3
"""larder, the example program built against the installed argot package, completes in real fish
once its script is loaded as its help says (larder completion fish | source); driven with
`complete -C` in a sandbox of its own (HOME, XDG folders, PATH, a working folder with known files).

Usage: larder_fish_test.py --program LARDER [--fish FISH]     (RECORD=1 prints what each case gives)
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shells"))
import fish_pwsh_harness as h  # noqa: E402

MARK = "@@case "
# Beside the harness's files (file1.txt, notes.md, zfile.txt) and folders (dir, zdir): two manifests.
MANIFESTS = ["larder.toml", "store.lock"]

PERSISTENT_LONG = ["--color\twhen to colour the output", "--config\tthe configuration file",
                   "--root\tthe package store", "--verbose\tmore output (repeat for more)"]

# line, what `complete -C` prints (fish sorts, short options before long ones).
CASES = [
    ("larder ", ["completion\tGenerate the autocompletion script for the specified shell",
                 "config\tRead and change larder's configuration", "help\tHelp about any command",
                 "install\tInstall packages", "publish\tPublish the package built in a folder",
                 "remove\tRemove installed packages", "repo\tManage the repositories packages come from",
                 "search\tSearch the catalogue", "settings\tWrite or show the configuration file"]),
    ("larder repo ", ["add\tAdd a repository", "remove\tRemove a repository"]),
    # A choice's values, with descriptions.
    ("larder install acorn --format ", ["json\tone JSON object", "text\tone line a package",
                                        "yaml\ta YAML document"]),
    ("larder install acorn -f j", ["json\tone JSON object"]),
    ("larder install acorn --format=y", ["--format=yaml\ta YAML document"]),
    ("larder --color ", ["always\talways", "auto\twhen writing to a terminal", "never\tnever"]),
    # The file filter: the manifests and the folders, not the other files.
    ("larder install --manifest ", ["dir/", "larder.toml", "store.lock", "zdir/"]),
    ("larder search --config ", ["dir/", "larder.toml", "zdir/"]),
    # The directory filter.
    ("larder install --dest ", ["dir/", "zdir/"]),
    # The "=" forms: the files and directories behind the flag, which stays in the word.
    ("larder install --manifest=", ["--manifest=dir/", "--manifest=larder.toml", "--manifest=store.lock",
                                    "--manifest=zdir/"]),
    ("larder install --manifest=s", ["--manifest=store.lock"]),
    ("larder install --dest=", ["--dest=dir/", "--dest=zdir/"]),
    ("larder install -f=", ["-f=json\tone JSON object", "-f=text\tone line a package", "-f=yaml\ta YAML document"]),
    ("larder --root z", ["zdir/"]),
    ("larder publish ", ["dir/", "zdir/"]),
    # Fixed positional values.
    ("larder install ", ["acorn\tsmall file synchroniser", "bracken\tlog viewer", "cinder\tbuild cache",
                         "dapple\timage thumbnails", "ember\ttask runner"]),
    ("larder install acorn c", ["cinder\tbuild cache"]),
    ("larder repo remove ", ["extra\tpackages outside the main set", "main\tthe main repository"]),
    ("larder config get store.", ["store.jobs\tparallel downloads by default",
                                  "store.path\twhere the packages are kept"]),
    # The required flag, offered where a word starts, and with the other flags.
    ("larder repo add extra ", ["--url\twhere the repository is"]),
    ("larder repo add extra --", sorted(PERSISTENT_LONG + [
        "--help\thelp for add", "--mirror\tanother place to download from, and how often to use it",
        "--password\tpassword for the repository",
        "--priority\tsearched before repositories of lower priority", "--url\twhere the repository is",
        "--user\tuser name for the repository"])),
    # An exclusive pair: once one is given, the other is not offered.
    ("larder remove acorn --", sorted(PERSISTENT_LONG + [
        "--help\thelp for remove", "--keep-config\tkeep the packages' configuration",
        "--purge\talso delete the packages' configuration", "--yes\tremove without asking"])),
    ("larder remove acorn --purge --", sorted(PERSISTENT_LONG + ["--help\thelp for remove",
                                                                 "--yes\tremove without asking"])),
    # A list flag is offered again; a single-valued one is not.
    ("larder install acorn -x docs --ex", ["--exclude\tparts to leave out (docs, tests, ...)"]),
    ("larder install acorn --dest dir --de", []),
    ("larder --vers", ["--version\tversion for larder"]),
]


# With larder-hello and larder-stall beside larder on PATH: "larder hello" completes by asking the
# program; larder-stall never answers, so after the time limit nothing is offered.
PLUGIN_CASES = [
    ("larder h", ["hello\texternal command", "help\tHelp about any command"]),
    ("larder hello --", ["--exit\tend with this status", "--greeting\tthe word to greet with",
                         "--help\thelp for larder-hello", "--loud\tgreet in capitals"]),
    ("larder -v hello --loud ", ["acorn\tsmall file synchroniser", "bracken\tlog viewer"]),
    ("larder stall --", []),
]


def fish_script(cases):
    out = ["larder completion fish | source"]
    for line, _ in cases:
        out.append(f"echo {h.fish_quote(MARK + line)}")
        out.append(f"complete -C {h.fish_quote(line)}")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fish", default="fish")
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    report = h.Report("larder in fish")
    box = h.Sandbox()
    try:
        box.install("larder", args.program)
        for name in MANIFESTS:
            open(os.path.join(box.cwd, name), "w").close()
        status, stdout, stderr = h.run([args.fish, "--no-config", "--private", "-c", fish_script(CASES)], box)
        report.check("fish exit status", status, 0)
        report.check("fish standard error", stderr, "")
        got = h.split_marked(stdout, MARK)
        report.check_cases(got, CASES)
        h.install_larder_plugins(box, args.program)
        status, stdout, stderr = h.run([args.fish, "--no-config", "--private", "-c",
                                        fish_script(PLUGIN_CASES)], box)
        report.check("fish exit status with the plugins", status, 0)
        report.check("fish standard error with the plugins", stderr, "")
        report.check_cases(h.split_marked(stdout, MARK), PLUGIN_CASES)
    finally:
        box.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
