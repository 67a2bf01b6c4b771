#include <argot/command/detail/definition_errors.hpp>

#include <argot/command/detail/invocations.hpp>
#include <argot/flags/detail/definition_errors.hpp>
#include <argot/flags/flag_table.hpp>

namespace argot::command::detail {

void reportFlagDefinitionErrors(Command& command) {
  // Only a running invocation reports: a query between runs must not end
  // the process. The first fault ends it; a test double's exit returns, and
  // one report an invocation keeps its standard error as a process's.
  Command& root = command.root();
  bool& reported = Invocations::definitionErrorReported(root);
  if (!root.inInvocation() || reported) return;
  // The first fault of this tree or of a table of no command: another
  // tree's (a test's deliberately broken one, say) is not this program's.
  const std::string* line = nullptr;
  for (const flags::FlagTable* table : flags::detail::definitionErrorTables()) {
    const auto* owner = static_cast<const Command*>(table->owner());
    if (owner == nullptr || &owner->root() == &root) {
      line = &table->definitionError();
      break;
    }
  }
  if (line == nullptr) return;
  reported = true;
  platform::System& system = command.system();
  (void)system.standardError().write(*line);
  system.exit(1);
}

}  // namespace argot::command::detail
