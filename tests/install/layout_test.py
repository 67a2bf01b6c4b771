#!/usr/bin/env python3
"""The files `cmake --install` puts under a prefix, and the completion
scripts among them: each is exactly what the installed program prints.

  layout_test.py --prefix DIR --expected LIST --config Release --libdir lib/x86_64-linux-gnu
"""
import argparse
import difflib
import os
import pathlib
import subprocess
import sys

SCRIPTS = {
    "bash": "share/bash-completion/completions/kelvane-cli",
    "zsh": "share/zsh/site-functions/_kelvane-cli",
    "fish": "share/fish/vendor_completions.d/kelvane-cli.fish",
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True, type=pathlib.Path)
    parser.add_argument("--expected", required=True, type=pathlib.Path)
    parser.add_argument("--config", required=True)
    parser.add_argument("--libdir", default="lib")
    args = parser.parse_args()

    failures = []
    expected = args.expected.read_text().replace("{config}", args.config.lower()) \
        .replace("{libdir}", args.libdir).splitlines()
    actual = sorted(str(p.relative_to(args.prefix)) for p in args.prefix.rglob("*") if not p.is_dir())
    if actual != expected:
        failures.append("installed files differ:\n" +
                        "".join(difflib.unified_diff([l + "\n" for l in expected], [l + "\n" for l in actual],
                                                     "expected", "installed")))

    program = args.prefix / "bin" / "kelvane-cli"
    if not os.access(program, os.X_OK):
        failures.append(f"{program} is not executable")
    for shell, path in SCRIPTS.items():
        printed = subprocess.run([program, "completion", shell], capture_output=True, check=True).stdout
        installed = (args.prefix / path).read_bytes()
        if installed != printed:
            failures.append(f"{path} differs from `kelvane-cli completion {shell}`")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{1 + 1 + len(SCRIPTS)} checks, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
