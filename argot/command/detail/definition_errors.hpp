// The report of flag definition errors, which a table cannot make itself.
#pragma once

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
void reportFlagDefinitionErrors(Command& command);

}  // namespace argot::command::detail
