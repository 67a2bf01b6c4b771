// Runs an argot tree from a program that has headers of its own named as
// argot's folders and files are.
#include <string>

#include <argot/argot.hpp>

#include "command/command.hpp"
#include "flags/error.hpp"
#include "platform/system.hpp"

namespace {

argot::command::Command rootCmd{"shadow", "A consumer with folders named as argot's"};
argot::command::Command showCmd{
    "show", "Prints the consumer's own names", "",
    [](argot::command::Command& command, const argot::command::Words&) {
      const shadow::Error error{7};
      const std::string line = shadow::systemName() + " " + shadow::Command{}.name + " " +
                               std::to_string(error.code) + "\n";
      (void)command.system().standardOutput().write(line);
    }};

}  // namespace

int main(int argc, char** argv) {
  argot::command::addChild(rootCmd, showCmd);
  return argot::execute(rootCmd, argc, argv);
}
