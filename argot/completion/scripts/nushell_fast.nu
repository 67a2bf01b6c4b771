# nushell completion for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with the records' fields (matched, quoted, sorted), parsed in
# one step, so a TAB costs this script little beyond reading them.

# Takes any text; appends it as one line to $env.BASH_COMP_DEBUG_FILE when that names a regular
# file or nothing yet (a FIFO or a device could block the TAB press); returns nothing.
def "__@VARNAME@_debug" [...text: string] {
    let file = $env.BASH_COMP_DEBUG_FILE? | default ""
    if $file == "" { return }
    let kind = $file | path expand | path type | default ""
    if $kind == "file" or $kind == "" {
        $"($text | str join ' ')\n" | save --append $file
    }
}

# Takes a word as the line holds it; returns its value (an open quote counts as closed at the end):
#   typed        value
#   'a b'        a b
#   `it's`       it's
#   "x\"y\\"     x"y\
#   plain        plain
def "__@VARNAME@_unquote" [word: string] {
    if ($word | str starts-with "'") {
        $word | str replace -r "(?s)^'(.*?)'?$" '$1'
    } else if ($word | str starts-with "`") {
        $word | str replace -r '(?s)^`(.*?)`?$' '$1'
    } else if ($word | str starts-with '"') {
        $word | str replace -r '(?s)^"(.*?)"?$' '$1' | str replace -a -r '\\(.)' '$1'
    } else {
        $word
    }
}

# Takes text, or a table with the given columns, each value followed by `suffix` (a space, or
# nothing); returns each value as the line needs it to stay one word (the suffix after it),
# unchanged when nothing in it is syntax. Whole columns at once, one pattern each: a command or a
# match per value would cost far more with thousands of candidates.
#   value        on the line
#   plain-1.2    plain-1.2
#   a b          'a b'
#   it's x       `it's x`
#   a'b`c        r#'a'b`c'#
def "__@VARNAME@_quote" [suffix: string, ...columns: cell-path] {
    $in
    | str replace -r $"\(?s\)^\(.*`.*'.*|.*'.*`.*\)($suffix)$" $"r#'$1'#($suffix)" ...$columns
    | str replace -r $"\(?s\)^\([^`]*'[^`]*\)($suffix)$" $"`$1`($suffix)" ...$columns
    | str replace -r $"\(?s\)^\([^']*[^\\p{L}\\p{N}_./:=@%+,'-][^']*\)($suffix)$" $"'$1'($suffix)" ...$columns
    | str replace -r $"^($suffix)$" $"''($suffix)" ...$columns
}

# Takes the value typed so far, the answer's candidates (extensions, or patterns beginning with
# "*"; for directories only, the folder to list in) and whether only directories count; returns
# the file names for the value as records (folders to descend into with every filter):
#   candidates     typed   values
#   yaml yml       c       cfg/ conf.yaml conf.yml
#   *_test.go      d/      d/a_test.go d/sub/
#   (dirs only)    ''      dir/ 'sub dir/'
#   sub (dirs)     ''      the folders inside sub/, named relative to it
def "__@VARNAME@_files" [typed: string, filters: list<string>, dirs_only: bool] {
    let folder = $typed | str replace -r '[^/]*$' ''
    let leaf = $typed | str replace -r '^.*/' ''
    let base = if $dirs_only and ($filters | is-not-empty) and ($filters | first) != "" {
        ($filters | first | str trim -r -c '/') + '/'
    } else { "" }
    let list_in = if ($base + $folder) == "" { "." } else { $base + $folder }
    __@VARNAME@_debug $"File names for ($leaf) in ($list_in), directories only: ($dirs_only), filters: ($filters | str join ' ')"
    let patterns = $filters | each {|f|
        let glob = if ($f | str starts-with '*') { $f } else { $"*.($f)" }
        '^' + ($glob | str replace -a -r '([.+?^$(){}|\[\]\\])' '\$1' | str replace -a '*' '.*') + '$'
    }
    let hidden = $leaf | str starts-with '.'
    try { ls -a $list_in } catch { [] }
    | each {|item|
        let name = $item.name | path basename
        let dir = ($item.type == "dir") or ($item.type == "symlink" and ($item.name | path expand | path type) == "dir")
        let keep = ($name | str starts-with $leaf) and ($hidden or not ($name | str starts-with '.')) and (
            $dir or (not $dirs_only and ($patterns | any {|p| $name =~ $p })))
        if $keep { {name: $name, dir: $dir} }
    }
    | sort-by name
    | each {|f| if $f.dir { $folder + $f.name + '/' } else { $folder + $f.name + ' ' } }
}

# Takes the spans of the line (the program first, the word under the cursor last); returns the
# candidates as records, or null when nushell should offer file names itself.
def "__@VARNAME@_complete" [spans: list<string>] {
    __@VARNAME@_debug ""
    __@VARNAME@_debug "========= starting completion logic =========="
    let program = $spans | first
    let args = $spans | skip 1 | each {|word| __@VARNAME@_unquote $word }
    if ($args | is-empty) { return null }
    let typed = $args | last
    # "--flag=value": the program completes the value, the line keeps the flag in front.
    let flag = if ($typed =~ '^-[^=]*=') { $typed | str replace -r '^(-[^=]*=).*$' '$1' } else { "" }
    let value = $typed | str replace -r '^-[^=]*=' ''
    __@VARNAME@_debug $"Words: ($args | to nuon), flag prefix: ($flag), value: ($value)"

    # A program that cannot be run would print an error on the screen: no answer, file names.
    if (which $program | is-empty) {
        __@VARNAME@_debug $"Cannot run ($program): no request"
        return null
    }
    # Active help cannot be shown here, so the program is told to leave it out; its standard
    # error is dropped.
    let answer = with-env {@ACTIVE_HELP_VAR@: "0", @SHELL_VAR@: "nushell"} {
        do { ^$program @REQUEST@ ...$args } | complete
    }
    if ($answer.stdout | str trim | is-empty) {
        __@VARNAME@_debug "No answer: file names"
        return null
    }
    # "value<TAB>shown[<TAB>description]" a record, then ":ACTION COUNT DIRECTIVE"; the count tells
    # an answer cut short.
    let lines = $answer.stdout | lines
    let end = $lines | last | parse -r '^:(?<action>[a-z]+) (?<count>[0-9]{1,9}) (?<directive>[0-9]{1,9})$'
    if ($end | is-empty) or (($end.0.count | into int) != (($lines | length) - 1)) {
        __@VARNAME@_debug "The answer was cut short: nothing to offer"
        return []
    }
    let action = $end.0.action
    __@VARNAME@_debug $"Directive: ($end.0.directive), action: ($action), records: ($end.0.count)"
    let records = $lines | drop 1
    match $action {
        "offer" => ($records | parse -r '^(?<value>[^\t]*)\t(?<display_override>[^\t]*)(?:\t(?<description>.*))?$'),
        "nothing" => [],
        "files" => null,
        _ => {
            # File names: the lines are the extensions, or the folder to list in.
            let filters = if $action == "flagfiles" { [] } else { $records }
            __@VARNAME@_files $value $filters ($action == "dirs") | each {|v|
                let name = $v | str trim -r -c ' '
                let suffix = if ($v | str ends-with ' ') { ' ' } else { '' }
                {value: ($flag + ($name | __@VARNAME@_quote '') + $suffix), display_override: ($flag + $name)}
            }
        }
    }
}

# nushell asks a command's own completer only for the values of the arguments it declares, never
# for a word that begins with "-": the program's flags and their values need the external
# completer. It is one per session, so the one set before keeps every other command.
let __@VARNAME@_previous = $env.config?.completions?.external?.completer?
$env.config.completions.external.enable = true
$env.config.completions.external.completer = {|spans|
    let name = $spans | first | default "" | path basename
    if $name == "@PROGRAM@" {
        __@VARNAME@_complete $spans
    } else if $__@VARNAME@_previous != null {
        do $__@VARNAME@_previous $spans
    } else {
        null
    }
}
