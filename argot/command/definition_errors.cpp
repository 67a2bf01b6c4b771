#include <argot/command/detail/definition_errors.hpp>

namespace argot::command::detail {

// Root first: an ancestor is usually defined before its descendants, and of
// several faults the first defined is the one that a program ending at it
// would have shown.
void reportFlagDefinitionErrors(Command& command) {
  if (Command* parent = command.parent()) reportFlagDefinitionErrors(*parent);
  // The first fault ends the process; a test double's exit returns, and one
  // report an invocation keeps its standard error as a process's would be.
  Command& root = command.root();
  if (root.definitionErrorReported) return;
  for (flags::FlagTable* table : command.existingTables()) {
    if (table == nullptr || !table->hasDefinitionError()) continue;
    root.definitionErrorReported = true;
    platform::System& system = command.system();
    (void)system.standardError().write(table->definitionError());
    // The process ends here; a test double records the status and returns,
    // and the invocation goes on as if nothing had been reported.
    system.exit(1);
  }
}

}  // namespace argot::command::detail
