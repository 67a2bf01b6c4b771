#!/bin/bash
# Runs a command on a machine that looks as if kelvane-cli were installed
# system-wide, both ways a user may have it: `cmake --install` into
# /usr/local, and the package's completion scripts in /usr/share. The shell
# tests must give the same results there as anywhere.
#
#   tests/install/with_system_install.sh BUILD_DIR COMMAND...
#   e.g. tests/install/with_system_install.sh build/default ctest --preset default -LE 'wine|slow'
#
# Nothing real changes: it all happens in a private mount namespace (needs
# root), where /usr/local and the three completion folders are scratch
# tmpfs copies of themselves; they vanish with the command.
set -euo pipefail

if [[ ${1-} != --inside ]]; then
    (($# >= 2)) || { echo "usage: $0 BUILD_DIR COMMAND..." >&2; exit 2; }
    exec unshare -m "$0" --inside "$@"
fi
shift
build=$1
shift

# shellcheck source=scratch_mounts.bash
. "$(dirname "${BASH_SOURCE[0]}")/scratch_mounts.bash"

overlay /usr/local
cmake --install "${build}" --prefix /usr/local >/dev/null

# Where the package puts its scripts.
overlay /usr/share/bash-completion/completions
overlay /usr/share/zsh/vendor-completions
overlay /usr/share/fish/vendor_completions.d
cp /usr/local/share/bash-completion/completions/kelvane-cli /usr/share/bash-completion/completions/
cp /usr/local/share/zsh/site-functions/_kelvane-cli /usr/share/zsh/vendor-completions/
cp /usr/local/share/fish/vendor_completions.d/kelvane-cli.fish /usr/share/fish/vendor_completions.d/

"$@"
