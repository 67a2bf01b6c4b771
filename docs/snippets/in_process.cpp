// One invocation run in the process against a fake system: what a unit test
// of a program does. builtIns() plugs in the completion support (the
// `completion` command and the hidden `__complete` request command).
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

Command rootCmd{"app", "An app"};
Command runCmd{"run", "Run it", "", [](Command& command, const Words&) {
                 (void)command.system().standardOutput().write("ran\n");
               }};

int main() {
  argot::command::addChild(rootCmd, runCmd);

  argot::testing::FakeSystem system;  // streams and environment in memory
  const argot::command::InvocationResult result = argot::command::runInvocation(
      rootCmd, system, {"__complete", "r"}, argot::completion::builtIns());

  // The answer of a completion request: candidates, then the directive.
  const std::string expected = "run\tRun it\n:4\n";
  if (result.status.failed() || system.out.text != expected) {
    std::fprintf(stderr, "unexpected answer: %s", system.out.text.c_str());
    return 1;
  }
  return 0;
}
