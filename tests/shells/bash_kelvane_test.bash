# kelvane-cli's own completions in bash 5 with bash-completion, loaded as its
# help text tells a user: source <(kelvane-cli completion bash).
# Run by shell_test_run.sh.

. "${TEST_DIR}/bash_lib.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
source <(kelvane-cli completion bash)
COLUMNS=80

check_text "registration" "complete -o default -F __start_kelvane-cli kelvane-cli" "$(complete -p kelvane-cli)"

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

check "prefix p" "kelvane-cli p" <<'OUT'
reply: pull  (A brief description of your command)
reply: push  (A brief description of your command)
compopt: +o default
line: kelvane-cli pu
OUT

check "prefix c: one match, inserted with a space" "kelvane-cli c" <<'OUT'
reply: completion
compopt: +o default
line: kelvane-cli completion 
OUT

check "completion's children" "kelvane-cli completion " <<'OUT'
reply: bash        (Generate the autocompletion script for bash)
reply: fish        (Generate the autocompletion script for fish)
reply: powershell  (Generate the autocompletion script for powershell)
reply: zsh         (Generate the autocompletion script for zsh)
compopt: +o default
OUT

check "completion's children, prefix" "kelvane-cli completion z" <<'OUT'
reply: zsh
compopt: +o default
line: kelvane-cli completion zsh 
OUT

check "completion bash offers nothing, not even files" "kelvane-cli completion bash " <<'OUT'
compopt: +o default
OUT

check "help offers the commands" "kelvane-cli help " <<'OUT'
reply: completion  (Generate the autocompletion script for the specified shell)
reply: help        (Help about any command)
reply: log         (A brief description of your command)
reply: login       (A brief description of your command)
reply: pull        (A brief description of your command)
reply: push        (A brief description of your command)
compopt: +o default
OUT

check "help lo" "kelvane-cli help lo" <<'OUT'
reply: log    (A brief description of your command)
reply: login  (A brief description of your command)
compopt: +o default
line: kelvane-cli help log
OUT

check "flags after -" "kelvane-cli -" <<'OUT'
reply: --help    (help for kelvane-cli)
reply: -h        (help for kelvane-cli)
reply: --toggle  (Help message for toggle)
reply: -t        (Help message for toggle)
compopt: +o default
OUT

check "flags after --" "kelvane-cli --" <<'OUT'
reply: --help    (help for kelvane-cli)
reply: --toggle  (Help message for toggle)
compopt: +o default
OUT

check "--t completes to --toggle" "kelvane-cli --t" <<'OUT'
reply: --toggle
compopt: +o default
line: kelvane-cli --toggle 
OUT

check "log falls back to file names" "kelvane-cli log " <<'OUT'
files
OUT

# The first TAB after a blank asks for an explicit empty word; a prefix is sent as it is.
check_request "empty word" "kelvane-cli " "__complete ''"
check_request "prefix" "kelvane-cli lo" "__complete lo"
check_request "after a command" "kelvane-cli completion " "__complete completion ''"
check_request "flag" "kelvane-cli --t" "__complete --t"
check_request "words after the cursor are left out" "kelvane-cli help lo" "__complete help lo"

# The listing TAB (63) shows the same; menu completion (37) and insert-all (42)
# insert the values themselves, without descriptions.
check "listing" "kelvane-cli lo" 63 <<'OUT'
reply: log    (A brief description of your command)
reply: login  (A brief description of your command)
compopt: +o default
line: kelvane-cli log
OUT
check "menu completion" "kelvane-cli lo" 37 <<'OUT'
reply: log
reply: login
compopt: +o default
line: kelvane-cli log
OUT
check "insert all" "kelvane-cli p" 42 <<'OUT'
reply: pull
reply: push
compopt: +o default
line: kelvane-cli pu
OUT

# Descriptions switched off by the environment.
export KELVANE_CLI_COMPLETION_DESCRIPTIONS=false
check "descriptions off by the environment" "kelvane-cli " <<'OUT'
reply: completion
reply: help
reply: log
reply: login
reply: pull
reply: push
compopt: +o default
OUT
check "descriptions off by the environment, flags" "kelvane-cli -" <<'OUT'
reply: --help
reply: -h
reply: --toggle
reply: -t
compopt: +o default
OUT
unset KELVANE_CLI_COMPLETION_DESCRIPTIONS

# The script generated without descriptions asks through __completeNoDesc.
source <(kelvane-cli completion bash --no-descriptions)
check_text "registration without descriptions" "complete -o default -F __start_kelvane-cli kelvane-cli" "$(complete -p kelvane-cli)"
check_request "without descriptions" "kelvane-cli " "__completeNoDesc ''"
check "descriptions off by --no-descriptions" "kelvane-cli " <<'OUT'
reply: completion
reply: help
reply: log
reply: login
reply: pull
reply: push
compopt: +o default
OUT
check "descriptions off by --no-descriptions, prefix" "kelvane-cli lo" <<'OUT'
reply: log
reply: login
compopt: +o default
line: kelvane-cli log
OUT
check "descriptions off by --no-descriptions, completion" "kelvane-cli completion " <<'OUT'
reply: bash
reply: fish
reply: powershell
reply: zsh
compopt: +o default
OUT

# A FIFO as debug file blocks neither the script's own debug lines nor the
# program: the TAB finishes, with or without an error line to write.
check_debug_fifo "names of the root" "kelvane-cli "
check_debug_fifo "an unknown command" "kelvane-cli nosuch "

finish
