// A check of a whole tree's definitions, for a program's own test: the
// faults that would otherwise wait until a user runs the command they are in.
#pragma once

#include <string>
#include <vector>

#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// One fault of a tree's definitions.
struct DefinitionProblem {
  std::string commandPath;  ///< the command it is in, as the walk reached it: "larder install"
  std::string flag;         ///< the flag as written, "--jobs"; empty for a command's fault
  /// What is wrong, as the check reports it.
  std::string message;
};

/// Walks the whole tree below root and returns every problem found, in the
/// order of the walk (a command before its children):
/// - two children answering to the same name or alias;
/// - a command reached twice (attached to two parents, or twice to one);
/// - a flag name that is empty, starts with "-", holds "=" or a blank;
/// - what a table rejected when the program defined it (a long name defined
///   twice in one table, a shorthand longer than one ASCII character, a
///   shorthand used twice in one table);
/// - a shorthand that two flags have across a command's own, persistent and
///   inherited flags (the ancestors' persistent flags among themselves too),
///   reported once, at the highest command where the flags meet;
/// - a flag group naming a flag that the command does not have;
/// - a child naming a group its parent does not define (the built-in help
///   and completion commands by the root's group ids).
/// - what a table or a command recorded as a definition fault (see
///   FlagTable::addDefinitionFault and Command::addDefinitionFault): a
///   default outside its type or choices, a name flag() did not find, a
///   lazy definer that set the name, aliases, short description or hidden
///   mark, a command attached again;
/// - a switch only the root reads set below it, both actions set.
/// Not problems: a local flag named as an inherited one (the nearer
/// definition wins, as in every merge), and a program flag named help or
/// using -h (the built-in help flag gives way). Lazily defined commands are
/// defined; nothing of an invocation is changed or left (no scope is merged).
/// Meant for a test, outside an invocation: a definer that a running
/// invocation sees fail reports its fault as the run would.
std::vector<DefinitionProblem> checkDefinitions(Command& root);

/// "larder install: --jobs: <message>", without the flag part when it is empty.
std::string describe(const DefinitionProblem& problem);

}  // namespace argot::command

#pragma GCC visibility pop
