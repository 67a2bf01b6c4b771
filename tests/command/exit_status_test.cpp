// Exit statuses: every usage error ends with the tree's usage status, an
// action's failure with 1 or the status it says, help and version with 0;
// a tree that sets no usage status ends every error with 1.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

namespace {

using argot::Cmd;
using argot::Context;
using argot::command::Command;
using Strings = std::vector<std::string>;
using Env = std::vector<std::pair<std::string, std::string>>;

/// The tree's settings: its usage status `usage`.
argot::command::Settings toolSettings(std::optional<int> usage) {
  // With nullopt the tree has no usage status and its usage errors end with 1. Unknown-command
  // errors are on in each tree, because rows such as "gte" and "group lef" expect a failure.
  return {.version = "1.0", .unknownCommandErrors = true, .usageErrorStatus = usage};
}

/// A small tree with each kind of mistake to make.
void defineTool(Cmd& c) {
  // No action reads this flag. It is an int so that "high" fails to parse, both as --level before
  // the command word and as TOOL_LEVEL from the environment.
  auto level = c.persistent<int>({.name = "level", .usage = "how much", .env = "TOOL_LEVEL"});
  c.sub("get KEY", "Get a key", [](Cmd& c) {
    auto key = c.arg<std::string>({.name = "KEY"});
    auto from = c.flag<std::string>({.name = "from", .usage = "where", .required = true});
    auto a = c.flag<bool>({.name = "a", .usage = "one way"});
    auto b = c.flag<bool>({.name = "b", .usage = "the other"});
    c.exclusive(a, b);
    // The handles are captured by value because the locals of this definer are gone by the time
    // the action runs.
    c.run([=](Context& x) { x.out("get " + *key + " " + *from); });
  });
  c.sub("fail", "Fail in the action", [](Cmd& c) {
    auto code = c.flag<int>({.name = "code", .usage = "the status to say"});
    auto usage = c.flag<bool>({.name = "usage", .usage = "fail as a usage error"});
    // The order decides which failure wins: --usage gives the tree's usage status, then --code 7
    // gives 7, and a bare "fail" gives 1. A code of 0 counts as not given, so the action fails in
    // every case.
    c.run([=](Context&) -> argot::Status {
      if (*usage) return argot::Error::usage("the action says it was called wrongly");
      if (*code != 0) return argot::Error{"failed"}.withExitStatus(*code);
      return argot::Error{"failed"};
    });
  });
  // It has no action, so "group" alone shows help with status 0, while "group lef" is an unknown
  // command below the root.
  c.sub("group", "A command with children only", [](Cmd& c) {
    c.sub("leaf", "A leaf", [](Cmd& c) { c.run([](Context& x) { x.out("leaf"); }); });
  });
  (void)level;
}

struct Case {
  const char* title;
  Strings words;
  Env env;
  // A 2 also marks the row as a usage error, which the other two tests map to 129 or 1. A row like
  // "fail --code 2" would break them, since a status the action names does not follow the tree's
  // setting.
  int status;  ///< with usageErrorStatus = 2
};

// Each row runs against all three trees and needs at least one word, because the first test reads
// words.front(). The last row expects 0 despite --bogus: a mistake in the words being completed
// does not fail the request.
const Case kCases[] = {
    {"a run", {"get", "k", "--from", "x"}, {}, 0},
    {"help", {"--help"}, {}, 0},
    {"a command's help", {"get", "-h"}, {}, 0},
    {"the help command", {"help", "get"}, {}, 0},
    {"unknown help topic", {"help", "gte"}, {}, 2},
    {"a word past a help topic", {"help", "get", "more"}, {}, 2},
    {"version", {"--version"}, {}, 0},
    {"a command without action shows help", {"group"}, {}, 0},
    {"unknown command", {"gte"}, {}, 2},
    {"unknown command below", {"group", "lef"}, {}, 2},
    {"unknown flag", {"get", "k", "--from", "x", "--bogus"}, {}, 2},
    {"unknown shorthand", {"get", "k", "--from", "x", "-z"}, {}, 2},
    {"unknown flag before the command word", {"--bogus", "get"}, {}, 2},
    {"bad value", {"--level", "high", "get", "k", "--from", "x"}, {}, 2},
    {"flag without its value", {"get", "k", "--from"}, {}, 2},
    {"missing argument", {"get", "--from", "x"}, {}, 2},
    {"surplus argument", {"get", "k", "l", "--from", "x"}, {}, 2},
    {"required flag missing", {"get", "k"}, {}, 2},
    {"exclusive flags both given", {"get", "k", "--from", "x", "--a", "--b"}, {}, 2},
    {"bad environment value", {"get", "k", "--from", "x"}, {{"TOOL_LEVEL", "high"}}, 2},
    {"surplus argument of a built-in", {"completion", "bash", "extra"}, {}, 2},
    {"unknown shell", {"completion", "tcsh"}, {}, 2},
    {"the action fails", {"fail"}, {}, 1},
    {"the action says its status", {"fail", "--code", "7"}, {}, 7},
    {"the action says it is a usage error", {"fail", "--usage"}, {}, 2},
    {"a completion request answers", {"__complete", "--bogus", ""}, {}, 0},
};

class ExitStatus : public ::testing::TestWithParam<Case> {};

TEST_P(ExitStatus, OfTheTreeThatAsks) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", toolSettings(2), defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words, c.env);
  EXPECT_EQ(result.status, c.status) << result.err;
  // An error is reported whatever its status; nothing of an action ran
  // where the call was wrong.
  EXPECT_EQ(result.err.starts_with("Error: "), c.status != 0) << result.err;
  // "get" would print on standard output, so an empty output shows that its action never ran.
  // "fail" is left out because there the action itself runs and returns the usage error.
  if (c.status == 2 && c.words.front() != "fail") EXPECT_EQ(result.out, "");
}

TEST_P(ExitStatus, OfTheTreeThatAsksFor129) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", toolSettings(129), defineTool};
  // Only rows marked 2 move with the setting: "gte" ends with 129 here, while "fail --code 7"
  // still ends with 7.
  EXPECT_EQ(argot::testing::run(tree, c.words, c.env).status, c.status == 2 ? 129 : c.status);
}

TEST_P(ExitStatus, OfATreeThatDoesNotAsk) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", toolSettings(std::nullopt), defineTool};
  // Without a usage status the usage rows fall back to 1, so "fail --usage" ends just like a plain
  // "fail".
  EXPECT_EQ(argot::testing::run(tree, c.words, c.env).status, c.status == 2 ? 1 : c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitStatus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "a command's help" becomes
                           // "a_command_s_help", so two titles that differ only in punctuation
                           // would collide.
                           std::string name;
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

// The exit status set below the root cannot be written: it is a setting
// of the tree (tests/command/misuse, case 16).

TEST(ErrorStatus, WhatAnErrorSays) {
  const argot::Error plain{"x"};
  EXPECT_FALSE(plain.isUsage());
  // No status of its own means that the tree's settings decide.
  EXPECT_EQ(plain.exitStatus(), std::nullopt);
  const argot::Error usage = argot::Error::usage("x");
  EXPECT_TRUE(usage.isUsage());
  EXPECT_EQ(usage.message(), "x");
  // Setting a status keeps the usage mark, so an error can carry both.
  const argot::Error said = argot::Error::usage("x").withExitStatus(64);
  EXPECT_TRUE(said.isUsage());
  EXPECT_EQ(said.exitStatus(), 64);
}

}  // namespace
