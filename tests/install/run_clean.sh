#!/bin/bash
# Runs one test file in a shell started from a clean environment, as a user
# of an installed kelvane-cli would have it:
#
#   run_clean.sh bash|zsh|fish TEST_FILE PREFIX [EXTRA_BIN_DIR]
#
# env -i, a throw-away HOME, PATH=<PREFIX>/bin[:EXTRA_BIN_DIR]:/usr/bin:/bin
# and XDG_DATA_DIRS=<PREFIX>/share; the user's folders (XDG_CONFIG_HOME,
# XDG_DATA_HOME, bash-completion's user and compat folders) are private and
# empty, so that only the prefix can provide a completion script. A shell's
# built-in system folders (zsh's default fpath, fish's vendor folders) are
# the test file's to leave out. The test file finds PREFIX, its own
# folder (TEST_DIR), the folder of the shared bash driver (SHELLS_DIR) and a
# scratch folder (TEST_TMP) in the environment.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
shell=$1
test_file=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
prefix=$(cd "$3" && pwd)
extra=${4:+:$(cd "$4" && pwd)}

tmp=$(mktemp -d)
trap 'rm -rf "${tmp}"' EXIT
mkdir -p "${tmp}/home" "${tmp}/work" "${tmp}/config" "${tmp}/data" "${tmp}/cache" \
         "${tmp}/bash-completion-user" "${tmp}/bash-completion-compat"
cd "${tmp}/work"

environment=(HOME="${tmp}/home" PATH="${prefix}/bin${extra}:/usr/bin:/bin" XDG_DATA_DIRS="${prefix}/share"
             XDG_CONFIG_HOME="${tmp}/config" XDG_DATA_HOME="${tmp}/data" XDG_CACHE_HOME="${tmp}/cache"
             BASH_COMPLETION_USER_DIR="${tmp}/bash-completion-user"
             BASH_COMPLETION_COMPAT_DIR="${tmp}/bash-completion-compat"
             BASH_COMPLETION_USER_FILE="${tmp}/bash-completion-user/none"
             LANG=C.UTF-8 TMPDIR="${tmp}" PREFIX="${prefix}" TEST_DIR="${here}"
             SHELLS_DIR="${here}/../shells" TEST_TMP="${tmp}" RECORD="${RECORD-}")
case ${shell} in
bash) exec env -i "${environment[@]}" bash --norc --noprofile "${test_file}" ;;
zsh) exec env -i "${environment[@]}" zsh -f "${test_file}" ;;
fish) exec env -i "${environment[@]}" fish "${test_file}" ;;
*) echo "unknown shell ${shell}" >&2; exit 2 ;;
esac
