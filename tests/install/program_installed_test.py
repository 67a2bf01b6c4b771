#!/usr/bin/env python3
"""A program installed from its own build with argot_add_completions and
argot_add_manual_pages (larder, or the FetchContent consumer): the files in
its prefix, its scripts, its pages.

  program_installed_test.py --prefix DIR --expected FILE [--program NAME]

- the prefix holds exactly the files in FILE (one path a line)
- each completion script (every shell the program offers that has a folder)
  is what the installed program prints for that shell
- with MANPATH=DIR/share/man (and with man -M), `man -w NAME` finds each
  page under the prefix and `man NAME` renders what `man -l FILE` does:
  a page with its own name in its title line; mandoc -Tlint finds nothing
"""
import argparse
import gzip
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

failures = []

SCRIPTS = {
    "bash": "share/bash-completion/completions/{name}",
    "zsh": "share/zsh/site-functions/_{name}",
    "fish": "share/fish/vendor_completions.d/{name}.fish",
    "nushell": "share/nushell/vendor/autoload/{name}.nu",
    "elvish": "share/elvish/lib/{name}.elv",
}


def environment(**extra):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "MANWIDTH": "80", "MANPAGER": "cat",
           "PAGER": "cat", "HOME": tempfile.mkdtemp()}
    env.update(extra)
    return env


def run(args, env):
    result = subprocess.run(args, capture_output=True, env=env)
    if result.returncode != 0:
        failures.append(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.decode()}")
    return result.stdout.decode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True, type=pathlib.Path)
    parser.add_argument("--expected", required=True, type=pathlib.Path)
    parser.add_argument("--program", default="larder")
    args = parser.parse_args()
    prefix = args.prefix.resolve()

    actual = sorted(str(p.relative_to(prefix)) for p in prefix.rglob("*") if not p.is_dir())
    expected = args.expected.read_text(encoding="utf-8").split()
    for missing in sorted(set(expected) - set(actual)):
        failures.append(f"not installed: {missing}")
    for extra in sorted(set(actual) - set(expected)):
        failures.append(f"installed but not expected: {extra}")

    program = str(prefix / "bin" / args.program)
    # Every shell the program offers that has a folder; bash, zsh and fish at least.
    offered = [line.split("\t")[0] for line in
               run([program, "__complete", "completion", ""], environment()).splitlines()
               if line and not line.startswith(":")]
    shells = [shell for shell in SCRIPTS if shell in offered]
    if shells[:3] != ["bash", "zsh", "fish"]:
        failures.append(f"{args.program} offers {offered}")
    for shell in shells:
        path = SCRIPTS[shell].format(name=args.program)
        printed = subprocess.run([program, "completion", shell], capture_output=True).stdout
        installed = (prefix / path).read_bytes() if (prefix / path).exists() else b""
        if printed != installed or not printed:
            failures.append(f"{path} is not what `{args.program} completion {shell}` prints")

    man_dir = prefix / "share/man"
    pages = sorted((man_dir / "man1").glob("*.1.gz"))
    if not pages:
        failures.append(f"no pages in {man_dir / 'man1'}")
    for page in pages:
        name = page.name[: -len(".1.gz")]
        for how, env, man_args in (("MANPATH", environment(MANPATH=str(man_dir)), []),
                                   ("man -M", environment(), ["-M", str(man_dir)])):
            where = run(["man", *man_args, "-w", name], env).strip()
            if where != str(page):
                failures.append(f"{how}: man -w {name} gives {where!r}, not {page}")
            rendered = run(["man", *man_args, name], env)
            direct = run(["man", "-l", str(page)], environment())
            first = rendered.splitlines()[0].split() if rendered else []
            if rendered != direct or first[:1] != [f"{name.upper()}(1)"]:
                failures.append(f"{how}: man {name} does not render its page:\n{rendered[:400]}")
        if shutil.which("mandoc"):
            lint = subprocess.run(["mandoc", "-Tlint", "-W", "warning"], input=gzip.decompress(page.read_bytes()),
                                  capture_output=True)
            if lint.returncode != 0 or lint.stdout or lint.stderr:
                failures.append(f"mandoc -Tlint {page.name}:\n{(lint.stdout + lint.stderr).decode()}")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(pages)} pages, {len(shells)} scripts, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
