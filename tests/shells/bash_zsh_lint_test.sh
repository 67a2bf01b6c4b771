#!/bin/bash
# bash -n and zsh -n on the script files as they are and on what the program
# prints, with and without descriptions.
#   bash_zsh_lint_test.sh SCRIPTS_DIR KELVANE_CLI
set -u
scripts=$1
program=$2
failures=0

lint()
{
    local what=$1 shell=$2 text=$3
    local err
    if ! err=$(printf '%s' "${text}" | "${shell}" -n 2>&1) || [[ -n ${err} ]]; then
        printf 'FAIL: %s -n: %s\n%s\n' "${shell}" "${what}" "${err}"
        ((failures++))
    fi
}

lint "bash.sh" bash "$(<"${scripts}/bash.sh")"
lint "zsh.zsh" zsh "$(<"${scripts}/zsh.zsh")"
lint "bash_fast.sh" bash "$(<"${scripts}/bash_fast.sh")"
lint "zsh_fast.zsh" zsh "$(<"${scripts}/zsh_fast.zsh")"
for shell in bash zsh; do
    lint "completion ${shell}" "${shell}" "$("${program}" completion "${shell}")"
    lint "completion ${shell} --no-descriptions" "${shell}" "$("${program}" completion "${shell}" --no-descriptions)"
done
echo "${failures} failed"
((failures == 0))
