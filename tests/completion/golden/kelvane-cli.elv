# elvish completion for kelvane-cli                          -*- shell-script -*-

use path
use re
use str

# Takes any values; appends them as one line to $E:BASH_COMP_DEBUG_FILE when that names a regular
# file or nothing yet (a FIFO or a device could block the TAB press); returns nothing.
fn __kelvane_cli_debug {|@text|
  var file = $E:BASH_COMP_DEBUG_FILE
  if (==s $file '') {
    return
  }
  if (or (path:is-regular &follow-symlink=$true $file) (not ?(test -e $file))) {
    echo $@text >> $file
  }
}

# Takes the value typed so far, the answer's candidates (extensions, or patterns beginning with
# "*"; for directories only, the folder to list in) and whether only directories count; puts the
# file names for the value as candidates (folders to descend into with every filter), each
# behind the flag prefix:
#   candidates     typed   names
#   yaml yml       c       cfg/ conf.yaml conf.yml
#   *_test.go      d/      d/a_test.go d/sub/
#   (dirs only)    ''      dir/ 'sub dir/'
#   sub (dirs)     ''      the folders inside sub/, named relative to it
fn __kelvane_cli_files {|flag typed filters dirs-only|
  var base = ''
  if (and $dirs-only (> (count $filters) 0) (!=s $filters[0] '')) {
    set base = (str:trim-right $filters[0] '/')'/'
  }
  __kelvane_cli_debug 'File names for' $typed 'in' $base', directories only:' (to-string $dirs-only)', filters:' $@filters
  var patterns = [(each {|f|
    if (not (str:has-prefix $f '*')) {
      set f = '*.'$f
    }
    put '^'(re:replace '\\\*' '.*' (re:quote $f))'$'
  } $filters)]
  edit:complete-filename $base$typed | each {|c|
    var name = $c[stem]
    if (!=s $base '') {
      set name = (str:trim-prefix $name $base)
    }
    var dir = (str:has-suffix $name '/')
    if (or $dir (and (not $dirs-only) (or (each {|p| re:match $p (path:base $name)} $patterns)))) {
      edit:complex-candidate $flag$name &code-suffix=(if $dir { put '' } else { put ' ' })
    }
  }
}

# Takes the words of the line (the program first, the word under the cursor last); puts the
# candidates.
fn __kelvane_cli_complete {|@words|
  __kelvane_cli_debug ''
  __kelvane_cli_debug '========= starting completion logic =========='
  var program = $words[0]
  var args = $words[1..]
  var typed = $args[-1]
  # "--flag=value": the program completes the value, the line keeps the flag in front.
  var flag = ''
  if (re:match '^-[^=]*=' $typed) {
    set flag = (re:find '^-[^=]*=' $typed)[text]
  }
  var value = (str:trim-prefix $typed $flag)
  __kelvane_cli_debug 'Words:' (to-string $args)', flag prefix:' $flag', value:' $value

  # A program that cannot be run: no answer, file names.
  if (not (has-external $program)) {
    __kelvane_cli_debug 'Cannot run' $program': no request'
    __kelvane_cli_files '' $typed ['*'] $false
    return
  }
  # Active help cannot be shown here, so the program is told to leave it out; its standard
  # error would reach the screen.
  var answer = ''
  try {
    tmp E:KELVANE_CLI_ACTIVE_HELP = 0
    set answer = ((external $program) __complete $@args 2>/dev/null | slurp)
  } catch e {
    __kelvane_cli_debug 'The request failed:' (to-string $e[reason])
  }
  # Blank lines at the end are not part of the answer; its last line is the directive.
  set answer = (re:replace '\s+\z' '' $answer)
  if (==s $answer '') {
    __kelvane_cli_debug 'No answer: file names'
    __kelvane_cli_files '' $typed ['*'] $false
    return
  }
  var directive = 0
  var m = [(re:find '(?:^|\n):([0-9]{1,9})\z' $answer)]
  if (> (count $m) 0) {
    set directive = (num $m[0][groups][1][text])
  }
  __kelvane_cli_debug 'Directive:' $directive
  # The bits of the directive, with remainders (elvish has no bit operators): 1 error, 2 no space, 4 no file names,
  # 8 file extensions, 16 directories only; elvish sorts every list, so 32 cannot be kept.
  var bit = {|n| >= (% $directive (* $n 2)) $n }
  if ($bit 1) {
    __kelvane_cli_debug 'Error directive: no candidates'
    return
  }
  # The candidate lines that begin with the value, cut into value and description at once: a
  # loop over every line of a long answer would cost far more.
  var pattern = '(?m)^('(re:quote $value)'[^\t\n]*)(?:\t([^\n]*))?$'
  var body = (re:replace '(?:^|\n)[^\n]*\z' '' $answer)
  if (or ($bit 8) ($bit 16)) {
    var filters = []
    if (!=s $body '') {
      set filters = [(re:find '(?m)^([^\t\n]*)' $body | each {|c| put $c[groups][1][text]})]
    }
    __kelvane_cli_files $flag $value $filters ($bit 16)
    return
  }
  var suffix = ' '
  if ($bit 2) {
    set suffix = ''
  }
  var found = $false
  # An empty body would match once, as an empty candidate.
  if (!=s $body '') {
    re:find $pattern $body | each {|c|
      set found = $true
      var v = $c[groups][1][text]
      var d = $c[groups][2][text]
      if (==s $d '') {
        edit:complex-candidate $flag$v &code-suffix=$suffix
      } else {
        edit:complex-candidate $flag$v &code-suffix=$suffix &display=$flag$v'  ('$d')'
      }
    }
  }
  if (and (not $found) (not ($bit 4))) {
    __kelvane_cli_debug 'No candidate: file names'
    __kelvane_cli_files $flag $value ['*'] $false
  }
}

set edit:completion:arg-completer['kelvane-cli'] = $__kelvane_cli_complete~
