// Commands a tree gains at run time: programs on the search path named after
// the program ("larder-hello" for "larder hello") and aliases the program
// reads when it runs ("ci" for "install -j 8"). Both are off unless the root
// asks: a tree without them pays one pointer test per invocation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// Turns run-time commands on for the tree of a root in the record style
/// (the builder's Tree takes them in its settings, .runTimeCommands):
///   addRunTimeCommands(rootCmd, {.external = true, .aliases = readAliases});
void addRunTimeCommands(Root& root, RunTimeCommands commands);

/// Whether the tree asks for run-time commands: the one test a tree without
/// them pays.
inline bool runTimeCommandsOn(const Command& command) {
  const RunTimeCommands& commands = command.settings().runTimeCommands;
  return commands.external || static_cast<bool>(commands.aliases);
}

/// Readies the words of an invocation for resolution. With the root's
/// aliases expanded in place of the first command word (again while the
/// expansion begins with an alias) into expanded, which is left as it is
/// when nothing expands (the words are not copied then); a loop, or an
/// alias of no words, is the error. Then, when the first command word names
/// no command of the root and a program PREFIX-WORD is on the search path,
/// a command of that name is attached to the root for this invocation that
/// runs the program. A first word that names a command costs one walk over
/// the words.
Status applyRunTimeCommands(Command& root, const Words& words, std::optional<Words>& expanded);

/// An external command attached by applyRunTimeCommands.
struct ExternalCommand {
  const Command* command = nullptr;
  std::string path;  ///< the program
  bool executable = true;
};
/// The external command the command is, or null.
const ExternalCommand* externalCommandOf(const Command& command);

/// The words after the first command word: what an external command named
/// by it is given.
Words wordsAfterCommandWord(Command& root, const Words& words);

/// A name the root's listing adds: an alias or an external command.
struct RunTimeEntry {
  std::string name;
  std::string description;
};
/// The aliases and the external commands of the root that no command of its
/// own hides, each in name order; both empty for a tree without them.
std::pair<std::vector<RunTimeEntry>, std::vector<RunTimeEntry>> listRunTimeCommands(Command& root);

}  // namespace argot::command

#pragma GCC visibility pop
