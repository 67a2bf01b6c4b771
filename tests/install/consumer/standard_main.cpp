// A program on argot that asks for a newer standard than the framework's
// least one (C++20). pkg-config names no -std=, so the consumer's own flag is
// the one it compiles with.
#include <string>

#include <argot/argot.hpp>
#include <argot/platform/system.hpp>

static_assert(__cplusplus > 202002L, "compiled as C++20 or older: the consumer's -std= did not win");

namespace {

void greet(argot::command::Command& command, const argot::command::Words&) {
  (void)command.system().standardOutput().write("greet called as " + std::to_string(__cplusplus) + "\n");
}

argot::command::Command root{"consumer", "A consumer of argot"};
argot::command::Command greetCmd{"greet", "Says it was called", "", greet};

}  // namespace

int main(int argc, char** argv) {
  argot::command::addChild(root, greetCmd);
  return argot::execute(root, argc, argv);
}
