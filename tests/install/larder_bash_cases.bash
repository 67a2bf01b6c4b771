# Cases that larder's bash completion answers the same however its script was
# loaded (from its own output, or by bash-completion from an installed
# prefix). Sourced by both tests after bash_lib.bash; each runs them where it
# needs them.

larder_shared_cases()
{
    check "the subcommands of repo" "larder repo " <<'OUT'
reply: add     (Add a repository)
reply: remove  (Remove a repository)
compopt: +o default
OUT

    check "a choice's values with their descriptions" "larder install acorn --format " <<'OUT'
reply: text  (one line a package)
reply: json  (one JSON object)
reply: yaml  (a YAML document)
compopt: +o default
OUT
}
