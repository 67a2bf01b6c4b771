# larder, the example program built against the installed argot package,
# completes in bash once its script is loaded as its help says:
# source <(larder completion bash). Flag values from their types (a choice,
# a file filter, a directory filter), fixed positional values, the required
# flag first, a group's other flag left out, a list flag offered again.
# Run by run_clean.sh, in a scratch folder with its own HOME; RECORD=1 prints
# the cases with what they give now, for review.

. "${SHELLS_DIR}/bash_lib.bash"
. "${TEST_DIR}/larder_bash_cases.bash"

__t_set_compopt_mode builtin
__t_load_bash_completion
source <(larder completion bash)
COLUMNS=100

# Two manifests among other files, and two folders.
mkdir -p build store
touch larder.toml store.lock notes.txt readme.md

check_text "registration" "complete -o default -F __start_larder larder" "$(complete -p larder)"

check "the subcommands" "larder " <<'OUT'
reply: completion  (Generate the autocompletion script for the specified shell)
reply: config      (Read and change larder's configuration)
reply: help        (Help about any command)
reply: install     (Install packages)
reply: publish     (Publish the package built in a folder)
reply: remove      (Remove installed packages)
reply: repo        (Manage the repositories packages come from)
reply: search      (Search the catalogue)
reply: settings    (Write or show the configuration file)
reply: hello       (external command)
compopt: +o default
OUT

# larder-hello, beside larder on PATH, is "larder hello": completion asks it.
check "an external command's own flags" "larder hello --" <<'OUT'
reply: --exit      (end with this status)
reply: --greeting  (the word to greet with)
reply: --help      (help for larder-hello)
reply: --loud      (greet in capitals)
compopt: +o default
OUT

check "an external command's own arguments" "larder -v hello --loud " <<'OUT'
reply: acorn    (small file synchroniser)
reply: bracken  (log viewer)
compopt: +o default
OUT

# larder-stall never answers: after the time limit nothing is offered, not
# even file names, and the line stays. It waits, stopped, for a SIGCONT
# that never comes.
mkdir -p "${TEST_TMP}/stalled"
printf '#!/bin/sh\nkill -STOP $$\n' > "${TEST_TMP}/stalled/larder-stall"
chmod +x "${TEST_TMP}/stalled/larder-stall"
PATH=${TEST_TMP}/stalled:$PATH
check "an external command that never answers" "larder stall --" <<'OUT'
compopt: +o default
OUT
PATH=${PATH#*:}

larder_shared_cases

check "a choice's value from a prefix" "larder install acorn -f j" <<'OUT'
reply: json
compopt: +o default
line: larder install acorn -f json 
OUT

check "a persistent choice" "larder --color " <<'OUT'
reply: auto    (when writing to a terminal)
reply: always  (always)
reply: never   (never)
compopt: +o default
OUT

check "the file filter: manifests and folders" "larder install --manifest " <<'OUT'
reply: store.lock
reply: larder.toml
reply: build
reply: store
compopt: -o filenames
OUT

check "the file filter of a persistent flag" "larder search --config " <<'OUT'
reply: larder.toml
reply: build
reply: store
compopt: -o filenames
OUT

check "the directory filter" "larder install --dest " <<'OUT'
reply: build
reply: store
compopt: -o filenames
OUT

check "the directory filter, a prefix" "larder --root s" <<'OUT'
reply: store
compopt: -o filenames
line: larder --root store 
OUT

check "directories for a positional word" "larder publish " <<'OUT'
reply: build
reply: store
compopt: -o filenames
OUT

check "the catalogue" "larder install " <<'OUT'
reply: acorn    (small file synchroniser)
reply: bracken  (log viewer)
reply: cinder   (build cache)
reply: dapple   (image thumbnails)
reply: ember    (task runner)
compopt: +o default
OUT

check "the catalogue, a prefix" "larder install acorn c" <<'OUT'
reply: cinder
compopt: +o default
line: larder install acorn cinder 
OUT

check "fixed positional values" "larder repo remove " <<'OUT'
reply: main   (the main repository)
reply: extra  (packages outside the main set)
compopt: +o default
OUT

check "configuration keys" "larder config get store." <<'OUT'
reply: store.jobs  (parallel downloads by default)
reply: store.path  (where the packages are kept)
compopt: +o default
OUT

# config edit's mode flag says how many words follow: after --list none,
# not even files; after --get one key.
check "a mode that takes no word" "larder config edit --list " <<'OUT'
compopt: +o default
OUT

check "a mode that takes one word" "larder config edit --get store." <<'OUT'
reply: store.jobs  (parallel downloads by default)
reply: store.path  (where the packages are kept)
compopt: +o default
OUT

check "a mode past its word" "larder config edit --get color " <<'OUT'
compopt: +o default
OUT

check "the required flag, offered where a word starts" "larder repo add extra " <<'OUT'
reply: --url
compopt: +o default
line: larder repo add extra --url 
OUT

check "the required flag first" "larder repo add extra -" <<'OUT'
reply: --url       (where the repository is)
reply: --color     (when to colour the output)
reply: --config    (the configuration file)
reply: --root      (the package store)
reply: --verbose   (more output (repeat for more))
reply: -v          (more output (repeat for more))
reply: --help      (help for add)
reply: -h          (help for add)
reply: --mirror    (another place to download from, and how often to use it)
reply: --password  (password for the repository)
reply: --priority  (searched before repositories of lower priority)
reply: --user      (user name for the repository)
compopt: +o default
OUT

check "both flags of an exclusive pair" "larder remove acorn --" <<'OUT'
reply: --color        (when to colour the output)
reply: --config       (the configuration file)
reply: --root         (the package store)
reply: --verbose      (more output (repeat for more))
reply: --help         (help for remove)
reply: --keep-config  (keep the packages' configuration)
reply: --purge        (also delete the packages' configuration)
reply: --yes          (remove without asking)
compopt: +o default
OUT

check "the other flag of the pair no longer" "larder remove acorn --purge --" <<'OUT'
reply: --color    (when to colour the output)
reply: --config   (the configuration file)
reply: --root     (the package store)
reply: --verbose  (more output (repeat for more))
reply: --help     (help for remove)
reply: --yes      (remove without asking)
compopt: +o default
OUT

check "a list flag offered again" "larder install acorn -x docs --ex" <<'OUT'
reply: --exclude
compopt: +o default
line: larder install acorn -x docs --exclude 
OUT

check "a single-valued flag not again" "larder install acorn --dest build --de" <<'OUT'
compopt: +o default
OUT

check "the version flag" "larder --vers" <<'OUT'
reply: --version
compopt: +o default
line: larder --version 
OUT

finish
