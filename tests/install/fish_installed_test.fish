# The installed kelvane-cli completes in fish through the vendor completions
# folder under $XDG_DATA_DIRS, with no source step. Run by run_clean.sh.

source $TEST_DIR/installed_fish_lib.fish

set cases (math $cases + 1)
if not contains $PREFIX/share/fish/vendor_completions.d $fish_complete_path
    set failures (math $failures + 1)
    echo "FAIL: the prefix's vendor folder is not on fish_complete_path: $fish_complete_path"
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

check_nothing_elsewhere "kelvane-cli lo"
finish
