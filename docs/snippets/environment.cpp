// A flag that takes its default from an environment variable: the command
// line wins over the variable, and the variable over the built-in default.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

long long jobs = 4;

Command rootCmd{"larder", "A package manager for a local package store", "",
                [](Command& command, const Words&) {
                  const argot::flags::Flag* flag = command.flagTable().lookup("jobs");
                  const char* from = flag->changed              ? "command line"
                                     : flag->setFromEnvironment ? "environment"
                                                                : "default";
                  (void)command.system().standardOutput().write(
                      "jobs=" + std::to_string(jobs) + " (" + from + ")\n");
                }};

// What one invocation writes, with these environment variables.
std::string run(const Words& words, std::vector<std::pair<std::string, std::string>> env) {
  argot::testing::FakeSystem system;
  system.env = std::move(env);
  (void)argot::command::runInvocation(rootCmd, system, words);
  return system.out.text + system.err.text.substr(0, system.err.text.find('\n') + 1);
}

int main() {
  rootCmd.flagTable().defineInt(&jobs, "jobs", "j", 4, "parallel jobs").withEnv("LARDER_JOBS");

  const struct {
    Words words;
    std::vector<std::pair<std::string, std::string>> env;
    std::string answer;
  } cases[] = {
      {{}, {}, "jobs=4 (default)\n"},
      {{}, {{"LARDER_JOBS", "8"}}, "jobs=8 (environment)\n"},
      {{}, {{"LARDER_JOBS", ""}}, "jobs=4 (default)\n"},  // empty counts as unset
      {{"-j", "2"}, {{"LARDER_JOBS", "8"}}, "jobs=2 (command line)\n"},
      // A value the flag's type rejects is an error that names the variable.
      {{},
       {{"LARDER_JOBS", "many"}},
       "Error: invalid argument \"many\" for \"-j, --jobs\" flag from environment variable "
       "LARDER_JOBS: parseInt: parsing \"many\": invalid syntax\n"},
  };
  for (const auto& c : cases) {
    if (run(c.words, c.env) != c.answer) {
      std::fprintf(stderr, "unexpected: %s", run(c.words, c.env).c_str());
      return 1;
    }
  }
  return 0;
}
