# larder, installed from its own build (argot_add_completions), completes in
# fish through the vendor completions folder under $XDG_DATA_DIRS, with no
# source step. Run by run_clean.sh with larder's prefix.

source $TEST_DIR/installed_fish_lib.fish

set cases (math $cases + 1)
if not test -f $PREFIX/share/fish/vendor_completions.d/larder.fish
    set failures (math $failures + 1)
    echo "FAIL: no larder.fish in the prefix's vendor folder"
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

check_nothing_elsewhere "larder repo "
finish
