// The built-in `completion` command, which prints the shell scripts, and the
// hook that plugs the completion support into the pipeline.
#pragma once

#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

/// Adds `completion` with its children bash, zsh, fish and powershell (and
/// nushell and elvish when the root's options turn them on) to the root,
/// unless the root's options or an existing child rule it out.
void addCompletionCommand(command::Command& root, const command::Words& args);

/// The request command and the completion command, for runInvocation.
command::BuiltIns builtIns();

}  // namespace argot::completion

#pragma GCC visibility pop
