# bash completion V2 for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with COMPREPLY itself (matched, quoted and its
# descriptions aligned for COLUMNS), so a TAB costs this script the same however many
# candidates there are.

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a
# regular file or nothing yet: a FIFO or a device could block the TAB press.
__@PROGRAM@_debug()
{
    if [[ -n ${BASH_COMP_DEBUG_FILE-} && ( -f ${BASH_COMP_DEBUG_FILE} || ! -e ${BASH_COMP_DEBUG_FILE} ) ]]; then
        echo "$*" >> "${BASH_COMP_DEBUG_FILE}"
    fi
}

# Takes COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT; sets cur, prev, words and cword,
# with "=" and ":" kept inside the words as the program sees them.
__@PROGRAM@_words()
{
    # bash splits "--flag=value" and "host:port" into three words; the
    # script, as with "-n =:", wants them whole. Pieces that touch in the line
    # are joined when one of them is made of "=" and ":" only:
    #   line typed          COMP_WORDS               words
    #   p --mode=fa         p --mode = fa            p --mode=fa
    #   p colon a:b c       p colon a : b c          p colon a:b c
    #   p x "a b" =         p x "a b" =              p x "a b" =
    local line=${COMP_LINE:0:COMP_POINT} rest piece last= i trimmed
    rest=${line}
    words=()
    for ((i = 0; i <= COMP_CWORD && i < ${#COMP_WORDS[@]}; i++)); do
        piece=${COMP_WORDS[i]}
        trimmed=${rest#"${rest%%[![:space:]]*}"}
        if ((i > 0)) && [[ ${#trimmed} == "${#rest}" ]] &&
            [[ ( -n ${piece} && -z ${piece//[=:]/} ) || ( -n ${last} && -z ${last//[=:]/} ) ]]; then
            # The word under the cursor ends at the cursor.
            words[${#words[@]}-1]+=${piece:0:${#trimmed}}
        else
            words+=("${piece:0:${#trimmed}}")
        fi
        last=${piece}
        rest=${trimmed:${#piece}}
    done
    cword=$((${#words[@]} - 1))
    cur=${words[cword]}
    prev=
    ((cword > 0)) && prev=${words[cword-1]}
}

# Takes nothing, "-d" or extensions as one pattern ("yaml|yml|"), as
# bash-completion's _filedir does, and cur; adds to COMPREPLY the file names
# for cur (all, the directories, or the directories and the files with those
# extensions), also where bash-completion is missing.
__@PROGRAM@_filedir()
{
    if declare -F _filedir >/dev/null 2>&1; then
        _filedir "$@"
        return
    fi
    local -a found
    if (($# == 0)); then
        mapfile -t found < <(compgen -f -- "${cur}")
    else
        mapfile -t found < <(compgen -d -- "${cur}")
        if [[ $1 != -d ]]; then
            local -a files
            local restore
            restore=$(shopt -p extglob)
            shopt -s extglob
            mapfile -t files < <(compgen -f -X "!*.@($1)" -- "${cur}")
            eval "${restore}"
            found+=("${files[@]}")
        fi
    fi
    COMPREPLY+=("${found[@]}")
    # Quoted and marked with "/" as file names.
    compopt -o filenames 2>/dev/null
    return 0
}

# Takes activeHelp, COMPREPLY, COMP_TYPE and directive; prints the active-help
# messages when bash is about to list or cycle through the results.
__@PROGRAM@_handle_activeHelp()
{
    if ((${#activeHelp[@]} == 0)); then
        return
    fi

    if [[ -z ${COMP_TYPE-} ]]; then
        # bash 3 has no completion types: show the messages on every TAB.
        printf "\n"
        printf "%s\n" "${activeHelp[@]}"
        printf "\n"
        __@PROGRAM@_reprint_commandLine
        return
    fi

    case ${COMP_TYPE} in
    63)
        # The second TAB, which lists the results.
        printf "\n"
        printf "%s\n" "${activeHelp[@]}"
        if ((${#COMPREPLY[@]} == 0 && (directive & shellCompDirectiveNoFileComp) == 0)); then
            # Matching file names are what bash will list; count them as results.
            __@PROGRAM@_filedir
        fi
        if ((${#COMPREPLY[@]} != 0)); then
            # bash prints the list and the command line after this delimiter.
            printf -- "--"
        else
            __@PROGRAM@_reprint_commandLine
        fi
        ;;
    37|42)
        printf "\n"
        printf "%s\n" "${activeHelp[@]}"
        __@PROGRAM@_reprint_commandLine
        ;;
    esac
}

# Takes PS1 and COMP_LINE; prints the prompt and the command line again,
# without a line break, after text printed in the middle of the line.
__@PROGRAM@_reprint_commandLine()
{
    if ((BASH_VERSINFO[0] > 4 || (BASH_VERSINFO[0] == 4 && BASH_VERSINFO[1] >= 4))); then
        # Inside eval so that older shells do not reject the expansion.
        eval 'printf "%s" "${PS1@P}${COMP_LINE}"'
    else
        printf "%s" "${COMP_LINE}"
    fi
}

# Takes the current word and one character; when COMP_WORDBREAKS splits words
# at that character, removes the current word up to its last occurrence from
# every result, since bash replaces only the part after it.
__@PROGRAM@_handle_special_char()
{
    local comp="$1"
    local char="$2"
    if [[ ${comp} == *"${char}"* && ${COMP_WORDBREAKS} == *"${char}"* ]]; then
        local word=${comp%"${comp##*"${char}"}"}
        local idx=${#COMPREPLY[@]}
        while ((--idx >= 0)); do
            COMPREPLY[idx]=${COMPREPLY[idx]#"${word}"}
        done
    fi
}

# Takes the line being completed from bash; the completion function that the
# registration below names.
__start_@PROGRAM@()
{
    local cur prev words cword split
    COMPREPLY=()
    # After a redirection bash-completion completes file names itself.
    if [[ ${COMP_LINE} == *[\<\>]* ]] && declare -F _init_completion >/dev/null 2>&1; then
        _init_completion -n =: || return
    else
        __@PROGRAM@_words
    fi

    __@PROGRAM@_debug
    __@PROGRAM@_debug "========= starting completion logic =========="
    __@PROGRAM@_debug "cur is ${cur}, words[*] is ${words[*]}, #words[@] is ${#words[@]}, cword is ${cword}"

    # Words after the cursor do not take part; they are joined with blanks whatever IFS the
    # user has set.
    words=("${words[@]:0:cword+1}")
    local IFS=$' \t\n'
    # The program as the user typed it, so that aliases and paths work.
    local requestComp="${words[0]} @REQUEST@ ${words[*]:1}"
    if [[ -z ${cur} ]]; then
        # The cursor follows a blank: the word to complete is an empty one, which the eval
        # below would lose unless written out.
        requestComp+=" ''"
    fi
    # For "--flag=val" only "val" is replaced.
    if [[ ${cur} == -*=* ]]; then
        cur=${cur#*=}
    fi

    # What the answer depends on: the width to align to, the kind of completion, the
    # characters that split words and the word as typed.
    local width=${COLUMNS:-0} breaks=
    [[ ${width} == *[!0-9]* ]] && width=0
    [[ ${COMP_WORDBREAKS} == *:* ]] && breaks=:
    [[ ${COMP_WORDBREAKS} == *=* ]] && breaks+==
    local -x @SHELL_VAR@="bash ${width} ${COMP_TYPE:--} ${breaks:--} ${cur}"

    __@PROGRAM@_debug "Calling ${requestComp}"
    # eval, so that quotes and variables in the typed words take effect.
    local out
    out=$(eval "${requestComp}" 2>/dev/null)

    # One entry a line, split by the shell itself with globbing off; the program writes no
    # empty line.
    local noglob=0
    [[ $- == *f* ]] && noglob=1
    set -f
    IFS=$'\n'
    COMPREPLY=(${out})
    IFS=$' \t\n'
    ((noglob)) || set +f

    local n=${#COMPREPLY[@]}
    if ((n == 0)); then
        # No answer: "-o default" lets bash complete file names.
        __@PROGRAM@_debug "No answer: file names"
        return
    fi
    # The last line is ":DIRECTIVE ENTRIES HELP"; its counts tell an answer cut short.
    local trailer=${COMPREPLY[n-1]} directive count help rest
    unset 'COMPREPLY[n-1]'
    directive=${trailer%% *}
    directive=${directive#:}
    rest=${trailer#* }
    count=${rest%% *}
    help=${rest#* }
    local haveCompopt=0
    if ! alias compopt >/dev/null 2>&1 && ! declare -F compopt >/dev/null &&
        compgen -A enabled -X '!compopt' -- compopt >/dev/null 2>&1; then
        haveCompopt=1
    elif [[ $(type -t compopt) == builtin ]]; then
        haveCompopt=1
    fi
    if [[ ${trailer} != :*\ *\ * || -n ${trailer//[0-9 :]/} || -z ${directive} || -z ${count} ||
        -z ${help} || ${count}${help} == *[!0-9]* ]] || ((count + help != n - 1)); then
        # Cut short: nothing is offered, and no file names either, so the line stays.
        __@PROGRAM@_debug "The answer was cut short: nothing to offer"
        COMPREPLY=()
        ((haveCompopt)) && compopt +o default
        return
    fi
    __@PROGRAM@_debug "The completion directive is: ${directive}"

    local shellCompDirectiveError=1
    local shellCompDirectiveNoSpace=2
    local shellCompDirectiveNoFileComp=4
    local shellCompDirectiveFilterFileExt=8
    local shellCompDirectiveFilterDirs=16
    local shellCompDirectiveKeepOrder=32

    if (((directive & shellCompDirectiveError) != 0)); then
        # No results: the registration's "-o default" lets bash complete file names.
        __@PROGRAM@_debug "Received error from the program, no completions"
        COMPREPLY=()
        return
    fi
    if (((directive & shellCompDirectiveNoSpace) != 0)); then
        if ((haveCompopt)); then
            __@PROGRAM@_debug "Activating no space"
            compopt -o nospace
        else
            __@PROGRAM@_debug "No space directive not supported in this version of bash"
        fi
    fi
    if (((directive & shellCompDirectiveKeepOrder) != 0)); then
        if ((haveCompopt)) && ((BASH_VERSINFO[0] > 4 || (BASH_VERSINFO[0] == 4 && BASH_VERSINFO[1] >= 4))); then
            __@PROGRAM@_debug "Activating keep order"
            compopt -o nosort
        else
            __@PROGRAM@_debug "No sort directive not supported in this version of bash"
        fi
    fi
    if (((directive & shellCompDirectiveNoFileComp) != 0)); then
        if ((haveCompopt)); then
            __@PROGRAM@_debug "Activating no file completion"
            compopt +o default
        else
            __@PROGRAM@_debug "No file completion directive not supported in this version of bash"
        fi
    fi

    local activeHelp=()
    if ((help > 0)); then
        activeHelp=("${COMPREPLY[@]:count}")
        COMPREPLY=("${COMPREPLY[@]:0:count}")
    fi

    if (((directive & (shellCompDirectiveFilterFileExt | shellCompDirectiveFilterDirs)) != 0)); then
        # The entries are the candidate lines: extensions, or the directory to list in.
        local completions=("${COMPREPLY[@]}")
        COMPREPLY=()
        if (((directive & shellCompDirectiveFilterFileExt) != 0)); then
            # "yaml" and "yml" make "yaml|yml|".
            local fullFilter="" filter
            for filter in ${completions[*]}; do
                fullFilter+="${filter}|"
            done
            __@PROGRAM@_debug "File filtering command: _filedir ${fullFilter}"
            __@PROGRAM@_filedir "${fullFilter}"
        else
            local subdir=${completions[0]-}
            if [[ -n ${subdir} ]]; then
                __@PROGRAM@_debug "Listing directories in ${subdir}"
                pushd "${subdir}" >/dev/null 2>&1 || return
                __@PROGRAM@_filedir -d
                popd >/dev/null 2>&1 || return
            else
                __@PROGRAM@_debug "Listing directories in ."
                __@PROGRAM@_filedir -d
            fi
        fi
        __@PROGRAM@_handle_special_char "${cur}" :
        __@PROGRAM@_handle_special_char "${cur}" =
    elif [[ -n ${BASH_COMP_DEBUG_FILE-} ]]; then
        __@PROGRAM@_debug "The completions are: ${COMPREPLY[*]}"
    fi

    __@PROGRAM@_handle_activeHelp
}

if [[ $(type -t compopt) == builtin ]]; then
    complete -o default -F __start_@PROGRAM@ @PROGRAM@
else
    # Without compopt no directive can ask for "no space"; never add one.
    complete -o default -o nospace -F __start_@PROGRAM@ @PROGRAM@
fi

# ex: ts=4 sw=4 et filetype=sh
