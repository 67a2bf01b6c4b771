// A program's own test of its whole tree: every definition problem, each
// naming the command and the flag, found without running the command.
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>

using argot::command::Command;
using argot::command::Words;

const argot::command::Action nothing = [](Command&, const Words&) {};

Command rootCmd{"app", "An app"};
Command syncCmd{"sync", "Sync the store", "", nothing};
bool verbose = false;
bool vendor = false;

int main() {
  rootCmd.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
  // -v once more, in a command that no test runs: its first run by a user
  // would end with a definition error.
  syncCmd.flagTable().defineBool(&vendor, "vendor", "v", false, "vendored packages too");
  argot::command::markMutuallyExclusive(syncCmd, {"vendor", "quiet"});
  argot::command::addChild(rootCmd, syncCmd);

  // A program's test expects none; this one shows what the check reports.
  std::vector<std::string> lines;
  for (const argot::command::DefinitionProblem& problem :
       argot::command::checkDefinitions(rootCmd)) {
    lines.push_back(argot::command::describe(problem));
  }
  const std::vector<std::string> expected = {
      "app sync: --verbose: shorthand -v (persistent flag of app) is also used by --vendor (flag "
      "of app sync)",
      "app sync: --quiet: mutually exclusive group names --quiet, which is not defined",
  };
  // Through the process's own streams: the same bytes on every system.
  for (const std::string& line : lines) {
    (void)argot::platform::processSystem().standardOutput().write(line + "\n");
  }
  return lines == expected ? 0 : 1;
}
