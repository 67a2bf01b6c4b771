# bash completion V2 for @PROGRAM_PADDED@ -*- shell-script -*-

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a
# regular file or nothing yet: a FIFO or a device could block the TAB press.
__@PROGRAM@_debug()
{
    if [[ -n ${BASH_COMP_DEBUG_FILE-} && ( -f ${BASH_COMP_DEBUG_FILE} || ! -e ${BASH_COMP_DEBUG_FILE} ) ]]; then
        echo "$*" >> "${BASH_COMP_DEBUG_FILE}"
    fi
}

# Takes the options of _init_completion; sets cur, prev, words and cword for
# bash-completion versions that lack _init_completion, and from COMP_WORDS
# without bash-completion at all; returns its status.
__@PROGRAM@_init_completion()
{
    COMPREPLY=()
    if declare -F _get_comp_words_by_ref >/dev/null 2>&1; then
        _get_comp_words_by_ref "$@" cur prev words cword
        return
    fi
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

# Takes words and cur; runs the completion request and sets out (the candidate
# text) and directive (the closing number, 0 when the answer has none).
__@PROGRAM@_get_completion_results()
{
    local requestComp lastParam lastChar
    # The words are joined with blanks whatever IFS the user has set.
    local IFS=$' \t\n'

    # The program as the user typed it, so that aliases and paths work.
    requestComp="${words[0]} @REQUEST@ ${words[*]:1}"

    lastParam=${words[${#words[@]}-1]}
    lastChar=${lastParam:${#lastParam}-1:1}
    __@PROGRAM@_debug "lastParam ${lastParam}, lastChar ${lastChar}"

    if [[ -z ${cur} && ${lastChar} != = ]]; then
        # The cursor follows a blank: the word to complete is an empty one,
        # which the eval below would lose unless written out.
        __@PROGRAM@_debug "Adding extra empty parameter"
        requestComp="${requestComp} ''"
    fi

    # For "--flag=val" only "val" is matched against the candidates.
    if [[ ${cur} == -*=* ]]; then
        cur="${cur#*=}"
    fi

    __@PROGRAM@_debug "Calling ${requestComp}"
    # eval, so that quotes and variables in the typed words take effect.
    out=$(eval "${requestComp}" 2>/dev/null)

    if [[ ${out} == *:* ]]; then
        directive=${out##*:}
        out=${out%:*}
    else
        directive=0
    fi
    # Only a decimal number is used in arithmetic below.
    # A pattern, not =~, which would overwrite the user's BASH_REMATCH.
    if [[ -z ${directive} || ${directive} == *[!0-9]* ]]; then
        directive=0
    fi
    __@PROGRAM@_debug "The completion directive is: ${directive}"
    __@PROGRAM@_debug "The completions are: ${out}"
}

# Takes out, directive and cur; fills COMPREPLY and applies the directive bits.
__@PROGRAM@_process_completion_results()
{
    local shellCompDirectiveError=1
    local shellCompDirectiveNoSpace=2
    local shellCompDirectiveNoFileComp=4
    local shellCompDirectiveFilterFileExt=8
    local shellCompDirectiveFilterDirs=16
    local shellCompDirectiveKeepOrder=32

    if (((directive & shellCompDirectiveError) != 0)); then
        # No results: the registration's "-o default" lets bash complete file names.
        __@PROGRAM@_debug "Received error from the program, no completions"
        return
    fi

    # Asked once per completion. Reading `type -t` needs a subshell, about a
    # millisecond per TAB; an enabled builtin compopt that no alias or
    # function hides is what `type -t` calls "builtin", so that case is
    # answered without one and `type -t` is asked only otherwise.
    local haveCompopt=0
    if ! alias compopt >/dev/null 2>&1 && ! declare -F compopt >/dev/null &&
        compgen -A enabled -X '!compopt' -- compopt >/dev/null 2>&1; then
        haveCompopt=1
    elif [[ $(type -t compopt) == builtin ]]; then
        haveCompopt=1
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

    local completions=()
    local activeHelp=()
    __@PROGRAM@_extract_activeHelp

    if (((directive & shellCompDirectiveFilterFileExt) != 0)); then
        # The candidates are extensions: "yaml" and "yml" make "yaml|yml|".
        local fullFilter="" filter
        for filter in ${completions[*]}; do
            fullFilter+="${filter}|"
        done
        __@PROGRAM@_debug "File filtering command: _filedir ${fullFilter}"
        __@PROGRAM@_filedir "${fullFilter}"
    elif (((directive & shellCompDirectiveFilterDirs) != 0)); then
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
    else
        __@PROGRAM@_handle_completion_types
    fi

    __@PROGRAM@_handle_special_char "${cur}" :
    __@PROGRAM@_handle_special_char "${cur}" =

    __@PROGRAM@_handle_activeHelp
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

# Takes out; appends its candidate lines to completions and the texts of its
# active-help lines to activeHelp.
__@PROGRAM@_extract_activeHelp()
{
    local activeHelpMarker="_activeHelp_ "
    local endIndex=${#activeHelpMarker}
    local comp lines noglob=0

    # Split at line feeds by the shell itself: a "read" loop over a here-string
    # reads a pipe byte by byte. Splitting on IFS=newline alone drops the empty
    # lines and keeps every other line whole; globbing is off meanwhile.
    [[ $- == *f* ]] && noglob=1
    set -f
    local IFS=$'\n'
    lines=(${out})
    IFS=$' \t\n'
    ((noglob)) || set +f

    if [[ ${out} != *"${activeHelpMarker}"* ]]; then
        # No line can begin with the marker: all lines are candidates, and
        # the split above left no empty one.
        completions+=("${lines[@]}")
        return
    fi

    for comp in "${lines[@]}"; do
        [[ -z ${comp} ]] && continue
        if [[ ${comp:0:endIndex} == "${activeHelpMarker}" ]]; then
            comp=${comp:endIndex}
            __@PROGRAM@_debug "ActiveHelp found: ${comp}"
            if [[ -n ${comp} ]]; then
                activeHelp+=("${comp}")
            fi
        else
            completions+=("${comp}")
        fi
    done
}

# Takes completions, cur and COMP_TYPE; fills COMPREPLY for the kind of
# completion bash is doing.
__@PROGRAM@_handle_completion_types()
{
    __@PROGRAM@_debug "__@PROGRAM@_handle_completion_types: COMP_TYPE is ${COMP_TYPE-}"

    case ${COMP_TYPE-} in
    37|42)
        # Menu completion and insert-all put the values themselves into the
        # line: no descriptions, and quoted as the line needs them.
        if ((${#completions[@]} == 0)); then
            return
        fi
        local tab=$'\t' wordlist comp
        printf -v wordlist '%q\n' "${completions[@]%%"${tab}"*}"
        COMPREPLY=()
        while IFS='' read -r comp; do
            [[ -z ${comp} ]] && continue
            printf -v comp '%q' "${comp}"
            COMPREPLY+=("${comp@AS_TYPED_INSERT@}")
        done < <(IFS=$'\n' compgen -W "${wordlist}" -- "${cur}")
        ;;
    *)
        __@PROGRAM@_handle_standard_completion_case
        ;;
    esac
}

# Takes completions and cur; fills COMPREPLY with the matching candidates,
# with their descriptions when more than one is shown.
__@PROGRAM@_handle_standard_completion_case()
{
    local tab=$'\t' comp value quoted
    local longest=0

    if ((${#completions[@]} == 0)); then
        return
    fi

    if [[ "${completions[*]}" != *"${tab}"* ]]; then
        # No descriptions: bash can match the values itself.
        local wordlist
        printf -v wordlist '%q\n' "${completions[@]}"
        COMPREPLY=()
        while IFS='' read -r comp; do
            [[ -z ${comp} ]] && continue
            COMPREPLY+=("${comp}")
        done < <(IFS=$'\n' compgen -W "${wordlist}" -- "${cur}")
        if ((${#COMPREPLY[@]} == 1)); then
            # A single result is inserted as it is, so it must be quoted.
            printf -v quoted '%q' "${COMPREPLY[0]}"
            COMPREPLY[0]=${quoted@AS_TYPED_INSERT@}
        fi
        return
    fi

    COMPREPLY=()
    for comp in "${completions[@]}"; do
        [[ -z ${comp} ]] && continue
        value=${comp%%"${tab}"*}
        # Every value begins with an empty current word: no quoting needed.
        if [[ -n ${cur} ]]; then
            printf -v quoted '%q' "${value}"
            if [[ ${quoted} != "${cur}"*@AS_TYPED_MATCH@ ]]; then
                continue
            fi
        fi
        COMPREPLY+=("${comp}")
        if ((${#value} > longest)); then
            longest=${#value}
        fi
    done

    if ((${#COMPREPLY[@]} == 1)); then
        # The only result is inserted into the line: its value alone, quoted.
        value=${COMPREPLY[0]%%"${tab}"*}
        printf -v quoted '%q' "${value}"
        COMPREPLY[0]=${quoted@AS_TYPED_INSERT@}
        __@PROGRAM@_debug "A single completion: ${COMPREPLY[0]}"
    else
        __@PROGRAM@_format_comp_descriptions "${longest}"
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

# Takes COMPREPLY (value, tab, description), the longest value length and
# COLUMNS; turns each result into the value, padded, and its description in
# parentheses, cut with "…" to fit the terminal width.
__@PROGRAM@_format_comp_descriptions()
{
    local tab=$'\t' comp desc maxdesclength padding
    local longest=$1
    local i

    for i in "${!COMPREPLY[@]}"; do
        comp=${COMPREPLY[i]}
        if [[ ${comp} != *"${tab}"* ]]; then
            continue
        fi
        desc=${comp#*"${tab}"}
        comp=${comp%%"${tab}"*}

        maxdesclength=$((${COLUMNS:-0} - longest - 4))
        if ((maxdesclength > 8)); then
            # Align the descriptions behind the longest value.
            printf -v padding '%*s' $((longest - ${#comp})) ''
            comp+=${padding}
        else
            # Too narrow to align: give each description what its line leaves.
            maxdesclength=$((${COLUMNS:-0} - ${#comp} - 4))
        fi

        if ((maxdesclength > 0)); then
            if ((${#desc} > maxdesclength)); then
                desc="${desc:0:maxdesclength-1}…"
            fi
            comp+="  (${desc})"
        fi
        COMPREPLY[i]=${comp}
        __@PROGRAM@_debug "Final comp: ${comp}"
    done
}

# Takes the line being completed from bash; the completion function that the
# registration below names.
__start_@PROGRAM@()
{
    local cur prev words cword split

    COMPREPLY=()

    # "=" and ":" stay inside the words, as the program sees them.
    if declare -F _init_completion >/dev/null 2>&1; then
        _init_completion -n =: || return
    else
        __@PROGRAM@_init_completion -n =: || return
    fi

    __@PROGRAM@_debug
    __@PROGRAM@_debug "========= starting completion logic =========="
    __@PROGRAM@_debug "cur is ${cur}, words[*] is ${words[*]}, #words[@] is ${#words[@]}, cword is ${cword}"

    # Words after the cursor do not take part.
    words=("${words[@]:0:cword+1}")
    __@PROGRAM@_debug "Truncated words[*]: ${words[*]},"

    local out directive
    __@PROGRAM@_get_completion_results
    __@PROGRAM@_process_completion_results
}

if [[ $(type -t compopt) == builtin ]]; then
    complete -o default -F __start_@PROGRAM@ @PROGRAM@
else
    # Without compopt no directive can ask for "no space"; never add one.
    complete -o default -o nospace -F __start_@PROGRAM@ @PROGRAM@
fi

# ex: ts=4 sw=4 et filetype=sh
