#!/usr/bin/env bash
# Runs a Windows program under wine on a terminal (wine gives it a console)
# and its Linux build on a terminal too, and compares what reached each, byte
# for byte: colour escapes through the console's virtual-terminal mode, the
# width from COLUMNS. Exit status 0 when they are the same.
#   terminal_pair.sh WINE_ENV WINDOWS_PROGRAM LINUX_PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_env=$1 windows=$2 linux=$3
shift 3
dir=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-pair.XXXXXX")
trap 'rm -rf "$dir"' EXIT
"$here/console_case.sh" "$wine_env" "$windows" "$@" >"$dir/windows"
command=$(printf '%q ' "$linux" "$@")
SHELL=$BASH script -qec "$command" /dev/null </dev/null | tr -d '\r' >"$dir/linux"
if ! cmp -s "$dir/windows" "$dir/linux"; then
  echo "on a terminal the Windows build wrote (cat -v):"
  cat -v "$dir/windows"
  echo "and the Linux build:"
  cat -v "$dir/linux"
  exit 1
fi
# The case is worth something only where colour reached the terminal.
if [ -z "${NO_COLOR-}" ] && ! grep -q $'\e\\[' "$dir/linux"; then
  echo "no colour escape on the terminal"
  exit 1
fi
