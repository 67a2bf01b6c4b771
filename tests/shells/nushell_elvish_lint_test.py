#!/usr/bin/env python3
"""nushell and elvish accept their scripts as the program prints them (with and without
descriptions): nushell's own check reports no error and sourcing the script prints nothing;
elvish compiles and runs the module with a stand-in for its line editor's namespace, which a
shell without a terminal does not have.

Usage: nushell_elvish_lint_test.py --program PROGRAM [--nu NU] [--elvish ELVISH]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fish_pwsh_harness as h  # noqa: E402

EDIT_STAND_IN = ("var e = (ns [&completion:=(ns [&arg-completer=[&]]) &complete-filename~={|@a| } "
                 "&complex-candidate~={|@a &code-suffix='' &display=''| }]); "
                 "eval &ns=(ns [&edit:=$e]) (slurp < $args[0]); put (keys $e[completion:][arg-completer])")


def nu_errors(nu, path):
    proc = subprocess.run([nu, "--ide-check", "1000", path], capture_output=True, text=True)
    return [json.loads(line)["message"] for line in proc.stdout.splitlines()
            if line.strip() and json.loads(line).get("type") == "diagnostic"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--nu", default="nu")
    parser.add_argument("--elvish", default="elvish")
    args = parser.parse_args()
    program = os.path.basename(args.program)
    report = h.Report("nushell and elvish lint")
    with tempfile.TemporaryDirectory() as tmp:
        for shell, ext in (("nushell", "nu"), ("elvish", "elv")):
            texts = {}
            for flag in ([], ["--no-descriptions"]):
                name = " ".join([shell] + flag)
                proc = subprocess.run([args.program, "completion", shell] + flag, capture_output=True, text=True)
                report.check(f"{name}: exit status", (proc.returncode, proc.stderr), (0, ""))
                report.check(f"{name}: header", proc.stdout.split("\n")[0],
                             f"# {shell} completion for {program:<36} -*- shell-script -*-")
                report.check(f"{name}: no placeholder left", "@" + "PROGRAM" in proc.stdout or "@VARNAME@" in proc.stdout,
                             False)
                path = os.path.join(tmp, f"{program}.{ext}")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(proc.stdout)
                if shell == "nushell":
                    report.check(f"{name}: nu --ide-check", nu_errors(args.nu, path), [])
                    run = subprocess.run([args.nu, "--no-config-file", "-c", f"source {json.dumps(path)}"],
                                         capture_output=True, text=True, cwd=tmp)
                    report.check(f"{name}: sourced", (run.returncode, run.stdout, run.stderr), (0, "", ""))
                else:
                    run = subprocess.run([args.elvish, "-norc", "-c", EDIT_STAND_IN, path],
                                         capture_output=True, text=True, cwd=tmp)
                    report.check(f"{name}: compiled and run", (run.returncode, run.stdout, run.stderr),
                                 (0, f"▶ {program}\n", ""))
                texts[name] = proc.stdout
            plain, nodesc = texts[shell], texts[f"{shell} --no-descriptions"]
            report.check(f"{shell}: without descriptions only the request differs",
                         nodesc, plain.replace(" __complete ", " __completeNoDesc "))
            report.check(f"{shell}: the request appears once", plain.count(" __complete "), 1)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
