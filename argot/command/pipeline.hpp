// One invocation, from the argument list to the run of one command or an
// error report: resolution, suggestions, running a reached command.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// The points where the built-in commands of the completion support plug in.
struct BuiltIns {
  /// Creates the completion-request command and attaches it to the root.
  std::function<Command*(Command& root)> attachRequestCommand;
  /// Adds the completion command unless the tree already has one.
  std::function<void(Command& root, const Words& args)> addCompletionCommand;
};

/// The outcome of resolving words to a command.
struct Resolution {
  Command* command;
  Words rest;  ///< the words without those that named commands
  Status status;
};

/// The words that could name commands: flags, their values, "--" and what
/// follows it, and empty words are filtered out.
Words commandWords(Command& command, const Words& words);
/// The index of the first word that could name a command (as commandWords
/// reads them), or words.size() when none does.
std::size_t commandWordIndex(Command& command, const Words& words);
/// The words without the first command word equal to word.
Words withoutWord(Command& command, const Words& words, std::string_view word);
/// Resolves words from start down the tree; prints nothing.
Resolution resolveCommand(Command& start, const Words& words);
/// Resolves the words of a help topic: as resolveCommand, but they are the
/// help command's arguments, so a word that looks like a flag ("-3") is not
/// reported as one that stood before a command word.
Resolution resolveTopic(Command& start, const Words& words);

/// "\n\nDid you mean this?\n\t<name>\n..." or the empty text. With
/// withTopics, the help topics near the word are named too (the help
/// command's suggestions).
std::string suggestCommands(Command& command, std::string_view word, bool withTopics = false);
/// The visible flags of the command's merged table near an unknown long
/// flag name, by the rule of suggestCommands, written "--name":
///   "verbos" -> "\n\nDid you mean this?\n\t--verbose\n", or the empty text.
/// Shorthands are not suggested: one letter is near every other.
std::string suggestFlags(Command& command, std::string_view name);
/// Levenshtein distance over bytes.
std::size_t editDistance(std::string_view a, std::string_view b);

/// Runs a reached command with its words; may return Error::helpRequested().
Status runCommand(Command& command, const Words& words);

struct InvocationResult {
  Command* reached;
  Status status;
};

/// The whole invocation on the root with the process arguments (without the
/// program path). Reports errors itself; the caller turns the result into
/// the exit status (exitStatus).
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
