# Helpers for the PowerShell completion tests, dot-sourced by the generated test scripts.
# Each helper prints a marker line "@@case NAME" and then one line per completion result, its
# fields separated by U+001F: completion text, list text, tooltip, result type.

$ErrorActionPreference = 'Stop'
if ($ExecutionContext.SessionState.LanguageMode -eq 'FullLanguage') {
    [Console]::OutputEncoding = [System.Text.UTF8Encoding]::new($false)
}
$Separator = [char]0x1f

# Takes a case name, a command line and an optional cursor column; prints what TabExpansion2 offers.
function Show-Completion([string]$Name, [string]$Line, [int]$Cursor = -1) {
    if ($Cursor -lt 0) { $Cursor = $Line.Length }
    "@@case $Name"
    try {
        $result = TabExpansion2 -inputScript $Line -cursorColumn $Cursor
        foreach ($m in $result.CompletionMatches) {
            $m.CompletionText + $Separator + $m.ListItemText + $Separator + $m.ToolTip + $Separator + $m.ResultType
        }
    } catch {
        # Property access only, so that this works in constrained language mode too.
        "!error " + $_.CategoryInfo.Reason
    }
}

# Takes a case name, a command line and the name of the completer variable; prints what the
# registered script block itself returns for the word at the end of the line, each value typed.
function Show-Block([string]$Name, [string]$Line, [string]$Variable) {
    "@@case $Name"
    $errors = $null
    $tokens = $null
    $ast = [System.Management.Automation.Language.Parser]::ParseInput($Line, [ref]$tokens, [ref]$errors)
    $command = $ast.Find({ $args[0] -is [System.Management.Automation.Language.CommandAst] }, $true)
    $word = ''
    if (-not $Line.EndsWith(' ')) { $word = $Line.Split(' ')[-1] }
    $block = Get-Variable -Name $Variable -ValueOnly
    foreach ($v in @(& $block $word $command $Line.Length)) {
        if ($v -is [string]) { "string:" + $v } else { "result:" + $v.CompletionText }
    }
}

# Takes a case name and a PowerShell statement; prints its value.
function Show-Value([string]$Name, [scriptblock]$Block) {
    "@@case $Name"
    & $Block
}
