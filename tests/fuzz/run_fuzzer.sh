#!/bin/sh
# Runs one fuzzer over its seed corpus, keeping new inputs in a work folder.
#   run_fuzzer.sh FUZZER WORK_DIR SEED_DIR [libFuzzer options...]
set -eu
fuzzer=$1 work=$2 seeds=$3
shift 3
mkdir -p "$work"
exec "$fuzzer" "$@" "$work" "$seeds"
