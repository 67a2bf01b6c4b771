# larder, the example program built against the installed argot package,
# completes in zsh 5.9 with compinit once its script is loaded as its help
# says: source <(larder completion zsh). A real interactive zsh on zpty (see
# zsh_lib.zsh): flag values from their types, fixed positional values, the
# required flag first, a group's other flag left out, a list flag offered
# again. Run by run_clean.sh, in a scratch folder with its own HOME; RECORD=1
# prints the cases with what they give now.

. ${SHELLS_DIR}/zsh_lib.zsh

# Two manifests among other files, and two folders.
mkdir -p build store
touch larder.toml store.lock notes.txt readme.md
# larder-stall never answers: it waits, stopped, for a SIGCONT that never comes.
mkdir -p $TEST_TMP/stalled
print -r -- $'#!/bin/sh\nkill -STOP $$' > $TEST_TMP/stalled/larder-stall
chmod +x $TEST_TMP/stalled/larder-stall
path=($TEST_TMP/stalled $path)
start_zsh 'source <(larder completion zsh)'

check "the subcommands" "larder " 1 <<'OUT'
match: completion  [display: completion  -- Generate the autocompletion script for the specified shell]
match: config  [display: config      -- Read and change larder's configuration]
match: help  [display: help        -- Help about any command]
match: install  [display: install     -- Install packages]
match: publish  [display: publish     -- Publish the package built in a folder]
match: remove  [display: remove      -- Remove installed packages]
match: repo  [display: repo        -- Manage the repositories packages come from]
match: search  [display: search      -- Search the catalogue]
match: settings  [display: settings    -- Write or show the configuration file]
match: hello  [display: hello       -- external command]
match: stall  [display: stall       -- external command]
line: larder 
OUT

# larder-hello, beside larder on PATH, is "larder hello": completion asks it.
check "an external command's own flags" "larder hello --" 1 <<'OUT'
match: --exit  [display: --exit      -- end with this status]
match: --greeting  [display: --greeting  -- the word to greet with]
match: --help  [display: --help      -- help for larder-hello]
match: --loud  [display: --loud      -- greet in capitals]
line: larder hello --
OUT

# After the time limit nothing is offered, not even file names; the line stays.
check "an external command that never answers" "larder stall --" 1 <<'OUT'
line: larder stall --
OUT

check "the subcommands of repo" "larder repo " 1 <<'OUT'
match: add  [display: add     -- Add a repository]
match: remove  [display: remove  -- Remove a repository]
line: larder repo 
OUT

check "a choice's values with their descriptions" "larder install acorn --format " 1 <<'OUT'
match: text  [display: text  -- one line a package]
match: json  [display: json  -- one JSON object]
match: yaml  [display: yaml  -- a YAML document]
line: larder install acorn --format 
OUT

check "a choice's value from a prefix" "larder install acorn -f j" 1 <<'OUT'
match: json  [display: json  -- one JSON object]
line: larder install acorn -f json 
OUT

check "the file filter: manifests and folders" "larder install --manifest " 1 <<'OUT'
match: larder.toml
match: store.lock
match: build
match: store
line: larder install --manifest 
OUT

check "the file filter of a persistent flag" "larder search --config " 1 <<'OUT'
match: larder.toml
match: build
match: store
line: larder search --config 
OUT

check "the directory filter" "larder install --dest " 1 <<'OUT'
match: build
match: store
match: build
match: store
line: larder install --dest 
OUT

check "the directory filter, a prefix" "larder --root s" 1 <<'OUT'
match: store
match: store
line: larder --root store/
OUT

check "the catalogue" "larder install " 1 <<'OUT'
match: acorn  [display: acorn    -- small file synchroniser]
match: bracken  [display: bracken  -- log viewer]
match: cinder  [display: cinder   -- build cache]
match: dapple  [display: dapple   -- image thumbnails]
match: ember  [display: ember    -- task runner]
line: larder install 
OUT

check "fixed positional values" "larder repo remove " 1 <<'OUT'
match: main  [display: main   -- the main repository]
match: extra  [display: extra  -- packages outside the main set]
line: larder repo remove 
OUT

check "the required flag, offered where a word starts" "larder repo add extra " 1 <<'OUT'
match: --url  [display: --url  -- where the repository is]
line: larder repo add extra --url 
OUT

check "the other flag of the pair no longer" "larder remove acorn --purge --" 1 <<'OUT'
match: --color  [display: --color    -- when to colour the output]
match: --config  [display: --config   -- the configuration file]
match: --root  [display: --root     -- the package store]
match: --verbose  [display: --verbose  -- more output (repeat for more)]
match: --help  [display: --help     -- help for remove]
match: --yes  [display: --yes      -- remove without asking]
line: larder remove acorn --purge --
OUT

check "a list flag offered again" "larder install acorn -x docs --ex" 1 <<'OUT'
match: --exclude  [display: --exclude  -- parts to leave out (docs, tests, ...)]
line: larder install acorn -x docs --exclude 
OUT

check "a single-valued flag not again" "larder install acorn --dest build --de" 1 <<'OUT'
line: larder install acorn --dest build --de
OUT

finish
