#!/bin/bash
# Makes a git repository of argot's source tree as it is now (tracked and
# new files, committed or not, without what git ignores), for FetchContent
# to clone through a file:// URL:
#   scratch_repository.sh SOURCE_DIR REPOSITORY
# The one commit is tagged "scratch" and is also the branch "main", which
# the README's FetchContent block names. A source tree that is not a git
# checkout is copied whole, without its build/ folder.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
repository=$2
rm -rf "${repository}"
mkdir -p "${repository}"
if git -C "${source_dir}" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A tracked file deleted in the working tree is left out, as it is now.
  git -C "${source_dir}" ls-files -z --cached --others --exclude-standard |
    (cd "${source_dir}" && while IFS= read -r -d '' file; do
       [[ -e ${file} || -L ${file} ]] && printf '%s\0' "${file}"
     done) |
    (cd "${source_dir}" && xargs -0 cp --parents -P -t "${repository}")
else
  (cd "${source_dir}" && tar --exclude=./build -cf - .) | (cd "${repository}" && tar -xf -)
fi
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_SYSTEM=/dev/null
git -C "${repository}" init -q -b scratch
git -C "${repository}" add -A
git -C "${repository}" -c user.name=argot-tests -c user.email=tests@argot.invalid \
    commit -q -m "argot's source tree for a FetchContent test"
git -C "${repository}" tag scratch
git -C "${repository}" update-ref refs/heads/main HEAD
echo "file://${repository} at $(git -C "${repository}" rev-parse --short HEAD)"
