# Drives bash's programmable completion without a terminal, as readline would.
#
# Sourced by the bash_*_test.bash files, which run in
#   env -i HOME=<tmp> PATH=<bin dirs>:/usr/bin:/bin bash --norc --noprofile FILE
# A case sets COMP_LINE, COMP_POINT, COMP_WORDS, COMP_CWORD and COMP_TYPE as
# bash sets them for a TAB at the end of the line, calls the function that
# `complete -p` names, and prints what the completion produced:
#   reply: <one COMPREPLY entry>       (each, in order)
#   compopt: <arguments>               (each compopt call)
#   printed: <what the function wrote to stdout, %q-quoted>
#   line: <the command line after the shell inserts the result>
#   files                              (no reply, "-o default" still on: bash lists file names)
#
# compopt only works inside a completion that readline started, so it is
# replaced by a recorder; `type -t compopt` still says "builtin".

__t_failures=0
__t_cases=0
__t_compopt=()
__t_compopt_mode=builtin   # builtin: recorder that looks like the builtin; none: no compopt at all

# Replaces compopt by a recorder, or removes it (mode "none", as in bash 3).
__t_set_compopt_mode()
{
    __t_compopt_mode=$1
    enable -n compopt 2>/dev/null
    if [[ ${__t_compopt_mode} == builtin ]]; then
        compopt() { local IFS=" "; __t_compopt+=("$*"); }
    else
        unset -f compopt
    fi
}

# `type -t compopt` as the script would see it with the real builtin.
type()
{
    if [[ $# == 2 && $1 == -t && $2 == compopt ]]; then
        [[ ${__t_compopt_mode} == builtin ]] && echo builtin
        [[ ${__t_compopt_mode} == builtin ]]
        return
    fi
    builtin type "$@"
}

# Loads bash-completion as Debian's /etc/bash.bashrc does, from a private
# copy: its loader also looks in the "completions" folder beside itself,
# where a packaged kelvane-cli keeps its script; beside the copy there is
# none. The other folders it reads come from the environment that
# shell_test_run.sh and run_clean.sh set up.
__t_load_bash_completion()
{
    local dir=${TEST_TMP}/bash-completion
    mkdir -p "${dir}/completions"
    cp /usr/share/bash-completion/bash_completion "${dir}/bash_completion"
    # shellcheck disable=SC1091
    . "${dir}/bash_completion"
}

# Splits $1 into __t_words as bash splits a command line for completion:
# blanks separate words, runs of other COMP_WORDBREAKS characters are words
# of their own, quotes and backslashes protect. A trailing blank starts an
# empty word.
__t_split()
{
    local line=$1 i c word="" kind="" q=""
    local breaks=${COMP_WORDBREAKS//[[:space:]\"\']/}
    __t_words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ -n ${q} ]]; then
            word+=${c}
            if [[ ${c} == \\ && ${q} == '"' ]]; then
                ((i++)); word+=${line:i:1}
            elif [[ ${c} == "${q}" ]]; then
                q=""
            fi
            continue
        fi
        if [[ ${c} == [[:space:]] ]]; then
            [[ -n ${kind} ]] && __t_words+=("${word}")
            word="" kind=""
        elif [[ -n ${breaks} && ${breaks} == *"${c}"* ]]; then
            if [[ ${kind} != d ]]; then
                [[ -n ${kind} ]] && __t_words+=("${word}")
                word="" kind=d
            fi
            word+=${c}
        else
            if [[ ${kind} == d ]]; then
                __t_words+=("${word}")
                word=""
            fi
            kind=n
            word+=${c}
            if [[ ${c} == \\ ]]; then
                ((i++)); word+=${line:i:1}
            elif [[ ${c} == [\"\'] ]]; then
                q=${c}
            fi
        fi
    done
    # The word under the cursor, empty after a blank.
    __t_words+=("${word}")
}

# The part of $1 that readline replaces: the text after the last word-break
# character (quotes aside).
__t_readline_word()
{
    local line=$1 breaks=${COMP_WORDBREAKS//[\"\']/}
    local i
    for ((i = ${#line} - 1; i >= 0; i--)); do
        if [[ ${breaks} == *"${line:i:1}"* ]]; then
            break
        fi
    done
    __t_rlword=${line:i+1}
}

# Prints the results of completing $1 (cursor at the end) with COMP_TYPE $2
# (9 by default; "unset" for no COMP_TYPE at all, as in bash 3).
complete_line()
{
    local line=$1 type=${2:-9}
    local spec fn
    spec=$(complete -p "${line%% *}" 2>/dev/null) || { echo "no completion registered"; return; }
    fn=${spec##*-F }
    fn=${fn%% *}

    __t_split "${line}"
    COMP_WORDS=("${__t_words[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=${line}
    COMP_POINT=${#line}
    COMP_KEY=9
    if [[ ${type} == unset ]]; then
        unset COMP_TYPE
    else
        COMP_TYPE=${type}
    fi
    COMPREPLY=()
    __t_compopt=()

    local printed
    printed=$(mktemp)
    "${fn}" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}" >"${printed}"

    local r o nospace=0 default=0
    [[ ${spec} == *"-o nospace"* ]] && nospace=1
    [[ ${spec} == *"-o default"* ]] && default=1
    for r in "${COMPREPLY[@]}"; do
        printf 'reply: %s\n' "${r}"
    done
    for o in "${__t_compopt[@]}"; do
        printf 'compopt: %s\n' "${o}"
        case ${o} in
        "-o nospace") nospace=1 ;;
        "+o default") default=0 ;;
        esac
    done
    if [[ -s ${printed} ]]; then
        printf 'printed: %q\n' "$(<"${printed}")"
    fi
    rm -f "${printed}"

    __t_readline_word "${line}"
    local base=${line:0:${#line}-${#__t_rlword}}
    if ((${#COMPREPLY[@]} == 1)); then
        if ((nospace)); then
            printf 'line: %s\n' "${base}${COMPREPLY[0]}"
        else
            printf 'line: %s\n' "${base}${COMPREPLY[0]} "
        fi
    elif ((${#COMPREPLY[@]} > 1)); then
        # readline inserts the longest common prefix and lists the rest.
        local prefix=${COMPREPLY[0]} n
        for r in "${COMPREPLY[@]}"; do
            n=0
            while ((n < ${#prefix} && n < ${#r})) && [[ ${prefix:n:1} == "${r:n:1}" ]]; do ((n++)); done
            prefix=${prefix:0:n}
        done
        if ((${#prefix} > ${#__t_rlword})); then
            printf 'line: %s\n' "${base}${prefix}"
        fi
    elif ((default)); then
        echo "files"
    fi
}

# Runs one case: name, command line, COMP_TYPE; the expected output on stdin.
check()
{
    local name=$1 line=$2 type=${3:-9}
    local expected actual
    expected=$(cat)
    actual=$(complete_line "${line}" "${type}" 2>&1)
    ((__t_cases++))
    if [[ -n ${RECORD-} ]]; then
        # Prints the case with what it gives now, to review and paste.
        printf 'check "%s" "%s" %s <<'"'"'OUT'"'"'\n%s\nOUT\n\n' "${name}" "${line}" "${type}" "${actual}"
        return
    fi
    if [[ ${actual} != "${expected}" ]]; then
        ((__t_failures++))
        printf 'FAIL: %s: %q (COMP_TYPE %s)\n' "${name}" "${line}" "${type}"
        diff <(printf '%s\n' "${expected}") <(printf '%s\n' "${actual}") | sed 's/^/    /'
    fi
}

# Compares two texts: name, expected, actual.
check_text()
{
    ((__t_cases++))
    if [[ $3 != "$2" ]]; then
        ((__t_failures++))
        printf 'FAIL: %s\n' "$1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /'
    fi
}

# Checks the arguments the program receives when $2 is completed: name,
# command line, the arguments %q-quoted and joined by blanks.
check_request()
{
    local log=${TEST_TMP}/args.log
    : >"${log}"
    export ARGS_LOG=${log}
    complete_line "$2" >/dev/null 2>&1
    unset ARGS_LOG
    check_text "$1: request for $(printf '%q' "$2")" "$3" "$(<"${log}")"
}

# Completes $2 with BASH_COMP_DEBUG_FILE naming a FIFO that nobody reads: the
# completion must finish within 10 seconds with the result it gives without
# the variable. $1 names the case.
check_debug_fifo()
{
    local name=$1 line=$2 fifo=${TEST_TMP}/debug.fifo out=${TEST_TMP}/fifo.out
    local expected pid i
    expected=$(complete_line "${line}" 2>&1)
    rm -f "${fifo}"
    mkfifo "${fifo}"
    (export BASH_COMP_DEBUG_FILE=${fifo}; complete_line "${line}" >"${out}" 2>&1) &
    pid=$!
    for ((i = 0; i < 100; i++)); do
        kill -0 "${pid}" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "${pid}" 2>/dev/null; then
        # A reader lets every writer that waits on the FIFO go on and end.
        exec 7<>"${fifo}"
        wait "${pid}"
        exec 7<&-
        check_text "${name}: finishes with a debug FIFO" "finished" "still running after 10 s"
    else
        wait "${pid}"
        check_text "${name}: the same result with a debug FIFO" "${expected}" "$(<"${out}")"
    fi
    rm -f "${fifo}" "${out}"
}

# Prints the summary; the exit status of the test file.
finish()
{
    printf '%d cases, %d failed\n' "${__t_cases}" "${__t_failures}"
    ((__t_failures == 0))
}
