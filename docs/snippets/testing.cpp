// A program's unit test of its tree, one invocation per row: standard
// output, standard error and the exit status, as a fresh process of the
// program would give them. In a gtest, each check is an EXPECT_EQ.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

argot::Tree tree{"app", "An app", [](argot::Cmd& c) {
  c.sub("greet", "Say hello", [](argot::Cmd& greet) {
    auto name = greet.flag<std::string>(
        {.name = "name", .shorthand = 'n', .usage = "who to greet", .defaultValue = "world"});
    greet.run([=](argot::Context& x) {
      x.out(x.system().getEnv("APP_GREETING").value_or("hello") + " " + *name);
    });
  });
}};

struct Row {
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> env;  // the whole environment
  std::string out, err;
  int status;
};

int main() {
  const Row rows[] = {
      {{"greet", "-n", "ann"}, {}, "hello ann\n", "", 0},
      // The flag is back at its default: every run starts from the definition.
      {{"greet"}, {{"APP_GREETING", "hi"}}, "hi world\n", "", 0},
      {{"greet", "--nmae", "x"},
       {},
       "",
       "Error: unknown flag: --nmae\nUsage:\n  app greet [flags]\n\nFlags:\n"
       "  -h, --help          help for greet\n  -n, --name string   who to greet (default "
       "world)\n\n",
       1},
  };
  int failures = 0;
  for (const Row& row : rows) {
    const argot::testing::RunResult result = argot::testing::run(tree, row.words, row.env);
    if (result.out != row.out || result.err != row.err || result.status != row.status) {
      std::fprintf(stderr, "%s: out %s, err %s, status %d\n", row.words.front().c_str(),
                   result.out.c_str(), result.err.c_str(), result.status);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
