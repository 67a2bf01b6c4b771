#!/usr/bin/env python3
"""PowerShell parses the PowerShell script without errors, as a file and as the program prints it.

Usage: pwsh_lint_test.py [--pwsh PWSH] [--program KELVANE_CLI]
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

HEADER = "# powershell completion for kelvane-cli                          -*- shell-script -*-"
DEFAULT_PWSH = os.path.expanduser("~/.dotnet/tools/pwsh")

# Prints one line per parse error of each file named on the command line, or "ok".
PARSE = r"""
foreach ($file in $args) {
    $tokens = $null
    $errors = $null
    $null = [System.Management.Automation.Language.Parser]::ParseInput(
        [System.IO.File]::ReadAllText($file), [ref]$tokens, [ref]$errors)
    if ($errors.Count -eq 0) { "ok" } else { $errors | ForEach-Object { "$($_.Extent.StartLineNumber): $($_.Message)" } }
}
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pwsh", default=DEFAULT_PWSH)
    parser.add_argument("--program")
    args = parser.parse_args()
    report = h.Report("PowerShell ParseInput")
    with tempfile.TemporaryDirectory(prefix="argot-pwsh-lint-") as tmp:
        files = {"script file": os.path.join(h.SCRIPTS, "powershell.ps1"),
                 "fast script file": os.path.join(h.SCRIPTS, "powershell_fast.ps1")}
        scripts = {}
        if args.program:
            for flag in ([], ["--no-descriptions"]):
                proc = subprocess.run([args.program, "completion", "powershell"] + flag, capture_output=True,
                                      text=True)
                name = " ".join(["generated"] + flag)
                report.check(f"{name}: exit status", proc.returncode, 0)
                report.check(f"{name}: header", proc.stdout.split("\n")[0], HEADER)
                path = os.path.join(tmp, f"{len(files)}.ps1")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(proc.stdout)
                files[name] = path
                scripts[name] = proc.stdout
        parse = os.path.join(tmp, "parse.ps1")
        with open(parse, "w", encoding="utf-8") as f:
            f.write(PARSE)
        proc = subprocess.run([args.pwsh, "-NoProfile", "-NonInteractive", "-File", parse] + list(files.values()),
                              capture_output=True, text=True, env={"HOME": tmp, "PATH": "/usr/bin:/bin"})
        report.check("pwsh exit status", proc.returncode, 0)
        report.check("parse results", proc.stdout.split("\n")[:-1], ["ok"] * len(files))
        if scripts:
            plain, nodesc = scripts["generated"], scripts["generated --no-descriptions"]
            report.check("without descriptions only the request command differs",
                         nodesc, plain.replace(" __complete ", " __completeNoDesc "))
            report.check("the request command appears once", plain.count(" __complete "), 1)
            report.check("registration", [x for x in plain.split("\n") if x.startswith("Register-")],
                         ["Register-ArgumentCompleter -CommandName 'kelvane-cli' "
                          "-ScriptBlock ${__kelvane_cliCompleterBlock}"])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
