# The installed kelvane-cli completes in fish through the vendor completions
# folder under $XDG_DATA_DIRS, with no source step. Run by run_clean.sh.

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

set cases (math $cases + 1)
if not contains $PREFIX/share/fish/vendor_completions.d $fish_complete_path
    set failures (math $failures + 1)
    echo "FAIL: the prefix's vendor folder is not on fish_complete_path: $fish_complete_path"
end

# fish adds its own vendor folder (/usr/share/fish/vendor_completions.d)
# whatever XDG_DATA_DIRS says, and a packaged kelvane-cli keeps its script
# there: only the folders under HOME and the prefix stay, with fish's own
# completions.
function keep_own_folders
    set -g fish_complete_path (string match -- "$HOME/*" $fish_complete_path) \
        (string match -- "$PREFIX/*" $fish_complete_path) $__fish_data_dir/completions
end
keep_own_folders

check "empty word" "kelvane-cli " \
    (printf 'completion\tGenerate the autocompletion script for the specified shell') \
    (printf 'help\tHelp about any command') \
    (printf 'log\tA brief description of your command') \
    (printf 'login\tA brief description of your command') \
    (printf 'pull\tA brief description of your command') \
    (printf 'push\tA brief description of your command')
check "prefix lo" "kelvane-cli lo" \
    (printf 'log\tA brief description of your command') \
    (printf 'login\tA brief description of your command')
check "completion's children" "kelvane-cli completion b" \
    (printf 'bash\tGenerate the autocompletion script for bash')
check "flags of the root" "kelvane-cli --" \
    (printf '%s\t%s' --help 'help for kelvane-cli') \
    (printf '%s\t%s' --toggle 'Help message for toggle')

# Without the prefix in XDG_DATA_DIRS fish knows nothing of kelvane-cli and
# offers file names (there are none in the empty working folder).
set cases (math $cases + 1)
set -l elsewhere (env XDG_DATA_DIRS=/nonexistent fish -c (functions keep_own_folders | string collect)'
    keep_own_folders; complete -C "kelvane-cli lo"')
if test -n "$elsewhere"
    set failures (math $failures + 1)
    echo "FAIL: completions without the prefix: $elsewhere"
end

echo "$cases cases, $failures failed"
test $failures -eq 0
