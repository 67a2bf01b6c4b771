#!/bin/bash
# The pkg-config files name plain paths and no -std=, and a consumer's newer
# standard is the one it compiles with:
#   pkg_config_files_test.sh PREFIX LIBDIR CXX SOURCE OUTPUT "CXXFLAGS" CMAKE SOURCE_DIR WORK
# PREFIX is an installed prefix (its .pc files are read as installed); the
# same files written for /usr give what the .deb holds.
set -euo pipefail
prefix=$1 libdir=$2 cxx=$3 source=$4 output=$5 cxxflags=$6 cmake=$7 source_dir=$8 work=$9
failures=0
expect() {  # name, expected, actual
  if [[ $2 != "$3" ]]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
trim() { local text=$1; text=${text%"${text##*[![:space:]]}"}; printf '%s' "${text}"; }

export PKG_CONFIG_PATH=${prefix}/${libdir}/pkgconfig PKG_CONFIG_LIBDIR=${prefix}/${libdir}/pkgconfig
expect "cflags of argot" "-I${prefix}/include" "$(trim "$(pkg-config --cflags argot)")"
expect "cflags of argot-testing" "-I${prefix}/include" "$(trim "$(pkg-config --cflags argot-testing)")"
expect "libs of argot" "-L${prefix}/${libdir} -largot" "$(trim "$(pkg-config --libs argot)")"
expect "libs of argot-testing" "-L${prefix}/${libdir} -largot_testing -largot" \
    "$(trim "$(pkg-config --libs argot-testing)")"

# A consumer that asks for C++23 compiles as C++23.
# shellcheck disable=SC2086  # the flags are words
"${cxx}" -std=c++23 ${cxxflags} "${source}" $(pkg-config --cflags --libs argot) -o "${output}"
out=$("${output}" greet)
[[ ${out} =~ ^greet\ called\ as\ ([0-9]+)L?$ ]] && (( BASH_REMATCH[1] > 202002 )) \
    || { echo "FAIL: the C++23 consumer printed: ${out}"; failures=$((failures + 1)); }

# The files as the .deb installs them (prefix /usr): the system folders, which
# pkg-config leaves out of its answer.
rm -rf "${work}" && mkdir -p "${work}"
"${cmake}" -DSOURCE="${source_dir}/cmake" -DOUTPUT="${work}" -DPREFIX=/usr -DINCLUDEDIR=include \
    -DLIBDIR="${libdir}" -DPROJECT_VERSION=0.0.0 -P "${source_dir}/cmake/argotWritePkgConfig.cmake"
expect "argot.pc for /usr" "prefix=/usr
includedir=\${prefix}/include
libdir=\${prefix}/${libdir}" "$(head -3 "${work}/argot.pc")"
expect "the Cflags line for /usr" "Cflags: -I\${includedir}" "$(grep '^Cflags' "${work}/argot.pc")"
export PKG_CONFIG_PATH=${work} PKG_CONFIG_LIBDIR=${work}
expect "--cflags for /usr" "-I/usr/include" "$(trim "$(pkg-config --keep-system-cflags --cflags argot)")"

echo "${failures} failed"
(( failures == 0 ))
