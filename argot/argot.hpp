// What a program needs to define a command tree and run it:
//
//   #include <argot/argot.hpp>
//
//   argot::command::Command rootCmd{"tool", "Does things"};
//   int main(int argc, char** argv) { return argot::execute(rootCmd, argc, argv); }
#pragma once

#include <argot/command/args.hpp>
#include <argot/command/builder.hpp>
#include <argot/command/command.hpp>
#include <argot/completion/types.hpp>
#include <argot/core/completer.hpp>
#include <argot/core/error.hpp>
#include <argot/flags/flag.hpp>
#include <argot/flags/flag_table.hpp>
#include <argot/flags/values.hpp>
#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot {

/// Runs one invocation of a program on the process's arguments, streams and
/// environment, with the completion support plugged in. Returns the exit
/// status: 0 on success (help shown included), after a reported error the
/// error's (command::exitStatus: 1, or the tree's usageErrorStatus for a
/// usage error).
int execute(command::Command& root, int argc, char** argv);

}  // namespace argot

#pragma GCC visibility pop
