#!/bin/bash
# The pkg-config files find their prefix from their own place and name no
# -std=, and a consumer's newer standard is the one it compiles with; an
# install staged for one prefix and moved elsewhere still compiles:
#   pkg_config_files_test.sh PREFIX LIBDIR CXX SOURCE OUTPUT "CXXFLAGS" CMAKE SOURCE_DIR WORK BUILD
# PREFIX is an installed prefix (its .pc files are read as installed); the
# same files written for /usr give what the .deb holds (plain paths there).
# BUILD is the build tree, installed again with DESTDIR.
set -euo pipefail
prefix=$1 libdir=$2 cxx=$3 source=$4 output=$5 cxxflags=$6 cmake=$7 source_dir=$8 work=$9 build=${10}
failures=0
expect() {  # name, expected, actual
  if [[ $2 != "$3" ]]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
trim() { local text=$1; text=${text%"${text##*[![:space:]]}"}; printf '%s' "${text}"; }

pcdir=${prefix}/${libdir}/pkgconfig
up=${libdir}/pkgconfig
up=$(sed -E 's#[^/]+#..#g' <<<"${up}")
export PKG_CONFIG_PATH=${pcdir} PKG_CONFIG_LIBDIR=${pcdir}
expect "prefix of argot.pc" "prefix=\${pcfiledir}/${up}" "$(head -1 "${pcdir}/argot.pc")"
expect "cflags of argot" "-I${pcdir}/${up}/include" "$(trim "$(pkg-config --cflags argot)")"
expect "cflags of argot-testing" "-I${pcdir}/${up}/include" "$(trim "$(pkg-config --cflags argot-testing)")"
expect "libs of argot" "-L${pcdir}/${up}/${libdir} -largot" "$(trim "$(pkg-config --libs argot)")"
expect "libs of argot-testing" "-L${pcdir}/${up}/${libdir} -largot_testing -largot" \
    "$(trim "$(pkg-config --libs argot-testing)")"

# A consumer that asks for C++23 compiles as C++23 (clang 14 knows it as c++2b).
std=c++23
"${cxx}" -std=c++23 -x c++ -fsyntax-only /dev/null 2>/dev/null || std=c++2b
# shellcheck disable=SC2086  # the flags are words
"${cxx}" -std=${std} ${cxxflags} "${source}" $(pkg-config --cflags --libs argot) -o "${output}"
out=$("${output}" greet)
[[ ${out} =~ ^greet\ called\ as\ ([0-9]+)L?$ ]] && (( BASH_REMATCH[1] > 202002 )) \
    || { echo "FAIL: the C++23 consumer printed: ${out}"; failures=$((failures + 1)); }

# Staged for /opt/argot, then moved: the files answer for where they are now.
rm -rf "${work}" && mkdir -p "${work}"
DESTDIR=${work}/stage "${cmake}" --install "${build}" --prefix /opt/argot --component development >/dev/null
mv "${work}/stage/opt/argot" "${work}/moved"
rm -rf "${work}/stage"
export PKG_CONFIG_PATH=${work}/moved/${libdir}/pkgconfig PKG_CONFIG_LIBDIR=${work}/moved/${libdir}/pkgconfig
# shellcheck disable=SC2086  # the flags are words
"${cxx}" -std=${std} ${cxxflags} "${source}" $(pkg-config --cflags --libs argot) -o "${work}/moved_consumer"
out=$("${work}/moved_consumer" greet)
[[ ${out} =~ ^greet\ called\ as\ ([0-9]+)L?$ ]] \
    || { echo "FAIL: the consumer of the moved install printed: ${out}"; failures=$((failures + 1)); }
expect "include folder of the moved install" "${work}/moved/include/argot/argot.hpp" \
    "$(realpath -m "$(pkg-config --variable=includedir argot)/argot/argot.hpp")"

# The files as the .deb installs them (prefix /usr): the system folders, which
# pkg-config leaves out of its answer.
mkdir -p "${work}/usr"
work=${work}/usr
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
