// The report of the flag definition errors that the tables keep.
#pragma once

#include <argot/command/command.hpp>

namespace argot::command::detail {

/// Reports the definition errors that the existing flag tables of the
/// command and of its ancestors hold, root first, each once: its line on the
/// invocation's standard error, then exit(1). A table cannot do this itself,
/// as it knows no System; the command knows the invocation's. Nothing is
/// written when no table holds one, which is the case of every correct
/// program.
void reportFlagDefinitionErrors(Command& command);

}  // namespace argot::command::detail
