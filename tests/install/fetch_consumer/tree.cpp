/*
 * Builds greeter's two-command tree on first use and hands out its root.
 */
#include "tree.hpp"

static_assert(__cplusplus > 202002L, "compiled as C++20 or older: the project's CMAKE_CXX_STANDARD did not win");

namespace greeter {

namespace {

void greet(argot::command::Command& command, const argot::command::Words&) {
  (void)command.system().standardOutput().write("greet called\n");
}

}  // namespace

argot::command::Command& root() {
  static argot::command::Command rootCmd{"greeter", "Greets"};
  static argot::command::Command greetCmd{"greet", "Says it was called", "", greet};
  // A static initializer runs once, so later calls to root() return the tree without attaching
  // greet a second time.
  static const bool attached = (argot::command::addChild(rootCmd, greetCmd), true);
  (void)attached;
  return rootCmd;
}

}  // namespace greeter
