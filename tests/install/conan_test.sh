#!/bin/bash
# The Conan 2 recipe (conanfile.py) and its test package, with a Conan home
# of the test's own and no remote: conan create builds argot from the tree,
# packages it, and builds and runs test_package/ against the package.
#   conan_test.sh SOURCE_DIR WORK
# Skips (status 77) where conan is not installed.
set -euo pipefail
source_dir=$1 work=$2
if ! command -v conan >/dev/null; then
  echo "conan is not installed (tools/install-deps.sh installs it from the Python package index): skipped"
  exit 77
fi
rm -rf "${work}" && mkdir -p "${work}"
export CONAN_HOME=${work}/home
conan profile detect >/dev/null
# A copy of the tree without its build folders, which the recipe's patterns
# would otherwise walk.
mkdir -p "${work}/source"
(cd "${source_dir}" && tar --exclude=./build --exclude=./.git -cf - .) | (cd "${work}/source" && tar -xf -)
conan create "${work}/source" --no-remote --build=missing -s compiler.cppstd=20 | tee "${work}/create.log"
grep -q "^greet called$" "${work}/create.log"
