#!/usr/bin/env bash
# Runs a command with its words, and a reference program with other words
# that mean the same, and requires the same standard output, standard error
# and exit status of both: for a form that one build reads and the other
# spells another way ("/?" of the .exe, "--help" of the Linux build).
#
#   same_answer.sh REFERENCE WORD... -- COMMAND... -- WORD...
set -uo pipefail

reference=("$1"); shift
while [ $# -gt 0 ] && [ "$1" != "--" ]; do reference+=("$1"); shift; done
shift
command=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do command+=("$1"); shift; done
shift

dir=$(mktemp -d "${TMPDIR:-/tmp}/argot-same.XXXXXX")
trap 'rm -rf "$dir"' EXIT
"${reference[@]}" >"$dir/out.ref" 2>"$dir/err.ref"
echo $? >"$dir/status.ref"
"${command[@]}" "$@" >"$dir/out" 2>"$dir/err"
echo $? >"$dir/status"
failed=0
for part in out err status; do
  if ! cmp -s "$dir/$part.ref" "$dir/$part"; then
    echo "FAIL: $part differs"
    diff "$dir/$part.ref" "$dir/$part" | sed 's/^/    /'
    failed=1
  fi
done
exit $failed
