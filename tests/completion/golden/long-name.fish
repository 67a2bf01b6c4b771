# fish completion for my-team:release-helper-with-a-long-name -*- shell-script -*-

# Ask completions that other files define for the program (an older installed copy, say) to load
# now, before the functions below are defined: loaded later, such a file would replace them.
if type -q "my-team:release-helper-with-a-long-name"
    complete --do-complete "my-team:release-helper-with-a-long-name " > /dev/null 2>&1
end

# Takes any words; appends them as one line to $BASH_COMP_DEBUG_FILE when that names a regular file or nothing yet
# (a FIFO or a device could block the TAB press), returns nothing.
function __my_team_release_helper_with_a_long_name_debug
    # Called dozens of times per TAB: one test when unset, no local copy.
    if test -n "$BASH_COMP_DEBUG_FILE"
        if test -f "$BASH_COMP_DEBUG_FILE"; or not test -e "$BASH_COMP_DEBUG_FILE"
            echo "$argv" >> "$BASH_COMP_DEBUG_FILE"
        end
    end
end

# Takes the command line being completed; prints the candidate lines (with any flag prefix) and then the directive line.
function __my_team_release_helper_with_a_long_name_perform_completion
    __my_team_release_helper_with_a_long_name_debug "Building the request"

    # The words before the cursor and the token under it, each escaped so that eval gives the
    # program every word as the user typed it (a quoted blank stays inside its word).
    set -l words (commandline -opc)
    set -l args (string escape -- $words)
    set -l token (string escape -- (commandline -ct))

    # A program that cannot be run would make eval print an error block on the screen, which no
    # redirection silences: no answer, so fish offers file names.
    if not type -q -- $words[1]
        __my_team_release_helper_with_a_long_name_debug "Cannot run $words[1]: no request"
        return
    end

    __my_team_release_helper_with_a_long_name_debug "Words before the token: $args"
    __my_team_release_helper_with_a_long_name_debug "Token: $token"

    # Active help cannot be shown by fish, so the program is told to leave it out.
    set -l request "MY_TEAM_RELEASE_HELPER_WITH_A_LONG_NAME_ACTIVE_HELP=0 $args[1] __complete $args[2..-1] $token"

    __my_team_release_helper_with_a_long_name_debug "Calling $request"
    set -l results (eval $request 2> /dev/null)

    # Blank lines at the end of the answer are not part of it. Walked back
    # with builtins only: an external counter would cost a process per TAB.
    while set -q results[1]
        # Not empty after trimming: holds a character other than the blanks
        # that "string trim" removes (space, \t, \n, \v, \f, \r); tested
        # without a pipe between two builtins.
        if string match -q -r -- '[^ \t\n\x0b\f\r]' "$results[-1]"
            break
        end
        set -e results[-1]
    end

    set -l comps $results[1..-2]
    set -l directiveLine $results[-1]

    # With "--flag=" under the cursor fish completes the whole token, so the candidates carry that prefix.
    set -l flagPrefix (string match -r -- '-.*=' "$token")

    __my_team_release_helper_with_a_long_name_debug "Candidates: $comps"
    __my_team_release_helper_with_a_long_name_debug "Directive line: $directiveLine"
    __my_team_release_helper_with_a_long_name_debug "Flag prefix: $flagPrefix"

    for comp in $comps
        printf "%s%s\n" "$flagPrefix" "$comp"
    end

    if set -q results[1]
        printf "%s\n" "$directiveLine"
    end
end

# Takes nothing; runs the request at most once per completion, keeping its lines in a global; fails when there is no answer.
function __my_team_release_helper_with_a_long_name_perform_completion_once
    if test -n "$__my_team_release_helper_with_a_long_name_perform_completion_once_result"
        __my_team_release_helper_with_a_long_name_debug "Reusing the answer of this completion"
        return 0
    end

    # A new completion begins here: the first condition of the completion asks for the answer.
    __my_team_release_helper_with_a_long_name_debug ""
    __my_team_release_helper_with_a_long_name_debug "========= starting completion logic =========="
    set --global __my_team_release_helper_with_a_long_name_perform_completion_once_result (__my_team_release_helper_with_a_long_name_perform_completion)
    if test -z "$__my_team_release_helper_with_a_long_name_perform_completion_once_result"
        __my_team_release_helper_with_a_long_name_debug "No completions, probably due to a failure"
        return 1
    end

    __my_team_release_helper_with_a_long_name_debug "Kept the answer for this completion"
    return 0
end

# Takes nothing; forgets the kept answer so that the next completion asks the program again.
function __my_team_release_helper_with_a_long_name_clear_perform_completion_once_result
    __my_team_release_helper_with_a_long_name_debug "Completion over: forgetting its answer"
    set --erase __my_team_release_helper_with_a_long_name_perform_completion_once_result
end

# Takes nothing; succeeds when the answer asks for its candidates to be kept in the given order.
function __my_team_release_helper_with_a_long_name_requires_order_preservation
    __my_team_release_helper_with_a_long_name_perform_completion_once
    __my_team_release_helper_with_a_long_name_debug "Checking the keep-order bit"
    if test -z "$__my_team_release_helper_with_a_long_name_perform_completion_once_result"
        __my_team_release_helper_with_a_long_name_debug "No answer, so no keep-order bit"
        return 1
    end

    set -l directive (string sub --start 2 -- "$__my_team_release_helper_with_a_long_name_perform_completion_once_result[-1]")
    __my_team_release_helper_with_a_long_name_debug "Directive: $directive"

    set -l shellCompDirectiveKeepOrder 32
    # A directive that is not a number sets no bit.
    set -l keepOrderBit (math "floor($directive / $shellCompDirectiveKeepOrder) % 2" 2> /dev/null)
    __my_team_release_helper_with_a_long_name_debug "Keep-order bit: $keepOrderBit"

    if test "$keepOrderBit" = 1
        __my_team_release_helper_with_a_long_name_debug "Keeping the program's order"
        return 0
    end

    __my_team_release_helper_with_a_long_name_debug "fish sorts the candidates"
    return 1
end

# Takes the directories-only bit and the answer's candidates (extensions or patterns beginning with
# "*"; or, for directories only, the folder to list in); fills $__my_team_release_helper_with_a_long_name_comp_results with the
# file names for the token under the cursor:
#   candidates     token   results
#   yaml yml       c       conf.yaml conf.yml cfg/     (directories to descend into)
#   *_test.go      ''      a_test.go dir/
#   (dirs only)    d       dir/ dir two/
#   sub (dirs)     ''      the folders inside sub/, named relative to it
#   toml           --m=l   --m=larder.toml             (the flag kept in front)
function __my_team_release_helper_with_a_long_name_set_file_results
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
    __my_team_release_helper_with_a_long_name_debug "File names for $token in '$base', directories only: $dirsOnly, filters: $filters"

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
    set --global __my_team_release_helper_with_a_long_name_comp_results $found
    __my_team_release_helper_with_a_long_name_debug "File names: $found"
end

# Takes nothing; fills $__my_team_release_helper_with_a_long_name_comp_results from the answer; fails when fish should complete file names instead.
function __my_team_release_helper_with_a_long_name_prepare_completions
    __my_team_release_helper_with_a_long_name_debug "Preparing the candidates"

    # Start fresh
    set --erase __my_team_release_helper_with_a_long_name_comp_results

    __my_team_release_helper_with_a_long_name_perform_completion_once
    __my_team_release_helper_with_a_long_name_debug "Answer: $__my_team_release_helper_with_a_long_name_perform_completion_once_result"

    if test -z "$__my_team_release_helper_with_a_long_name_perform_completion_once_result"
        __my_team_release_helper_with_a_long_name_debug "No answer: file names instead"
        # Let fish complete file names.
        return 1
    end

    set -l directive (string sub --start 2 -- "$__my_team_release_helper_with_a_long_name_perform_completion_once_result[-1]")
    set --global __my_team_release_helper_with_a_long_name_comp_results $__my_team_release_helper_with_a_long_name_perform_completion_once_result[1..-2]

    __my_team_release_helper_with_a_long_name_debug "Candidates: $__my_team_release_helper_with_a_long_name_comp_results"
    __my_team_release_helper_with_a_long_name_debug "Directive: $directive"

    set -l shellCompDirectiveError 1
    set -l shellCompDirectiveNoSpace 2
    set -l shellCompDirectiveNoFileComp 4
    set -l shellCompDirectiveFilterFileExt 8
    set -l shellCompDirectiveFilterDirs 16

    if test -z "$directive"
        set directive 0
    end

    # A directive that is not a number sets no bit.
    set -l errorBit (math "floor($directive / $shellCompDirectiveError) % 2" 2> /dev/null)
    set -l noSpaceBit (math "floor($directive / $shellCompDirectiveNoSpace) % 2" 2> /dev/null)
    set -l noFilesBit (math "floor($directive / $shellCompDirectiveNoFileComp) % 2" 2> /dev/null)
    set -l extBit (math "floor($directive / $shellCompDirectiveFilterFileExt) % 2" 2> /dev/null)
    set -l dirsBit (math "floor($directive / $shellCompDirectiveFilterDirs) % 2" 2> /dev/null)

    if test "$errorBit" = 1
        __my_team_release_helper_with_a_long_name_debug "Error directive: file names instead"
        # Let fish complete file names.
        return 1
    end

    if test "$extBit" = 1; or test "$dirsBit" = 1
        __my_team_release_helper_with_a_long_name_set_file_results $dirsBit $__my_team_release_helper_with_a_long_name_comp_results
        return 0
    end

    if test "$noSpaceBit" = 1; or test "$noFilesBit" != 1
        # Only the candidates that fish would offer for the token decide about the space and the file fallback.
        set -l prefix (commandline -ct | string escape --style=regex)
        __my_team_release_helper_with_a_long_name_debug "Token as a pattern: $prefix"

        set -l matching (string match -r -- "^$prefix.*" $__my_team_release_helper_with_a_long_name_comp_results)
        set --global __my_team_release_helper_with_a_long_name_comp_results $matching
        __my_team_release_helper_with_a_long_name_debug "Candidates for the token: $__my_team_release_helper_with_a_long_name_comp_results"

        set -l left (count $__my_team_release_helper_with_a_long_name_comp_results)
        __my_team_release_helper_with_a_long_name_debug "Number of candidates for the token: $left"

        if test $left -eq 1; and test "$noSpaceBit" = 1
            __my_team_release_helper_with_a_long_name_debug "No-space directive and one candidate"

            set -l split (string split --max 1 \t -- $__my_team_release_helper_with_a_long_name_comp_results[1])
            # fish adds no space after these characters by itself.
            set -l lastChar (string sub -s -1 -- $split[1])
            if not string match -q -r -- '[@=/:.,]' "$lastChar"
                # Two candidates with a common prefix make fish insert that prefix without a space.
                set --global __my_team_release_helper_with_a_long_name_comp_results $split[1] $split[1].
                __my_team_release_helper_with_a_long_name_debug "Candidates with the twin: $__my_team_release_helper_with_a_long_name_comp_results"
            end
        end

        if test $left -eq 0; and test "$noFilesBit" != 1
            __my_team_release_helper_with_a_long_name_debug "No candidate for the token: file names instead"
            return 1
        end
    end

    return 0
end

# Remove any earlier completions for the program.
complete -c my-team:release-helper-with-a-long-name -e

# fish evaluates this entry after the two below, so every completion starts without a kept answer.
complete -c my-team:release-helper-with-a-long-name -n '__my_team_release_helper_with_a_long_name_clear_perform_completion_once_result'

# The candidates, sorted by fish, without file names.
complete -c my-team:release-helper-with-a-long-name -n 'not __my_team_release_helper_with_a_long_name_requires_order_preservation && __my_team_release_helper_with_a_long_name_prepare_completions' -f -a '$__my_team_release_helper_with_a_long_name_comp_results'

# The candidates in the program's order, without file names.
complete -k -c my-team:release-helper-with-a-long-name -n '__my_team_release_helper_with_a_long_name_requires_order_preservation && __my_team_release_helper_with_a_long_name_prepare_completions' -f -a '$__my_team_release_helper_with_a_long_name_comp_results'
