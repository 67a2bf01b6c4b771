// The report of flag definition errors, which a table cannot make itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>

namespace argot::command::detail {

/// Reports the first flag definition error of the process that belongs to
/// the command's tree or to a table of no command (see
/// FlagTable::mustAdd), when a running invocation has not reported one yet:
/// its line on the invocation's standard error, then exit(1). The table
/// knows no System; the command knows the invocation's. It waits for the
/// invocation because most definitions are made before the invocation has
/// set its System (at start-up): reported at once, they would reach the
/// process's stream, not the invocation's. Called where an invocation starts
/// and wherever it may meet a new fault: after a definer ran, when it
/// readies a command's flags, before it reports a resolution error. Nothing
/// is written when no table holds one, the case of every correct program.
/// The faults recorded on commands (Command::addDefinitionFault) come after
/// those of the tables, in the same way. Returns whether it reported one.
bool reportFlagDefinitionErrors(Command& command);

/// A group kind as the messages name it: "mutually exclusive", ...
std::string_view groupKindText(FlagGroup::Kind kind);

/// What is wrong with a relation (requires, default-if) beyond its names,
/// or the empty text: one that names no other flag, a default its flag's
/// type refuses (tried on `target`, the flag the group names first, when
/// known, then put back).
std::string relationFault(const FlagGroup& group, const flags::Flag* target);

/// The commands that hold a definition fault, in the order met; null while
/// none does.
const std::vector<const Command*>* definitionFaultCommands();

/// The faults of a command's own settings that no walk of the tree is
/// needed for: both actions set, a use
/// line whose arguments have no check. One message each.
std::vector<std::string> settingFaults(const Command& command);

/// Checks the commands from the reached one up to the root as a run needs
/// them (settingFaults, and the names of the flag groups that apply),
/// records what is wrong as definition faults and reports the first as
/// reportFlagDefinitionErrors does. Returns whether it reported one.
bool checkReachedDefinitions(Command& reached);

}  // namespace argot::command::detail
