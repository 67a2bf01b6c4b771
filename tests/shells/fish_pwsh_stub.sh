#!/bin/sh
# A stand-in program for the fish, PowerShell, nushell and elvish tests, installed under any name
# (a link or a copy).
#   NAME completion fish|powershell|nushell|elvish [--no-descriptions]
#       prints the script from $STUB_SCRIPTS with the placeholders filled in for NAME.
#   NAME __complete|__completeNoDesc KEY ...
#       appends the request to $STUB_LOG (if set) and prints the file $STUB_DIR/answers/KEY
#       byte for byte (nothing when it is missing), and a diagnostic line on standard error.
# With STUB_FAST set the scripts are the fast ones, and a fast request gets the canned answer in
# its shell's form, converted by the test program named by STUB_CONVERT.
name=$(basename "$0")
case "$1" in
completion)
    fast=
    [ -n "$STUB_FAST" ] && fast=_fast
    case "$2" in
    fish) file=$STUB_SCRIPTS/fish$fast.fish ;;
    powershell) file=$STUB_SCRIPTS/powershell$fast.ps1 ;;
    nushell) file=$STUB_SCRIPTS/nushell$fast.nu ;;
    elvish) file=$STUB_SCRIPTS/elvish$fast.elv ;;
    *) echo "stub: no script for $2" >&2; exit 1 ;;
    esac
    request=__complete
    [ "$3" = --no-descriptions ] && request=__completeNoDesc
    varname=$(printf '%s' "$name" | tr -- '-:' '__')
    helpvar=$(printf '%s_ACTIVE_HELP' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
    shellvar=$(printf '%s_COMPLETION_SHELL' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
    padded=$(printf '%-36s' "$name")
    sed -e "s|@PROGRAM_PADDED@|$padded|g" -e "s|@PROGRAM@|$name|g" -e "s|@VARNAME@|$varname|g" \
        -e "s|@REQUEST@|$request|g" -e "s|@ACTIVE_HELP_VAR@|$helpvar|g" -e "s|@AS_TYPED_[A-Z]*@||g" \
        -e "s|@SHELL_VAR@|$shellvar|g" "$file"
    ;;
__complete|__completeNoDesc)
    if [ -n "$STUB_LOG" ]; then
        helpvar=$(printf '%s_ACTIVE_HELP' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
        eval "help=\${$helpvar-unset}"
        line="$helpvar=$help"
        for a in "$@"; do line="$line [$a]"; done
        printf '%s\n' "$line" >> "$STUB_LOG"
    fi
    shellvar=$(printf '%s_COMPLETION_SHELL' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
    eval "shell=\${$shellvar-}"
    if [ -n "$shell" ] && [ -n "$STUB_CONVERT" ] && [ -f "$STUB_DIR/answers/$2" ]; then
        ARGOT_TESTPROG_COMPLETION_SHELL=$shell ARGOT_TESTPROG_CONVERT=1 "$STUB_CONVERT" "$@" \
            < "$STUB_DIR/answers/$2"
    elif [ -f "$STUB_DIR/answers/$2" ]; then
        cat "$STUB_DIR/answers/$2"
    fi
    echo "Completion ended with directive: stub" >&2
    ;;
*)
    echo "stub called"
    ;;
esac
exit 0
