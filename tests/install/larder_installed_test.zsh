# larder, installed from its own build (argot_add_completions), completes in
# zsh once the prefix's site-functions folder is on fpath and compinit has
# run. Run by run_clean.sh with larder's prefix.

typeset -g program=larder
source $TEST_DIR/installed_zsh_lib.zsh

check_registered
check "a subcommand from a prefix" "larder pub" "larder publish "
check "a child of repo" "larder repo a" "larder repo add "
check "a choice's value from a prefix" "larder install acorn --format j" "larder install acorn --format json "
finish
