# nushell completion for my-team:release-helper-with-a-long-name -*- shell-script -*-

# Takes any text; appends it as one line to $env.BASH_COMP_DEBUG_FILE when that names a regular
# file or nothing yet (a FIFO or a device could block the TAB press); returns nothing.
def "__my_team_release_helper_with_a_long_name_debug" [...text: string] {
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
def "__my_team_release_helper_with_a_long_name_unquote" [word: string] {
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
def "__my_team_release_helper_with_a_long_name_quote" [suffix: string, ...columns: cell-path] {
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
def "__my_team_release_helper_with_a_long_name_files" [typed: string, filters: list<string>, dirs_only: bool] {
    let folder = $typed | str replace -r '[^/]*$' ''
    let leaf = $typed | str replace -r '^.*/' ''
    let base = if $dirs_only and ($filters | is-not-empty) and ($filters | first) != "" {
        ($filters | first | str trim -r -c '/') + '/'
    } else { "" }
    let list_in = if ($base + $folder) == "" { "." } else { $base + $folder }
    __my_team_release_helper_with_a_long_name_debug $"File names for ($leaf) in ($list_in), directories only: ($dirs_only), filters: ($filters | str join ' ')"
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
def "__my_team_release_helper_with_a_long_name_complete" [spans: list<string>] {
    __my_team_release_helper_with_a_long_name_debug ""
    __my_team_release_helper_with_a_long_name_debug "========= starting completion logic =========="
    let program = $spans | first
    let args = $spans | skip 1 | each {|word| __my_team_release_helper_with_a_long_name_unquote $word }
    if ($args | is-empty) { return null }
    let typed = $args | last
    # "--flag=value": the program completes the value, the line keeps the flag in front.
    let flag = if ($typed =~ '^-[^=]*=') { $typed | str replace -r '^(-[^=]*=).*$' '$1' } else { "" }
    let value = $typed | str replace -r '^-[^=]*=' ''
    __my_team_release_helper_with_a_long_name_debug $"Words: ($args | to nuon), flag prefix: ($flag), value: ($value)"

    # A program that cannot be run would print an error on the screen: no answer, file names.
    if (which $program | is-empty) {
        __my_team_release_helper_with_a_long_name_debug $"Cannot run ($program): no request"
        return null
    }
    # Active help cannot be shown here, so the program is told to leave it out; its standard
    # error is dropped.
    let answer = with-env {MY_TEAM_RELEASE_HELPER_WITH_A_LONG_NAME_ACTIVE_HELP: "0"} {
        do { ^$program __complete ...$args } | complete
    }
    # Its last line is the directive, found in the answer's tail: each command that takes the
    # whole of a long answer costs a copy of it. Blank lines at the end are not part of it.
    let tail = $answer.stdout | str substring (-64)..
    if ($tail =~ '^\s*$') {
        __my_team_release_helper_with_a_long_name_debug "No answer: file names"
        return null
    }
    let answer = if ($tail =~ '\n\s*\n\s*$') { $answer.stdout | str trim -r } else { $answer.stdout }
    let last = $tail | str trim -r | str replace -r '(?s)^.*\n' ''
    let directive = if not ($last =~ '^:[0-9]{1,9}$') { 0 } else {
        $last | str substring 1.. | into int
    }
    __my_team_release_helper_with_a_long_name_debug $"Directive: ($directive)"
    # The bits of the directive, with arithmetic (a closure called per bit costs more).
    let error = $directive mod 2 == 1
    let no_space = ($directive // 2) mod 2 == 1
    let no_files = ($directive // 4) mod 2 == 1
    let extensions = ($directive // 8) mod 2 == 1
    let dirs_only = ($directive // 16) mod 2 == 1
    let keep_order = ($directive // 32) mod 2 == 1
    if $error {
        __my_team_release_helper_with_a_long_name_debug "Error directive: no candidates"
        return []
    }
    if $extensions or $dirs_only {
        # The candidates are the extensions, or the folder to list in.
        let filters = $answer | lines | drop 1 | each {|line| $line | split row "\t" | first }
        let found = __my_team_release_helper_with_a_long_name_files $value $filters $dirs_only
        return ($found | each {|v|
            let name = $v | str trim -r -c ' '
            let suffix = if ($v | str ends-with ' ') { ' ' } else { '' }
            {value: ($flag + ($name | __my_team_release_helper_with_a_long_name_quote '') + $suffix), display_override: ($flag + $name)}
        })
    }
    # From here on the answer is one text, and each step one pattern or plain replacement over all
    # of it: a command or a match per candidate would cost far more with thousands of them. The
    # flag goes in front of every candidate, and a space after each value (before its
    # description) unless the directive says otherwise; the directive line, last, is left out
    # when the lines are cut apart.
    let front = $flag | str replace -a '$' '$$'
    mut text = if $flag == "" { $answer } else { $answer | str replace -a -r '(?m)^([^\n])' ($front + '$1') }
    let suffix = if $no_space { "" } else { " " }
    if $suffix != "" {
        if not ($text | str contains "\t") {
            $text = $text | str replace -a "\n" " \n"
        } else {
            # Lines without a description get theirs too (the directive line, left out below, is one).
            $text = $text | str replace -a "\t" " \t" | str replace -a -r '(?m)^([^\t\n]+)$' '$1 '
        }
    }
    # Only the lines that begin with what was typed: the shell offers every record it gets. The
    # value is shown as it is and inserted quoted.
    let typed_pattern = $flag + $value | str replace -a -r '([\\.+*?()|\[\]{}^$#&~-])' '\$1'
    let rows = $text | lines | drop 1
        | parse -r ('^(?<value>(?<display_override>' + $typed_pattern + '[^\t]*)' + $suffix + ')(?:\t(?<description>.*))?$')
    # One look at the whole answer tells whether any value needs quoting (the directive line
    # never does).
    let unsafe = $answer =~ "(?m)^[^\\t\\n]*[^\\p{L}\\p{N}_./:=@%+,\\t\\n-]"
    let rows = if $unsafe { $rows | __my_team_release_helper_with_a_long_name_quote $suffix value } else { $rows }
    if ($rows | is-empty) {
        if $no_files {
            __my_team_release_helper_with_a_long_name_debug "No candidate and no file names"
            return []
        }
        if $flag != "" {
            return (__my_team_release_helper_with_a_long_name_files $value [] false | each {|v|
                let name = $v | str trim -r -c ' '
                let suffix = if ($v | str ends-with ' ') { ' ' } else { '' }
                {value: ($flag + ($name | __my_team_release_helper_with_a_long_name_quote '') + $suffix), display_override: ($flag + $name)}
            })
        }
        __my_team_release_helper_with_a_long_name_debug "No candidate: file names"
        return null
    }
    if $keep_order { $rows } else { $rows | sort-by display_override }
}

# nushell asks a command's own completer only for the values of the arguments it declares, never
# for a word that begins with "-": the program's flags and their values need the external
# completer. It is one per session, so the one set before keeps every other command.
let __my_team_release_helper_with_a_long_name_previous = $env.config?.completions?.external?.completer?
$env.config.completions.external.enable = true
$env.config.completions.external.completer = {|spans|
    let name = $spans | first | default "" | path basename
    if $name == "my-team:release-helper-with-a-long-name" {
        __my_team_release_helper_with_a_long_name_complete $spans
    } else if $__my_team_release_helper_with_a_long_name_previous != null {
        do $__my_team_release_helper_with_a_long_name_previous $spans
    } else {
        null
    }
}
