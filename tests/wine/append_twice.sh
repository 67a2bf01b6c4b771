#!/usr/bin/env bash
# Appends to a new file twice through the probe under wine, once naming it by
# its Linux path and once by its Windows path, then shows the file.
#   append_twice.sh WINE_ENV PROBE   ->  "opened\nopened\none\ntwo\n"
set -euo pipefail
wine_env=$1 probe=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-append.XXXXXX")
trap 'rm -rf "$dir"' EXIT
file="$dir/debug.log"
"$wine_env" run "$probe" append "$file" $'one\n'
"$wine_env" run "$probe" append "Z:${file//\//\\}" $'two\n'
cat "$file"
