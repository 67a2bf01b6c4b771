// A program's own test of its whole tree: every definition fault, each
// naming the command and the flag, found without running the command.
#include <cstdint>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>

// [tree]
argot::Tree tree{"app", "An app", [](argot::Cmd& c) {
  c.persistent<bool>({.name = "verbose", .shorthand = 'v', .usage = "say more"});
  c.sub("sync", "Sync the store", [](argot::Cmd& sync) {
    // -v once more, in a command that no test runs: its first run by a user
    // would end with a definition error.
    sync.flag<bool>({.name = "vendor", .shorthand = 'v', .usage = "vendored packages too"});
    sync.flag<std::int8_t>({.name = "level", .check = argot::atMost(300)});  // no int8 holds 300
    sync.run([](argot::Context&) {});
  });
}};

// A program's test expects none; this tree shows what the check reports.
std::vector<std::string> problems() {
  std::vector<std::string> lines;
  for (const argot::command::DefinitionProblem& problem : argot::command::checkDefinitions(tree)) {
    lines.push_back(argot::command::describe(problem));
  }
  return lines;
}
// [/tree]

int main() {
  const std::vector<std::string> lines = problems();
  const std::vector<std::string> expected = {
      "app sync: --level: the bound 300 is no int8",
      "app sync: --verbose: shorthand -v (persistent flag of app) is also used by --vendor (flag "
      "of app sync)",
  };
  // Through the process's own streams: the same bytes on every system.
  for (const std::string& line : lines) {
    (void)argot::platform::processSystem().standardOutput().write(line + "\n");
  }
  return lines == expected ? 0 : 1;
}
