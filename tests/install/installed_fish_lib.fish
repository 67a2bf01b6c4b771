# Checks for a program installed into a prefix that fish finds through the
# vendor completions folder under $XDG_DATA_DIRS, with no source step.
# Sourced by the *_installed_test.fish files that run_clean.sh starts.

set -g cases 0
set -g failures 0

# name, command line, expected `complete -C` lines (one argument each).
function check
    set -l name $argv[1]
    set -l line $argv[2]
    set -l expected $argv[3..-1]
    set -l actual (complete -C "$line")
    set cases (math $cases + 1)
    if test "$actual" != "$expected"
        set failures (math $failures + 1)
        echo "FAIL: $name: $line"
        printf '    expected: %s\n' $expected
        printf '    actual:   %s\n' $actual
    end
end

# fish adds its own vendor folder (/usr/share/fish/vendor_completions.d)
# whatever XDG_DATA_DIRS says, and a packaged program keeps its script
# there: only the folders under HOME and the prefix stay, with fish's own
# completions.
function keep_own_folders
    set -g fish_complete_path (string match -- "$HOME/*" $fish_complete_path) \
        (string match -- "$PREFIX/*" $fish_complete_path) $__fish_data_dir/completions
end

# Without the prefix in XDG_DATA_DIRS fish knows nothing of the program and
# offers file names for the line in $argv[1] (there are none in the empty
# working folder).
function check_nothing_elsewhere
    set cases (math $cases + 1)
    set -l elsewhere (env XDG_DATA_DIRS=/nonexistent fish -c (functions keep_own_folders | string collect)'
        keep_own_folders; complete -C "'$argv[1]'"')
    if test -n "$elsewhere"
        set failures (math $failures + 1)
        echo "FAIL: completions without the prefix: $elsewhere"
    end
end

# The tally; fails if any case failed.
function finish
    echo "$cases cases, $failures failed"
    test $failures -eq 0
end
