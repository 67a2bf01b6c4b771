# Completes an installed program in a real interactive zsh on a
# pseudo-terminal. Sourced by the *_installed_test.zsh files that run_clean.sh
# starts, after they set `program` to the command under test: the .zshrc puts
# the prefix's site-functions folder on fpath and runs compinit, which finds
# _$program there by its #compdef line, with no source step. A case types a
# line and TAB, then C-], bound to a widget that writes the edit buffer to a
# file.

zmodload zsh/zpty zsh/zselect

typeset -gi failures=0 cases=0
typeset -g zdot=${TEST_TMP}/zdot buffer=${TEST_TMP}/buffer
# zsh's own function folders only, never the default fpath: a program
# installed system-wide (/usr/local, or a package in /usr) puts its own
# completion function into a site-functions or vendor-completions folder there.
typeset -ga own_fpath=(${(M)fpath:#*/zsh/(|${ZSH_VERSION}/)functions(|/*)})

mkdir -p $zdot
cat >$zdot/.zshrc <<RC
PS1='prompt%% '
RPS1=
fpath=(${PREFIX}/share/zsh/site-functions ${own_fpath})
autoload -U compinit
compinit -u -d $zdot/.zcompdump
dump_buffer() { print -r -- "\$BUFFER" >$buffer.tmp; mv $buffer.tmp $buffer; BUFFER= }
zle -N dump_buffer
bindkey '^]' dump_buffer
RC

export ZDOTDIR=$zdot
zpty z zsh --no-globalrcs -i
zpty -r -m z out '*prompt% *' || { print "zsh did not start"; exit 1 }

drain() { local chunk; while zpty -r -t z chunk; do :; done }

# Types $1 and the keys in $2, then C-]; sets `line` to the edit buffer.
type_line() {
  rm -f $buffer
  zpty -n -w z "$1$2"$'\x1d'
  # Polls in hundredths of a second, for a minute at most: a busy machine
  # only makes the wait longer.
  local -i waited=0
  while [[ ! -e $buffer ]]; do
    drain
    zselect -t 1
    (( ++waited > 6000 )) && { line="timeout"; return 1 }
  done
  drain
  line=$(<$buffer)
}

# name, typed line, expected edit buffer after one TAB.
check() {
  (( cases++ ))
  type_line "$2" $'\t'
  if [[ $line != "$3" ]]; then
    (( failures++ ))
    print -r -- "FAIL: $1: ${(q)2}: expected ${(q)3}, got ${(q)line}"
  fi
}

# In a fresh zsh whose fpath is zsh's own after the code in $1: the function
# compinit registers for $program, then every fpath folder holding it.
registered() {
  zsh -f -c "fpath=(${own_fpath}); $1"'; autoload -U compinit; compinit -u -d $TEST_TMP/dump-$RANDOM
    print -r -- ${_comps['"$program"']-none}
    for d in $fpath; do [[ -f $d/_'"$program"' ]] && print -r -- $d/_'"$program"'; done; :'
}
check_text() {
  (( cases++ ))
  [[ $2 == "$3" ]] || { (( failures++ )); print -r -- "FAIL: $1: expected ${(q)2}, got ${(q)3}" }
}

# compinit registers the function for $program from the prefix's folder, and
# only from there.
check_registered() {
  check_text "compinit finds _$program on fpath" \
      "_$program"$'\n'"${PREFIX}/share/zsh/site-functions/_$program" \
      "$(registered 'fpath=($PREFIX/share/zsh/site-functions $fpath)')"
  check_text "without that fpath entry nothing completes $program" none "$(registered :)"
}

# Ends the shell and the test: the tally, and failure if any case failed.
finish() {
  zpty -d z 2>/dev/null
  print -r -- "$cases cases, $failures failed"
  (( failures == 0 ))
}
