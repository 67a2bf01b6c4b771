# The installed kelvane-cli completes in zsh once the prefix's site-functions
# folder is on fpath and compinit has run. Run by run_clean.sh.

typeset -g program=kelvane-cli
source $TEST_DIR/installed_zsh_lib.zsh

check_registered
check "one command begins with c" "kelvane-cli c" "kelvane-cli completion "
check "completion's children" "kelvane-cli completion f" "kelvane-cli completion fish "
check "the toggle flag" "kelvane-cli --tog" "kelvane-cli --toggle "
check "a local flag" "kelvane-cli completion zsh --no" "kelvane-cli completion zsh --no-descriptions "
finish
