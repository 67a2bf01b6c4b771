// One invocation, from the argument list to the run of one command or an
// error report: resolving the words (resolution.hpp), running the command
// reached.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <argot/command/command.hpp>
#include <argot/command/resolution.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// The points where the built-in commands of the completion support plug in.
struct BuiltIns {
  /// Creates the completion-request command and attaches it to the root.
  std::function<Command*(Command& root)> attachRequestCommand;
  /// Adds the completion command unless the tree already has one.
  std::function<void(Command& root, const Words& args)> addCompletionCommand;
  /// Whether a word of the arguments is a name of the completion-request
  /// command; without it every invocation attaches that command to try.
  bool (*namesRequestCommand)(const Words& args) = nullptr;
};

/// Runs a reached command with its words; may return Error::helpRequested().
Status runCommand(Command& command, const Words& words);

/// What one invocation came to.
struct InvocationResult {
  Command* reached;  ///< the command the words named (the root when none)
  Status status;     ///< its error, already reported, or success
};

/// The whole invocation on the root with the process arguments (without the
/// program path). Reports errors itself; the caller turns the result into
/// the exit status (exitStatus). A definition fault of the tree (see
/// checkDefinitions) is the result, once met: its line is written, nothing
/// after it, and the status is an error marked as reported whose message
/// is that line, ending with status 1. Nothing here ends the process.
InvocationResult runInvocation(Command& root, platform::System& system, const Words& args,
                               const BuiltIns& builtIns = {});

/// The exit status an invocation ends with:
///   success, help, version                      -> 0
///   an error that says its status               -> that status
///   a usage error, the root's usageErrorStatus  -> that status
///   any other error                             -> 1
/// Every error found before the action runs (resolution, flags, the
/// environment and the value source, the flag rules, the argument check)
/// is a usage error; an action's or a hook's only when it says so
/// (Error::usage).
int exitStatus(const InvocationResult& result);

}  // namespace argot::command

#pragma GCC visibility pop
