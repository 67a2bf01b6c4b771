# fish completion for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with the results fish offers (matched, with the flag
# prefix), so a TAB costs this script the same however many candidates there are.

# Ask completions that other files define for the program (an older installed copy, say) to load
# now, before the functions below are defined: loaded later, such a file would replace them.
if type -q "@PROGRAM@"
    complete --do-complete "@PROGRAM@ " > /dev/null 2>&1
end

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a regular file or nothing yet
# (a FIFO or a device could block the TAB press), returns nothing.
function __@VARNAME@_debug
    # Called dozens of times per TAB: one test when unset, no local copy.
    if test -n "$BASH_COMP_DEBUG_FILE"
        if test -f "$BASH_COMP_DEBUG_FILE"; or not test -e "$BASH_COMP_DEBUG_FILE"
            echo "$argv" >> "$BASH_COMP_DEBUG_FILE"
        end
    end
end

# Takes the directories-only bit and the answer's candidates (extensions or patterns beginning with
# "*"; or, for directories only, the folder to list in); fills $__@VARNAME@_comp_results with the
# file names for the token under the cursor:
#   candidates     token   results
#   yaml yml       c       conf.yaml conf.yml cfg/     (directories to descend into)
#   *_test.go      ''      a_test.go dir/
#   (dirs only)    d       dir/ dir two/
#   sub (dirs)     ''      the folders inside sub/, named relative to it
#   toml           --m=l   --m=larder.toml             (the flag kept in front)
function __@VARNAME@_set_file_results
    set -l dirsOnly $argv[1]
    set -l filters $argv[2..-1]
    # Both must hold one element, empty or not: an empty list would make "$base$token*" empty.
    set -l token (commandline -ct | string unescape)
    set -q token[1]; or set token ''
    # With "--flag=" in front the names are the value's: the flag stays in front of each, and the
    # filters came with it in front as well.
    set -l flagPrefix (string match -r -- '^-[^=]*=' "$token")
    if test -n "$flagPrefix"
        set token (string sub --start (math (string length -- $flagPrefix) + 1) -- $token)
        set -q token[1]; or set token ''
        # "string replace" without a subject would read standard input.
        set -q filters[1]; and set filters (string replace -- $flagPrefix '' $filters)
    end
    set -l base ''
    if test "$dirsOnly" = 1; and test -n "$filters[1]"
        set base (string trim -r -c / -- $filters[1])/
    end
    __@VARNAME@_debug "File names for $token in '$base', directories only: $dirsOnly, filters: $filters"

    # Globs that match nothing give an empty list here, without an error.
    set -l found $base$token*/
    if test "$dirsOnly" != 1
        set -l all $base$token*
        # "string match" without a subject would read standard input.
        set -q all[1]; or set filters
        for filter in $filters
            if test "$(string sub --length 1 -- $filter)" != '*'
                set filter "*.$filter"
            end
            set -a found (string match -- $filter $all)
        end
    end
    if test -n "$base"; and set -q found[1]
        set found (string sub --start (math (string length -- $base) + 1) -- $found)
    end
    if test -n "$flagPrefix"; and set -q found[1]
        set found $flagPrefix$found
    end
    set --global __@VARNAME@_comp_results $found
    __@VARNAME@_debug "File names: $found"
end

# Takes nothing; asks the program for the results of the token under the cursor and keeps them in
# $__@VARNAME@_comp_results, and what to do with them in $__@VARNAME@_comp_kind: sorted or ordered
# (offer them), none (offer nothing, and no file names either), files (fish's own file names).
function __@VARNAME@_fast_complete
    set --global __@VARNAME@_comp_kind files
    set --global __@VARNAME@_comp_results
    __@VARNAME@_debug ""
    __@VARNAME@_debug "========= starting completion logic =========="

    # The words before the cursor and the token under it, each escaped so that eval gives the
    # program every word as the user typed it (a quoted blank stays inside its word).
    set -l words (commandline -opc)
    set -l typed (commandline -ct)
    set -q typed[1]; or set typed ''
    # One call for both: each command substitution costs a TAB press about 0.1 ms.
    set -l args (string escape -- $words $typed)
    set -l token $args[-1]
    set -e args[-1]

    # A program that cannot be run would make eval print an error block on the screen, which no
    # redirection silences: no answer, so fish offers file names.
    if not type -q -- $words[1]
        __@VARNAME@_debug "Cannot run $words[1]: no request"
        return 1
    end

    # With "--flag=" under the cursor fish completes the whole token, so the results carry that
    # prefix; the program puts it in front and matches the token as typed.
    set -l flagPrefix (string match -r -- '-.*=' "$token")
    set -lx @SHELL_VAR@ "fish "(string length -- "$flagPrefix")" $flagPrefix$typed"
    # Active help cannot be shown by fish, so the program is told to leave it out.
    set -l request "@ACTIVE_HELP_VAR@=0 $args[1] @REQUEST@ $args[2..-1] $token"
    __@VARNAME@_debug "Calling $request"
    # Read straight into the global that the entries offer: each copy of a list of thousands costs
    # milliseconds (so does "count", which expands it).
    set --global __@VARNAME@_comp_results (eval $request 2> /dev/null)

    if not set -q __@VARNAME@_comp_results[1]
        __@VARNAME@_debug "No completions, probably due to a failure"
        return 1
    end
    # The last line is ":COUNT ACTION"; the count tells an answer cut short, and so does an action
    # cut to a word the program never writes.
    set -l trailer (string match -r -- '^:([0-9]{1,9}) (sorted|ordered|ext|dirs|files)$' $__@VARNAME@_comp_results[-1])
    set -e __@VARNAME@_comp_results[-1]
    # Exactly COUNT results: the last one there and none after it ("set -q" tests an index
    # without expanding the list, which "count" would do).
    set -l whole 0
    if set -q trailer[3]
        if test "$trailer[2]" -eq 0
            set -q __@VARNAME@_comp_results[1]; or set whole 1
        else if set -q __@VARNAME@_comp_results[$trailer[2]]
            # An index in a variable: one with a command substitution inside costs milliseconds.
            set -l next (math $trailer[2] + 1)
            set -q __@VARNAME@_comp_results[$next]; or set whole 1
        end
    end
    if test $whole = 0
        __@VARNAME@_debug "The answer was cut short: nothing to offer"
        set --global __@VARNAME@_comp_results
        set --global __@VARNAME@_comp_kind none
        return 0
    end
    set -l action $trailer[3]
    __@VARNAME@_debug "Action: $action"
    switch $action
        case sorted ordered
            set --global __@VARNAME@_comp_kind $action
        case ext dirs
            # The results are the extensions, or the folder to list in.
            set -l dirsOnly 0
            test $action = dirs; and set dirsOnly 1
            __@VARNAME@_set_file_results $dirsOnly $__@VARNAME@_comp_results
            set --global __@VARNAME@_comp_kind sorted
        case files
            set --global __@VARNAME@_comp_results
            return 1
    end
    return 0
end

# Remove any earlier completions for the program.
complete -c @PROGRAM@ -e

# fish evaluates the entries from the last one up: this one, evaluated second, offers the results
# sorted by fish, or nothing for an answer cut short; neither gives file names.
complete -c @PROGRAM@ -n 'contains -- "$__@VARNAME@_comp_kind" sorted none' -f -a '$__@VARNAME@_comp_results'

# Evaluated first: asks the program once per completion and offers the results in its order when
# it says so.
complete -k -c @PROGRAM@ -n '__@VARNAME@_fast_complete; and test "$__@VARNAME@_comp_kind" = ordered' -f -a '$__@VARNAME@_comp_results'
