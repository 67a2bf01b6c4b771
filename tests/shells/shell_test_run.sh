#!/bin/bash
# Runs one bash or zsh completion test file in a clean environment.
#
#   shell_test_run.sh bash|zsh TEST_FILE KELVANE_CLI [ARGOT_TESTPROG [LARDER]]
#
# The shell starts from `env -i` with a throw-away HOME, and every folder
# where bash, zsh or bash-completion look for settings or completion scripts
# is a private one (XDG_*, BASH_COMPLETION_*): a kelvane-cli installed
# system-wide changes nothing here. PATH begins with a
# directory holding a wrapper for each program under its own name, so that
# the script finds it as a user's shell would; the wrapper
#   - appends the arguments it received (%q-quoted, one request a line) to
#     $ARGS_LOG when that is set, so tests can check the exact request;
#   - prints $STUB_ANSWER instead of running the program when that is set,
#     for answers the framework cannot produce (no directive line, ...).
set -eu

script_dir=$(cd "$(dirname "$0")" && pwd)
shell=$1
test_file=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
program=$3
testprog=${4-}
larder=${5-}

tmp=$(mktemp -d)
trap 'rm -rf "${tmp}"' EXIT
mkdir -p "${tmp}/home" "${tmp}/bin" "${tmp}/work" "${tmp}/config" "${tmp}/data" "${tmp}/cache" "${tmp}/share" \
         "${tmp}/bash-completion-user" "${tmp}/bash-completion-compat"

make_wrapper()
{
    local name=$1 real
    real=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    cat >"${tmp}/bin/${name}" <<WRAPPER
#!/bin/bash
if [[ -n \${ARGS_LOG-} ]]; then
    args=\$(printf '%q ' "\$@")
    printf '%s\n' "\${args% }" >>"\${ARGS_LOG}"
fi
if [[ -n \${STUB_ANSWER+set} && \$1 == __complete* ]]; then
    if [[ -n \${ARGOT_TESTPROG_FAST-} && \$(basename "\$0") == argot-testprog ]]; then
        # The fast scripts read the canned answer in their shell's form.
        printf '%s' "\${STUB_ANSWER}" | ARGOT_TESTPROG_CONVERT=1 '${real}' "\$@"
        exit 0
    fi
    printf '%s' "\${STUB_ANSWER}"
    echo "Completion ended with directive: stub" >&2
    exit 0
fi
exec '${real}' "\$@"
WRAPPER
    chmod +x "${tmp}/bin/${name}"
}

make_wrapper kelvane-cli "${program}"
if [[ -n ${testprog} ]]; then
    make_wrapper argot-testprog "${testprog}"
fi
if [[ -n ${larder} ]]; then
    make_wrapper larder "${larder}"
fi

cd "${tmp}/work"
environment=(HOME="${tmp}/home" PATH="${tmp}/bin:/usr/bin:/bin" TMPDIR="${tmp}" LANG=C.UTF-8
             XDG_CONFIG_HOME="${tmp}/config" XDG_DATA_HOME="${tmp}/data" XDG_CACHE_HOME="${tmp}/cache"
             XDG_DATA_DIRS="${tmp}/share" BASH_COMPLETION_USER_DIR="${tmp}/bash-completion-user"
             BASH_COMPLETION_COMPAT_DIR="${tmp}/bash-completion-compat"
             BASH_COMPLETION_USER_FILE="${tmp}/bash-completion-user/none"
             TEST_DIR="${script_dir}" TEST_TMP="${tmp}" HAVE_TESTPROG="${testprog:+1}" HAVE_LARDER="${larder:+1}" RECORD="${RECORD-}")
# Set, the test program's scripts are the fast ones.
if [[ -n ${ARGOT_TESTPROG_FAST-} ]]; then
    environment+=(ARGOT_TESTPROG_FAST=1)
fi
status=0
case ${shell} in
bash) env -i "${environment[@]}" bash --norc --noprofile "${test_file}" || status=$? ;;
zsh) env -i "${environment[@]}" zsh -f "${test_file}" || status=$? ;;
*) echo "unknown shell ${shell}" >&2; status=2 ;;
esac
exit "${status}"
