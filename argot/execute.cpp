/*
 * Runs one invocation of the command tree on the process's own system and arguments, and reduces
 * its result to an exit status.
 */
#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>

namespace argot {

int execute(command::Command& root, int argc, char** argv) {
  const command::InvocationResult result =
      command::runInvocation(root, platform::processSystem(),
                             platform::processArguments(argc, argv), completion::builtIns());
  return command::exitStatus(result);
}

}  // namespace argot
