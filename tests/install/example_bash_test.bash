# The example program, built against the installed argot package, completes
# in bash once its script is loaded as its help says:
# source <(greeter completion bash). Run by run_clean.sh.

. "${SHELLS_DIR}/bash_lib.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
source <(greeter completion bash)
COLUMNS=80

check_text "registration" "complete -o default -F __start_greeter greeter" "$(complete -p greeter)"

check "the two subcommands and the built-in ones" "greeter " <<'OUT'
reply: bye         (Say goodbye)
reply: completion  (Generate the autocompletion script for the specified shell)
reply: hello       (Say hello)
reply: help        (Help about any command)
compopt: +o default
OUT

check "the value of --language, from its candidate function" "greeter hello --language " <<'OUT'
reply: de  (German)
reply: en  (English)
reply: fr  (French)
compopt: +o default
OUT

check "the shorthand, with a prefix" "greeter hello -l f" <<'OUT'
reply: fr
compopt: +o default
line: greeter hello -l fr 
OUT

check "no candidate matches: still no file names" "greeter hello --language x" <<'OUT'
compopt: +o default
OUT

check "positional words of hello fall back to file names" "greeter hello " <<'OUT'
files
OUT

finish
