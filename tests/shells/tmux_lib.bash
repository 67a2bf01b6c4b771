# Real TAB presses in an interactive bash or zsh under tmux, reading the screen.
#
# Sourced by bash_tmux_test.bash and zsh_tmux_test.bash, which run under
# shell_test_run.sh (env -i, throw-away HOME and XDG folders, programs in
# PATH). Each case starts a fresh shell in a private tmux server (80x24, fixed
# prompt "$ "), whose rc touches a "ready" file before every prompt and binds
# C-] to write the edit buffer to a file. The shell reads from the start only
# its own copy of bash-completion, or zsh's own function folders, so that a
# kelvane-cli installed system-wide takes no part. A case waits for the
# prompt on the screen, sends the line, the TABs and C-] in one send-keys,
# waits for that file (the shell has then handled every TAB), then polls the
# screen until it is the expected one, or has not changed for a second; it
# compares the screen (trailing blank lines dropped) and the line. Nothing
# waits a fixed time: on a busy machine each wait just lasts longer, up to a
# generous deadline.

__t_failures=0
__t_cases=0
__t_sock=${TEST_TMP}/tmux.sock.0
__t_starts=0
__t_ready=${TEST_TMP}/ready
__t_buffer=${TEST_TMP}/buffer
__t_env=(HOME="${HOME}" PATH="${PATH}" LANG="${LANG}" TERM=screen
         XDG_CONFIG_HOME="${XDG_CONFIG_HOME}" XDG_DATA_HOME="${XDG_DATA_HOME}" XDG_CACHE_HOME="${XDG_CACHE_HOME}"
         XDG_DATA_DIRS="${XDG_DATA_DIRS}" BASH_COMPLETION_USER_DIR="${BASH_COMPLETION_USER_DIR}"
         BASH_COMPLETION_COMPAT_DIR="${BASH_COMPLETION_COMPAT_DIR}"
         BASH_COMPLETION_USER_FILE="${BASH_COMPLETION_USER_FILE}")
# Seconds a wait may last before the case gives up.
__t_deadline=60
# Seconds of an unchanged screen after which it is taken as final.
__t_still=1

# Writes the rc files of both shells.
__t_write_rcs()
{
    # bash-completion also looks for scripts in the "completions" folder
    # beside itself, where a packaged kelvane-cli keeps one; beside this copy
    # there is none.
    mkdir -p "${TEST_TMP}/bash-completion/completions"
    cp /usr/share/bash-completion/bash_completion "${TEST_TMP}/bash-completion/"
    local own_fpath
    own_fpath=$(zsh -f -c 'print -r -- ${(M)fpath:#*/zsh/(|${ZSH_VERSION}/)functions(|/*)}' 2>/dev/null)
    cat >"${TEST_TMP}/bashrc" <<RC
. ${TEST_TMP}/bash-completion/bash_completion
source <(kelvane-cli completion bash)
source <(argot-testprog completion bash)
if [[ -n "${HAVE_LARDER-}" ]]; then source <(larder completion bash); fi
bind 'set completion-display-width 0'
bind 'set bell-style none'
PS1='\$ '
PROMPT_COMMAND='touch ${__t_ready}'
bind -x '"\C-]": printf "%s" "\$READLINE_LINE" >${__t_buffer}.tmp; mv ${__t_buffer}.tmp ${__t_buffer}'
RC
    # bash without the bash-completion package: only the scripts.
    grep -v bash_completion "${TEST_TMP}/bashrc" >"${TEST_TMP}/bashrc-plain"
    mkdir -p "${TEST_TMP}/zdot"
    cat >"${TEST_TMP}/zdot/.zshrc" <<RC
PS1='\$ '
fpath=(${own_fpath})
autoload -U compinit
compinit -u -d ${TEST_TMP}/zdot/.zcompdump
source <(kelvane-cli completion zsh)
source <(argot-testprog completion zsh)
zstyle ':completion:*' list-grouped false
unsetopt beep
precmd() { touch ${__t_ready} }
__t_dump() { print -rn -- "\$BUFFER" >${__t_buffer}.tmp; mv ${__t_buffer}.tmp ${__t_buffer} }
zle -N __t_dump
bindkey '^]' __t_dump
RC
}
__t_write_rcs
# zsh without compinit: sourcing the scripts says what to enable, once each.
mkdir -p "${TEST_TMP}/zdot-plain"
grep -v compinit "${TEST_TMP}/zdot/.zshrc" >"${TEST_TMP}/zdot-plain/.zshrc"
# No server outlives the test, however it ends.
trap 'tmux -S "${__t_sock}" kill-server 2>/dev/null' EXIT

# Microseconds since the epoch.
__t_now()
{
    local t=${EPOCHREALTIME}
    printf '%s' "${t/./}"
}

# Waits until file $1 exists (at most the deadline).
__t_wait_file()
{
    local end=$(($(__t_now) + __t_deadline * 1000000))
    while [[ ! -e $1 ]]; do
        (($(__t_now) > end)) && return 1
        sleep 0.01
    done
    return 0
}

# The screen, trailing blank lines dropped.
__t_screen()
{
    tmux -S "${__t_sock}" capture-pane -p -t t | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# Starts shell $1 (bash, bash-plain: without bash-completion, zsh, zsh-plain:
# without compinit) in a fresh tmux server; __t_prompt_screen, when set, is
# the screen that shows the shell is ready and waits for its prompt.
__t_start()
{
    # A new server for every case: one that is still shutting down must not
    # take the next session with it.
    tmux -S "${__t_sock}" kill-server 2>/dev/null
    __t_sock=${TEST_TMP}/tmux.sock.$((++__t_starts))
    rm -f "${__t_ready}" "${__t_buffer}"
    local command
    if [[ $1 == bash ]]; then
        command="env -i ${__t_env[*]} bash --noprofile --rcfile ${TEST_TMP}/bashrc -i"
    elif [[ $1 == bash-plain ]]; then
        command="env -i ${__t_env[*]} bash --noprofile --rcfile ${TEST_TMP}/bashrc-plain -i"
    elif [[ $1 == zsh-plain ]]; then
        command="env -i ${__t_env[*]} ZDOTDIR=${TEST_TMP}/zdot-plain zsh --no-globalrcs -i"
    else
        command="env -i ${__t_env[*]} ZDOTDIR=${TEST_TMP}/zdot zsh --no-globalrcs -i"
    fi
    tmux -S "${__t_sock}" -f /dev/null new-session -d -s t -x 80 -y 24 "${command}"
    __t_wait_file "${__t_ready}" || { echo "the shell did not start"; return 1; }
    # The prompt is drawn once the line editor owns the terminal: keys sent
    # before that would be echoed by the terminal driver as well.
    __t_settle "${__t_prompt_screen:-\$}" 0 || { echo "no prompt on the screen"; return 1; }
}

# Polls the screen until it equals $1, or has not changed for $2 seconds
# (default __t_still; 0: only the equal screen ends the wait). When
# recording, only stillness ends a wait that allows it. Leaves the screen in
# __t_settled; fails when the deadline passes first.
__t_settle()
{
    local want=$1 still=${2-${__t_still}} screen previous now since
    local end=$(($(__t_now) + __t_deadline * 1000000))
    previous=$(__t_screen)
    since=$(__t_now)
    while :; do
        screen=$(__t_screen)
        now=$(__t_now)
        if [[ ${screen} == "${want}" ]] && { ((still == 0)) || [[ -z ${RECORD-} ]]; }; then
            break
        fi
        if [[ ${screen} != "${previous}" ]]; then
            previous=${screen} since=${now}
        elif ((still > 0 && now - since >= still * 1000000)); then
            break
        fi
        ((now > end)) && { __t_settled=${screen}; return 1; }
        sleep 0.02
    done
    __t_settled=${screen}
}

# Runs one case: name, shell, the line, the number of TABs; the expected
# screen then "line: <edit buffer>" on stdin.
check_screen()
{
    local name=$1 shell=$2 line=$3 tabs=$4
    local expected actual keys i
    expected=$(cat)
    if ! __t_start "${shell}"; then
        # A shell that never shows its ready screen fails the case.
        ((__t_cases++, __t_failures++))
        printf 'FAIL: %s: the shell did not reach its prompt screen\n' "${name}"
        __t_screen | sed 's/^/    /'
        return
    fi
    tmux -S "${__t_sock}" send-keys -t t -l "${line}"
    # The TABs and C-] in one more send-keys, after the literal text.
    keys=()
    for ((i = 0; i < tabs; i++)); do keys+=(Tab); done
    keys+=(C-])
    tmux -S "${__t_sock}" send-keys -t t "${keys[@]}"
    __t_wait_file "${__t_buffer}" || { echo "no buffer for ${name}"; }
    # The shell has handled every key; tmux may not have drawn all it wrote.
    __t_settle "${expected%$'\n'line: *}"
    actual="${__t_settled}"$'\n'"line: $(<"${__t_buffer}")"
    ((__t_cases++))
    if [[ -n ${RECORD-} ]]; then
        printf "check_screen \"%s\" %s \"%s\" %s <<'OUT'\n%s\nOUT\n\n" "${name}" "${shell}" "${line}" "${tabs}" "${actual}"
        return
    fi
    if [[ ${actual} != "${expected}" ]]; then
        ((__t_failures++))
        printf 'FAIL: %s: %q (%s, %s TAB)\n' "${name}" "${line}" "${shell}" "${tabs}"
        diff <(printf '%s\n' "${expected}") <(printf '%s\n' "${actual}") | sed 's/^/    /'
    fi
}

# Stops the server; prints the summary; the exit status of the test file.
finish()
{
    tmux -S "${__t_sock}" kill-server 2>/dev/null
    printf '%d cases, %d failed\n' "${__t_cases}" "${__t_failures}"
    ((__t_failures == 0))
}
