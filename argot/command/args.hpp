// Ready-made argument checks for Command::argumentCheck.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// Fails on any positional word: "unknown command %q for %q"; where the tree
/// reports mistakes where they are (reportsMistakesWhereTheyAre) and the
/// command has no children, "command %q takes no arguments, received %q".
Status noArguments(Command& command, const Words& args);
/// "requires at least %d arg(s), only received %d"
ArgumentCheck minimumArguments(std::size_t n);
/// "accepts at most %d arg(s), received %d"
ArgumentCheck maximumArguments(std::size_t n);
/// "accepts %d arg(s), received %d"
ArgumentCheck exactArguments(std::size_t n);
/// "accepts between %d and %d arg(s), received %d"
ArgumentCheck rangeArguments(std::size_t min, std::size_t max);

/// How many positional words a use line's notation states, when it states
/// a count: every word after the name is an argument, required when written
/// `<name>` or in capitals, optional in brackets, repeatable with "...".
/// "[flags]" and "[options]" name no argument. Any other word (a lowercase
/// literal, "a|b") leaves the count unstated, as does a use line without
/// arguments: the notation then checks nothing.
///   "get KEY"             -> 1 to 1
///   "get \<key\>"         -> 1 to 1
///   "cp SRC DST"          -> 2 to 2
///   "get [KEY]"           -> 0 to 1
///   "install PACKAGE..."  -> 1 or more
///   "cat [FILE...]"       -> 0 or more     ("[FILE]..." alike)
///   "run [flags] NAME"    -> 1 to 1
///   "get", "run command"  -> not stated
struct ArgumentCount {
  /// The fewest arguments.
  std::size_t min = 0;
  std::size_t max = 0;  ///< kUnbounded: no upper limit
  /// No upper limit, as max.
  static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);
  /// Counts compare by their bounds.
  bool operator==(const ArgumentCount&) const = default;
};
std::optional<ArgumentCount> useLineArguments(std::string_view useLine);
/// The check a command without an argumentCheck gets from its use line:
/// the messages of exactArguments, rangeArguments and minimumArguments.
Status checkUseLineArguments(std::string_view useLine, const Words& args);

/// The argument count the command's mode flags set (CommandExtras::
/// argumentModes) in the running invocation: that of the first one that is
/// true, else nothing (no mode given, or a command without modes).
std::optional<std::size_t> modeArgumentCount(const Command& command);
/// Every mode flag that is true takes exactly its count of words:
///   --get (1), words {a, b}  -> "accepts 1 arg(s) with --get, received 2"
///   --list (0), words {}     -> success
Status checkArgumentModes(const Command& command, const Words& args);

}  // namespace argot::command

#pragma GCC visibility pop
