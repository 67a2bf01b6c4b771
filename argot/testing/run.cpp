/*
 * Runs one command invocation against an in-memory system and turns what it left there into a
 * result. One overload builds a fresh fake from an environment and hands it to the other, which
 * does the work and moves the text out of the streams.
 */
#include <argot/testing/run.hpp>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::testing {

RunResult run(command::Command& root, std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env) {
  FakeSystem system;
  system.env = std::move(env);
  return run(root, std::move(words), system);
}

RunResult run(command::Command& root, std::vector<std::string> words, FakeSystem& system) {
  const command::InvocationResult result =
      command::runInvocation(root, system, words, completion::builtIns());
  // The fake's exit() returns to its caller, so the invocation may go on writing. If out held 10
  // bytes at the exit and 25 at the end, the first 10 are kept.
  if (system.exitStatus) {
    // The program ended the process itself (fatalCheck in an action): its
    // status, and only what came before.
    system.out.text.resize(system.outAtExit);
    system.err.text.resize(system.errAtExit);
    return {std::move(system.out.text), std::move(system.err.text), *system.exitStatus};
  }
  return {std::move(system.out.text), std::move(system.err.text), command::exitStatus(result)};
}

}  // namespace argot::testing
