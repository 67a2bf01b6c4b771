/*
 * Holds the root command, the text and action its subcommands share, and the entry point.
 * Execute() asks tree() for the wired commands and runs them. The subcommands are globals of other
 * files, so they are linked on the first call, not during static initialisation, whose order
 * across files is not fixed.
 */
#include "root.hpp"

#include <argot/argot.hpp>
#include <argot/platform/system.hpp>

namespace cmd {

using argot::command::Command;

Command rootCmd{"kelvane-cli", "A brief description of your application",
                std::string("A longer description that spans multiple lines and likely contains\n"
                            "examples and usage of using your application. For example:\n\n") +
                    kScaffoldProse};

// Called while other files' globals are initialised, so it uses only constants.
std::string subcommandDescription() {
  return std::string(
             "A longer description that spans multiple lines and likely contains examples\n"
             "and usage of using your command. For example:\n\n") +
         kScaffoldProse;
}

void confirm(Command& command, const argot::command::Words& /*args*/) {
  // The confirmation cannot fail the command: a failed write is ignored.
  (void)command.system().standardOutput().write(std::string(command.name()) + " called\n");
}

namespace {

bool toggle = false;  // declared for the example; never read

}  // namespace

Command& tree() {
  static bool built = false;
  // Without this guard a second call would attach every subcommand again.
  if (!built) {
    built = true;
    argot::command::addChild(rootCmd, {&logCmd, &loginCmd, &pullCmd, &pushCmd});
    rootCmd.flagTable().defineBool(&toggle, "toggle", "t", false, "Help message for toggle");
  }
  return rootCmd;
}

void Execute(int argc, char** argv) {
  if (argot::execute(tree(), argc, argv) != 0) argot::platform::processSystem().exit(1);
}

}  // namespace cmd
