# Drives zsh's completion system through a real interactive zsh on zpty.
#
# Sourced by the zsh_*_test.zsh files, which run in
#   env -i HOME=<tmp> PATH=<bin dirs>:/usr/bin:/bin zsh -f FILE
# start_zsh starts `zsh --no-globalrcs -i` with a private ZDOTDIR whose .zshrc
# runs compinit (with a kept dump file), loads a completion script, wraps
# compadd with a recorder and binds C-] to a widget that writes the edit
# buffer to a file and clears it. A case types a line and one TAB (or more),
# then C-], waits for that file and prints:
#   match: <match>  [display: <what the list shows>]   (each match added)
#   message: <text>                                    (each compadd -x)
#   line: <the edit buffer after the TABs>

zmodload zsh/zpty zsh/zselect

typeset -gi __t_failures=0 __t_cases=0
typeset -g __t_zdot=${TEST_TMP}/zdot
typeset -g __t_record=${TEST_TMP}/zsh-record
typeset -g __t_buffer=${TEST_TMP}/zsh-buffer
# Only zsh's own function folders: a system-wide site-functions or
# vendor-completions folder may hold an installed _kelvane-cli, which must
# not take part. The test's own shell uses the same list.
typeset -ga __t_own_fpath=(${(M)fpath:#*/zsh/(|${ZSH_VERSION}/)functions(|/*)})
fpath=(${__t_own_fpath})

# Starts the interactive shell; $1 is the code that loads the script.
start_zsh()
{
    local load=$1
    mkdir -p ${__t_zdot}/functions
    cat >${__t_zdot}/.zshrc <<RC
PS1='prompt%% '
RPS1=
fpath=(${__t_zdot}/functions ${__t_own_fpath})
autoload -U compinit
compinit -u -d ${__t_zdot}/.zcompdump
zstyle ':completion:*' list-grouped false
${load}
# Records what is really added: the matches that pass the shell's matching,
# their display strings and the messages.
compadd()
{
    local -a __r_opts __r_m __r_d
    local __r_w __r_c __r_i __r_dname= __r_query=0
    local -a __r_x
    local -i __r_n=1
    while (( __r_n <= \$# )); do
        __r_w=\${argv[__r_n]}
        [[ \$__r_w == -- || \$__r_w != -* ]] && break
        for (( __r_i = 2; __r_i <= \${#__r_w}; __r_i++ )); do
            __r_c=\${__r_w[__r_i]}
            if [[ \$__r_c == [PSpsiIWdJVXxrRMFOADE] ]]; then
                local __r_v=\${__r_w[__r_i+1,-1]}
                if [[ -z \$__r_v ]]; then (( __r_n++ )); __r_v=\${argv[__r_n]}; fi
                case \$__r_c in
                (x) __r_x+=("\$__r_v") ;;
                (d) __r_dname=\$__r_v ;;
                ([OAD]) __r_query=1 ;;
                esac
                break
            fi
        done
        (( __r_n++ ))
    done
    if (( ! __r_query )); then
        local __r_msg
        for __r_msg in "\${__r_x[@]}"; do
            print -r -- "message: \$__r_msg" >>${__t_record}
        done
        if [[ -n \$__r_dname ]]; then
            __r_d=("\${(@P)__r_dname}")
            builtin compadd -O __r_m -D __r_d "\$@"
        else
            builtin compadd -O __r_m "\$@"
        fi
        for (( __r_i = 1; __r_i <= \${#__r_m}; __r_i++ )); do
            if [[ -n \$__r_dname ]]; then
                print -r -- "match: \${__r_m[__r_i]}  [display: \${__r_d[__r_i]}]" >>${__t_record}
            else
                print -r -- "match: \${__r_m[__r_i]}" >>${__t_record}
            fi
        done
    fi
    builtin compadd "\$@"
}
__t_dump_buffer()
{
    print -r -- "\$BUFFER" >${__t_buffer}.tmp
    mv ${__t_buffer}.tmp ${__t_buffer}
    BUFFER=
}
zle -N __t_dump_buffer
bindkey '^]' __t_dump_buffer
RC
    rm -f ${__t_buffer}
    zpty -d z 2>/dev/null
    export ZDOTDIR=${__t_zdot}
    zpty z zsh --no-globalrcs -i
    # The first prompt: the shell is ready for input.
    local out
    zpty -r -m z out '*prompt% *' || { print "zsh did not start"; exit 1 }
}

# Reads whatever the shell wrote, so that it never blocks on a full pty.
__t_drain()
{
    local chunk
    while zpty -r -t z chunk; do :; done
}

# Types $1 followed by $2 TABs (1 by default) and sets __t_out to the
# results. (Not in a subshell: a subshell that exits takes the pty with it.)
complete_line()
{
    local line=$1 tabs=${2:-1}
    local keys=$line i
    for (( i = 0; i < tabs; i++ )); do keys+=$'\t'; done
    keys+=$'\x1d'
    rm -f ${__t_record} ${__t_buffer}
    : >${__t_record}
    zpty -n -w z "$keys"
    # Polls in hundredths of a second, for a minute at most: a busy machine
    # only makes the wait longer.
    local -i waited=0
    while [[ ! -e ${__t_buffer} ]]; do
        __t_drain
        zselect -t 1
        (( ++waited > ${__t_wait_limit:-6000} )) && { __t_out="timeout"; return 1 }
    done
    __t_drain
    __t_out="$(<${__t_record})"
    [[ -n $__t_out ]] && __t_out+=$'\n'
    __t_out+="line: $(<${__t_buffer})"
}

# Completes $2 with BASH_COMP_DEBUG_FILE naming a FIFO that nobody reads: the
# TAB must finish within 10 seconds with the result it gives without the
# variable. $1 names the case.
check_debug_fifo()
{
    local name=$1 line=$2 fifo=${TEST_TMP}/debug.fifo expected fd
    complete_line "$line"
    expected=$__t_out
    rm -f $fifo
    mkfifo $fifo
    zsh_run "export BASH_COMP_DEBUG_FILE=${(q)fifo}"
    __t_wait_limit=1000 complete_line "$line"
    if [[ $__t_out == timeout ]]; then
        # A reader lets every writer that waits on the FIFO go on, so that
        # the shell takes input again.
        exec {fd}<>$fifo
        __t_out=
        complete_line "" 
        exec {fd}<&-
        check_text "$name: finishes with a debug FIFO" "finished" "still running after 10 s"
    else
        check_text "$name: the same result with a debug FIFO" "$expected" "$__t_out"
    fi
    zsh_run "unset BASH_COMP_DEBUG_FILE"
    rm -f $fifo
}

# Runs one case: name, command line, number of TABs; expected output on stdin.
check()
{
    local name=$1 line=$2 tabs=${3:-1}
    local expected actual
    expected=$(cat)
    complete_line "$line" "$tabs"
    actual=$__t_out
    (( __t_cases++ ))
    if [[ -n ${RECORD-} ]]; then
        print -r -- "check \"$name\" \"$line\" $tabs <<'OUT'"$'\n'"$actual"$'\n'"OUT"$'\n'
        return
    fi
    if [[ $actual != $expected ]]; then
        (( __t_failures++ ))
        print -r -- "FAIL: $name: ${(q)line} ($tabs TAB)"
        diff <(print -r -- "$expected") <(print -r -- "$actual") | sed 's/^/    /'
    fi
}

# Compares two texts: name, expected, actual.
check_text()
{
    (( __t_cases++ ))
    if [[ $3 != "$2" ]]; then
        (( __t_failures++ ))
        print -r -- "FAIL: $1"
        diff <(print -r -- "$2") <(print -r -- "$3") | sed 's/^/    /'
    fi
}

# Runs a command line in the interactive shell (to set its variables).
zsh_run()
{
    zpty -n -w z " $1"$'\n'
}

# Checks the arguments the program receives when $2 is completed: name,
# command line, the arguments %q-quoted and joined by blanks.
check_request()
{
    local log=${TEST_TMP}/args.log
    : >$log
    zsh_run "export ARGS_LOG=${(q)log}"
    complete_line "$2"
    zsh_run "unset ARGS_LOG"
    check_text "$1: request for ${(q)2}" "$3" "$(<$log)"
}

# Prints the summary; the exit status of the test file.
finish()
{
    zpty -d z 2>/dev/null
    print -r -- "$__t_cases cases, $__t_failures failed"
    (( __t_failures == 0 ))
}
