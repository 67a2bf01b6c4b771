// A large tree: each child exists as its name and short description until
// an invocation (or help, or a check) reaches it, and only then is defined.
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
int defined = 0;

argot::Tree tree{"tool", "A tool with many commands", [](argot::Cmd& c) {
  for (int i = 0; i < 1000; ++i) {
    c.sub("task" + std::to_string(i), "One of many tasks", [](argot::Cmd& task) {
      ++defined;
      auto when = task.arg<std::string>({.name = "WHEN"});
      task.run([=](argot::Context& x) { x.out(std::string(x.command().name()) + " " + *when); });
    });
  }
}};
// [/tree]

int main() {
  const argot::testing::RunResult result = argot::testing::run(tree, {"task7", "now"});
  // Only the command that the invocation reached was defined.
  if (result.status != 0 || result.out != "task7 now\n" || defined != 1) {
    std::fprintf(stderr, "unexpected: %s%s (%d defined)", result.out.c_str(), result.err.c_str(),
                 defined);
    return 1;
  }
  return 0;
}
