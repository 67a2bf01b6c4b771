// The built-in `completion` command, which prints the shell scripts, and the
// hook that plugs the completion support into the pipeline.
#pragma once

#include "command/command.hpp"
#include "command/pipeline.hpp"

namespace argot::completion {

/// Adds `completion` with its children bash, zsh, fish and powershell to the
/// root, unless the root's options or an existing child rule it out.
void addCompletionCommand(command::Command& root, const command::Words& args);

/// The request command and the completion command, for runInvocation.
command::BuiltIns builtIns();

/// Runs one invocation of a program on the process's arguments, streams and
/// environment, with the completion support plugged in. Returns the exit
/// status: 0 on success (help shown included), 1 after a reported error.
int execute(command::Command& root, int argc, char** argv);

}  // namespace argot::completion
