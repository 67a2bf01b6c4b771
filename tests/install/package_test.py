#!/usr/bin/env python3
"""Builds the packages with CPack and checks what they hold.

  package_test.py deb --build DIR --work DIR --version V --expected-dir DIR --config C
      the two .deb files of a native build: exact file lists and control
      fields, and the completion scripts in the program's package are what
      its kelvane-cli prints
  package_test.py zip --build DIR --work DIR --version V --expected-dir DIR
                      [--source DIR --toolchain FILE]
      the .zip of a Windows cross build: exact file list, and the .exe is an
      x86-64 Windows program. With --source the cross build in DIR is
      configured and brought up to date first.
"""
import argparse
import difflib
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

failures = []
checks = 0


def check_equal(what, expected, actual):
    global checks
    checks += 1
    if expected != actual:
        if isinstance(expected, list):
            diff = "".join(difflib.unified_diff([l + "\n" for l in expected], [l + "\n" for l in actual],
                                                "expected", "actual"))
        else:
            diff = f"expected {expected!r}, got {actual!r}"
        failures.append(f"{what}:\n{diff}")


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def cpack(generator, build, work):
    if work.exists():
        shutil.rmtree(work)
    run("cpack", "-G", generator, "--config", str(build / "CPackConfig.cmake"), "-B", str(work))


def expected_list(expected_dir, name, version):
    return (expected_dir / name).read_text().replace("{version}", version).splitlines()


def check_debs(args):
    cpack("DEB", args.build, args.work)
    debs = sorted(p.name for p in args.work.glob("*.deb"))
    check_equal("packages built", [f"kelvane-cli_{args.version}_amd64.deb",
                                   f"libargot-dev_{args.version}_amd64.deb"], debs)
    fields = {"kelvane-cli": ("utils", "Console program with four commands and shell completion"),
              "libargot-dev": ("libdevel", "Command-line framework for C++20 (static library)")}
    for name, (section, summary) in fields.items():
        deb = args.work / f"{name}_{args.version}_amd64.deb"
        if not deb.exists():
            continue
        listing = [line.split()[5] for line in run("dpkg-deb", "-c", str(deb)).splitlines()]
        if name == "libargot-dev":
            expected = sorted(expected_dev(args))
            listing = sorted(listing)
        else:
            expected = expected_list(args.expected_dir, "deb_kelvane-cli.txt", args.version)
        check_equal(f"{deb.name}: files", expected, listing)
        control = run("dpkg-deb", "-f", str(deb), "Package", "Version", "Architecture", "Section",
                      "Description").splitlines()
        maintainer = run("dpkg-deb", "-f", str(deb), "Maintainer").strip()
        check_equal(f"{deb.name}: a maintainer who is no local address", False,
                    maintainer.endswith("@localhost>") or "@" not in maintainer)
        if shutil.which("lintian"):
            # Errors fail; warnings are listed, each justified in cmake/debian/.
            report = subprocess.run(["lintian", "--no-cfg", str(deb)], capture_output=True, text=True)
            errors = [line for line in report.stdout.splitlines() if line.startswith("E:")]
            check_equal(f"{deb.name}: lintian errors", [], errors)
            print(f"lintian {deb.name}:\n{report.stdout}", end="")
        check_equal(f"{deb.name}: control fields",
                    [f"Package: {name}", f"Version: {args.version}", "Architecture: amd64",
                     f"Section: {section}", f"Description: {summary}"], control[:5])

    # The scripts in the package are those the packaged program prints.
    deb = args.work / f"kelvane-cli_{args.version}_amd64.deb"
    if deb.exists():
        root = args.work / "extracted"
        run("dpkg-deb", "-x", str(deb), str(root))
        program = root / "usr/bin/kelvane-cli"
        for shell, path in SCRIPTS:
            printed = subprocess.run([program, "completion", shell], capture_output=True, check=True).stdout
            check_equal(f"{path} is `kelvane-cli completion {shell}`", True,
                        (root / path).read_bytes() == printed)
        # Stripped, with its manual pages where man finds them.
        described = run("file", "-b", str(program))
        check_equal("usr/bin/kelvane-cli is stripped", True,
                    ", stripped" in described and "not stripped" not in described)
        man = subprocess.run([sys.executable, str(pathlib.Path(__file__).parent / "man_test.py"),
                              "--prefix", str(root / "usr"), "--expected-dir", str(args.expected_dir)],
                             capture_output=True, text=True)
        check_equal(f"man finds and renders the packaged pages:\n{man.stdout}", 0, man.returncode)
        # Each folder is one that this system's shell searches once the
        # package is installed.
        for shell, path in SCRIPTS:
            folder = "/" + str(pathlib.PurePosixPath(path).parent)
            check_equal(f"{shell} searches {folder}", True, folder in search_path(shell))


SCRIPTS = [("bash", "usr/share/bash-completion/completions/kelvane-cli"),
           ("zsh", "usr/share/zsh/vendor-completions/_kelvane-cli"),
           ("fish", "usr/share/fish/vendor_completions.d/kelvane-cli.fish")]


def search_path(shell):
    """The folders a shell started with a clean environment loads completions from."""
    env = {"PATH": "/usr/bin:/bin", "HOME": tempfile.mkdtemp()}
    if shell == "bash":
        # bash-completion: its own completions folder and those under the
        # default XDG_DATA_DIRS.
        return ["/usr/share/bash-completion/completions", "/usr/local/share/bash-completion/completions"] \
            if pathlib.Path("/usr/share/bash-completion/bash_completion").exists() else []
    if shell == "zsh":
        return run("zsh", "-f", "-c", "print -l $fpath", env=env).splitlines()
    return run("fish", "-c", "string join \\n $fish_complete_path", env=env).splitlines()


def expected_dev(args):
    """The development package: the installed prefix's development files
    under ./usr/, with every folder on their way."""
    files = [line for line in expected_list(args.expected_dir, "prefix_posix.txt", args.version)
             if line.startswith(("include/", "{libdir}/"))]
    files = [line.replace("{config}", args.config.lower()).replace("{libdir}", args.libdir) for line in files]
    entries = set()
    for f in files:
        parts = ("usr/" + f).split("/")
        for i in range(1, len(parts)):
            entries.add("./" + "/".join(parts[:i]) + "/")
        entries.add("./usr/" + f)
    entries.update(["./usr/share/", "./usr/share/doc/", "./usr/share/doc/libargot-dev/",
                    "./usr/share/doc/libargot-dev/changelog.gz", "./usr/share/doc/libargot-dev/copyright"])
    return entries


def check_zip(args):
    if args.source:
        if not (args.build / "CMakeCache.txt").exists():
            run("cmake", "-S", str(args.source), "-B", str(args.build), "-G", "Ninja",
                f"-DCMAKE_TOOLCHAIN_FILE={args.toolchain}", "-DCMAKE_BUILD_TYPE=Release",
                "-DARGOT_BUILD_TESTS=OFF")
        run("cmake", "--build", str(args.build), "--target", "kelvane-cli", "-j", str(os.cpu_count() or 2))
    cpack("ZIP", args.build, args.work)
    name = f"kelvane-cli-{args.version}-windows-x86_64.zip"
    check_equal("packages built", [name], sorted(p.name for p in args.work.glob("*.zip")))
    path = args.work / name
    if not path.exists():
        return
    with zipfile.ZipFile(path) as archive:
        files = sorted(i.filename for i in archive.infolist() if not i.is_dir())
        check_equal(f"{name}: files", expected_list(args.expected_dir, "zip_windows.txt", args.version), files)
        exe = f"kelvane-cli-{args.version}-windows-x86_64/bin/kelvane-cli.exe"
        if exe in files:
            data = archive.read(exe)
            pe = struct.unpack_from("<I", data, 0x3C)[0]
            check_equal(f"{exe}: a PE program for x86-64",
                        (b"MZ", b"PE\0\0", 0x8664),
                        (data[:2], data[pe:pe + 4], struct.unpack_from("<H", data, pe + 4)[0]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["deb", "zip"])
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--expected-dir", required=True, type=pathlib.Path)
    parser.add_argument("--config", default="Release")
    parser.add_argument("--libdir", default="lib")
    parser.add_argument("--source", type=pathlib.Path)
    parser.add_argument("--toolchain")
    args = parser.parse_args()
    try:
        check_debs(args) if args.kind == "deb" else check_zip(args)
    except subprocess.CalledProcessError as e:
        failures.append(f"{' '.join(map(str, e.cmd))} failed ({e.returncode}):\n{e.stdout}{e.stderr}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{checks} checks, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
