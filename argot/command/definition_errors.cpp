#include <argot/command/detail/definition_errors.hpp>

#include <argot/command/detail/invocations.hpp>
#include <argot/flags/detail/definition_errors.hpp>

namespace argot::command::detail {

void reportFlagDefinitionErrors(Command& command) {
  // Only a running invocation reports: a query between runs must not end
  // the process. The first fault ends it; a test double's exit returns, and
  // one report an invocation keeps its standard error as a process's.
  Command& root = command.root();
  bool& reported = Invocations::definitionErrorReported(root);
  if (!root.inInvocation() || reported) return;
  const std::string* line = flags::detail::firstDefinitionError();
  if (line == nullptr) return;
  reported = true;
  platform::System& system = command.system();
  (void)system.standardError().write(*line);
  system.exit(1);
}

}  // namespace argot::command::detail
