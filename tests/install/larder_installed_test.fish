# larder, installed from its own build (argot_add_completions), completes in
# fish through the vendor completions folder under $XDG_DATA_DIRS, with no
# source step. Run by run_clean.sh with larder's prefix.

set -g cases 0
set -g failures 0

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
if not test -f $PREFIX/share/fish/vendor_completions.d/larder.fish
    set failures (math $failures + 1)
    echo "FAIL: no larder.fish in the prefix's vendor folder"
end

# Only the folders under HOME and the prefix, with fish's own completions:
# fish adds its system vendor folder whatever XDG_DATA_DIRS says.
function keep_own_folders
    set -g fish_complete_path (string match -- "$HOME/*" $fish_complete_path) \
        (string match -- "$PREFIX/*" $fish_complete_path) $__fish_data_dir/completions
end
keep_own_folders

check "the subcommands of repo" "larder repo " \
    (printf 'add\tAdd a repository') \
    (printf 'remove\tRemove a repository')
# fish sorts the values.
check "a choice's values" "larder install acorn --format " \
    (printf 'json\tone JSON object') \
    (printf 'text\tone line a package') \
    (printf 'yaml\ta YAML document')

# Without the prefix in XDG_DATA_DIRS fish knows nothing of larder and offers
# file names (there are none in the empty working folder).
set cases (math $cases + 1)
set -l elsewhere (env XDG_DATA_DIRS=/nonexistent fish -c (functions keep_own_folders | string collect)'
    keep_own_folders; complete -C "larder repo "')
if test -n "$elsewhere"
    set failures (math $failures + 1)
    echo "FAIL: completions without the prefix: $elsewhere"
end

echo "$cases cases, $failures failed"
test $failures -eq 0
