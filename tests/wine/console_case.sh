#!/usr/bin/env bash
# Runs a Windows program under wine on a terminal, where wine gives it a
# console (GetConsoleMode succeeds, text goes through WriteConsoleW), and
# prints what reached the terminal without the terminal's own additions:
# the cursor show/hide sequences and the carriage returns that the console
# and the terminal put before each line feed.
#   console_case.sh WINE_ENV PROGRAM [ARGUMENT...]
set -euo pipefail
wine_env=$1
shift
# script runs the command through $SHELL, which may be a shell that cannot
# read the $'...' words of printf %q: name bash, which can.
command=$(printf '%q ' "$wine_env" run "$@")
SHELL=$BASH script -qec "$command" /dev/null </dev/null | sed -e $'s/\e\\[?25[lh]//g' | tr -d '\r'
