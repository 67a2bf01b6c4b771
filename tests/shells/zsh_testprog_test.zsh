# Every directive bit, ":" and "=", descriptions and active help in zsh 5.9
# with compinit, through the framework's test program (tests/testprog),
# loaded with source <(argot-testprog completion zsh). Run by
# shell_test_run.sh; RECORD=1 prints the cases with what they give now.

. ${TEST_DIR}/zsh_lib.zsh

mkdir -p adir sub/inner sub/other
touch a.yaml b.yml c.txt sub/f.yaml zfile.txt
start_zsh 'source <(argot-testprog completion zsh)'

check "default directive, descriptions" "argot-testprog plain " 1 <<'OUT'
match: alpha  [display: alpha  -- first]
match: beta  [display: beta   -- second]
line: argot-testprog plain 
OUT

check "default directive, one match" "argot-testprog plain a" 1 <<'OUT'
match: alpha  [display: alpha  -- first]
line: argot-testprog plain alpha 
OUT

check "default directive, no match: files" "argot-testprog plain z" 1 <<'OUT'
match: zfile.txt
line: argot-testprog plain zfile.txt 
OUT

check "error: nothing at all" "argot-testprog error " 1 <<'OUT'
line: argot-testprog error 
OUT

check "no space" "argot-testprog nospace " 1 <<'OUT'
match: dir/  [display: dir/  -- a directory]
match: dirt  [display: dirt]
line: argot-testprog nospace dir
OUT

check "no space, one match" "argot-testprog nospace dirt" 1 <<'OUT'
match: dirt  [display: dirt]
line: argot-testprog nospace dirt
OUT

check "no file completion" "argot-testprog nofile " 1 <<'OUT'
match: alpha  [display: alpha]
match: beta  [display: beta]
line: argot-testprog nofile 
OUT

check "no file completion, no match" "argot-testprog nofile z" 1 <<'OUT'
line: argot-testprog nofile z
OUT

check "filter by extension" "argot-testprog ext " 1 <<'OUT'
match: a.yaml
match: b.yml
match: adir
match: sub
line: argot-testprog ext 
OUT

check "directories only" "argot-testprog dirs " 1 <<'OUT'
match: adir
match: sub
match: adir
match: sub
line: argot-testprog dirs 
OUT

check "directories only inside sub" "argot-testprog subdirs " 1 <<'OUT'
match: inner
match: other
match: inner
match: other
line: argot-testprog subdirs 
OUT

check "keep order" "argot-testprog order " 1 <<'OUT'
match: zeta
match: alpha
match: mid
line: argot-testprog order 
OUT

check "colon: escaped for _describe" "argot-testprog colon " 1 <<'OUT'
match: a:b  [display: a:b      -- x]
match: a:c  [display: a:c      -- y]
match: host:80  [display: host:80  -- a port]
line: argot-testprog colon 
OUT

check "colon: after a:" "argot-testprog colon a:" 1 <<'OUT'
match: a:b  [display: a:b  -- x]
match: a:c  [display: a:c  -- y]
line: argot-testprog colon a:
OUT

check "colon: one match" "argot-testprog colon h" 1 <<'OUT'
match: host:80  [display: host:80  -- a port]
line: argot-testprog colon host:80 
OUT

check "equals in values" "argot-testprog equals " 1 <<'OUT'
match: key=one  [display: key=one]
match: key=two  [display: key=two]
line: argot-testprog equals key=
OUT

check "equals: after key=" "argot-testprog equals key=t" 1 <<'OUT'
match: key=two  [display: key=two]
line: argot-testprog equals key=two 
OUT

check "flag value after --mode=" "argot-testprog --mode=" 1 <<'OUT'
match: fast  [display: fast  -- quick]
match: slow  [display: slow  -- careful]
line: argot-testprog --mode=
OUT

check "flag value after --mode=, one match" "argot-testprog --mode=f" 1 <<'OUT'
match: fast  [display: fast  -- quick]
line: argot-testprog --mode=fast 
OUT

check "flag value after -m=" "argot-testprog -m=s" 1 <<'OUT'
match: slow  [display: slow  -- careful]
line: argot-testprog -m=slow 
OUT

check "flag value as the next word" "argot-testprog --mode " 1 <<'OUT'
match: fast  [display: fast  -- quick]
match: slow  [display: slow  -- careful]
line: argot-testprog --mode 
OUT

check "long description" "argot-testprog long " 1 <<'OUT'
match: short  [display: short   -- a short one]
match: longer  [display: longer  -- A description much longer than any terminal line would like to sh]
line: argot-testprog long 
OUT

check "spaces" "argot-testprog spaces " 1 <<'OUT'
match: with space  [display: with space  -- has a blank]
match: plain  [display: plain]
line: argot-testprog spaces 
OUT

check "spaces: one match" "argot-testprog spaces w" 1 <<'OUT'
match: with space  [display: with space  -- has a blank]
line: argot-testprog spaces with\ space 
OUT

check "percent" "argot-testprog percent " 1 <<'OUT'
match: 50%  [display: 50%   -- half]
match: 100%  [display: 100%]
line: argot-testprog percent 
OUT

check "active help as a message with a delimiter" "argot-testprog active " 1 <<'OUT'
message: Pick a fruit
message: --
match: apple  [display: apple]
match: banana  [display: banana]
line: argot-testprog active 
OUT

check "active help alone: files after the delimiter" "argot-testprog activeonly " 1 <<'OUT'
message: Type any word
message: --
match: a.yaml
match: adir
match: b.yml
match: c.txt
match: sub
match: zfile.txt
line: argot-testprog activeonly 
OUT

check "active help alone, no files: no delimiter" "argot-testprog activefile " 1 <<'OUT'
message: Nothing to choose
line: argot-testprog activefile 
OUT

check "second TAB: menu completion" "argot-testprog nofile " 2 <<'OUT'
match: alpha  [display: alpha]
match: beta  [display: beta]
match: alpha  [display: alpha]
match: beta  [display: beta]
line: argot-testprog nofile alpha
OUT

check "keep order, second TAB" "argot-testprog order " 2 <<'OUT'
match: zeta
match: alpha
match: mid
match: zeta
match: alpha
match: mid
line: argot-testprog order zeta
OUT


# Each ":" of a candidate reaches _describe escaped, and the tab becomes ":".
zsh_run "export BASH_COMP_DEBUG_FILE=${(q)TEST_TMP}/debug.log"
complete_line "argot-testprog colon a:"
zsh_run "unset BASH_COMP_DEBUG_FILE"
complete_line "argot-testprog nofile "
check_text "debug: candidates as _describe gets them" 'Adding completion: a\:b:x
Adding completion: a\:c:y' "$(grep '^Adding completion: ' ${TEST_TMP}/debug.log)"
check_text "debug: start line after a line break" "
========= starting completion logic ==========" "$(grep -B1 -x '========= starting completion logic ==========' ${TEST_TMP}/debug.log)"
check_text "debug: the request" "About to call: eval argot-testprog __complete colon a:" \
    "$(grep '^About to call: ' ${TEST_TMP}/debug.log)"
check_text "debug: the directive" "directive: 4" "$(grep '^directive: ' ${TEST_TMP}/debug.log)"

# Backslashes, quotes, blanks and UTF-8 in candidates and descriptions, all kept.
check "quoting: every candidate" "argot-testprog quoting " 1 <<'OUT'
match: a\b  [display: a\b      -- back\slash]
match: x y'z"w  [display: x y'z"w  -- quo'te "d"]
match: été \n  [display: été \n   -- non-ASCII é]
line: argot-testprog quoting 
OUT

check "quoting: the backslash kept when inserted" "argot-testprog quoting a" 1 <<'OUT'
match: a\b  [display: a\b  -- back\slash]
line: argot-testprog quoting a\\b 
OUT

check "quoting: non-ASCII inserted" "argot-testprog quoting é" 1 <<'OUT'
match: été \n  [display: été \n  -- non-ASCII é]
line: argot-testprog quoting été\ \\n 
OUT

# Without compinit there is no compdef: sourcing says so in one line.
check_text "without compinit: one line on what to enable" \
    "argot-testprog: completion needs 'autoload -U compinit && compinit' first" \
    "$(zsh -f -c 'source <(argot-testprog completion zsh)' 2>&1)"

# What the program is asked.
check_request "empty word" "argot-testprog plain " "__complete plain ''"
check_request "prefix" "argot-testprog plain a" "__complete plain a"
check_request "flag with =" "argot-testprog --mode=f" "__complete --mode=f"
check_request "quotes take effect through eval" "argot-testprog spaces 'a b' " "__complete spaces a\\ b ''"

# Answers the framework never gives, from the stand-in.
zsh_run "export STUB_ANSWER=\$'alpha\\nbeta\\n'"
check "no directive line: all lines are candidates, directive 0" "argot-testprog x " <<'OUT'
match: alpha  [display: alpha]
match: beta  [display: beta]
line: argot-testprog x 
OUT
zsh_run "export STUB_ANSWER=''"
check "empty answer: files" "argot-testprog x z" <<'OUT'
match: zfile.txt
line: argot-testprog x zfile.txt 
OUT
zsh_run "export STUB_ANSWER=\$'_activeHelp_ 50% done\\n_activeHelp_ \\nalpha\\n:6\\n'"
# A "%" in a message is doubled, so that the shell shows it as it is.
check "active help with %, an empty one dropped; no space and no files" "argot-testprog x " <<'OUT'
message: 50%% done
message: --
match: alpha  [display: alpha]
line: argot-testprog x alpha
OUT
zsh_run "unset STUB_ANSWER"

finish
