// The flag scopes of a command: its own flags, those it passes on, and
// those it inherits. A command's scopes are merged at most once in an
// invocation (the first query merges, later ones read the merged table);
// outside an invocation every query merges, as definitions may still grow.
#pragma once

#include <string_view>
#include <vector>

#include <argot/flags/flag_table.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Command;

/// Adds the persistent flags of the command and its ancestors to its flag
/// table, so that the flag table holds its merged flags.
void mergePersistentFlags(Command& command);
/// The merged flag table: what parsing a command's words reads.
flags::FlagTable& mergedFlags(Command& command);
/// Flags of the flag table and the persistent table that are not the same
/// definition as one of the parents' persistent table; listing order on.
flags::FlagTable localFlags(Command& command);
/// Flags of the parents' persistent table not among the local flags.
flags::FlagTable inheritedFlags(Command& command);
/// The flags of localFlags(), in the order of definition, without a table
/// made for them (which checks every flag it takes): what help lists.
std::vector<const flags::Flag*> localFlagList(Command& command);
/// The flags of inheritedFlags(), likewise.
std::vector<const flags::Flag*> inheritedFlagList(Command& command);
/// Local flags whose names are not in the persistent table.
flags::FlagTable localNonPersistentFlags(Command& command);
/// Whether a flag word "--name" takes no separate value.
bool longFlagTakesNoValue(Command& command, std::string_view name);
/// Whether a flag word "-c" takes no separate value.
bool shorthandTakesNoValue(Command& command, std::string_view ch);

}  // namespace argot::command

#pragma GCC visibility pop
