#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what the tests need,
# builds the program natively, under the sanitizers and for Windows, and with
# clang on both standard libraries, and runs every test (unit, end-to-end,
# real shells, wine).
#
#   tools/test.sh            everything
#   tools/test.sh --quick    the native build only, without the slow labels
#   tools/test.sh -j N       N jobs at a time (also JOBS=N; default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
jobs=${JOBS:-}
while (($#)); do
  case $1 in
    --quick) quick=1 ;;
    -j) jobs=${2:?"-j needs a number"}; shift ;;
    -j*) jobs=${1#-j} ;;
    *) echo "usage: tools/test.sh [--quick] [-j N]" >&2; exit 2 ;;
  esac
  shift
done
[[ -n ${jobs} ]] || jobs=$(nproc)
[[ ${jobs} =~ ^[1-9][0-9]*$ ]] || { echo "tools/test.sh: the job count must be a number, not ${jobs}" >&2; exit 2; }

tools/install-deps.sh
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

# The other compilers, standards and standard libraries: GCC at C++23, and
# clang with each library, C++23 on libstdc++ and C++20 on libc++ (GoogleTest
# built from its sources there, as the system's is built on libstdc++). Only
# what their tests need is built: the libraries, the program, larder, the
# guide's snippets, the unit, end-to-end, documentation and header tests.
portable_targets() {  # build folder
  ninja -C "$1" -t targets all | sed -n 's/^\([A-Za-z0-9_.+-]*\): .*/\1/p' | grep -Ex \
    'argot|argot_testing|argot_config|kelvane-cli|kelvane-cli-pages|kelvane-cli-man|larder[-_a-z]*|argot_unit_tests|argot_config_tests|argot_program_tree_tests|argot_test_process_tests|e2e_runner|e2e_case_file_tests|argot-traps|argot_doc_[a-z_]+'
}
portable_stage() {  # name, C++ compiler, C compiler, cmake arguments...
  local dir=build/$1 cxx=$2 cc=$3
  shift 3
  cmake -S . -B "${dir}" -G Ninja -DCMAKE_CXX_COMPILER="${cxx}" -DCMAKE_C_COMPILER="${cc}" \
    -DCMAKE_BUILD_TYPE=Release -DLARDER_BUILD_TESTS=ON "$@" >/dev/null
  # shellcheck disable=SC2046  # one target a word
  cmake --build "${dir}" -j "$jobs" --target $(portable_targets "${dir}")
  tests ctest --test-dir "${dir}" -j "$jobs" --output-on-failure -L '^(unit|e2e|docs|headers)$' \
    -LE 'install|package|shells|wine|slow'
}
step "GCC, C++23: library, program, larder, snippets; unit, end-to-end and header tests"
portable_stage gcc-cxx23 g++ gcc -DCMAKE_CXX_STANDARD=23
step "clang, C++23 with libstdc++: library, program, larder, snippets; unit, end-to-end and header tests"
portable_stage clang-cxx23 clang++ clang -DCMAKE_CXX_STANDARD=23
step "clang, C++20 with libc++: library, program, larder, snippets; unit, end-to-end and header tests"
portable_stage clang-libcxx clang++ clang -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DARGOT_GTEST_SOURCE_DIR=/usr/src/googletest

step "fuzzers, a few seconds each (clang, sanitizers)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize -DARGOT_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers
tests ctest --test-dir build/fuzz -j "$jobs" -L fuzz --output-on-failure
finish
