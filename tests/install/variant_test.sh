#!/bin/bash
# argot built on its own, the framework alone as a package builds it, in one
# variant; installed into a prefix of its own; then consumers built against
# it with pkg-config and run:
#   variant_test.sh KIND SOURCE_DIR WORK CXX CMAKE GENERATOR CONSUMER_DIR
# KIND is one of
#   shared         BUILD_SHARED_LIBS=ON: libargot.so.0.1 (soname), exporting
#                  the installed headers' declarations and nothing of detail/
#   no-exceptions  library and consumers compiled with -fno-exceptions
#   no-rtti        library and consumer compiled with -fno-rtti (no argot::config)
set -euo pipefail
kind=$1 source_dir=$2 work=$3 cxx=$4 cmake=$5 generator=$6 consumers=$7
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

flags=() configure=()
case ${kind} in
  shared) configure=(-DBUILD_SHARED_LIBS=ON) ;;
  no-exceptions) flags=(-fno-exceptions) ;;
  no-rtti) flags=(-fno-rtti) ;;
  *) echo "unknown kind ${kind}" >&2; exit 2 ;;
esac

rm -rf "${work}" && mkdir -p "${work}"
# Build type None: unoptimised, the quickest build that shows what compiles.
"${cmake}" -S "${source_dir}" -B "${work}/build" -G "${generator}" -DCMAKE_CXX_COMPILER="${cxx}" -DCMAKE_BUILD_TYPE=None \
    -DARGOT_BUILD_PROGRAM=OFF -DARGOT_INSTALL=ON "-DCMAKE_CXX_FLAGS=${flags[*]}" "${configure[@]}" \
    >"${work}/configure.log"
"${cmake}" --build "${work}/build" -j 4 >"${work}/build.log" || { cat "${work}/build.log"; exit 1; }
"${cmake}" --install "${work}/build" --prefix "${work}/prefix" >/dev/null
libdir=$(dirname "$(find "${work}/prefix" -name argot.pc)")/..
libdir=$(cd "${libdir}" && pwd)
export PKG_CONFIG_PATH=${libdir}/pkgconfig PKG_CONFIG_LIBDIR=${libdir}/pkgconfig

consumer() {  # source, module, name
  local out
  # shellcheck disable=SC2046  # the flags are words
  "${cxx}" -std=c++20 "${flags[@]}" "${consumers}/$1" $(pkg-config --cflags --libs "$2") \
      -Wl,-rpath,"${libdir}" -o "${work}/$3"
  out=$("${work}/$3" greet) || fail "$3 exited with $?"
  [[ ${out} == "greet called" ]] || fail "$3 printed [${out}]"
}
consumer main.cpp argot consumer
consumer testing_main.cpp argot-testing testing_consumer
# argot::config, where toml++ was there to build it (never without RTTI).
if [[ -f ${libdir}/pkgconfig/argot-config.pc ]]; then
  consumer config_main.cpp argot-config config_consumer
fi

if [[ ${kind} == shared ]]; then
  library=${libdir}/libargot.so.0.1.0
  [[ -f ${library} && $(readlink "${libdir}/libargot.so.0.1") == libargot.so.0.1.0 ]] \
      || fail "no libargot.so.0.1.0 behind libargot.so.0.1"
  soname=$(readelf -d "${library}" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
  [[ ${soname} == libargot.so.0.1 ]] || fail "soname [${soname}]"
  ldd "${work}/consumer" | grep -q "libargot.so.0.1 => ${libdir}/libargot.so.0.1" \
      || fail "the consumer does not load the shared library: $(ldd "${work}/consumer")"
  exports=$(nm -DC --defined-only "${library}")
  for public in 'argot::execute(' 'argot::command::addChild(' 'argot::flags::FlagTable::' \
                'typeinfo for argot::platform::System'; do
    grep -qF "${public}" <<<"${exports}" || fail "${public} is not exported"
  done
  # Functions of detail/ headers, which no consumer can reach.
  for private in reportFlagDefinitionErrors checkReachedDefinitions programEnvName fillScript \
                 paddedProgramName; do
    ! grep -q "${private}" <<<"${exports}" || fail "${private} is exported"
  done
  others=$(grep ' T ' <<<"${exports}" | grep -v 'argot::' || true)
  [[ -z ${others} ]] || fail "functions outside argot exported: ${others}"
fi

if [[ ${kind} == no-rtti ]] && find "${work}/prefix" -name 'libargot_config*' | grep -q .; then
  fail "argot::config was built without RTTI"
fi

echo "${failures} failed"
((failures == 0))
