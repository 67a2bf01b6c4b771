# Sourced by the tests that pretend to change system folders: inside a private
# mount namespace (the caller's `unshare -m`), overlay FOLDER puts a tmpfs
# holding a copy of FOLDER's contents over it, so the test may write there
# while the real folder stays as it was. The copies live in a scratch folder
# that goes when the shell exits.

# Mounts made here must not reach the real namespace.
mount --make-rprivate /
scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

# Overlays folder $1 with a tmpfs holding a copy of its contents.
overlay()
{
    local folder=$1 copy
    copy=${scratch}/$(printf '%s' "${folder}" | tr / _)
    mkdir -p "${folder}" "${copy}"
    cp -a "${folder}/." "${copy}/"
    mount -t tmpfs none "${folder}"
    cp -a "${copy}/." "${folder}/"
}
