#include <argot/testing/run.hpp>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::testing {

RunResult run(command::Command& root, std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env) {
  FakeSystem system;
  system.env = std::move(env);
  const command::InvocationResult result =
      command::runInvocation(root, system, words, completion::builtIns());
  // A process that called exit() ended there with that status; the fake's
  // exit returns, and the first status it recorded is the process's.
  const int status = system.exitStatus ? *system.exitStatus : (result.status.failed() ? 1 : 0);
  return {std::move(system.out.text), std::move(system.err.text), status};
}

}  // namespace argot::testing
