# powershell completion for @PROGRAM_PADDED@ -*- shell-script -*-
# The fast script: the program answers with the results' texts (matched, escaped, listed as TAB
# lists them), so a TAB costs this script little per result however many there are.

# Takes any values; appends them as one line to $env:BASH_COMP_DEBUG_FILE when that is set, returns nothing.
function __@PROGRAM@_debug {
    if ($env:BASH_COMP_DEBUG_FILE) {
        "$args" | Out-File -Append -FilePath "$env:BASH_COMP_DEBUG_FILE"
    }
}

# Takes text on the pipeline; returns it with a backtick before every character that PowerShell would otherwise read as syntax.
filter __@PROGRAM@_escapeStringWithSpecialChars {
    $_ -replace '(\s|#|@|\$|;|,|''|\{|\}|\(|\)|"|`|\||<|>|&)', '`$1'
}

# Takes the word under the cursor, the answer's candidates (extensions, or patterns beginning
# with "*"; for directories only, the folder to list in) and whether only directories count;
# returns the paths for the word as PowerShell offers them, quoted where the shell needs it:
#   candidates    word     results
#   yaml yml      c        ./cfg ./conf.yaml ./conf.yml      (folders to descend into as well)
#   *_test.go     d/       d/a_test.go d/sub
#   (dirs only)   ''       ./dir './sub dir'
#   sub (dirs)    ''       the folders inside sub, named relative to it
#   toml (--m=)   l        --m=larder.toml
# With a prefix ("--flag=") each path is given behind it, the two quoted as one word.
# One empty result when nothing is left, so that PowerShell lists no other paths.
function __@PROGRAM@_fileResults([string]$Word, [string[]]$Filters, [bool]$DirsOnly, [string]$Prefix) {
    $Typed = $Word -replace "^['""]", ''
    $Slash = $Typed.LastIndexOfAny([char[]]'/\')
    $Folder = $Typed.Substring(0, $Slash + 1)
    $Leaf = $Typed.Substring($Slash + 1)
    $ListIn = $Folder
    if ($DirsOnly -and $Filters.Count -gt 0 -and $Filters[0]) {
        $ListIn = $Filters[0].TrimEnd('/', '\') + '/' + $Folder
    }
    if (-not $ListIn) {
        $ListIn = '.'
    }
    __@PROGRAM@_debug "Paths for $Leaf in $ListIn, directories only: $DirsOnly, filters: $Filters"
    $Patterns = @($Filters | ForEach-Object {
        if ($_.StartsWith('*')) { $_ } else { "*.$_" }
    })
    $Items = @(Get-ChildItem -LiteralPath $ListIn -ErrorAction SilentlyContinue | Where-Object {
        $Item = $_
        $Item.Name.StartsWith($Leaf, 'OrdinalIgnoreCase') -and
            ($Item.PSIsContainer -or (-not $DirsOnly -and @($Patterns | Where-Object { $Item.Name -like $_ }).Count -gt 0))
    } | Sort-Object -Property Name)
    if ($Items.Count -eq 0) {
        return ""
    }
    $FullLanguage = $ExecutionContext.SessionState.LanguageMode -eq "FullLanguage"
    foreach ($Item in $Items) {
        $Text = $Folder + $Item.Name
        # "./" marks a path of this folder; behind a flag prefix the word is no path anyway.
        if (-not $Folder -and -not $Prefix) {
            $Text = './' + $Item.Name
        }
        $Text = $Prefix + $Text
        if ($Text -match '[\s''"`$#@;,(){}|<>&]') {
            $Text = "'" + ($Text -replace "'", "''") + "'"
        }
        if ($FullLanguage) {
            $Kind = 'ProviderItem'
            if ($Item.PSIsContainer) {
                $Kind = 'ProviderContainer'
            }
            [System.Management.Automation.CompletionResult]::new($Text, $Item.Name, $Kind, $Item.FullName)
        } else {
            $Text
        }
    }
}

# Takes the word to complete, the command's syntax tree and the cursor position; returns the completion results.
[scriptblock]${__@VARNAME@CompleterBlock} = {
    param(
        $WordToComplete,
        $CommandAst,
        $CursorPosition
    )

    # The command line as typed, without anything after the cursor. The cut is made in the text
    # itself: the elements joined by single blanks would put the cursor elsewhere when the user
    # typed several blanks between words.
    $Command = $CommandAst.Extent.Text
    $Cut = $CursorPosition - $CommandAst.Extent.StartOffset
    __@PROGRAM@_debug ""
    __@PROGRAM@_debug "========= starting completion logic =========="
    __@PROGRAM@_debug "Word: $WordToComplete, command line: $Command, cursor: $CursorPosition"
    if ($Cut -ge 0 -and $Command.Length -gt $Cut) {
        $Command = $Command.Substring(0, $Cut)
    }
    __@PROGRAM@_debug "Command line up to the cursor: $Command"

    # The program as the user called it (an alias works too), then the request and the typed words.
    $Program, $Arguments = $Command.Split(" ", 2)
    $Request = "$Program @REQUEST@ $Arguments"
    __@PROGRAM@_debug "Request without the current word: $Request"

    # The word that PowerShell gives is wrong when the cursor was moved back; take the last typed one.
    # PowerShell replaces only what follows the word's last comma, and gives only that: the whole
    # word is asked for, quoted (bare, a trailing comma is a syntax error).
    if ($Arguments -and -not $Command.EndsWith(" ")) {
        $Typed = $Arguments.Split(" ")[-1]
        if ($Typed.Contains(",")) {
            $WordToComplete = $Typed
            $Request = $Request.Substring(0, $Request.Length - $Typed.Length) + "'" + ($Typed -replace "'", "''") + "'"
        }
    }
    if ($WordToComplete -ne "") {
        $WordToComplete = $Arguments.Split(" ")[-1]
    }
    # The program matches and shapes the results for the word as typed.
    $Typed = $WordToComplete
    __@PROGRAM@_debug "Word from the command line: $WordToComplete"

    # "--flag=value" and "-f=value": the program completes the value, the result keeps the flag in front.
    $FlagWithValue = ($WordToComplete -like "-*=*")
    if ($FlagWithValue) {
        __@PROGRAM@_debug "Word is a flag with a value: $WordToComplete"
        $Flag, $WordToComplete = $WordToComplete.Split("=", 2)
    }

    if ($WordToComplete -eq "" -and (-not $FlagWithValue)) {
        # After a blank the program needs an explicit empty argument. How to spell it depends on
        # how this PowerShell passes arguments to native programs.
        __@PROGRAM@_debug "Word is empty: adding an explicit empty argument"
        $Version = $PSVersionTable.PSVersion
        $Legacy = $false
        if ($Version -lt [version]'7.2.0') {
            $Legacy = $true
        } elseif ($Version -lt [version]'7.3.0' -and -not [ExperimentalFeature]::IsEnabled("PSNativeCommandArgumentPassing")) {
            $Legacy = $true
        } elseif ($PSNativeCommandArgumentPassing -eq 'Legacy') {
            $Legacy = $true
        }
        if ($Legacy) {
            $Request = "$Request" + ' `"`"'
        } else {
            $Request = "$Request" + ' ""'
        }
    }

    # What TAB does decides the shape of the results; a host without the line editor gets the
    # default shape.
    $Mode = $null
    try {
        $Mode = (Get-PSReadLineKeyHandler | Where-Object { $_.Key -eq "Tab" }).Function
    } catch {
        __@PROGRAM@_debug "No line editor: $_"
    }
    __@PROGRAM@_debug "TAB is bound to: $Mode"
    $FullLanguage = $ExecutionContext.SessionState.LanguageMode -eq "FullLanguage"
    $Full = 0
    if ($FullLanguage) {
        $Full = 1
    }

    __@PROGRAM@_debug "Calling $Request"
    # Active help cannot be shown here, so the program is told to leave it out.
    ${env:@ACTIVE_HELP_VAR@} = 0
    # What the answer depends on, for this request only.
    $Before = ${env:@SHELL_VAR@}
    ${env:@SHELL_VAR@} = "powershell $Mode $Full $Typed"

    # Only the lines on standard output count; anything else, errors included, is dropped.
    $Out = @()
    try {
        # The redirection must be on a block around the call: on Invoke-Expression itself it does not
        # reach a native program's standard error.
        $Out = @(& { Invoke-Expression -Command $Request } 2>$null)
    } catch {
        __@PROGRAM@_debug "The request failed: $_"
    } finally {
        ${env:@SHELL_VAR@} = $Before
    }

    if ($Out.Count -eq 0) {
        # No answer: PowerShell completes file paths itself.
        __@PROGRAM@_debug "No answer: file paths"
        return
    }
    # Four lines a result (the name to sort by, the text, the list text, the tooltip), then
    # ":COUNT ACTION"; the count tells an answer cut short.
    $Trailer = "$($Out[-1])".Split(" ")
    $Count = -1
    if ($Trailer.Count -eq 2 -and $Trailer[0] -match '^:[0-9]{1,9}$') {
        $Count = [int]$Trailer[0].Substring(1)
    }
    $Action = $Trailer[-1]
    if ($Count * 4 + 1 -ne $Out.Count -and -not ($Action -eq "ext" -or $Action -eq "dirs")) {
        # Cut short: one empty result, so that the line stays as it was.
        __@PROGRAM@_debug "The answer was cut short: nothing to offer"
        return ""
    }
    __@PROGRAM@_debug "Action: $Action, results: $Count"
    switch ($Action) {
        "none" {
            # PowerShell completes file paths itself when nothing is returned.
            return
        }
        "empty" {
            # One empty result keeps PowerShell from completing file paths.
            return ""
        }
        { $_ -eq "ext" -or $_ -eq "dirs" } {
            if ($Count + 1 -ne $Out.Count) {
                return ""
            }
            $Prefix = ""
            if ($FlagWithValue) {
                $Prefix = "$Flag="
            }
            $Names = @()
            if ($Count -gt 0) {
                $Names = $Out[0..($Count - 1)]
            }
            return __@PROGRAM@_fileResults $WordToComplete $Names ($Action -eq "dirs") $Prefix
        }
    }
    if ($Count -eq 0) {
        return
    }
    if (-not $FullLanguage) {
        # Only the texts, every fourth line from the second; sorted by their names.
        $Texts = for ($i = 0; $i -lt $Count; $i++) { , @($Out[4 * $i], $Out[4 * $i + 1]) }
        if ($Action -ne "ordered") {
            $Texts = @($Texts | Sort-Object -Property { $_[0] })
        }
        return @($Texts | ForEach-Object { $_[1] })
    }
    $Keys = [string[]]::new($Count)
    $Results = [System.Management.Automation.CompletionResult[]]::new($Count)
    for ($i = 0; $i -lt $Count; $i++) {
        $j = 4 * $i
        $Keys[$i] = $Out[$j]
        $Results[$i] = [System.Management.Automation.CompletionResult]::new($Out[$j + 1], $Out[$j + 2], 'ParameterValue', $Out[$j + 3])
    }
    if ($Action -ne "ordered") {
        # Sorted by name as the shell sorts text: by the current culture, letters of either case alike.
        [Array]::Sort($Keys, $Results, [StringComparer]::CurrentCultureIgnoreCase)
    }
    $Results
}

Register-ArgumentCompleter -CommandName '@PROGRAM@' -ScriptBlock ${__@VARNAME@CompleterBlock}
