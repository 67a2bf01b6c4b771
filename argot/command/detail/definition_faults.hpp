// The tree's definition faults in one list, and their report by a run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>

namespace argot::command::detail {

/// A fault recorded on a command (Command::addDefinitionFault): reported
/// as "command definition error in \"PATH\": MESSAGE", or, ownLine, as
/// the message alone (a child factory's fault, which is the table's).
struct CommandFault {
  const Command* command;
  std::string message;
  bool ownLine = false;
};

/// The faults recorded on the living commands, in the order met; null
/// while there is none.
const std::vector<CommandFault>* commandFaults();

/// Records a fault on the command (see CommandFault); one met again is
/// kept once.
void recordCommandFault(const Command& command, std::string message, bool ownLine);

/// The tree's definition faults, in one list: the first error of each flag
/// table of the tree or of no command (see FlagTable::mustAdd), in the
/// order met, then the faults recorded on its commands; each as the line
/// a run reports. Empty for a correct program, which pays two loads for it.
std::vector<std::string> definitionFaultLines(const Command& root);

/// Where a running invocation may meet a definition fault (at its start,
/// after resolution ran definers, when it readies a command's flags, after
/// the action asked for a flag), it asks here: when the command's tree holds
/// a fault, the first one's line goes to the invocation's standard error
/// (once an invocation) and the error returned is the one the invocation
/// ends with, at once (status 1, the line's text as its message, marked as
/// reported). The tables and commands know no System and cannot report
/// themselves; the invocation does, as most definitions are made before it
/// sets its System. Success outside an invocation: a query between runs
/// reports nothing.
Status reportDefinitionFault(Command& command);

/// A group kind as the messages name it: "mutually exclusive", ...
std::string_view groupKindText(FlagGroup::Kind kind);

/// What is wrong with a relation (requires, default-if) beyond its names,
/// or the empty text: one that names no other flag, a default its flag's
/// type refuses (tried on `target`, the flag the group names first, when
/// known, then put back).
std::string relationFault(const FlagGroup& group, const flags::Flag* target);

/// The faults of a command's own settings that no walk of the tree is
/// needed for: both actions set, a use
/// line whose arguments have no check. One message each.
std::vector<std::string> settingFaults(const Command& command);

/// Checks the commands from the reached one up to the root as a run needs
/// them (settingFaults, and the names of the flag groups that apply),
/// records what is wrong as definition faults and reports the first as
/// reportDefinitionFault does, giving its error.
Status checkReachedDefinitions(Command& reached);

}  // namespace argot::command::detail
