#!/bin/sh
# Runs a program under valgrind memcheck for the end-to-end table. Reports go
# to a log on a descriptor of their own rather than to standard error, so a
# case that closes or breaks standard error still sees the program's own
# behaviour. Any report fails the case with status 99 (and shows the log
# where standard error can take it).
#   memcheck.sh PROGRAM [ARGUMENT...]
log=$(mktemp "${TMPDIR:-/tmp}/memcheck.XXXXXX") || exit 98
valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --log-fd=9 "$@" 9>"$log"
status=$?
if [ -s "$log" ]; then
  { echo "memcheck reports:"; cat "$log"; } >&2 2>/dev/null
  rm -f "$log"
  exit 99
fi
rm -f "$log"
exit "$status"
