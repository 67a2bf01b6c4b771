# The fallbacks of the bash script: a shell without compopt (bash 3) and a
# bash-completion without _init_completion. Run by shell_test_run.sh.

. "${TEST_DIR}/bash_lib.bash"

__t_load_bash_completion
COLUMNS=80

# Without compopt the registration never adds a space, and the bits that need
# compopt are only logged.
__t_set_compopt_mode none
source <(argot-testprog completion bash)
check_text "registration without compopt" "complete -o default -o nospace -F __start_argot-testprog argot-testprog" \
    "$(complete -p argot-testprog)"

export BASH_COMP_DEBUG_FILE=${TEST_TMP}/debug.log

# Debug lines of the last completion that equal $1.
debug_lines()
{
    grep -Fx -- "$1" "${BASH_COMP_DEBUG_FILE}"
}

: >"${BASH_COMP_DEBUG_FILE}"
check "no compopt: no space is logged" "argot-testprog nospace dir/" <<'OUT'
reply: dir/
line: argot-testprog nospace dir/
OUT
check_text "no compopt: no space log line" "No space directive not supported in this version of bash" \
    "$(debug_lines "No space directive not supported in this version of bash")"

: >"${BASH_COMP_DEBUG_FILE}"
check "no compopt: no file completion is logged, files still follow" "argot-testprog nofile z" <<'OUT'
files
OUT
check_text "no compopt: no file completion log line" "No file completion directive not supported in this version of bash" \
    "$(debug_lines "No file completion directive not supported in this version of bash")"

: >"${BASH_COMP_DEBUG_FILE}"
check "no compopt: keep order is logged" "argot-testprog order " <<'OUT'
reply: zeta
reply: alpha
reply: mid
OUT
check_text "no compopt: keep order log line" "No sort directive not supported in this version of bash" \
    "$(debug_lines "No sort directive not supported in this version of bash")"

check "no compopt: one match gets no space" "argot-testprog plain a" <<'OUT'
reply: alpha
line: argot-testprog plain alpha
OUT

check "no compopt, no COMP_TYPE: active help on every TAB" "argot-testprog active b" unset <<'OUT'
reply: banana
printed: $'\nPick a fruit\n\nargot-testprog active b'
line: argot-testprog active banana
OUT
unset BASH_COMP_DEBUG_FILE

# A bash-completion without _init_completion: the script's own replacement
# gets the words from _get_comp_words_by_ref.
__t_set_compopt_mode builtin
source <(argot-testprog completion bash)
check_text "registration with compopt" "complete -o default -F __start_argot-testprog argot-testprog" \
    "$(complete -p argot-testprog)"
unset -f _init_completion
check "old bash-completion: names" "argot-testprog pl" <<'OUT'
reply: plain
compopt: +o default
line: argot-testprog plain 
OUT
check "old bash-completion: = stays in the word" "argot-testprog --mode=" <<'OUT'
reply: fast  (quick)
reply: slow  (careful)
compopt: +o default
OUT
check "old bash-completion: : stays in the word" "argot-testprog colon a:" <<'OUT'
reply: b  (x)
reply: c  (y)
compopt: +o default
OUT
check "old bash-completion: words after the cursor" "argot-testprog colon " <<'OUT'
reply: a:b      (x)
reply: a:c      (y)
reply: host:80  (a port)
compopt: +o default
OUT

# ":" not in COMP_WORDBREAKS: nothing is cut from the results.
COMP_WORDBREAKS=${COMP_WORDBREAKS//:/}
check "colon not a word break" "argot-testprog colon a:" <<'OUT'
reply: a:b  (x)
reply: a:c  (y)
compopt: +o default
OUT

# No bash-completion at all: the words come from COMP_WORDS, joined again at
# "=" and ":", and file names from compgen; nothing is printed.
COMP_WORDBREAKS=${COMP_WORDBREAKS}:
unset -f _init_completion _get_comp_words_by_ref _filedir
mkdir -p "sub dir" "d\\é"
touch "a b'c.yaml" "x\\y.yml" "café.txt"
check "no bash-completion: names" "argot-testprog pl" <<'OUT'
reply: plain
compopt: +o default
line: argot-testprog plain 
OUT
check "no bash-completion: = stays in the word" "argot-testprog --mode=s" <<'OUT'
reply: slow
compopt: +o default
line: argot-testprog --mode=slow 
OUT
check "no bash-completion: : stays in the word" "argot-testprog colon a:" <<'OUT'
reply: b  (x)
reply: c  (y)
compopt: +o default
OUT
check "no bash-completion: words before, quoted" "argot-testprog plain 'x y' -m=f" <<'OUT'
reply: fast
compopt: +o default
line: argot-testprog plain 'x y' -m=fast 
OUT
check "no bash-completion: extensions" "argot-testprog ext " <<'OUT'
reply: sub dir
reply: d\é
reply: a b'c.yaml
reply: x\y.yml
compopt: -o filenames
OUT
check "no bash-completion: directories" "argot-testprog dirs " <<'OUT'
reply: sub dir
reply: d\é
compopt: -o filenames
OUT
# eval reads the words as the shell would: the backslash escapes the "d".
check_request "no bash-completion: quoted words" "argot-testprog plain 'x y' c\\d é " \
    "__complete plain x\\ y cd é ''"

finish
