#!/bin/sh
# Runs a command and checks its exit status and the first line of its standard error, for
# answers whose rest (the usage after an error) other cases already compare.
#   first_error_line.sh STATUS LINE COMMAND...
want_status=$1 want_line=$2
shift 2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$@" </dev/null >/dev/null 2>"$err"
status=$?
line=$(head -n 1 "$err" | tr -d '\r')
ok=0
if [ "$status" != "$want_status" ]; then
  echo "status: want $want_status, got $status"; ok=1
fi
if [ "$line" != "$want_line" ]; then
  printf 'first line of standard error:\n  want: %s\n  got:  %s\n' "$want_line" "$line"; ok=1
fi
exit $ok
