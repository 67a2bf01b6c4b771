// greeter's tree run in one process through argot::testing: prints
// "in-process: greet called" when the run answers as the program would.
#include <cstdio>

#include <argot/testing/run.hpp>

#include "tree.hpp"

int main() {
  const argot::testing::RunResult result = argot::testing::run(greeter::root(), {"greet"});
  if (result.status != 0 || result.out != "greet called\n" || !result.err.empty()) return 1;
  std::fputs(("in-process: " + result.out).c_str(), stdout);
  return 0;
}
