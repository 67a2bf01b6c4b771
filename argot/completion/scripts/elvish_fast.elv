# elvish completion for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with the candidates matched and their menu lines made, so
# a TAB costs this script one call per candidate and nothing more.

use path
use re
use str

# Takes any values; appends them as one line to $E:BASH_COMP_DEBUG_FILE when that names a regular
# file or nothing yet (a FIFO or a device could block the TAB press); returns nothing.
fn __@VARNAME@_debug {|@text|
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
fn __@VARNAME@_files {|flag typed filters dirs-only|
  var base = ''
  if (and $dirs-only (> (count $filters) 0) (!=s $filters[0] '')) {
    set base = (str:trim-right $filters[0] '/')'/'
  }
  __@VARNAME@_debug 'File names for' $typed 'in' $base', directories only:' (to-string $dirs-only)', filters:' $@filters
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
fn __@VARNAME@_complete {|@words|
  __@VARNAME@_debug ''
  __@VARNAME@_debug '========= starting completion logic =========='
  var program = $words[0]
  var args = $words[1..]
  var typed = $args[-1]
  # "--flag=value": the program completes the value, the line keeps the flag in front.
  var flag = ''
  if (re:match '^-[^=]*=' $typed) {
    set flag = (re:find '^-[^=]*=' $typed)[text]
  }
  var value = (str:trim-prefix $typed $flag)
  __@VARNAME@_debug 'Words:' (to-string $args)', flag prefix:' $flag', value:' $value

  # A program that cannot be run: no answer, file names.
  if (not (has-external $program)) {
    __@VARNAME@_debug 'Cannot run' $program': no request'
    __@VARNAME@_files '' $typed ['*'] $false
    return
  }
  # Active help cannot be shown here, so the program is told to leave it out; its standard
  # error would reach the screen.
  var answer = ''
  try {
    tmp E:@ACTIVE_HELP_VAR@ = 0
    tmp E:@SHELL_VAR@ = elvish
    set answer = ((external $program) @REQUEST@ $@args 2>/dev/null | slurp)
  } catch e {
    __@VARNAME@_debug 'The request failed:' (to-string $e[reason])
  }
  if (==s (str:trim-space $answer) '') {
    __@VARNAME@_debug 'No answer: file names'
    __@VARNAME@_files '' $typed ['*'] $false
    return
  }
  # "value<TAB>menu line" a candidate, then ":COUNT ACTION SUFFIX DIRECTIVE"; the count tells an
  # answer cut short.
  var m = [(re:find '(?:^|\n):([0-9]{1,9}) ([a-z]+) ([sn]) ([0-9]{1,9})\n\z' $answer)]
  var body = ''
  var lines = 0
  if (> (count $m) 0) {
    set body = $answer[..$m[0][start]]
    if (!=s $body '') {
      set lines = (+ (str:count $body "\n") 1)
    }
  }
  if (or (== (count $m) 0) (!= $lines (num $m[0][groups][1][text]))) {
    __@VARNAME@_debug 'The answer was cut short: nothing to offer'
    return
  }
  var action = $m[0][groups][2][text]
  var suffix = ' '
  if (==s $m[0][groups][3][text] n) {
    set suffix = ''
  }
  __@VARNAME@_debug 'Directive:' $m[0][groups][4][text]', action:' $action
  if (==s $action offer) {
    re:find '(?m)^([^\t\n]*)\t([^\n]*)$' $body | each {|c|
      edit:complex-candidate $c[groups][1][text] &code-suffix=$suffix &display=$c[groups][2][text]
    }
  } elif (or (==s $action ext) (==s $action dirs)) {
    var filters = []
    if (!=s $body '') {
      set filters = [(re:find '(?m)^([^\n]*)$' $body | each {|c| put $c[groups][1][text]})]
    }
    __@VARNAME@_files $flag $value $filters (==s $action dirs)
  } elif (==s $action files) {
    __@VARNAME@_debug 'No candidate: file names'
    __@VARNAME@_files $flag $value ['*'] $false
  }
}

set edit:completion:arg-completer['@PROGRAM@'] = $__@VARNAME@_complete~
