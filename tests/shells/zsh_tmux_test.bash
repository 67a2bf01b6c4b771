# A few real TAB presses in an interactive zsh under tmux, for what only the
# screen shows: listings with descriptions, active help, what each TAB does.
# Run by shell_test_run.sh (as a bash script); needs tmux.

. "${TEST_DIR}/tmux_lib.bash"

touch notes.txt readme.md

check_screen "zsh: one TAB inserts the common part" zsh "kelvane-cli lo" 1 <<'OUT'
$ kelvane-cli log
line: kelvane-cli log
OUT

check_screen "zsh: the second TAB lists with descriptions" zsh "kelvane-cli lo" 2 <<'OUT'
$ kelvane-cli log
log    -- A brief description of your command
login  -- A brief description of your command
line: kelvane-cli log
OUT

check_screen "zsh: further TABs cycle through the matches (menu completion)" zsh "kelvane-cli lo" 4 <<'OUT'
$ kelvane-cli login
log    -- A brief description of your command
login  -- A brief description of your command
line: kelvane-cli login
OUT

check_screen "zsh: one TAB after a blank lists the commands" zsh "kelvane-cli " 1 <<'OUT'
$ kelvane-cli
completion  -- Generate the autocompletion script for the specified shell
help        -- Help about any command
log         -- A brief description of your command
login       -- A brief description of your command
pull        -- A brief description of your command
push        -- A brief description of your command
line: kelvane-cli 
OUT

check_screen "zsh: active help as messages" zsh "argot-testprog active " 1 <<'OUT'
$ argot-testprog active
Pick a fruit
--
apple   banana
line: argot-testprog active 
OUT

check_screen "zsh: a single match with a space" zsh "kelvane-cli c" 1 <<'OUT'
$ kelvane-cli completion
line: kelvane-cli completion 
OUT

check_screen "zsh: flag value after =" zsh "argot-testprog --mode=" 1 <<'OUT'
$ argot-testprog --mode=
fast  -- quick
slow  -- careful
line: argot-testprog --mode=
OUT

# Without compinit: one line for each script sourced, and a TAB that adds nothing.
__t_prompt_screen="kelvane-cli: completion needs 'autoload -U compinit && compinit' first
argot-testprog: completion needs 'autoload -U compinit && compinit' first
\$"
check_screen "zsh without compinit: one line on loading, nothing on a TAB" zsh-plain "argot-testprog pl" 1 <<'OUT'
kelvane-cli: completion needs 'autoload -U compinit && compinit' first
argot-testprog: completion needs 'autoload -U compinit && compinit' first
$ argot-testprog pl
line: argot-testprog pl
OUT
unset __t_prompt_screen

finish
