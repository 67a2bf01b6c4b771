// Comparing two trees that should answer alike: the same invocation run on
// each, with everything a user sees compared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::command {

/// "[a][b]": the words of an invocation, for a trace.
inline std::string wordsLabel(const Words& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "]";
  return text;
}

// The contents of the sample tree that the lazy and the table tests give in
// their two ways; one definition, so that both trees stay the same tree.
namespace sample {

inline void run(Command& c, std::string& name) {
  c.longDescription = "Runs it, at length.";
  c.flagTable().defineString(&name, "name", "n", "", "the name");
  c.registerFlagCandidates(
      *c.flagTable().lookup("name"), [](Command&, const Words&, std::string_view) {
        return argot::Completions{{"alpha\tfirst", "beta"}, argot::ShellCompDirectiveNoFileComp};
      });
}

inline void leaf(Command& c) {
  c.argumentCheck = maximumArguments(1);
  c.candidates = [](Command&, const Words& args, std::string_view) {
    return argot::Completions{{args.empty() ? "first" : "second"},
                              argot::ShellCompDirectiveNoSpace};
  };
}

inline void tool(Command& c) {
  c.argumentCheck = exactArguments(1);
  c.extras().noFlagParsing = true;
  c.failingAction = [](Command& self, const Words& args) -> Status {
    if (args[0] == "bad") return Error{"bad tool"};
    print(self, "tool " + args[0] + "\n");
    return {};
  };
}

}  // namespace sample

/// Invocations of the sample tree of the lazy and table tests (commands
/// run/r, group with leaf and deep/x, secret, later, tool): help, errors,
/// suggestions, the completion command and every kind of request.
inline const std::vector<Words>& sampleInvocations() {
  static const std::vector<Words> words = {
      {},
      {"--help"},
      {"-h"},
      {"run"},
      {"r", "-n", "x", "a"},
      {"run", "--bogus"},
      {"-v", "run", "--name=y"},
      {"group"},
      {"group", "--help"},
      {"group", "leaf", "--help"},
      {"group", "leaf", "thing"},
      {"group", "leaf", "one", "two"},
      {"group", "-g", "v", "leaf"},
      {"group", "deep"},
      {"group", "deep", "x", "-c", "3"},
      {"group", "deep", "x", "-c", "many"},
      {"group", "nosuch"},
      {"help"},
      {"help", "group", "leaf"},
      {"help", "nosuch"},
      {"grop"},
      {"nosuch"},
      {"secret"},
      {"later"},
      {"later", "--help"},
      {"tool"},
      {"tool", "hammer"},
      {"tool", "bad"},
      {"tool", "--help"},
      {"completion"},
      {"completion", "--help"},
      {"completion", "bash"},
      {"completion", "fish", "--no-descriptions"},
      {"__complete", ""},
      {"__complete", "g"},
      {"__complete", "-"},
      {"__complete", "--"},
      {"__complete", "group", ""},
      {"__complete", "group", "-"},
      {"__complete", "group", "leaf", "--"},
      {"__complete", "group", "leaf", ""},
      {"__complete", "group", "leaf", "a", ""},
      {"__complete", "group", "deep", "x", "-"},
      {"__complete", "group", "deep", ""},
      {"__complete", "group", "--level", ""},
      {"__complete", "run", "--name", ""},
      {"__complete", "run", "--name=a"},
      {"__complete", "r", "-n", ""},
      {"__complete", "run", "--nosuch", ""},
      {"__complete", "tool", ""},
      {"__complete", "later", "-"},
      {"__complete", "help", ""},
      {"__complete", "help", "group", ""},
      {"__complete", "nosuch", ""},
      {"__complete", "completion", ""},
      {"__completeNoDesc", "group", ""},
      {"__complete"},
  };
  return words;
}

/// The reached command, the outcome, both outputs and the exit status.
inline void expectSameAnswers(const InvocationResult& actual,
                              const testing::FakeSystem& actualSystem,
                              const InvocationResult& expected,
                              const testing::FakeSystem& expectedSystem) {
  EXPECT_EQ(actual.reached->commandPath(), expected.reached->commandPath());
  EXPECT_EQ(actual.status.ok(), expected.status.ok());
  EXPECT_EQ(actualSystem.out.text, expectedSystem.out.text);
  EXPECT_EQ(actualSystem.err.text, expectedSystem.err.text);
  EXPECT_EQ(actualSystem.exitStatus, expectedSystem.exitStatus);
}

}  // namespace argot::command
