#!/bin/bash
# Puts larder and its nushell and elvish completion into PREFIX where an install
# puts them: bin/larder, share/nushell/vendor/autoload/larder.nu and
# share/elvish/lib/larder.elv, the files written by the program itself.
#
#   fill_shell_prefix.sh LARDER PREFIX
set -euo pipefail
larder=$1
prefix=$2
rm -rf "${prefix}"
mkdir -p "${prefix}/bin" "${prefix}/share/nushell/vendor/autoload" "${prefix}/share/elvish/lib"
cp "${larder}" "${prefix}/bin/larder"
"${larder}" completion nushell >"${prefix}/share/nushell/vendor/autoload/larder.nu"
"${larder}" completion elvish >"${prefix}/share/elvish/lib/larder.elv"
