// A program on argot with configuration files, built by pkg-config alone
// (argot-config): its greeting is a flag that a file may set.
#include <string>

#include <argot/argot.hpp>
#include <argot/config/config.hpp>

namespace {

std::string word = "called";

void greet(argot::command::Command& command, const argot::command::Words&) {
  (void)command.system().standardOutput().write("greet " + word + "\n");
}

argot::command::Root root{"consumer", "A consumer of argot"};
argot::command::Command greetCmd{"greet", "Says it was called", "", greet};

}  // namespace

int main(int argc, char** argv) {
  greetCmd.flagTable().defineString(&word, "word", "", "called", "what to say");
  argot::config::enable(root, {.flag = {}, .defaultPath = false});
  argot::command::addChild(root, greetCmd);
  return argot::execute(root, argc, argv);
}
