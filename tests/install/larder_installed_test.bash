# larder, installed from its own build (argot_add_completions), completes in
# bash through bash-completion's on-demand loading from
# $XDG_DATA_DIRS/bash-completion/completions, with no source step. Run by
# run_clean.sh with larder's prefix.

. "${SHELLS_DIR}/bash_lib.bash"
. "${TEST_DIR}/larder_bash_cases.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
COLUMNS=100

check_text "nothing registered before the first TAB" "" "$(complete -p larder 2>/dev/null)"
check_text "the script is installed under the prefix" "${PREFIX}/share/bash-completion/completions/larder" \
    "$(ls "${PREFIX}"/share/bash-completion/completions/larder)"
check_text "the script is found through XDG_DATA_DIRS only" "1" \
    "$(XDG_DATA_DIRS=/nonexistent __load_completion larder; echo $?)"

_completion_loader larder
check_text "the loader asks for a retry" "124" "$?"
check_text "registration by the installed script" \
    "complete -o default -F __start_larder larder" "$(complete -p larder)"

larder_shared_cases

finish
