#include <argot/testing/run.hpp>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::testing {

namespace {

/// A FakeSystem whose exit() ends the process's output as a real exit
/// would: what the invocation writes after it (it goes on, as the fake's
/// exit returns) is no part of the answer.
class ExitingSystem final : public FakeSystem {
 public:
  void exit(int status) override {
    if (!exitStatus) {
      outAtExit = out.text.size();
      errAtExit = err.text.size();
    }
    FakeSystem::exit(status);
  }
  std::size_t outAtExit = 0;
  std::size_t errAtExit = 0;
};

}  // namespace

RunResult run(command::Command& root, std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env) {
  ExitingSystem system;
  system.env = std::move(env);
  const command::InvocationResult result =
      command::runInvocation(root, system, words, completion::builtIns());
  if (system.exitStatus) {
    // The process ended at the exit: its status, and only what came before.
    system.out.text.resize(system.outAtExit);
    system.err.text.resize(system.errAtExit);
    return {std::move(system.out.text), std::move(system.err.text), *system.exitStatus};
  }
  return {std::move(system.out.text), std::move(system.err.text), command::exitStatus(result)};
}

}  // namespace argot::testing
