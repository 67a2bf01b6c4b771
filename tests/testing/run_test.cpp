/*
 * Runs command trees inside the test process through run() and compares the output, error text and
 * status it returns. Tool supplies a small tree whose action reads its words and environment
 * through the command's system, and Case pairs one invocation with its expected answer. The same
 * tree is run repeatedly, so a flag value or environment entry left behind by an earlier run would
 * show up as a difference. The last test builds a tree with a faulty definition and expects that
 * error alone, whatever the words.
 */
#include <argot/testing/run.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/command/command.hpp>

namespace argot::testing {
namespace {

using command::Command;
using command::Words;

struct Tool {
  Command root{"tool", "A tool"};
  Command greet{"greet", "Say hello", "", [](Command& c, const Words& args) {
                  const std::string who = args.empty() ? "world" : args.front();
                  // Reading through c.system() lets the environment given to run() reach the
                  // action; without TOOL_FROM the answer is "nobody".
                  const std::string from = c.system().getEnv("TOOL_FROM").value_or("nobody");
                  (void)c.system().standardOutput().write("hello " + who + " from " + from + "\n");
                }};
  std::string name;
  Tool() {
    // The flag writes into this object's name, which lets a test read the parsed value after run()
    // returns.
    greet.flagTable().defineString(&name, "name", "n", "", "a name");
    command::addChild(root, greet);
  }
};

struct Case {
  Words words;
  std::vector<std::pair<std::string, std::string>> env;
  std::string out;
  std::string errStart;  // standard error begins so
  int status;
};

TEST(Run, StreamsAndStatusOfOneInvocation) {
  const Case cases[] = {
      {{"greet", "ann"}, {}, "hello ann from nobody\n", "", 0},
      {{"greet"}, {{"TOOL_FROM", "bob"}}, "hello world from bob\n", "", 0},
      {{"grete"}, {}, "", "Error: unknown command \"grete\" for \"tool\"", 1},
      {{"greet", "--nope"}, {}, "", "Error: unknown flag: --nope\n", 1},
      {{"greet", "--help"}, {}, "Say hello\n\nUsage:\n  tool greet [flags]", "", 0},
      {{"__complete", "gr"}, {}, "greet\tSay hello\n:4\n", "Completion ended with directive", 0},
  };
  Tool tool;
  // In the second round "greet ann" must again answer "nobody", although the row after it set
  // TOOL_FROM to bob in the first round.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const RunResult result = run(tool.root, c.words, c.env);
      // Compares just the beginning, so a row can hold the first lines of a long help text; an
      // empty expectation accepts any output.
      EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << c.words.front();
      EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart) << c.words.front();
      EXPECT_EQ(result.status, c.status) << c.words.front();
    }
  }
}

TEST(Run, ManyRunsAnswerAsTheFirst) {
  Tool tool;
  // -n takes "x" as its value, which leaves "y" as the argument to greet.
  const Words words{"greet", "-n", "x", "y"};
  const RunResult first = run(tool.root, words);
  for (int i = 0; i < 5; ++i) {
    const RunResult again = run(tool.root, words);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(tool.name, "x");
    (void)run(tool.root, {"greet", "--help"});
    EXPECT_EQ(tool.name, "");  // the next run started from the definition
  }
}

TEST(Run, ADefinitionErrorEndsTheRunAsItEndsTheProcess) {
  // The process writes the definition error and exits 1: the action's
  // output and any later error never appear.
  Command root{"tool", "A tool"};
  Command sub{"sub", "Sub", "", [](Command& c, const Words&) {
                (void)c.system().standardOutput().write("sub ran\n");
              }};
  std::string first;
  std::string second;
  sub.flagTable().defineString(&first, "name", "n", "", "a");
  // Same name in the same table as the flag above: this is the definition error the test expects.
  sub.flagTable().defineString(&second, "name", "", "", "b");
  command::addChild(root, sub);
  const std::string line = "flag definition error in table \"sub\": flag redefined: name\n";
  // A valid call, an unknown flag and the root's help all end in the same line, so the definition
  // error comes before parsing errors and help, even for a flag of a subcommand.
  for (const Words& words : {Words{"sub"}, Words{"sub", "--bogus"}, Words{"--help"}}) {
    const RunResult result = run(root, words);
    EXPECT_EQ(result.out, "") << words.back();
    EXPECT_EQ(result.err, line) << words.back();
    EXPECT_EQ(result.status, 1) << words.back();
  }
}

}  // namespace
}  // namespace argot::testing
