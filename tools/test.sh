#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what the tests need,
# builds the program natively, under the sanitizers and for Windows, and
# runs every test (unit, end-to-end, real shells, wine).
#
#   tools/test.sh            everything
#   tools/test.sh --quick    the native build only, without the slow labels
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[[ ${1:-} == --quick ]] && quick=1

tools/install-deps.sh
jobs=$(nproc)
export CTEST_PARALLEL_LEVEL=$jobs

step() { printf '\n=== %s\n' "$*"; }

step "native build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
if ((quick)); then
  ctest --preset default -j "$jobs" -LE 'slow'
  exit 0
fi

step "Windows build"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"

step "native tests, and the Windows .exe under wine"
cmake --preset default -DKELVANE_WINDOWS_EXE="$PWD/build/mingw/kelvane-cli.exe" >/dev/null
ctest --preset default -j "$jobs"

step "sanitizer build and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -LE 'slow|wine'
