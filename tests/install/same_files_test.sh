#!/bin/bash
# Two prefixes hold the same files below share/, byte for byte:
#   same_files_test.sh PREFIX_A PREFIX_B
# (a cross-built program's scripts and pages, written through its emulator,
# against the native build's)
set -euo pipefail
a=$1 b=$2
list() { (cd "$1" && find share -type f | LC_ALL=C sort); }
if [[ "$(list "${a}")" != "$(list "${b}")" ]]; then
  diff <(list "${a}") <(list "${b}") || true
  echo "FAIL: the prefixes hold different files"
  exit 1
fi
failures=0
while IFS= read -r file; do
  cmp -s "${a}/${file}" "${b}/${file}" || { echo "FAIL: ${file} differs"; failures=$((failures + 1)); }
done < <(list "${a}")
echo "$(list "${a}" | wc -l) files, ${failures} differ"
(( failures == 0 ))
