#!/bin/bash
# Writes tests/completion/golden/ anew from the scripts the framework
# generates now. A changed golden file is a changed script for every user:
# review `git diff tests/completion/golden` before committing it.
#
#   tests/completion/update_golden.sh [BUILD_DIR]    (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
cmake --build "${build}" --target argot_unit_tests
ARGOT_UPDATE_GOLDEN=1 "${build}/tests/argot_unit_tests" --gtest_filter='GoldenScripts.*'
git status --short tests/completion/golden
