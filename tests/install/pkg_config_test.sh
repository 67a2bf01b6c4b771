#!/bin/bash
# Builds and runs a program on the installed argot with pkg-config alone:
#   pkg_config_test.sh PKG_CONFIG_DIR CXX SOURCE OUTPUT "CXXFLAGS" [MODULE]
# (MODULE: argot, or argot-testing or argot-config for a program that also links
# argot::testing or argot::config)
# The .pc files name no standard: the program asks for C++20 itself, as the
# README tells its users to.
set -euo pipefail
export PKG_CONFIG_PATH=$1 PKG_CONFIG_LIBDIR=$1
module=${6:-argot}
flags=$(pkg-config --cflags --libs "${module}")
# shellcheck disable=SC2086  # the flags are words
"$2" -std=c++20 $5 "$3" ${flags} -o "$4"
out=$("$4" greet)
[[ ${out} == "greet called" ]] || { echo "FAIL: consumer printed: ${out}"; exit 1; }
echo "pkg-config --cflags --libs ${module}: ${flags}"
