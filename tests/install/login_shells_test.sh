#!/bin/bash
# After `sudo cmake --install BUILD` into /usr/local, new shells started as a
# console or ssh login starts them (Debian's login environment: no
# XDG_DATA_DIRS) complete kelvane-cli: bash and zsh with no set-up, fish
# after the one step the README gives for it; and man finds its pages.
#
#   login_shells_test.sh BUILD_DIR README
#
# It all happens in a private mount namespace (needs root), where /usr/local
# and /etc/fish are scratch tmpfs copies of themselves; without root or
# unshare it is skipped (status 77).
set -euo pipefail

if [[ ${1-} != --inside ]]; then
    (($# == 2)) || { echo "usage: $0 BUILD_DIR README" >&2; exit 2; }
    if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
        echo "needs root and unshare: skipped"
        exit 77
    fi
    exec unshare -m "$0" --inside "$@"
fi
build=$2
readme=$3

# shellcheck source=scratch_mounts.bash
. "$(dirname "${BASH_SOURCE[0]}")/scratch_mounts.bash"
overlay /usr/local
overlay /etc/fish
# A kelvane-cli the machine already has (a package, in /usr) must not answer
# for the one installed here: its scripts and pages are hidden.
for folder in /usr/share/fish/vendor_completions.d /usr/share/bash-completion/completions \
    /usr/share/zsh/vendor-completions /usr/share/man/man1; do
    [[ -d ${folder} ]] || continue
    overlay "${folder}"
    rm -f "${folder}"/kelvane-cli* "${folder}"/_kelvane-cli
done
cmake --install "${build}" >/dev/null    # the default prefix, /usr/local

mkdir -p "${scratch}/home"
login=(env -i HOME="${scratch}/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
       LANG=C.UTF-8 TERM=dumb USER=root LOGNAME=root SHELL=/bin/bash)
failures=0
expect()
{
    local what=$1 expected=$2 actual=$3
    if [[ ${actual} != "${expected}" ]]; then
        echo "FAIL: ${what}: expected [${expected}], got [${actual}]"
        failures=$((failures + 1))
    fi
}

if [[ -f /usr/share/bash-completion/bash_completion ]]; then
    # What Debian's ~/.bashrc does, then what a TAB after "kelvane-cli " does.
    actual=$("${login[@]}" bash --norc --noprofile -c '. /usr/share/bash-completion/bash_completion
        __load_completion kelvane-cli; complete -p kelvane-cli' 2>&1 | grep -o -- '-F __start_kelvane-cli kelvane-cli$')
    expect "bash" "-F __start_kelvane-cli kelvane-cli" "${actual}"
fi
if command -v zsh >/dev/null; then
    actual=$("${login[@]}" zsh -f -c 'autoload -U compinit; compinit -u -d "$HOME/.zcompdump"
        print -r -- $_comps[kelvane-cli]' 2>&1)
    expect "zsh" "_kelvane-cli" "${actual}"
fi
if command -v fish >/dev/null; then
    fish_candidates()
    {
        "${login[@]}" fish -c 'complete -C "kelvane-cli lo"' 2>&1 | cut -f1 | tr '\n' ' '
    }
    # Without the step fish does not read /usr/local/share: the README says so.
    expect "fish before the README's step" "" "$(fish_candidates)"
    step=$(grep -m1 '^sudo mkdir -p /etc/fish/completions' "${readme}")
    [[ -n ${step} ]] || { echo "FAIL: the README gives no fish step"; exit 1; }
    eval "${step//sudo /}"
    expect "fish after the README's step" "log login " "$(fish_candidates)"
fi
if command -v man >/dev/null; then
    # Debian's /usr/local/man is a link to /usr/local/share/man.
    for page in kelvane-cli kelvane-cli-log; do
        expect "man -w ${page}" "/usr/local/share/man/man1/${page}.1.gz" \
            "$(readlink -f "$("${login[@]}" man -w "${page}" 2>&1)")"
    done
fi
echo "${failures} failed"
((failures == 0))
