#compdef kelvane-cli
# compdef comes with the completion system; without it, one line says what to enable.
if (( ${+functions[compdef]} )); then
    compdef _kelvane-cli kelvane-cli
else
    print -u2 -r -- "kelvane-cli: completion needs 'autoload -U compinit && compinit' first"
fi

# zsh completion for kelvane-cli                          -*- shell-script -*-

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a
# regular file or nothing yet: a FIFO or a device could block the TAB press.
__kelvane-cli_debug()
{
    # Called about twenty times per TAB: one test when unset, no local copy.
    if [[ -n ${BASH_COMP_DEBUG_FILE} && ( -f ${BASH_COMP_DEBUG_FILE} || ! -e ${BASH_COMP_DEBUG_FILE} ) ]]; then
        echo "$*" >> "${BASH_COMP_DEBUG_FILE}"
    fi
}

# Takes words and CURRENT from the completion system; adds the program's
# candidates, messages or file names and returns success when it added any.
_kelvane-cli()
{
    local shellCompDirectiveError=1
    local shellCompDirectiveNoSpace=2
    local shellCompDirectiveNoFileComp=4
    local shellCompDirectiveFilterFileExt=8
    local shellCompDirectiveFilterDirs=16
    local shellCompDirectiveKeepOrder=32

    local lastParam lastChar requestComp out directive comp lastLine
    local activeHelpMarker="_activeHelp_ "
    local endIndex=${#activeHelpMarker}
    local hasActiveHelp=0
    local tab=$'\t'
    # BASH_REMATCH too: =~ below would otherwise overwrite the user's.
    local -a completions flagPrefix noSpace keepOrder BASH_REMATCH

    __kelvane-cli_debug "\n========= starting completion logic =========="
    __kelvane-cli_debug "CURRENT: ${CURRENT}, words[*]: ${words[*]}"

    # Words after the cursor do not take part.
    words=( "${(@)=words[1,CURRENT]}" )
    __kelvane-cli_debug "Truncated words[*]: ${words[*]},"

    lastParam=${words[-1]}
    lastChar=${lastParam[-1]}
    __kelvane-cli_debug "lastParam: ${lastParam}, lastChar: ${lastChar}"

    # For "--flag=val" every match is inserted after "--flag=".
    setopt local_options BASH_REMATCH
    if [[ ${lastParam} =~ '-.*=' ]]; then
        flagPrefix=( -P "${BASH_REMATCH}" )
    fi

    # The program as the user typed it, so that aliases and paths work.
    requestComp="${words[1]} __complete ${words[2,-1]}"
    if [[ -z ${lastChar} ]]; then
        # The cursor follows a blank: the word to complete is an empty one,
        # which the eval below would lose unless written out.
        __kelvane-cli_debug "Adding extra empty parameter"
        requestComp="${requestComp} \"\""
    fi

    __kelvane-cli_debug "About to call: eval ${requestComp}"
    # eval, so that quotes and variables in the typed words take effect.
    out=$(eval ${requestComp} 2>/dev/null)
    __kelvane-cli_debug "completion output: ${out}"

    # The last line is the directive when it begins with ":".
    lastLine=${out##*$'\n'}
    if [[ ${lastLine[1]} == : ]]; then
        directive=${lastLine[2,-1]}
        if [[ ${out} == "${lastLine}" ]]; then
            out=
        else
            # Cut by length: the pattern form ${out%$'\n'*} takes quadratic time in the
            # length of the answer.
            out=${out[1,${#out}-${#lastLine}-1]}
        fi
    else
        __kelvane-cli_debug "No directive found. Setting to default"
        directive=0
    fi
    # Only a decimal number is used in arithmetic below.
    if [[ ${directive} != <-> ]]; then
        directive=0
    fi

    __kelvane-cli_debug "directive: ${directive}"
    __kelvane-cli_debug "completions: ${out}"
    __kelvane-cli_debug "flagPrefix: ${flagPrefix[*]}"

    if (( (directive & shellCompDirectiveError) != 0 )); then
        __kelvane-cli_debug "Completion received error. Ignoring completions."
        return 1
    fi

    # Whole-array expansions rather than a loop that appends one candidate at a time: an append
    # copies the array, which made a TAB quadratic in the number of candidates.
    local -a lines values
    lines=( "${(@f)out}" )
    for comp in "${(@M)lines:#${activeHelpMarker}*}"; do
        comp=${comp[endIndex+1,-1]}
        if [[ -n ${comp} ]]; then
            # "%" would start a prompt escape in a message.
            compadd -x "${comp//\%/%%}"
            __kelvane-cli_debug "ActiveHelp found: ${comp}"
            hasActiveHelp=1
        fi
    done
    # "value:description" is the form of _describe, which also reads "\" as an escape: both are
    # escaped in the candidate and its description before the tab becomes the ":".
    #   a:b<TAB>x\y   ->   a\:b:x\\y
    values=( "${(@)${(@)lines:#${activeHelpMarker}*}:#}" )
    completions=( "${(@)${(@)${(@)values//\\/\\\\}//:/\\:}//${tab}/:}" )
    if [[ -n ${BASH_COMP_DEBUG_FILE} ]]; then
        for comp in "${completions[@]}"; do
            __kelvane-cli_debug "Adding completion: ${comp}"
        done
    fi

    # A delimiter between the messages and the matches, or the file names.
    if (( hasActiveHelp )) && (( ${#completions} > 0 || (directive & shellCompDirectiveNoFileComp) == 0 )); then
        __kelvane-cli_debug "Adding activeHelp delimiter"
        compadd -x "--"
    fi

    if (( (directive & shellCompDirectiveNoSpace) != 0 )); then
        __kelvane-cli_debug "Activating nospace."
        noSpace=( -S '' )
    fi
    if (( (directive & shellCompDirectiveKeepOrder) != 0 )); then
        __kelvane-cli_debug "Activating keep order."
        keepOrder=( -V )
    fi

    if (( (directive & shellCompDirectiveFilterFileExt) != 0 )); then
        # The candidates are extensions, or patterns when they begin with "*".
        local filter
        local -a globs
        for filter in ${values[@]}; do
            if [[ ${filter[1]} != '*' ]]; then
                filter="*.${filter}"
            fi
            globs+=( -g "${filter}" )
        done
        __kelvane-cli_debug "File filtering command: _files ${globs[*]} ${flagPrefix[*]}"
        _files "${globs[@]}" "${flagPrefix[@]}"
    elif (( (directive & shellCompDirectiveFilterDirs) != 0 )); then
        local subdir result
        subdir=${values[1]}
        if [[ -n ${subdir} ]]; then
            __kelvane-cli_debug "Listing directories in ${subdir}"
            pushd -q -- "${subdir}" >/dev/null 2>&1 || return
        else
            __kelvane-cli_debug "Listing directories in ."
        fi
        _files -/ "${flagPrefix[@]}"
        result=$?
        if [[ -n ${subdir} ]]; then
            popd -q >/dev/null 2>&1
        fi
        return ${result}
    else
        __kelvane-cli_debug "Calling _describe"
        if _describe "${keepOrder[@]}" "completions" completions "${flagPrefix[@]}" "${noSpace[@]}"; then
            __kelvane-cli_debug "_describe found some completions"
            return 0
        fi
        __kelvane-cli_debug "_describe did not find completions."
        if (( (directive & shellCompDirectiveNoFileComp) != 0 )); then
            # Failure lets the completion system try its other matchers.
            __kelvane-cli_debug "deactivating file completion"
            return 1
        fi
        __kelvane-cli_debug "Activating file completion"
        _files "${flagPrefix[@]}"
    fi
}

# Run as an autoloaded function (installed as _kelvane-cli in fpath) this file
# completes at once; sourced or evaluated it only defines the functions.
if [[ ${funcstack[1]} == "_kelvane-cli" ]]; then
    _kelvane-cli
fi
