# Every directive bit, ":" and "=", descriptions fitted to COLUMNS and active
# help, in bash 5 with bash-completion, through the framework's test program
# (tests/testprog). Run by shell_test_run.sh; RECORD=1 prints the cases with
# what they give now, for review.

. "${TEST_DIR}/bash_lib.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
source <(argot-testprog completion bash)
COLUMNS=80
PS1='prompt> '
mkdir -p adir sub/inner sub/other
touch a.yaml b.yml c.txt sub/f.yaml

check "default directive, descriptions" "argot-testprog plain " 9 <<'OUT'
reply: alpha  (first)
reply: beta   (second)
OUT

check "default directive, one match" "argot-testprog plain a" 9 <<'OUT'
reply: alpha
line: argot-testprog plain alpha 
OUT

check "default directive, no match: files" "argot-testprog plain z" 9 <<'OUT'
files
OUT

check "error: no results, files" "argot-testprog error " 9 <<'OUT'
files
OUT

check "no space" "argot-testprog nospace " 9 <<'OUT'
reply: dir/  (a directory)
reply: dirt
compopt: -o nospace
line: argot-testprog nospace dir
OUT

check "no space, one match" "argot-testprog nospace dir/" 9 <<'OUT'
reply: dir/
compopt: -o nospace
line: argot-testprog nospace dir/
OUT

check "no file completion" "argot-testprog nofile " 9 <<'OUT'
reply: alpha
reply: beta
compopt: +o default
OUT

check "no file completion, no match" "argot-testprog nofile z" 9 <<'OUT'
compopt: +o default
OUT

check "filter by extension" "argot-testprog ext " 9 <<'OUT'
reply: b.yml
reply: a.yaml
reply: adir
reply: sub
compopt: -o filenames
OUT

check "filter by extension, prefix" "argot-testprog ext a" 9 <<'OUT'
reply: a.yaml
reply: adir
compopt: -o filenames
OUT

check "directories only" "argot-testprog dirs " 9 <<'OUT'
reply: adir
reply: sub
compopt: -o filenames
OUT

check "directories only inside sub" "argot-testprog subdirs " 9 <<'OUT'
reply: inner
reply: other
compopt: -o filenames
OUT

check "directories only inside sub, prefix" "argot-testprog subdirs i" 9 <<'OUT'
reply: inner
compopt: -o filenames
line: argot-testprog subdirs inner 
OUT

check "keep order" "argot-testprog order " 9 <<'OUT'
reply: zeta
reply: alpha
reply: mid
compopt: -o nosort
compopt: +o default
OUT

check "colon: whole values" "argot-testprog colon " 9 <<'OUT'
reply: a:b      (x)
reply: a:c      (y)
reply: host:80  (a port)
compopt: +o default
OUT

check "colon: after a:, the part behind it" "argot-testprog colon a:" 9 <<'OUT'
reply: b  (x)
reply: c  (y)
compopt: +o default
OUT

check "colon: one match" "argot-testprog colon a:b" 9 <<'OUT'
reply: b
compopt: +o default
line: argot-testprog colon a:b 
OUT

check "colon: one match from a prefix without colon" "argot-testprog colon h" 9 <<'OUT'
reply: host:80
compopt: +o default
line: argot-testprog colon host:80 
OUT

check "equals in values" "argot-testprog equals " 9 <<'OUT'
reply: key=one
reply: key=two
compopt: +o default
line: argot-testprog equals key=
OUT

check "equals: after key=" "argot-testprog equals key=" 9 <<'OUT'
reply: one
reply: two
compopt: +o default
OUT

check "equals: one match after key=" "argot-testprog equals key=t" 9 <<'OUT'
reply: two
compopt: +o default
line: argot-testprog equals key=two 
OUT

check "flag value after --mode=" "argot-testprog --mode=" 9 <<'OUT'
reply: fast  (quick)
reply: slow  (careful)
compopt: +o default
OUT

check "flag value after --mode=, one match" "argot-testprog --mode=f" 9 <<'OUT'
reply: fast
compopt: +o default
line: argot-testprog --mode=fast 
OUT

check "flag value after -m=" "argot-testprog -m=s" 9 <<'OUT'
reply: slow
compopt: +o default
line: argot-testprog -m=slow 
OUT

check "flag value as the next word" "argot-testprog --mode " 9 <<'OUT'
reply: fast  (quick)
reply: slow  (careful)
compopt: +o default
OUT

check "shorthand value as the next word" "argot-testprog -m " 9 <<'OUT'
reply: fast  (quick)
reply: slow  (careful)
compopt: +o default
OUT

check "flag value without candidates" "argot-testprog --note=" 9 <<'OUT'
files
OUT

check "long description cut at 80 columns" "argot-testprog long " 9 <<'OUT'
reply: short   (a short one)
reply: longer  (A description much longer than any terminal line would like to show i…)
compopt: +o default
OUT

check "spaces: listed as they are" "argot-testprog spaces " 9 <<'OUT'
reply: with space  (has a blank)
reply: plain
compopt: +o default
OUT

check "spaces: one match quoted" "argot-testprog spaces w" 9 <<'OUT'
reply: with\ space
compopt: +o default
line: argot-testprog spaces with\ space 
OUT

check "percent" "argot-testprog percent " 9 <<'OUT'
reply: 50%   (half)
reply: 100%
compopt: +o default
OUT

# Active help: shown on the listing TAB (63), in menu completion and insert-all
# with the command line printed again, on every TAB without COMP_TYPE (bash 3).
check "active help: not on the first TAB" "argot-testprog active " 9 <<'OUT'
reply: apple
reply: banana
compopt: +o default
OUT

check "active help alone: files on the first TAB" "argot-testprog activeonly " 9 <<'OUT'
files
OUT

check "active help alone, no files: nothing" "argot-testprog activefile " 9 <<'OUT'
compopt: +o default
OUT

check "active help, type 63" "argot-testprog active " 63 <<'OUT'
reply: apple
reply: banana
compopt: +o default
printed: $'\nPick a fruit\n--'
OUT

check "active help alone, type 63" "argot-testprog activeonly " 63 <<'OUT'
reply: b.yml
reply: a.yaml
reply: adir
reply: sub
reply: c.txt
compopt: -o filenames
printed: $'\nType any word\n--'
OUT

check "active help alone, no files, type 63" "argot-testprog activefile " 63 <<'OUT'
compopt: +o default
printed: $'\nNothing to choose\nprompt> argot-testprog activefile '
OUT

check "active help, type 37" "argot-testprog active " 37 <<'OUT'
reply: apple
reply: banana
compopt: +o default
printed: $'\nPick a fruit\nprompt> argot-testprog active '
OUT

check "active help alone, type 37" "argot-testprog activeonly " 37 <<'OUT'
printed: $'\nType any word\nprompt> argot-testprog activeonly '
files
OUT

check "active help alone, no files, type 37" "argot-testprog activefile " 37 <<'OUT'
compopt: +o default
printed: $'\nNothing to choose\nprompt> argot-testprog activefile '
OUT

check "active help, type 42" "argot-testprog active " 42 <<'OUT'
reply: apple
reply: banana
compopt: +o default
printed: $'\nPick a fruit\nprompt> argot-testprog active '
OUT

check "active help alone, type 42" "argot-testprog activeonly " 42 <<'OUT'
printed: $'\nType any word\nprompt> argot-testprog activeonly '
files
OUT

check "active help alone, no files, type 42" "argot-testprog activefile " 42 <<'OUT'
compopt: +o default
printed: $'\nNothing to choose\nprompt> argot-testprog activefile '
OUT

check "active help, type unset" "argot-testprog active " unset <<'OUT'
reply: apple
reply: banana
compopt: +o default
printed: $'\nPick a fruit\n\nprompt> argot-testprog active '
OUT

check "active help alone, type unset" "argot-testprog activeonly " unset <<'OUT'
printed: $'\nType any word\n\nprompt> argot-testprog activeonly '
files
OUT

check "active help alone, no files, type unset" "argot-testprog activefile " unset <<'OUT'
compopt: +o default
printed: $'\nNothing to choose\n\nprompt> argot-testprog activefile '
OUT

# Menu completion (37) and insert-all (42) put the values themselves in the line.
check "menu completion: values quoted, no descriptions" "argot-testprog spaces " 37 <<'OUT'
reply: with\ space
reply: plain
compopt: +o default
OUT

check "menu completion: colon" "argot-testprog colon a:" 37 <<'OUT'
reply: b
reply: c
compopt: +o default
OUT

check "menu completion: flag value" "argot-testprog --mode=" 37 <<'OUT'
reply: fast
reply: slow
compopt: +o default
OUT

check "menu completion: nothing" "argot-testprog nofile z" 37 <<'OUT'
compopt: +o default
OUT

# Descriptions fitted to COLUMNS.
COLUMNS=14
check "narrow: no padding, each description cut to its own room" "argot-testprog long " 9 <<'OUT'
reply: short  (a sh…)
reply: longer  (A d…)
compopt: +o default
OUT

COLUMNS=10
check "very narrow: value alone when no room is left" "argot-testprog long " 9 <<'OUT'
reply: short  (…)
reply: longer
compopt: +o default
OUT

unset COLUMNS
check "no COLUMNS: values alone" "argot-testprog long " 9 <<'OUT'
reply: short
reply: longer
compopt: +o default
OUT

COLUMNS=80

# The directories-only bit looks inside "sub" and comes back.
before=${PWD}
complete_line "argot-testprog subdirs " >/dev/null
check_text "directory restored after directories-only" "${before}" "${PWD}"

# What the program is asked.
check_request "flag with =" "argot-testprog --mode=" "__complete --mode="
check_request "flag with = and a prefix" "argot-testprog --mode=f" "__complete --mode=f"
check_request "value with =" "argot-testprog equals key=" "__complete equals key="
check_request "value with :" "argot-testprog colon a:" "__complete colon a:"
check_request "after a flag" "argot-testprog --mode " "__complete --mode ''"
check_request "quotes take effect through eval" "argot-testprog spaces 'a b' " "__complete spaces a\\ b ''"

# Debug lines go to BASH_COMP_DEBUG_FILE, starting with an empty line.
export BASH_COMP_DEBUG_FILE=${TEST_TMP}/debug.log
complete_line "argot-testprog nofile " >/dev/null
unset BASH_COMP_DEBUG_FILE
mapfile -t debug <"${TEST_TMP}/debug.log"
check_text "debug: empty first line" "" "${debug[0]}"
check_text "debug: start line" "========= starting completion logic ==========" "${debug[1]}"
check_text "debug: the request" "Calling argot-testprog __complete nofile  ''" \
    "$(printf '%s\n' "${debug[@]}" | grep '^Calling ')"
check_text "debug: the directive" "The completion directive is: 4" \
    "$(printf '%s\n' "${debug[@]}" | grep '^The completion directive is: ')"
check_text "no debug file when unset" "" "$(complete_line "argot-testprog nofile " >/dev/null; ls "${TEST_TMP}"/debug.log.* 2>/dev/null)"

# Answers the framework never gives, from the stand-in.
export STUB_ANSWER=$'alpha\nbeta\n'
check "no directive line: all lines are candidates, directive 0" "argot-testprog x " <<'OUT'
reply: alpha
reply: beta
OUT
export STUB_ANSWER=$'alpha\tfirst\n:0\n'
check "directive 0 and descriptions: one match alone" "argot-testprog x " <<'OUT'
reply: alpha
line: argot-testprog x alpha 
OUT
export STUB_ANSWER=''
check "empty answer: files" "argot-testprog x " <<'OUT'
files
OUT
export STUB_ANSWER=$'alpha\n:6\n'
check "no space and no file completion together" "argot-testprog x " <<'OUT'
reply: alpha
compopt: -o nospace
compopt: +o default
line: argot-testprog x alpha
OUT
export STUB_ANSWER=$'_activeHelp_ \n_activeHelp_ kept\nalpha\n:4\n'
check "an empty active-help line is dropped" "argot-testprog x " 63 <<'OUT'
reply: alpha
compopt: +o default
printed: $'\nkept\n--'
line: argot-testprog x alpha 
OUT
unset STUB_ANSWER

finish
