// A flag whose default comes from an environment variable: the command line
// wins over the variable, and the variable over the built-in default.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
argot::Tree tree{"larder", "A package manager", [](argot::Cmd& c) {
  auto jobs = c.flag<unsigned>(
      {.name = "jobs", .shorthand = 'j', .defaultValue = 4, .env = "LARDER_JOBS"});
  c.run([=](argot::Context& x) {
    x.out("jobs=" + jobs.text() + (jobs.given() ? " (given)" : " (default)"));
  });
}};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> env;
    std::string answer;  // standard output, then the first line of standard error
  } cases[] = {
      {{}, {}, "jobs=4 (default)\n"},
      {{}, {{"LARDER_JOBS", "8"}}, "jobs=8 (given)\n"},
      {{}, {{"LARDER_JOBS", ""}}, "jobs=4 (default)\n"},  // empty counts as unset
      {{"-j", "2"}, {{"LARDER_JOBS", "8"}}, "jobs=2 (given)\n"},
      // A value the flag's type rejects is an error that names the variable.
      {{},
       {{"LARDER_JOBS", "many"}},
       "Error: invalid argument \"many\" for \"-j, --jobs\" flag from environment variable "
       "LARDER_JOBS: parseUint: parsing \"many\": invalid syntax"},
  };
  int failures = 0;
  for (const auto& c : cases) {
    const argot::testing::RunResult result = argot::testing::run(tree, c.words, c.env);
    if (result.out + result.err.substr(0, result.err.find('\n')) != c.answer) {
      std::fprintf(stderr, "unexpected: %s%s", result.out.c_str(), result.err.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
