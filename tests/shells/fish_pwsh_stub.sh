#!/bin/sh
# A stand-in program for the fish, PowerShell, nushell and elvish tests, installed under any name
# (a link or a copy).
#   NAME completion fish|powershell|nushell|elvish [--no-descriptions]
#       prints the script from $STUB_SCRIPTS with the placeholders filled in for NAME.
#   NAME __complete|__completeNoDesc KEY ...
#       appends the request to $STUB_LOG (if set) and prints the file $STUB_DIR/answers/KEY
#       byte for byte (nothing when it is missing), and a diagnostic line on standard error.
name=$(basename "$0")
case "$1" in
completion)
    case "$2" in
    fish) file=$STUB_SCRIPTS/fish.fish ;;
    powershell) file=$STUB_SCRIPTS/powershell.ps1 ;;
    nushell) file=$STUB_SCRIPTS/nushell.nu ;;
    elvish) file=$STUB_SCRIPTS/elvish.elv ;;
    *) echo "stub: no script for $2" >&2; exit 1 ;;
    esac
    request=__complete
    [ "$3" = --no-descriptions ] && request=__completeNoDesc
    varname=$(printf '%s' "$name" | tr -- '-:' '__')
    helpvar=$(printf '%s_ACTIVE_HELP' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
    padded=$(printf '%-36s' "$name")
    sed -e "s|@PROGRAM_PADDED@|$padded|g" -e "s|@PROGRAM@|$name|g" -e "s|@VARNAME@|$varname|g" \
        -e "s|@REQUEST@|$request|g" -e "s|@ACTIVE_HELP_VAR@|$helpvar|g" -e "s|@AS_TYPED_[A-Z]*@||g" "$file"
    ;;
__complete|__completeNoDesc)
    if [ -n "$STUB_LOG" ]; then
        helpvar=$(printf '%s_ACTIVE_HELP' "$name" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9_' '_')
        eval "help=\${$helpvar-unset}"
        line="$helpvar=$help"
        for a in "$@"; do line="$line [$a]"; done
        printf '%s\n' "$line" >> "$STUB_LOG"
    fi
    [ -f "$STUB_DIR/answers/$2" ] && cat "$STUB_DIR/answers/$2"
    echo "Completion ended with directive: stub" >&2
    ;;
*)
    echo "stub called"
    ;;
esac
exit 0
