#!/usr/bin/env bash
# Runs Windows programs under wine quickly and quietly, for the tests.
#
#   tools/wine-env.sh start          create the prefix once, start the server
#   tools/wine-env.sh run PROG ARGS  run one program (a .exe) under wine
#   tools/wine-env.sh stop           stop the server
#
# The prefix is $WINEPREFIX when set, else $XDG_CACHE_HOME/kelvane-cli/wine
# (~/.cache/...). Without a running server and its services, every wine call
# whose output is captured waits about 3 s for the services that inherited
# that output; `start` launches them once with their output detached, after
# which a run costs about 55 ms.
set -euo pipefail

export WINEARCH=win64
export WINEDEBUG=-all                    # otherwise wine's warnings land in our stderr
export WINEDLLOVERRIDES="mscoree,mshtml=" # no .NET or browser installers
export LANG=C.UTF-8 LC_ALL=C.UTF-8       # non-ASCII arguments survive only in UTF-8
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvane-cli/wine}"

# The wine loader: wine on current Debian, wine64 on some older layouts.
wine_bin() {
  if command -v wine >/dev/null 2>&1; then echo wine
  elif command -v wine64 >/dev/null 2>&1; then echo wine64
  elif [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64
  else echo "wine-env: wine is not installed" >&2; exit 127
  fi
}

wineserver_bin() {
  if command -v wineserver >/dev/null 2>&1; then echo wineserver
  elif [ -x /usr/lib/wine/wineserver64 ]; then echo /usr/lib/wine/wineserver64
  else echo "wine-env: wineserver is not installed" >&2; exit 127
  fi
}

start() {
  local wine server
  wine=$(wine_bin)
  server=$(wineserver_bin)
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Creating a prefix takes about 10 s; take a lock so that parallel starts
  # do not build it twice.
  # The server and the services live on after this script: none of them may
  # keep its output (a caller waiting for the end of that output would hang)
  # or the lock.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&-
    "$server" -w 9>&-
  fi
  # A persistent server, then the services, all with their output detached.
  "$server" -p </dev/null >/dev/null 2>&1 9>&- || true  # already running: fine
  "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  flock -u 9
}

stop() {
  "$(wineserver_bin)" -k 2>/dev/null || true
  "$(wineserver_bin)" -w 2>/dev/null || true
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  run) shift; exec "$(wine_bin)" "$@" ;;
  env) shift; exec "$@" ;;   # any command with the environment above
  *) echo "usage: $0 start|run PROGRAM [ARGUMENT...]|env COMMAND...|stop" >&2; exit 2 ;;
esac
