// larder's command-level grammar: usage errors end with status 2 and its
// actions' failures with 1, and unique prefixes name commands; nothing of
// the action runs on an error.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"

namespace {

using argot::testing::RunResult;

const std::string kGlobals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";

RunResult run(std::vector<std::string> words) {
  return argot::testing::run(larder::root(), std::move(words));
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct Case {
  std::vector<std::string> words;
  std::string out;    // the whole standard output; empty for an error
  std::string error;  // the first line of standard error; empty for a success
  int status;
};

class LarderCommands : public testing::TestWithParam<Case> {};

TEST_P(LarderCommands, Answers) {
  const Case& c = GetParam();
  const RunResult result = run(c.words);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.status);
  if (c.error.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(firstLine(result.err), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LarderCommands,
    testing::Values(
        // Usage errors of every kind end with 2.
        Case{{"isntall", "acorn"}, "", "Error: unknown command \"isntall\" for \"larder\"", 2},
        Case{{"install", "--jobs", "x", "acorn"},
             "",
             "Error: invalid argument \"x\" for \"-j, --jobs\" flag: parseUint: parsing "
             "\"x\": invalid syntax",
             2},
        Case{{"install"}, "", "Error: requires at least 1 arg(s), only received 0", 2},
        Case{{"search", "a", "b"}, "", "Error: accepts 1 arg(s), received 2", 2},
        Case{{"repo", "add", "main"}, "", "Error: required flag not set: --url", 2},
        Case{{"help", "nosuch"}, "", "Error: unknown help topic \"nosuch\" for \"larder\"", 2},
        Case{{"--version"}, "larder version 1.4.2\n", "", 0},
        // Unique prefixes of commands and aliases, on every level.
        Case{{"inst", "acorn"},
             kGlobals +
                 "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text "
                 "manifest= dest= rate=0 min=0.0.0 latest=false dry-run=false\n",
             "", 0},
        Case{{"sea", "acorn"}, kGlobals + "search: query=acorn limit=20 sort=name\n", "", 0},
        Case{{"rep", "rem", "main"}, kGlobals + "repo remove: name=main\n", "", 0},
        Case{{"re"}, "", "Error: ambiguous command \"re\" for \"larder\": remove, repo", 2},
        Case{{"repo", "a", "main", "--url", "u"},
             kGlobals + "repo add: name=main url=u user= password= priority=0\n", "", 0}));

}  // namespace
