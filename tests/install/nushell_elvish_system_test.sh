#!/bin/bash
# After a system-wide install into /usr/local, new nushell and elvish sessions
# of a login environment (no XDG_DATA_DIRS) complete larder: nushell from its
# vendor autoload folder, elvish with the README's `use larder` line.
#
#   nushell_elvish_system_test.sh PREFIX
#
# PREFIX holds what the install puts under /usr/local (bin/larder and the two
# completion files); they are copied there in a private mount namespace (needs
# root), where /usr/local is a scratch tmpfs copy of itself and a larder the
# machine already has cannot answer. Without root or unshare it is skipped
# (status 77).
set -euo pipefail

if [[ ${1-} != --inside ]]; then
    (($# == 1)) || { echo "usage: $0 PREFIX" >&2; exit 2; }
    if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
        echo "needs root and unshare: skipped"
        exit 77
    fi
    exec unshare -m "$0" --inside "$(cd "$1" && pwd)"
fi
prefix=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=scratch_mounts.bash
. "${here}/scratch_mounts.bash"
overlay /usr/local
for folder in /usr/share/nushell/vendor/autoload /usr/share/elvish/lib; do
    [[ -d ${folder} ]] || continue
    overlay "${folder}"
    rm -f "${folder}"/larder.*
done
cp -r "${prefix}/." /usr/local/
python3 "${here}/nushell_elvish_installed_test.py" --prefix /usr/local --system
