// The program's own tree, as its own tests would see it: no definition
// problems, and run() answering as the built program run as a process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

#include "../../cmd/root.hpp"
#include "../support/process.hpp"

namespace {

TEST(ProgramTree, HasNoDefinitionProblems) {
  std::vector<std::string> lines;
  for (const auto& problem : argot::command::checkDefinitions(cmd::tree())) {
    lines.push_back(argot::command::describe(problem));
  }
  EXPECT_EQ(lines, std::vector<std::string>{});
}

// Word lists that reach the help, the actions, the errors, the completion
// request and the completion command.
const std::vector<std::vector<std::string>> kWords = {
    {},
    {"--help"},
    {"-t"},
    {"pull", "a", "b"},
    {"push", "--help"},
    {"login", "--toggle"},
    {"pul"},
    {"nope"},
    {"help", "log"},
    {"help", "nope"},
    {"log", "--bogus"},
    {"__complete", ""},
    {"__complete", "p"},
    {"__complete", "pull", "-"},
    {"__completeNoDesc", "l"},
    {"completion", "bash"},
    {"completion", "--help"},
};

TEST(ProgramTree, RunAnswersAsTheProcess) {
  for (const auto& words : kWords) {
    test_support::SpawnRequest request;
    request.argv = {KELVANE_PROGRAM};
    request.argv.insert(request.argv.end(), words.begin(), words.end());
    const test_support::SpawnResult process = test_support::spawnAndWait(request);
    ASSERT_TRUE(process.error.empty()) << process.error;
    ASSERT_TRUE(process.exited);
    std::string label = "kelvane-cli";
    for (const std::string& w : words) label += " [" + w + "]";
    // Twice in one process, and checked in between: every run as a fresh process.
    for (int round = 0; round < 2; ++round) {
      const argot::testing::RunResult inProcess = argot::testing::run(cmd::tree(), words);
      EXPECT_EQ(inProcess.out, process.out) << label << " round " << round;
      EXPECT_EQ(inProcess.err, process.err) << label << " round " << round;
      EXPECT_EQ(inProcess.status, process.status) << label << " round " << round;
      EXPECT_TRUE(argot::command::checkDefinitions(cmd::tree()).empty());
    }
  }
}

}  // namespace
