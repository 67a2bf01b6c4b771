// hello: a root command with one subcommand and one flag.
#include <string>

#include <argot/argot.hpp>

using argot::command::Command;
using argot::command::Words;

bool loud = false;

Command rootCmd{"hello", "Says hello", "hello says hello to whoever you name."};
Command toCmd{"to [name]", "Say hello to someone", "Says hello to name, or to you.",
              [](Command& command, const Words& args) {
                std::string line = "hello, " + (args.empty() ? std::string("you") : args[0]);
                if (loud) line += "!";
                (void)command.system().standardOutput().write(line + "\n");
              }};

int main(int argc, char** argv) {
  argot::command::addChild(rootCmd, toCmd);
  rootCmd.persistentTable().defineBool(&loud, "loud", "l", false, "shout the greeting");
  // Parses the process's arguments, runs the command they name (or its
  // help, or an error report) and adds the `completion` command.
  return argot::execute(rootCmd, argc, argv);
}
