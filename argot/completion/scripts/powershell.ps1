# powershell completion for @PROGRAM_PADDED@ -*- shell-script -*-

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

    $ShellCompDirectiveError = 1
    $ShellCompDirectiveNoSpace = 2
    $ShellCompDirectiveNoFileComp = 4
    $ShellCompDirectiveFilterFileExt = 8
    $ShellCompDirectiveFilterDirs = 16
    $ShellCompDirectiveKeepOrder = 32

    # The program as the user called it (an alias works too), then the request and the typed words.
    $Program, $Arguments = $Command.Split(" ", 2)
    $Request = "$Program @REQUEST@ $Arguments"
    __@PROGRAM@_debug "Request without the current word: $Request"

    # The word that PowerShell gives is wrong when the cursor was moved back; take the last typed one.@AS_TYPED_WORD@
    if ($WordToComplete -ne "") {
        $WordToComplete = $Arguments.Split(" ")[-1]
    }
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

    __@PROGRAM@_debug "Calling $Request"
    # Active help cannot be shown here, so the program is told to leave it out.
    ${env:@ACTIVE_HELP_VAR@} = 0

    # Only the lines on standard output count; anything else, errors included, is dropped.
    $Out = @()
    try {
        # The redirection must be on a block around the call: on Invoke-Expression itself it does not
        # reach a native program's standard error.
        $Out = @(& { Invoke-Expression -Command $Request } 2>$null | ForEach-Object { "$_" })
    } catch {
        __@PROGRAM@_debug "The request failed: $_"
    }

    # The last line is the directive; every line before it is a candidate.
    $Directive = 0
    $Candidates = @()
    if ($Out.Count -gt 0) {
        # Only plain type conversions are allowed in constrained language mode; text that is no
        # number counts as 0.
        $DirectiveText = $Out[-1].TrimStart(':')
        if ($DirectiveText -match '^[0-9]{1,9}$') {
            $Directive = [int]$DirectiveText
        }
        if ($Out.Count -gt 1) {
            $Candidates = $Out[0..($Out.Count - 2)]
        }
    }
    __@PROGRAM@_debug "Directive: $Directive"
    __@PROGRAM@_debug "Candidates: $Candidates"

    if (($Directive -band $ShellCompDirectiveError) -ne 0) {
        # PowerShell completes file paths itself when nothing is returned.
        __@PROGRAM@_debug "Error directive: no results"
        return
    }

    # Arrays throughout: piping $null would run a block once with $null.
    $Longest = 0
    $Values = @($Candidates | ForEach-Object {
        $Name, $Description = $_.Split("`t", 2)
        __@PROGRAM@_debug "Value: $Name, description: $Description"
        if ($Longest -lt $Name.Length) {
            $Longest = $Name.Length
        }
        # A completion result refuses an empty tooltip.
        if (-not $Description) {
            $Description = " "
        }
        # Hash tables rather than custom objects, which constrained language mode refuses.
        @{
            Name        = "$Name"
            Description = "$Description"
        }
    })

    $Space = " "
    if (($Directive -band $ShellCompDirectiveNoSpace) -ne 0) {
        __@PROGRAM@_debug "No-space directive: no space after the result"
        $Space = ""
    }

    if ((($Directive -band $ShellCompDirectiveFilterFileExt) -ne 0) -or
        (($Directive -band $ShellCompDirectiveFilterDirs) -ne 0)) {
        $DirsOnly = ($Directive -band $ShellCompDirectiveFilterDirs) -ne 0
        $Prefix = ""
        if ($FlagWithValue) {
            $Prefix = "$Flag="
        }
        return __@PROGRAM@_fileResults $WordToComplete @($Values | ForEach-Object { $_.Name }) $DirsOnly $Prefix
    }

    # PowerShell shows every result it gets, so keep only those that begin with the word (ignoring case).
    $Values = @($Values | Where-Object {
        $_.Name -like "$WordToComplete*"
    })
    if ($FlagWithValue) {
        $Values = @($Values | ForEach-Object {
            @{
                Name        = "$Flag=" + $_.Name
                Description = $_.Description
            }
        })
    }

    if (($Directive -band $ShellCompDirectiveKeepOrder) -eq 0) {
        $Values = @($Values | Sort-Object -Property { $_.Name })
    }

    if (($Directive -band $ShellCompDirectiveNoFileComp) -ne 0 -and $Values.Count -eq 0) {
        # One empty result keeps PowerShell from completing file paths.
        __@PROGRAM@_debug "No-file-completion directive and no value left: one empty result"
        return ""
    }

    # What TAB does decides the shape of the results.@AS_TYPED_RESULTS@
    # A host without the line editor gets the default shape.
    $Mode = $null
    try {
        $Mode = (Get-PSReadLineKeyHandler | Where-Object { $_.Key -eq "Tab" }).Function
    } catch {
        __@PROGRAM@_debug "No line editor: $_"
    }
    __@PROGRAM@_debug "TAB is bound to: $Mode"
    $FullLanguage = $ExecutionContext.SessionState.LanguageMode -eq "FullLanguage"

    foreach ($Comp in $Values) {
        # Complete: like bash, a single result is inserted; several are listed with their descriptions.
        # MenuComplete: like zsh, a menu of the plain names.
        # anything else (TabCompleteNext): cycle through the names.
        switch ($Mode) {
            "Complete" {
                if ($Values.Count -eq 1) {
                    $Text = ($Comp.Name | __@PROGRAM@_escapeStringWithSpecialChars) + $Space
                    $List = $Comp.Name
                } else {
                    $Text = $Comp.Name
                    if ($Comp.Description -ne " ") {
                        $Text = $Comp.Name.PadRight($Longest) + "  (" + $Comp.Description + ")"
                    }
                    $List = $Text
                }
            }
            "MenuComplete" {
                $Text = ($Comp.Name | __@PROGRAM@_escapeStringWithSpecialChars) + $Space
                $List = $Comp.Name
            }
            default {
                $Text = $Comp.Name | __@PROGRAM@_escapeStringWithSpecialChars
                $List = $Comp.Name
            }
        }
        if ($FullLanguage) {
            [System.Management.Automation.CompletionResult]::new($Text, $List, 'ParameterValue', $Comp.Description)
        } else {
            $Text
        }
    }
}

Register-ArgumentCompleter -CommandName '@PROGRAM@' -ScriptBlock ${__@VARNAME@CompleterBlock}
