// A large tree defined lazily: each command exists as its name and short
// description until an invocation reaches it, and only then gets its flags,
// children and action. Argument checks come ready-made.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

Command rootCmd{"tool", "A tool with many commands"};
std::vector<std::unique_ptr<Command>> commands;
int defined = 0;

int main() {
  for (int i = 0; i < 1000; ++i) {
    auto command = std::make_unique<Command>("task" + std::to_string(i), "One of many tasks");
    command->define([](Command& self) {
      ++defined;
      self.argumentCheck = argot::command::exactArguments(1);
      self.action = [](Command& task, const Words& args) {
        (void)task.system().standardOutput().write(std::string(task.name()) + " " + args[0] + "\n");
      };
    });
    argot::command::addChild(rootCmd, *command);
    commands.push_back(std::move(command));
  }

  argot::testing::FakeSystem system;
  const argot::command::InvocationResult result = argot::command::runInvocation(
      rootCmd, system, {"task7", "now"}, argot::completion::builtIns());

  // Only the command that the invocation reached was defined.
  if (result.status.failed() || system.out.text != "task7 now\n" || defined != 1) {
    std::fprintf(stderr, "unexpected: %s (%d defined)", system.out.text.c_str(), defined);
    return 1;
  }
  return 0;
}
