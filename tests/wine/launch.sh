#!/usr/bin/env bash
# Starts a Windows program under wine from a parent process with a chosen
# file name, and behaves like that program: its standard output and error
# become ours, its exit status ours.
#
#   launch.sh LAUNCHER NAME PROGRAM [ARGUMENT...]
#
# LAUNCHER is launcher.exe (built from launcher.cpp); it is copied into a
# fresh directory as NAME (explorer.exe, cmd.exe, ...) and started there with
# PROGRAM and the arguments. The environment of tools/wine-env.sh applies;
# WINEPREFIX must name a prefix whose server runs (wine-env.sh start).
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 LAUNCHER NAME PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
launcher=$1 name=$2 program=$3
shift 3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_env="$here/../../tools/wine-env.sh"
for f in "$launcher" "$program"; do
  [ -f "$f" ] || { echo "launch.sh: no such file: $f" >&2; exit 2; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-launch.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp "$launcher" "$dir/$name"

# Drive Z: is the Linux root in every wine prefix.
program=$(realpath "$program")
program_windows="Z:${program//\//\\}"

"$wine_env" run "$dir/$name" "$program_windows" "$@" >"$dir/report"

# The report: "status S elapsed_ms T stdout N stderr M", then the bytes.
header=$(head -n 1 "$dir/report")
read -r k1 status k2 elapsed k3 out_length k4 err_length <<<"$header"
if [ "$k1 $k2 $k3 $k4" != "status elapsed_ms stdout stderr" ]; then
  echo "launch.sh: unexpected report from the launcher: $header" >&2
  exit 2
fi
header_length=$(( ${#header} + 1 ))
part() {  # offset, length: bytes of the report
  dd if="$dir/report" iflag=skip_bytes,count_bytes skip="$1" count="$2" bs=65536 status=none
}
part "$header_length" "$out_length"
part $(( header_length + out_length )) "$err_length" >&2
if [ -n "${LAUNCH_ELAPSED_FILE:-}" ]; then echo "$elapsed" >"$LAUNCH_ELAPSED_FILE"; fi
exit "$status"
