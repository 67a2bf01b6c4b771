// The package's test: a program on argot, found with find_package.
#include <argot/argot.hpp>
#include <argot/platform/system.hpp>

namespace {

void greet(argot::command::Command& command, const argot::command::Words&) {
  (void)command.system().standardOutput().write("greet called\n");
}

argot::command::Command root{"consumer", "A consumer of argot"};
argot::command::Command greetCmd{"greet", "Says it was called", "", greet};

}  // namespace

int main(int argc, char** argv) {
  argot::command::addChild(root, greetCmd);
  return argot::execute(root, argc, argv);
}
