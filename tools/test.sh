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

# A failing test run does not stop the stages after it (wine, sanitizers,
# fuzzers still run and report); the script fails at the end, naming them.
failed=()
tests() {
  "$@" || failed+=("$*")
}
finish() {
  if ((${#failed[@]})); then
    printf '\n=== failed:\n'
    printf '  %s\n' "${failed[@]}"
    exit 1
  fi
  printf '\n=== every stage passed\n'
}

if ((quick)); then
  step "native build and tests (quick)"
  cmake --preset default -DKELVANE_BUILD_WINDOWS=OFF >/dev/null
  cmake --build --preset default -j "$jobs"
  tests ctest --preset default -j "$jobs" -LE 'slow'
  finish
  exit 0
fi

step "native build, with the Windows .exe cross-built alongside and the benchmarks; all tests, wine included"
cmake --preset default -DKELVANE_BUILD_WINDOWS=ON -DARGOT_BUILD_BENCH=ON >/dev/null
cmake --build --preset default -j "$jobs"
tests ctest --preset default -j "$jobs" -LE 'wine'
# Now and then wine itself fails to start a process (status 1, no output at
# all, which kelvane-cli never gives); one more try tells that from a fault,
# which fails again.
tests ctest --preset default -j "$jobs" -L 'wine' --repeat until-pass:2

step "sanitizer build and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
# Screen tests add nothing to the memory checks and are the most timing-sensitive.
tests ctest --preset sanitize -j "$jobs" -LE 'memcheck|tmux'

step "fuzzers, a few seconds each (clang, sanitizers)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize -DARGOT_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers
tests ctest --test-dir build/fuzz -j "$jobs" -L fuzz --output-on-failure
finish
