// Flags of each kind, argument checks and actions that can fail.
#include <string>

#include <argot/argot.hpp>

using argot::command::Command;
using argot::command::Words;

bool verbose = false;
std::string output;
long long retries = 3;

Command rootCmd{"fetch", "Fetches things"};
Command getCmd{"get url", "Fetch one URL"};

int main(int argc, char** argv) {
  argot::command::addChild(rootCmd, getCmd);

  // A persistent flag is accepted by the command and all its descendants:
  // fetch --verbose get URL and fetch get URL -v are the same.
  rootCmd.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");

  // Local flags belong to one command. A string or int flag needs a value:
  // --output=FILE, --output FILE, -o FILE, -oFILE.
  getCmd.flagTable().defineString(&output, "output", "o", "", "write to this file");
  getCmd.flagTable().defineInt(&retries, "retries", "", 3, "attempts before giving up");

  // Runs before the action, with the positional words (flags removed).
  getCmd.argumentCheck = [](Command&, const Words& args) -> argot::Status {
    if (args.size() != 1)
      return argot::Error("accepts 1 arg(s), received " + std::to_string(args.size()));
    return {};
  };

  // A failing action returns an error instead of printing it: the pipeline
  // prints "Error: " and the message, then the usage, and the exit status is 1.
  getCmd.failingAction = [](Command& command, const Words& args) -> argot::Status {
    if (retries < 1) return argot::Error("--retries must be at least 1");
    // Was --output given at all, rather than left at its default?
    const argot::flags::Flag* flag = command.flagTable().lookup("output");
    const std::string target = flag->changed ? output : std::string("standard output");
    return command.system().standardOutput().write("fetching " + args[0] + " to " + target + "\n");
  };

  return argot::execute(rootCmd, argc, argv);
}
