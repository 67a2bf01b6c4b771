#!/usr/bin/env bash
# Installs, when missing, everything the test suite needs: compilers for both
# targets, GoogleTest and Google Benchmark (and the peer command-line library
# that only bench/larder uses), the six shells, wine, tmux, the Unicode
# data, the tools that check the packages and the manual pages, and meson and
# git for the tests that add argot to other builds (Meson, FetchContent);
# clang's libc++ for the build on the second standard library, Doxygen for
# the API reference, and conan for the package recipe's test, when the
# Python package index can be reached (its test skips without it).
# Safe to run again: it installs nothing that is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build python3 file unzip
  libgtest-dev libbenchmark-dev libcli11-dev hyperfine time valgrind
  bash bash-completion zsh fish elvish tmux
  mingw-w64 g++-mingw-w64-x86-64 wine64
  unicode-data
  lintian mandoc groff-base man-db pkg-config meson git
  libtomlplusplus-dev
  clang libclang-rt-14-dev libc++-14-dev libc++abi-14-dev
  doxygen
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
fi

# nushell has no Debian package: the npm registry's package holds the official build.
nu_version=0.115.1
if [[ $(nu --version 2>/dev/null) != "${nu_version}" ]]; then
  echo "install-deps: installing nushell ${nu_version} with npm" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  if ! command -v npm >/dev/null; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm >&2
  fi
  "${sudo_cmd[@]}" npm install -g --silent "nushell@${nu_version}" >&2
fi

# PowerShell comes from NuGet as a .NET tool, not from Debian.
"$(dirname "$0")/install-pwsh.sh" >/dev/null

# conan comes from the Python package index; where that cannot be reached,
# the recipe's test says so and skips.
if ! command -v conan >/dev/null; then
  echo "install-deps: installing conan with pip" >&2
  python3 -m pip install --quiet --disable-pip-version-check --retries 0 --timeout 10 conan >&2 2>/dev/null ||
    echo "install-deps: conan could not be installed (no Python package index?): the conan test skips" >&2
fi
