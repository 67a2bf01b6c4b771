# A few real TAB presses in an interactive bash under tmux, for what only the
# screen shows: listings with descriptions, active help, what each TAB does.
# Run by shell_test_run.sh (as a bash script); needs tmux.

. "${TEST_DIR}/tmux_lib.bash"

touch notes.txt readme.md

check_screen "bash: one TAB inserts the common part" bash "kelvane-cli lo" 1 <<'OUT'
$ kelvane-cli log
line: kelvane-cli log
OUT

check_screen "bash: a TAB that changes nothing, then one that lists" bash "kelvane-cli lo" 3 <<'OUT'
$ kelvane-cli log
log    (A brief description of your command)
login  (A brief description of your command)
$ kelvane-cli log
line: kelvane-cli log
OUT

check_screen "bash: two TABs after a blank list the commands" bash "kelvane-cli " 2 <<'OUT'
$ kelvane-cli
completion  (Generate the autocompletion script for the specified shell)
help        (Help about any command)
log         (A brief description of your command)
login       (A brief description of your command)
pull        (A brief description of your command)
push        (A brief description of your command)
$ kelvane-cli
line: kelvane-cli 
OUT

check_screen "bash: a single match with a space" bash "kelvane-cli c" 1 <<'OUT'
$ kelvane-cli completion
line: kelvane-cli completion 
OUT

check_screen "bash: file names for log" bash "kelvane-cli log " 2 <<'OUT'
$ kelvane-cli log
notes.txt
readme.md
$ kelvane-cli log
line: kelvane-cli log 
OUT

check_screen "bash: active help on the listing TAB" bash "argot-testprog active " 2 <<'OUT'
$ argot-testprog active
Pick a fruit
--
apple
banana
$ argot-testprog active
line: argot-testprog active 
OUT

check_screen "bash: colon" bash "argot-testprog colon a:" 2 <<'OUT'
$ argot-testprog colon a:
b  (x)
c  (y)
$ argot-testprog colon a:
line: argot-testprog colon a:
OUT

check_screen "bash: no space" bash "argot-testprog nospace dirt" 1 <<'OUT'
$ argot-testprog nospace dirt
line: argot-testprog nospace dirt
OUT

# Without the bash-completion package: the same answers, nothing else on the screen.
check_screen "bash without bash-completion: the listing TAB" bash-plain "kelvane-cli lo" 3 <<'OUT'
$ kelvane-cli log
log    (A brief description of your command)
login  (A brief description of your command)
$ kelvane-cli log
line: kelvane-cli log
OUT

check_screen "bash without bash-completion: a flag value after =" bash-plain "argot-testprog --mode=f" 1 <<'OUT'
$ argot-testprog --mode=fast
line: argot-testprog --mode=fast 
OUT

check_screen "bash without bash-completion: a quoted word before" bash-plain "argot-testprog plain 'x y' b" 1 <<'OUT'
$ argot-testprog plain 'x y' beta
line: argot-testprog plain 'x y' beta 
OUT

check_screen "bash without bash-completion: non-ASCII candidate" bash-plain "argot-testprog quoting é" 1 <<'OUT'
$ argot-testprog quoting été\ \\n
line: argot-testprog quoting été\ \\n 
OUT

# larder, a tree built with argot::Tree: a list flag's items after a comma,
# whose descriptions make the script filter them itself, and which are
# inserted as one word (bash's %q would write "docs\,tests").
if [[ -n ${HAVE_LARDER-} ]]; then
check_screen "bash: a list's items after a comma" bash "larder install acorn --exclude docs," 2 <<'OUT'
$ larder install acorn --exclude docs,
docs,examples  (the example programs)
docs,man       (the manual pages)
docs,tests     (the test suite)
$ larder install acorn --exclude docs,
line: larder install acorn --exclude docs,
OUT

check_screen "bash: a list's item after a comma is inserted as one word" bash "larder install acorn --exclude docs,t" 1 <<'OUT'
$ larder install acorn --exclude docs,tests
line: larder install acorn --exclude docs,tests 
OUT

check_screen "bash: after --flag= and a comma" bash "larder install acorn --exclude=docs,t" 1 <<'OUT'
$ larder install acorn --exclude=docs,tests
line: larder install acorn --exclude=docs,tests 
OUT

check_screen "bash: after -f= and a comma" bash "larder install acorn -x=docs,e" 1 <<'OUT'
$ larder install acorn -x=docs,examples
line: larder install acorn -x=docs,examples 
OUT

check_screen "bash without bash-completion: after a comma" bash-plain "larder install acorn --exclude docs,m" 1 <<'OUT'
$ larder install acorn --exclude docs,man
line: larder install acorn --exclude docs,man 
OUT
fi

finish
