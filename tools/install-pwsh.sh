#!/bin/sh
# Installs PowerShell 7.6.9 as a .NET global tool when it is not there yet; prints the pwsh path.
# Idempotent: a second run only prints the path.
set -eu
version=7.6.9
tools="${HOME}/.dotnet/tools"
pwsh="${tools}/pwsh"
if [ -x "$pwsh" ] && "$pwsh" -NoProfile -NonInteractive -Command '$PSVersionTable.PSVersion.ToString()' 2>/dev/null | grep -qx "$version"; then
    echo "$pwsh"
    exit 0
fi
if ! command -v dotnet >/dev/null 2>&1; then
    echo "install-pwsh: dotnet is not installed" >&2
    exit 1
fi
# Keep dotnet quiet and offline-friendly on first use.
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1
if [ -x "$pwsh" ]; then
    dotnet tool update --global PowerShell --version "$version" >&2
else
    dotnet tool install --global PowerShell --version "$version" >&2
fi
echo "$pwsh"
