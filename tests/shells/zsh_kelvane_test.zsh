# kelvane-cli's own completions in zsh 5.9 with compinit, loaded as its help
# text tells a user: sourced (source <(kelvane-cli completion zsh)) and
# installed as _kelvane-cli in a directory of fpath. Run by shell_test_run.sh.

. ${TEST_DIR}/zsh_lib.zsh

touch notes.txt readme.md

# Sourcing defines the functions and completes nothing yet.
autoload -U compinit
compinit -u -d ${TEST_TMP}/outer.zcompdump
check_text "sourcing prints nothing" "" "$(source <(kelvane-cli completion zsh) 2>&1)"
check_text "sourcing binds the function" "_kelvane-cli" "$(source <(kelvane-cli completion zsh); print -r -- ${_comps[kelvane-cli]})"

start_zsh 'source <(kelvane-cli completion zsh)'

check "empty word" "kelvane-cli " 1 <<'OUT'
match: completion  [display: completion  -- Generate the autocompletion script for the specified shell]
match: help  [display: help        -- Help about any command]
match: log  [display: log         -- A brief description of your command]
match: login  [display: login       -- A brief description of your command]
match: pull  [display: pull        -- A brief description of your command]
match: push  [display: push        -- A brief description of your command]
line: kelvane-cli 
OUT

check "prefix lo" "kelvane-cli lo" 1 <<'OUT'
match: log  [display: log    -- A brief description of your command]
match: login  [display: login  -- A brief description of your command]
line: kelvane-cli log
OUT

check "prefix p" "kelvane-cli p" 1 <<'OUT'
match: pull  [display: pull  -- A brief description of your command]
match: push  [display: push  -- A brief description of your command]
line: kelvane-cli pu
OUT

check "prefix c: one match, inserted with a space" "kelvane-cli c" 1 <<'OUT'
match: completion  [display: completion  -- Generate the autocompletion script for the specified shell]
line: kelvane-cli completion 
OUT

check "completion's children" "kelvane-cli completion " 1 <<'OUT'
match: bash  [display: bash        -- Generate the autocompletion script for bash]
match: fish  [display: fish        -- Generate the autocompletion script for fish]
match: powershell  [display: powershell  -- Generate the autocompletion script for powershell]
match: zsh  [display: zsh         -- Generate the autocompletion script for zsh]
line: kelvane-cli completion 
OUT

check "completion's children, prefix" "kelvane-cli completion z" 1 <<'OUT'
match: zsh  [display: zsh  -- Generate the autocompletion script for zsh]
line: kelvane-cli completion zsh 
OUT

check "completion bash offers nothing, not even files" "kelvane-cli completion bash " 1 <<'OUT'
line: kelvane-cli completion bash 
OUT

check "help offers the commands" "kelvane-cli help " 1 <<'OUT'
match: completion  [display: completion  -- Generate the autocompletion script for the specified shell]
match: help  [display: help        -- Help about any command]
match: log  [display: log         -- A brief description of your command]
match: login  [display: login       -- A brief description of your command]
match: pull  [display: pull        -- A brief description of your command]
match: push  [display: push        -- A brief description of your command]
line: kelvane-cli help 
OUT

check "help lo" "kelvane-cli help lo" 1 <<'OUT'
match: log  [display: log    -- A brief description of your command]
match: login  [display: login  -- A brief description of your command]
line: kelvane-cli help log
OUT

check "flags after -" "kelvane-cli -" 1 <<'OUT'
match: --help  [display: --help    -- help for kelvane-cli]
match: -h  [display: -h        -- help for kelvane-cli]
match: --toggle  [display: --toggle  -- Help message for toggle]
match: -t  [display: -t        -- Help message for toggle]
line: kelvane-cli -
OUT

check "flags after --" "kelvane-cli --" 1 <<'OUT'
match: --help  [display: --help    -- help for kelvane-cli]
match: --toggle  [display: --toggle  -- Help message for toggle]
line: kelvane-cli --
OUT

check "--t completes to --toggle" "kelvane-cli --t" 1 <<'OUT'
match: --toggle  [display: --toggle  -- Help message for toggle]
line: kelvane-cli --toggle 
OUT

check "log falls back to file names" "kelvane-cli log " 1 <<'OUT'
match: notes.txt
match: readme.md
line: kelvane-cli log 
OUT

check "log falls back to file names, prefix" "kelvane-cli log n" 1 <<'OUT'
match: notes.txt
line: kelvane-cli log notes.txt 
OUT

check "second TAB: menu completion inserts the first" "kelvane-cli lo" 2 <<'OUT'
match: log  [display: log    -- A brief description of your command]
match: login  [display: login  -- A brief description of your command]
match: log  [display: log    -- A brief description of your command]
match: login  [display: login  -- A brief description of your command]
line: kelvane-cli log
OUT

# The first TAB after a blank asks for an explicit empty word; a prefix is sent as it is.
check_request "empty word" "kelvane-cli " "__complete ''"
check_request "prefix" "kelvane-cli lo" "__complete lo"
check_request "after a command" "kelvane-cli completion " "__complete completion ''"
check_request "flag" "kelvane-cli --t" "__complete --t"

# Descriptions switched off by the environment.
zsh_run "export KELVANE_CLI_COMPLETION_DESCRIPTIONS=false"
check "descriptions off by the environment" "kelvane-cli " 1 <<'OUT'
match: completion  [display: completion]
match: help  [display: help]
match: log  [display: log]
match: login  [display: login]
match: pull  [display: pull]
match: push  [display: push]
line: kelvane-cli 
OUT

check "descriptions off by the environment, flags" "kelvane-cli -" 1 <<'OUT'
match: --help  [display: --help]
match: -h  [display: -h]
match: --toggle  [display: --toggle]
match: -t  [display: -t]
line: kelvane-cli -
OUT

zsh_run "unset KELVANE_CLI_COMPLETION_DESCRIPTIONS"
check "descriptions on again" "kelvane-cli p" 1 <<'OUT'
match: pull  [display: pull  -- A brief description of your command]
match: push  [display: push  -- A brief description of your command]
line: kelvane-cli pu
OUT

# The script generated without descriptions asks through __completeNoDesc.
start_zsh 'source <(kelvane-cli completion zsh --no-descriptions)'
check_request "without descriptions" "kelvane-cli " "__completeNoDesc ''"
check "descriptions off by --no-descriptions" "kelvane-cli " 1 <<'OUT'
match: completion  [display: completion]
match: help  [display: help]
match: log  [display: log]
match: login  [display: login]
match: pull  [display: pull]
match: push  [display: push]
line: kelvane-cli 
OUT

check "descriptions off by --no-descriptions, prefix" "kelvane-cli lo" 1 <<'OUT'
match: log  [display: log]
match: login  [display: login]
line: kelvane-cli log
OUT

# Installed in fpath: compinit finds the #compdef line; the file runs as the
# autoloaded function itself.
rm -f ${__t_zdot}/.zcompdump
mkdir -p ${__t_zdot}/functions
kelvane-cli completion zsh >${__t_zdot}/functions/_kelvane-cli
start_zsh ''
check "installed in fpath: empty word" "kelvane-cli " 1 <<'OUT'
match: completion  [display: completion  -- Generate the autocompletion script for the specified shell]
match: help  [display: help        -- Help about any command]
match: log  [display: log         -- A brief description of your command]
match: login  [display: login       -- A brief description of your command]
match: pull  [display: pull        -- A brief description of your command]
match: push  [display: push        -- A brief description of your command]
line: kelvane-cli 
OUT

check "installed in fpath: prefix" "kelvane-cli lo" 1 <<'OUT'
match: log  [display: log    -- A brief description of your command]
match: login  [display: login  -- A brief description of your command]
line: kelvane-cli log
OUT

check "installed in fpath: a second completion" "kelvane-cli completion " 1 <<'OUT'
match: bash  [display: bash        -- Generate the autocompletion script for bash]
match: fish  [display: fish        -- Generate the autocompletion script for fish]
match: powershell  [display: powershell  -- Generate the autocompletion script for powershell]
match: zsh  [display: zsh         -- Generate the autocompletion script for zsh]
line: kelvane-cli completion 
OUT

check "installed in fpath: files" "kelvane-cli log " 1 <<'OUT'
match: notes.txt
match: readme.md
line: kelvane-cli log 
OUT

# A FIFO as debug file blocks neither the script's own debug lines nor the
# program: the TAB finishes, with or without an error line to write.
check_debug_fifo "names of the root" "kelvane-cli "
check_debug_fifo "an unknown command" "kelvane-cli nosuch "

finish
