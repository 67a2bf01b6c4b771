// The command-level grammar a tree may ask for: unique prefixes of command
// names, each case an invocation of a small tree compared whole.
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

std::string problems(Command& root) {
  std::string out;
  for (const auto& problem : argot::command::checkDefinitions(root)) {
    out += argot::command::describe(problem) + "\n";
  }
  return out;
}

// --- unique prefixes of command names ---

void definePrefixTool(Cmd& c, bool prefixes) {
  c.command().commandPrefixes = prefixes;
  c.command().usageErrorStatus = 2;
  c.command().unknownCommandErrors = true;
  auto level = c.persistent<int>({.name = "level", .usage = "how much"});
  c.sub("log", "Show the log", [=](Cmd& c) { c.run([=](Context& x) { x.out("log"); }); });
  c.sub("login", "Log in", [=](Cmd& c) {
    c.run([=](Context& x) { x.out("login level=" + level.text()); });
  });
  Command& remove = c.sub("remove NAME", "Remove one", [](Cmd& c) {
    auto name = c.arg<std::string>({.name = "NAME"});
    c.run([=](Context& x) { x.out("remove " + *name); });
  });
  remove.aliases = {"uninstall", "rm"};
  remove.deprecatedAliases = {{"uninstall", "use remove instead"}};
  Command& status = c.sub("status", "Show the status", [](Cmd& c) {
    c.run([](Context& x) { x.out("status"); });
  });
  status.aliases = {"stat"};
  Command& secret = c.sub("secretive", "Hidden", [](Cmd& c) {
    c.run([](Context& x) { x.out("secretive"); });
  });
  secret.hidden = true;
  c.sub("group", "A group", [](Cmd& c) {
    c.sub("leaf", "A leaf", [](Cmd& c) { c.run([](Context& x) { x.out("leaf"); }); });
    c.sub("limb", "A limb", [](Cmd& c) { c.run([](Context& x) { x.out("limb"); }); });
  });
}

struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string err;
  int status;
};

const Case kPrefixCases[] = {
    {"an exact name that begins another", {"log"}, "log\n", "", 0},
    {"a unique prefix", {"logi", "--level", "3"}, "login level=3\n", "", 0},
    {"a prefix after a flag", {"--level", "4", "logi"}, "login level=4\n", "", 0},
    {"a prefix of an alias", {"unin", "x"}, "remove x\n",
     "Command uninstall has been deprecated, use remove instead\n", 0},
    {"a short alias exactly", {"rm", "x"}, "remove x\n", "", 0},
    {"a prefix of a name and an alias of one child", {"sta"}, "status\n", "", 0},
    {"a prefix on each level", {"gr", "le"}, "leaf\n", "", 0},
    {"several children",
     {"lo"},
     "",
     "Error: ambiguous command \"lo\" for \"tool\": log, login\n"
     "Run 'tool --help' for usage.\n",
     2},
    {"several children below",
     {"group", "l"},
     "",
     "Error: ambiguous command \"l\" for \"tool group\": leaf, limb\n"
     "Run 'tool group --help' for usage.\n",
     2},
    {"a prefix of a name and of an alias of one child", {"r", "x"}, "remove x\n", "", 0},
    {"a hidden child is no candidate",
     {"se"},
     "",
     "Error: unknown command \"se\" for \"tool\"\n"
     "Run 'tool --help' for usage.\n",
     2},
    {"a hidden child by its name", {"secretive"}, "secretive\n", "", 0},
    {"a word no child begins",
     {"lgo"},
     "",
     "Error: unknown command \"lgo\" for \"tool\"\n\nDid you mean this?\n\tlog\n\n"
     "Run 'tool --help' for usage.\n",
     2},
};

class CommandPrefixes : public ::testing::TestWithParam<Case> {};

TEST_P(CommandPrefixes, Case) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", [](Cmd& c) { definePrefixTool(c, true); }};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words);
  EXPECT_EQ(result.status, c.status) << result.err;
  if (c.status == 0 || !c.err.empty()) {
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  if (c.status != 0) EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandPrefixes, ::testing::ValuesIn(kPrefixCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

TEST(CommandPrefixesOff, APrefixIsAnUnknownCommand) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) { definePrefixTool(c, false); }};
  const argot::testing::RunResult result = argot::testing::run(tree, {"logi"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "Error: unknown command \"logi\" for \"tool\"\n\nDid you mean this?\n\tlog\n\tlogin\n\n"
            "Run 'tool --help' for usage.\n");
}

TEST(CommandPrefixesHelp, AHelpTopicByItsPrefix) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) { definePrefixTool(c, true); }};
  const argot::testing::RunResult byPrefix = argot::testing::run(tree, {"help", "logi"});
  const argot::testing::RunResult byName = argot::testing::run(tree, {"help", "login"});
  EXPECT_EQ(byPrefix.status, 0);
  EXPECT_EQ(byPrefix.out, byName.out);
  const argot::testing::RunResult several = argot::testing::run(tree, {"help", "lo"});
  EXPECT_EQ(several.status, 2);
  EXPECT_EQ(several.err.substr(0, several.err.find("Usage:")),
            "Error: ambiguous command \"lo\" for \"tool\": log, login\n");
}

TEST(CommandPrefixesCompletion, OffersWhatItOfferedAndFollowsAPrefix) {
  argot::Tree on{"tool", "A tool", [](Cmd& c) { definePrefixTool(c, true); }};
  argot::Tree off{"tool", "A tool", [](Cmd& c) { definePrefixTool(c, false); }};
  // The word being completed is offered the names it begins, as before.
  EXPECT_EQ(argot::testing::run(on, {"__complete", "lo"}).out,
            argot::testing::run(off, {"__complete", "lo"}).out);
  // A prefix typed before is the command it stands for.
  EXPECT_EQ(argot::testing::run(on, {"__complete", "gr", ""}).out,
            argot::testing::run(off, {"__complete", "group", ""}).out);
}

TEST(CommandPrefixesDefinition, IsAFaultBelowTheRoot) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) {
                     c.sub("sub", "A child", [](Cmd& c) {
                       c.command().commandPrefixes = true;
                       c.run([](Context&) {});
                     });
                   }};
  EXPECT_EQ(problems(tree),
            "tool sub: commandPrefixes is set below the root, where it is never read: set it on "
            "the root\n");
}

}  // namespace
