#!/usr/bin/env bash
# Runs one command and compares what a user sees with the expectation, byte
# for byte.
#
#   expect.sh [--status N] [--stdout TEXT] [--stderr TEXT]
#             [--reference PROGRAM] [--min-seconds N] COMMAND... -- [ARGUMENT...]
#
# The command run is COMMAND followed by the arguments. TEXT is decoded as by
# printf %b (\n, \t, \\, \0NNN); an option not given is not compared, except
# that --reference runs PROGRAM with the same arguments and requires the same
# standard output, standard error and exit status. --min-seconds checks that
# the run took at least that long.
set -uo pipefail

status="" stdout_set=0 stdout="" stderr_set=0 stderr="" reference="" min_seconds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --status) status=$2; shift 2 ;;
    --stdout) stdout_set=1; stdout=$2; shift 2 ;;
    --stderr) stderr_set=1; stderr=$2; shift 2 ;;
    --reference) reference=$2; shift 2 ;;
    --min-seconds) min_seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
command=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do command+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [ ${#command[@]} -eq 0 ]; then echo "expect.sh: no command" >&2; exit 2; fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-expect.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failed=0

show() {  # the bytes of a file, control bytes visible
  od -An -c "$1" | sed 's/^/    /'
}
compare() {  # what, expected file, actual file
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1 differs"
    echo "  expected:"; show "$2"
    echo "  actual:"; show "$3"
    failed=1
  fi
}

started=$(date +%s%N)
"${command[@]}" "$@" </dev/null >"$dir/out" 2>"$dir/err"
actual_status=$?
ended=$(date +%s%N)

if [ -n "$status" ] && [ "$actual_status" != "$status" ]; then
  echo "FAIL: exit status $actual_status, expected $status"
  failed=1
fi
if [ $stdout_set = 1 ]; then printf '%b' "$stdout" >"$dir/want_out"; compare stdout "$dir/want_out" "$dir/out"; fi
if [ $stderr_set = 1 ]; then printf '%b' "$stderr" >"$dir/want_err"; compare stderr "$dir/want_err" "$dir/err"; fi
if [ -n "$reference" ]; then
  "$reference" "$@" </dev/null >"$dir/ref_out" 2>"$dir/ref_err"
  ref_status=$?
  if [ "$actual_status" != "$ref_status" ]; then
    echo "FAIL: exit status $actual_status, the reference's $ref_status"
    failed=1
  fi
  compare "stdout (against the reference)" "$dir/ref_out" "$dir/out"
  compare "stderr (against the reference)" "$dir/ref_err" "$dir/err"
fi
elapsed_ms=$(( (ended - started) / 1000000 ))
if [ -n "$min_seconds" ] && [ "$elapsed_ms" -lt $(( min_seconds * 1000 )) ]; then
  echo "FAIL: took ${elapsed_ms} ms, expected at least ${min_seconds} s"
  failed=1
fi
if [ $failed = 0 ]; then echo "ok (${elapsed_ms} ms, status $actual_status)"; fi
exit $failed
