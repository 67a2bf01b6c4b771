#!/bin/bash
# Help on a real terminal: programs run in a tmux pane of a given width, the
# bytes they write to it taken with pipe-pane, compared with the same run
# piped.
#
#   help_tmux_test.sh KELVANE_CLI PEOPLE_PROGRAM [LARDER]
#
# kelvane-cli asks for neither wrapping nor colour: on terminals of 40, 80
# and 200 columns it writes exactly what it writes to a pipe. The other
# program asks for both (helpForPeople, its --color flag): at 60 columns no
# line is longer than 60, no word is cut (the words are those of the piped
# text), and colour escapes are there unless NO_COLOR or --color=never say
# no; piped there is none unless CLICOLOR_FORCE or --color=always. larder,
# when given, is checked as the other program.
#
# Every run has a HOME and XDG folders of its own and starts from env -i.
# Nothing waits a fixed time: the pane starts its program only when the
# test writes to a FIFO, after the pipe is in place, and the test waits for
# the file the pipe's command touches at its end, up to a deadline.
set -u

kelvane=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
people=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
larder=""
[ -n "${3-}" ] && larder=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
tmp=$(mktemp -d)
trap 'for s in "${tmp}"/sock.*; do [ -S "$s" ] && tmux -S "$s" kill-server 2>/dev/null; done; rm -rf "${tmp}"' EXIT
mkdir -p "${tmp}/home" "${tmp}/config" "${tmp}/data" "${tmp}/cache"
base_env=(HOME="${tmp}/home" PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=screen
          XDG_CONFIG_HOME="${tmp}/config" XDG_DATA_HOME="${tmp}/data" XDG_CACHE_HOME="${tmp}/cache")
failures=0
cases=0
runs=0
deadline_seconds=60

fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs a program on a terminal of COLS columns; writes what it wrote there
# (standard output and error, as the pane received them, CR LF as LF) to OUT.
#   on_terminal COLS OUT [NAME=VALUE...] -- PROGRAM [ARGUMENT...]
on_terminal()
{
    local cols=$1 out=$2
    shift 2
    local extra=()
    while [ "$1" != "--" ]; do extra+=("$1"); shift; done
    shift
    runs=$((runs + 1))
    local sock="${tmp}/sock.${runs}" go="${tmp}/go.${runs}" raw="${tmp}/raw.${runs}"
    mkfifo "${go}"
    tmux -S "${sock}" -f /dev/null new-session -d -x "${cols}" -y 200 \
        env -i "${base_env[@]}" "${extra[@]}" sh -c 'read _ <"$0"; exec "$@"' "${go}" "$@"
    tmux -S "${sock}" pipe-pane -t 0 "cat >'${raw}'; touch '${raw}.done'"
    local width
    width=$(tmux -S "${sock}" display-message -p -t 0 '#{pane_width}')
    [ "${width}" = "${cols}" ] || fail "the pane is ${width} columns wide, not ${cols}"
    echo >"${go}"
    local start=${SECONDS}
    while [ ! -e "${raw}.done" ]; do
        if (( SECONDS - start > deadline_seconds )); then
            fail "no end of output from $* on ${cols} columns"
            break
        fi
        # The pipe's command has to see the pane close; poll, do not sleep long.
        sleep 0.02
    done
    tr -d '\r' <"${raw}" >"${out}"
}

# Runs a program piped, both streams into OUT.
#   piped OUT [NAME=VALUE...] -- PROGRAM [ARGUMENT...]
piped()
{
    local out=$1
    shift
    local extra=()
    while [ "$1" != "--" ]; do extra+=("$1"); shift; done
    shift
    env -i "${base_env[@]}" "${extra[@]}" "$@" >"${out}" 2>&1
}

has_escape() { grep -q $'\x1b' "$1"; }
without_escapes() { sed $'s/\x1b\\[[0-9;]*m//g' "$1"; }

# --- kelvane-cli: the same bytes everywhere ---------------------------------

kelvane_words=("--help" "log --help" "help log" "--bogus" "help nosuch" "completion --help" "nosuch")
for cols in 40 80 200; do
    for words in "${kelvane_words[@]}"; do
        # shellcheck disable=SC2086  # the words are split on purpose
        for env_case in "" "COLUMNS=50 CLICOLOR_FORCE=1"; do
            cases=$((cases + 1))
            # shellcheck disable=SC2206
            assignments=(${env_case})
            on_terminal "${cols}" "${tmp}/tty" "${assignments[@]}" -- "${kelvane}" ${words}
            piped "${tmp}/pipe" "${assignments[@]}" -- "${kelvane}" ${words}
            if ! cmp -s "${tmp}/tty" "${tmp}/pipe"; then
                fail "kelvane-cli ${words} (${env_case:-no variables}) on ${cols} columns differs from its piped output:"
                diff "${tmp}/pipe" "${tmp}/tty" | head -20
            fi
            [ -s "${tmp}/pipe" ] || fail "kelvane-cli ${words}: no output"
        done
    done
done

# --- a program that asks: wrapped and coloured on a terminal ----------------

# The checks of a program that asks for wrapping and colour, with an install
# command that has a --jobs flag and a line longer than 60 columns piped.
#   asks PROGRAM
asks()
{
    local people=$1 long value

    cases=$((cases + 1))
    on_terminal 60 "${tmp}/tty" -- "${people}" install --help
    piped "${tmp}/pipe" -- "${people}" install --help
    without_escapes "${tmp}/tty" >"${tmp}/tty.plain"
    has_escape "${tmp}/tty" || fail "install --help on 60 columns: no colour escapes"
    has_escape "${tmp}/pipe" && fail "install --help piped: an escape byte"
    long=$(awk 'length($0) > 60' "${tmp}/tty.plain")
    [ -z "${long}" ] || fail "install --help on 60 columns: lines longer than 60: ${long}"
    [ -n "$(awk 'length($0) > 60' "${tmp}/pipe")" ] ||
        fail "install --help piped has no line longer than 60: the case proves nothing"
    if [ "$(tr -s ' \n' '\n\n' <"${tmp}/tty.plain")" != "$(tr -s ' \n' '\n\n' <"${tmp}/pipe")" ]; then
        fail "install --help on 60 columns: the words are not those of the piped text (a word cut?)"
        diff <(tr -s ' \n' '\n\n' <"${tmp}/pipe") <(tr -s ' \n' '\n\n' <"${tmp}/tty.plain") | head -10
    fi
    grep -q $'^\x1b\\[1mFlags:\x1b\\[0m$' "${tmp}/tty" || fail "install --help: the heading Flags: is not bold"
    grep -q $'\x1b\\[36m--jobs\x1b\\[0m' "${tmp}/tty" || fail "install --help: --jobs is not coloured"

    # Colour off on the terminal, still wrapped: by the environment, by the flag
    # (which wins over CLICOLOR_FORCE).
    cases=$((cases + 2))
    on_terminal 60 "${tmp}/tty" NO_COLOR=1 -- "${people}" install --help
    has_escape "${tmp}/tty" && fail "install --help (NO_COLOR=1) on 60 columns: an escape byte"
    cmp -s "${tmp}/tty" "${tmp}/tty.plain" ||
        fail "install --help (NO_COLOR=1) on 60 columns: not the coloured text without its colour"
    on_terminal 60 "${tmp}/tty" CLICOLOR_FORCE=1 -- "${people}" install --help --color=never
    has_escape "${tmp}/tty" && fail "install --help --color=never on 60 columns: an escape byte"
    cmp -s "${tmp}/tty" "${tmp}/tty.plain" ||
        fail "install --help --color=never on 60 columns: not the coloured text without its colour"

    # Colour on where it is no terminal: forced by the environment, by the flag
    # (which wins over NO_COLOR).
    cases=$((cases + 2))
    piped "${tmp}/forced" CLICOLOR_FORCE=1 -- "${people}" install --help
    has_escape "${tmp}/forced" || fail "install --help (CLICOLOR_FORCE=1) piped: no escape"
    [ "$(without_escapes "${tmp}/forced")" = "$(cat "${tmp}/pipe")" ] ||
        fail "install --help (CLICOLOR_FORCE=1) piped: not the plain text with colour"
    piped "${tmp}/forced" NO_COLOR=1 -- "${people}" install --help --color=always
    has_escape "${tmp}/forced" || fail "install --help --color=always piped: no escape"
    [ "$(without_escapes "${tmp}/forced")" = "$(cat "${tmp}/pipe")" ] ||
        fail "install --help --color=always piped: not the plain text with colour"

    # Errors: "Error:" in colour on a terminal, plain piped; usage wrapped.
    cases=$((cases + 1))
    on_terminal 60 "${tmp}/tty" -- "${people}" install --jobs many acorn
    grep -q $'^\x1b\\[1;31mError:\x1b\\[0m ' "${tmp}/tty" || fail "an error on a terminal: Error: not in colour"
    [ -z "$(without_escapes "${tmp}/tty" | awk 'length($0) > 60')" ] || fail "an error on 60 columns: a line longer than 60"
    piped "${tmp}/pipe" -- "${people}" install --jobs many acorn
    has_escape "${tmp}/pipe" && fail "an error piped: an escape byte"
    head -c 7 "${tmp}/pipe" | grep -q '^Error: ' || fail "an error piped: no plain Error:"

    # A terminal too narrow to wrap to, or COLUMNS too narrow: the plain text.
    piped "${tmp}/pipe" -- "${people}" install --help
    cases=$((cases + 2))
    on_terminal 35 "${tmp}/tty" NO_COLOR=1 -- "${people}" install --help
    cmp -s "${tmp}/tty" "${tmp}/pipe" || fail "install --help on 35 columns is not the plain text"
    on_terminal 80 "${tmp}/tty" NO_COLOR=1 COLUMNS=30 -- "${people}" install --help
    cmp -s "${tmp}/tty" "${tmp}/pipe" || fail "install --help with COLUMNS=30 is not the plain text"
    # COLUMNS that is no column count is passed over: the terminal's width.
    for value in abc 0 -60 99999999999 "" " 50"; do
        cases=$((cases + 1))
        on_terminal 60 "${tmp}/tty" NO_COLOR=1 "COLUMNS=${value}" -- "${people}" install --help
        cmp -s "${tmp}/tty" "${tmp}/tty.plain" ||
            fail "install --help with COLUMNS='${value}': not wrapped to the terminal's 60 columns"
    done
    # A good COLUMNS wins over the terminal.
    cases=$((cases + 1))
    on_terminal 80 "${tmp}/tty" NO_COLOR=1 COLUMNS=60 -- "${people}" install --help
    cmp -s "${tmp}/tty" "${tmp}/tty.plain" || fail "install --help with COLUMNS=60 on 80 columns: not as on 60"
}

asks "${people}"
[ -n "${larder}" ] && asks "${larder}"

echo "${cases} cases, ${failures} failures"
[ "${failures}" -eq 0 ]
