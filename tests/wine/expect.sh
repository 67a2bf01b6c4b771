#!/usr/bin/env bash
# Runs one command and compares what a user sees with the expectation, byte
# for byte.
#
#   expect.sh [--status N] [--stdout TEXT | --empty-stdout]
#             [--stderr TEXT | --empty-stderr] [--reference PROGRAM]
#             [--min-seconds N] [--decode-args] [--stdout-to broken-pipe|full]
#             COMMAND... -- [ARGUMENT...]
#
# The command run is COMMAND followed by the arguments; an argument @EMPTY@
# stands for the empty word (which a ctest command line cannot always carry).
# TEXT is decoded as by printf %b (\n, \t, \\, \0NNN); a stream without an
# option is not compared, except that --reference runs PROGRAM with the same
# arguments and requires the same standard output, standard error and exit
# status. --min-seconds checks that the run took at least that long.
# --decode-args decodes each argument as printf %b does, for bytes that a
# ctest command line cannot carry (CR, a trailing backslash). --stdout-to
# sends standard output to a pipe that nobody reads any more, or to /dev/full,
# instead of capturing it.
set -uo pipefail

status="" stdout_set=0 stdout="" stderr_set=0 stderr="" reference="" min_seconds="" decode_args=0 stdout_to=""
while [ $# -gt 0 ]; do
  case "$1" in
    --status) status=$2; shift 2 ;;
    --stdout) stdout_set=1; stdout=$2; shift 2 ;;
    --stderr) stderr_set=1; stderr=$2; shift 2 ;;
    --empty-stdout) stdout_set=1; stdout=""; shift ;;
    --empty-stderr) stderr_set=1; stderr=""; shift ;;
    --reference) reference=$2; shift 2 ;;
    --min-seconds) min_seconds=$2; shift 2 ;;
    --decode-args) decode_args=1; shift ;;
    --stdout-to) stdout_to=$2; shift 2 ;;
    *) break ;;
  esac
done
command=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do command+=("$1"); shift; done
[ $# -gt 0 ] && shift
args=()
for a in "$@"; do
  if [ "$a" = "@EMPTY@" ]; then args+=("")
  elif [ $decode_args = 1 ]; then args+=("$(printf '%b.' "$a")"); args[-1]=${args[-1]%.}
  else args+=("$a"); fi
done
set -- "${args[@]}"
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

case "$stdout_to" in
  "") exec 4>"$dir/out" ;;
  full) exec 4>/dev/full; : >"$dir/out" ;;
  broken-pipe)
    # A FIFO opened for reading and writing, then for writing, then the
    # reading end closed: writes fail at once with a broken pipe.
    mkfifo "$dir/fifo"
    exec 3<>"$dir/fifo" 4>"$dir/fifo" 3<&-
    : >"$dir/out" ;;
  *) echo "expect.sh: --stdout-to broken-pipe or full" >&2; exit 2 ;;
esac
started=$(date +%s%N)
"${command[@]}" "$@" </dev/null >&4 2>"$dir/err" 4>&-
actual_status=$?
exec 4>&-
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
