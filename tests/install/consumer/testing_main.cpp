// A program on argot built by pkg-config alone that runs its own tree in one
// process through argot::testing, as its tests would: "greet" is answered
// by an in-process run of the same words.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

namespace {

void greet(argot::command::Command& command, const argot::command::Words&) {
  (void)command.system().standardOutput().write("greet called\n");
}

argot::command::Command root{"consumer", "A consumer of argot"};
argot::command::Command greetCmd{"greet", "Says it was called", "", greet};

}  // namespace

int main(int argc, char** argv) {
  argot::command::addChild(root, greetCmd);
  const argot::testing::RunResult result =
      argot::testing::run(root, std::vector<std::string>(argv + 1, argv + argc));
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  return result.status;
}
