# The installed kelvane-cli completes in zsh once the prefix's site-functions
# folder is on fpath and compinit has run: compinit finds _kelvane-cli there
# by its #compdef line, with no source step. A real interactive zsh runs on
# a pseudo-terminal; a case types a line and TAB, then C-], bound to a widget
# that writes the edit buffer to a file. Run by run_clean.sh.

zmodload zsh/zpty zsh/zselect

typeset -gi failures=0 cases=0
typeset -g zdot=${TEST_TMP}/zdot buffer=${TEST_TMP}/buffer
# zsh's own function folders only, never the default fpath: a kelvane-cli
# installed system-wide (/usr/local, or the package in /usr) puts its own
# _kelvane-cli into a site-functions or vendor-completions folder there.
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

# compinit registers the function for kelvane-cli from the prefix's folder,
# and only from there.
registered() {
  zsh -f -c "fpath=(${own_fpath}); $1"'; autoload -U compinit; compinit -u -d $TEST_TMP/dump-$RANDOM
    print -r -- ${_comps[kelvane-cli]-none}
    for d in $fpath; do [[ -f $d/_kelvane-cli ]] && print -r -- $d/_kelvane-cli; done; :'
}
check_text() {
  (( cases++ ))
  [[ $2 == "$3" ]] || { (( failures++ )); print -r -- "FAIL: $1: expected ${(q)2}, got ${(q)3}" }
}
check_text "compinit finds _kelvane-cli on fpath" \
    "_kelvane-cli"$'\n'"${PREFIX}/share/zsh/site-functions/_kelvane-cli" \
    "$(registered 'fpath=($PREFIX/share/zsh/site-functions $fpath)')"
check_text "without that fpath entry nothing completes kelvane-cli" none "$(registered :)"

check "one command begins with c" "kelvane-cli c" "kelvane-cli completion "
check "completion's children" "kelvane-cli completion f" "kelvane-cli completion fish "
check "the toggle flag" "kelvane-cli --tog" "kelvane-cli --toggle "
check "a local flag" "kelvane-cli completion zsh --no" "kelvane-cli completion zsh --no-descriptions "

zpty -d z 2>/dev/null
print -r -- "$cases cases, $failures failed"
(( failures == 0 ))
