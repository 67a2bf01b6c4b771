// Thousands of commands as a table of constant entries: the parent reads
// names, aliases, short descriptions and the hidden and runnable marks from
// the table, and the factory creates a command only when an invocation
// reaches it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::ChildEntry;
using argot::command::Command;
using argot::command::Words;

constexpr std::string_view kStartAliases[] = {"up"};

// In static storage: the entries view the texts and must outlive the tree.
constexpr ChildEntry kServices[] = {
    {"restart <service>", "Restart a service"},
    {"start <service>", "Start a service", kStartAliases},
    {"status", "Show what runs"},
    {"stop <service>", "Stop a service"},
};

Command rootCmd{"svc", "Control services"};
int built = 0;

std::unique_ptr<Command> makeService(const ChildEntry& entry) {
  ++built;
  // The same use line, short description and aliases as the entry, and an
  // action, as the entry says it is runnable.
  auto command = std::make_unique<Command>(std::string(entry.useLine()),
                                           std::string(entry.shortDescription()));
  for (std::string_view alias : entry.aliases()) command->aliases.emplace_back(alias);
  command->action = [](Command& self, const Words& args) {
    std::string line(self.name());
    for (const std::string& arg : args) line += " " + arg;
    (void)self.system().standardOutput().write(line + "\n");
  };
  return command;
}

int main() {
  argot::command::addChildTable(rootCmd, kServices, makeService);

  argot::testing::FakeSystem system;
  const argot::command::InvocationResult result =
      argot::command::runInvocation(rootCmd, system, {"up", "web"}, argot::completion::builtIns());

  // The alias found "start"; no other entry became a command.
  if (result.status.failed() || system.out.text != "start web\n" || built != 1) {
    std::fprintf(stderr, "unexpected: %s (%d built)", system.out.text.c_str(), built);
    return 1;
  }
  return 0;
}
