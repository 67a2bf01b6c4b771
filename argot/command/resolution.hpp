// Resolution: from the words of an invocation to the command they name, and
// the suggestions for a word that names none. Read by the pipeline and by
// the help command alike, so below both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <argot/command/command.hpp>
#include <argot/core/error.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// The outcome of resolving words to a command.
struct Resolution {
  Command* command;  ///< the command reached
  Words rest;        ///< the words without those that named commands
  Status status;     ///< an unknown command or a misplaced flag, or success
  /// The command is its parent's default subcommand, reached without its name.
  bool byDefault{};
  /// The root's before-command flags (and their values) taken out of the
  /// words before the first command word, for the root to parse.
  Words rootWords{};
};

/// Whether the flag is a root's flag that stands before the command word.
bool standsBeforeCommand(const flags::Flag& flag);
/// The root's before-command flag that a word after the command word names
/// ("-C", "--dir", "--dir=x") where the command reached has none of that
/// name or letter, or null. Asked only of trees that have one.
const flags::Flag* misplacedRootFlag(Command& reached, std::string_view word);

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

/// An additional help topic: a command not hidden, without an action and
/// without children, but with a description.
bool isHelpTopic(Command& command);

/// Whether help, completion and suggestions leave the command out as deprecated.
inline bool deprecationHides(const Command& command) {
  const CommandExtras& extras = extrasOf(command);
  return !extras.deprecated.empty() && !extras.showDeprecated;
}

}  // namespace argot::command

#pragma GCC visibility pop
