# The installed kelvane-cli completes in bash through bash-completion's
# on-demand loading from $XDG_DATA_DIRS/bash-completion/completions, with no
# source step. Run by run_clean.sh.

. "${SHELLS_DIR}/bash_lib.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
COLUMNS=80

check_text "nothing registered before the first TAB" "" "$(complete -p kelvane-cli 2>/dev/null)"
check_text "bash-completion's loader is the default completion" \
    "complete -F _completion_loader -D" "$(complete -p -D)"
check_text "the script is found through XDG_DATA_DIRS only" "1" \
    "$(XDG_DATA_DIRS=/nonexistent __load_completion kelvane-cli; echo $?)"

# What bash does on the first TAB: the default completion loads the script
# and returns 124, and bash retries with the completion now registered.
_completion_loader kelvane-cli
check_text "the loader asks for a retry" "124" "$?"
check_text "registration by the installed script" \
    "complete -o default -F __start_kelvane-cli kelvane-cli" "$(complete -p kelvane-cli)"

check "empty word" "kelvane-cli " <<'OUT'
reply: completion  (Generate the autocompletion script for the specified shell)
reply: help        (Help about any command)
reply: log         (A brief description of your command)
reply: login       (A brief description of your command)
reply: pull        (A brief description of your command)
reply: push        (A brief description of your command)
compopt: +o default
OUT

check "prefix lo" "kelvane-cli lo" <<'OUT'
reply: log    (A brief description of your command)
reply: login  (A brief description of your command)
compopt: +o default
line: kelvane-cli log
OUT

check "flags of the root" "kelvane-cli --" <<'OUT'
reply: --help    (help for kelvane-cli)
reply: --toggle  (Help message for toggle)
compopt: +o default
OUT

finish
