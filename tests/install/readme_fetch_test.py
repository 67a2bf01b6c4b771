#!/usr/bin/env python3
"""The README's FetchContent block, as written, in a project of its own.

The block is copied byte for byte into a CMakeLists.txt after a target
`tool`; only its placeholder URL is replaced by the file:// URL of a scratch
repository of the tree. The ref it names must exist in the source checkout
too, so that the block works for a user as for the test. The project must
configure, build and run.

  readme_fetch_test.py --readme README.md --source DIR --repository DIR --work DIR
      --cmake CMAKE --generator GEN --cxx CXX --main main.cpp
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

PLACEHOLDER = "https://example.invalid/argot.git"


def main():
    parser = argparse.ArgumentParser()
    for name in ("readme", "source", "repository", "work", "cmake", "generator", "cxx", "main"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    blocks = re.findall(r"```cmake\n(.*?)```\n", pathlib.Path(args.readme).read_text(), re.S)
    fetch = [b for b in blocks if "FetchContent_Declare" in b]
    if len(fetch) != 1:
        sys.exit(f"FAIL: {len(fetch)} FetchContent blocks in the README, not one")
    block = fetch[0]
    if PLACEHOLDER not in block:
        sys.exit(f"FAIL: the block does not name {PLACEHOLDER}")
    tag = re.search(r"GIT_TAG\s+(\S+)\)", block)
    if not tag:
        sys.exit("FAIL: the block names no GIT_TAG")
    source = pathlib.Path(args.source)
    if (source / ".git").exists():
        found = subprocess.run(["git", "-C", str(source), "rev-parse", "--verify", "--quiet",
                                tag.group(1) + "^{commit}"], capture_output=True, text=True)
        if found.returncode != 0:
            sys.exit(f"FAIL: GIT_TAG {tag.group(1)} is no ref of the source checkout")

    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    project = work / "project"
    project.mkdir(parents=True)
    shutil.copy(args.main, project / "main.cpp")
    (project / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.25)\nproject(tool LANGUAGES CXX)\n"
        "add_executable(tool main.cpp)\n"
        + block.replace(PLACEHOLDER, "file://" + str(pathlib.Path(args.repository).resolve())))
    build = work / "build"
    for command in ([args.cmake, "-S", str(project), "-B", str(build), "-G", args.generator,
                     "-DCMAKE_CXX_COMPILER=" + args.cxx],
                    [args.cmake, "--build", str(build), "-j", "4"]):
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"FAIL: {' '.join(command)}\n{done.stdout}{done.stderr}")
    ran = subprocess.run([str(build / "tool"), "greet"], capture_output=True, text=True)
    if ran.returncode != 0 or ran.stdout != "greet called\n":
        sys.exit(f"FAIL: tool greet gave status {ran.returncode} and {ran.stdout!r}")
    print("the README's FetchContent block builds and runs")


if __name__ == "__main__":
    main()
