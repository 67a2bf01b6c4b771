// The report of the flag definition errors that the tables keep.
#pragma once

#include <argot/command/command.hpp>

namespace argot::command::detail {

/// Reports the definition errors that the existing flag tables of the
/// command and of its ancestors hold, root first: the first one's line on the
/// invocation's standard error, then exit(1), once an invocation. A table cannot do this itself,
/// as it knows no System; the command knows the invocation's. And the
/// report waits for the invocation because most definitions are made before
/// it has set its System (at start-up, before the run): reported at once,
/// they would reach the process's stream, not the invocation's. The price:
/// a fault in a table that the invocation never reaches stays unreported.
/// Nothing is written when no table holds one, the case of every correct
/// program.
void reportFlagDefinitionErrors(Command& command);

}  // namespace argot::command::detail
