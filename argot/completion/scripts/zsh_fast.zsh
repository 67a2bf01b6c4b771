#compdef @PROGRAM@
# compdef comes with the completion system; without it, one line says what to enable.
if (( ${+functions[compdef]} )); then
    compdef _@PROGRAM@ @PROGRAM@
else
    print -u2 -r -- "@PROGRAM@: completion needs 'autoload -U compinit && compinit' first"
fi

# zsh completion for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with the candidates in _describe's own form, so a TAB
# costs this script the same however many candidates there are.

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a
# regular file or nothing yet: a FIFO or a device could block the TAB press.
__@PROGRAM@_debug()
{
    # Called about twenty times per TAB: one test when unset, no local copy.
    if [[ -n ${BASH_COMP_DEBUG_FILE} && ( -f ${BASH_COMP_DEBUG_FILE} || ! -e ${BASH_COMP_DEBUG_FILE} ) ]]; then
        echo "$*" >> "${BASH_COMP_DEBUG_FILE}"
    fi
}

# Takes words and CURRENT from the completion system; adds the program's
# candidates, messages or file names and returns success when it added any.
_@PROGRAM@()
{
    local shellCompDirectiveError=1
    local shellCompDirectiveNoSpace=2
    local shellCompDirectiveNoFileComp=4
    local shellCompDirectiveFilterFileExt=8
    local shellCompDirectiveFilterDirs=16
    local shellCompDirectiveKeepOrder=32

    local lastParam requestComp out directive count help trailer comp
    # BASH_REMATCH too: =~ below would otherwise overwrite the user's.
    local -a completions messages flagPrefix noSpace keepOrder BASH_REMATCH

    __@PROGRAM@_debug "\n========= starting completion logic =========="
    __@PROGRAM@_debug "CURRENT: ${CURRENT}, words[*]: ${words[*]}"

    # Words after the cursor do not take part.
    words=( "${(@)=words[1,CURRENT]}" )
    lastParam=${words[-1]}

    # For "--flag=val" every match is inserted after "--flag=".
    setopt local_options BASH_REMATCH
    if [[ ${lastParam} =~ '-.*=' ]]; then
        flagPrefix=( -P "${BASH_REMATCH}" )
    fi

    # The program as the user typed it, so that aliases and paths work.
    requestComp="${words[1]} @REQUEST@ ${words[2,-1]}"
    if [[ -z ${lastParam} ]]; then
        # The cursor follows a blank: the word to complete is an empty one,
        # which the eval below would lose unless written out.
        requestComp="${requestComp} \"\""
    fi

    __@PROGRAM@_debug "About to call: eval ${requestComp}"
    # eval, so that quotes and variables in the typed words take effect.
    out=$(export @SHELL_VAR@=zsh; eval ${requestComp} 2>/dev/null)

    # The candidates, the messages, and last ":DIRECTIVE ENTRIES HELP", whose counts tell an
    # answer cut short.
    completions=( "${(@f)out}" )
    if [[ -z ${out} ]]; then
        __@PROGRAM@_debug "No answer: file names"
        _files "${flagPrefix[@]}"
        return
    fi
    trailer=${completions[-1]}
    completions[-1]=()
    directive=${${trailer%% *}#:}
    count=${${trailer#* }%% *}
    help=${trailer##* }
    if [[ ${trailer} != :<->\ <->\ <-> ]] || (( count + help != ${#completions} )); then
        __@PROGRAM@_debug "The answer was cut short: nothing to offer"
        return 1
    fi
    __@PROGRAM@_debug "directive: ${directive}"

    if (( (directive & shellCompDirectiveError) != 0 )); then
        __@PROGRAM@_debug "Completion received error. Ignoring completions."
        return 1
    fi

    if (( help > 0 )); then
        messages=( "${(@)completions[count+1,-1]}" )
        completions[count+1,-1]=()
        for comp in "${messages[@]}"; do
            compadd -x "${comp}"
            __@PROGRAM@_debug "ActiveHelp found: ${comp}"
        done
    fi
    if [[ -n ${BASH_COMP_DEBUG_FILE} ]]; then
        for comp in "${completions[@]}"; do
            __@PROGRAM@_debug "Adding completion: ${comp}"
        done
    fi

    # A delimiter between the messages and the matches, or the file names.
    if (( help > 0 )) && (( count > 0 || (directive & shellCompDirectiveNoFileComp) == 0 )); then
        __@PROGRAM@_debug "Adding activeHelp delimiter"
        compadd -x "--"
    fi

    if (( (directive & shellCompDirectiveNoSpace) != 0 )); then
        __@PROGRAM@_debug "Activating nospace."
        noSpace=( -S '' )
    fi
    if (( (directive & shellCompDirectiveKeepOrder) != 0 )); then
        __@PROGRAM@_debug "Activating keep order."
        keepOrder=( -V )
    fi

    if (( (directive & shellCompDirectiveFilterFileExt) != 0 )); then
        # The candidates are extensions, or patterns when they begin with "*".
        local filter
        local -a globs
        for filter in ${completions[@]}; do
            if [[ ${filter[1]} != '*' ]]; then
                filter="*.${filter}"
            fi
            globs+=( -g "${filter}" )
        done
        __@PROGRAM@_debug "File filtering command: _files ${globs[*]} ${flagPrefix[*]}"
        _files "${globs[@]}" "${flagPrefix[@]}"
    elif (( (directive & shellCompDirectiveFilterDirs) != 0 )); then
        local subdir result
        subdir=${completions[1]}
        if [[ -n ${subdir} ]]; then
            __@PROGRAM@_debug "Listing directories in ${subdir}"
            pushd -q -- "${subdir}" >/dev/null 2>&1 || return
        else
            __@PROGRAM@_debug "Listing directories in ."
        fi
        _files -/ "${flagPrefix[@]}"
        result=$?
        if [[ -n ${subdir} ]]; then
            popd -q >/dev/null 2>&1
        fi
        return ${result}
    else
        __@PROGRAM@_debug "Calling _describe"
        if _describe "${keepOrder[@]}" "completions" completions "${flagPrefix[@]}" "${noSpace[@]}"; then
            __@PROGRAM@_debug "_describe found some completions"
            return 0
        fi
        __@PROGRAM@_debug "_describe did not find completions."
        if (( (directive & shellCompDirectiveNoFileComp) != 0 )); then
            # Failure lets the completion system try its other matchers.
            __@PROGRAM@_debug "deactivating file completion"
            return 1
        fi
        __@PROGRAM@_debug "Activating file completion"
        _files "${flagPrefix[@]}"
    fi
}

# Run as an autoloaded function (installed as _@PROGRAM@ in fpath) this file
# completes at once; sourced or evaluated it only defines the functions.
if [[ ${funcstack[1]} == "_@PROGRAM@" ]]; then
    _@PROGRAM@
fi
