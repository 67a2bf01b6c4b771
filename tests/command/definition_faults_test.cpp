#include <argot/command/detail/definition_faults.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>

namespace argot::command {
namespace {

const Action nothing = [](Command&, const Words&) {};

// --- the table keeps the error ------------------------------------------------

TEST(DefinitionErrors, TheTableKeepsTheFirstAndTheRejectedFlag) {
  flags::FlagTable table{"root"};
  bool a = false;
  bool b = false;
  table.defineBool(&a, "toggle", "t", false, "first");
  EXPECT_FALSE(table.hasDefinitionError());
  flags::Flag& rejected = table.defineBool(&b, "toggle", "", true, "second");
  // The reference stays valid though the table did not take the flag.
  EXPECT_EQ(rejected.usage, "second");
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.lookup("toggle")->usage, "first");
  table.defineBool(&b, "other", "t", false, "a second fault, while the first waits");
  ASSERT_TRUE(table.hasDefinitionError());
  // The first fault stays, for every invocation to report.
  EXPECT_EQ(table.definitionError(),
            "flag definition error in table \"root\": flag redefined: toggle\n");
  EXPECT_EQ(table.definitionError(),
            "flag definition error in table \"root\": flag redefined: toggle\n");
}

// A process may hold several trees (a program's tests build many): one
// tree's fault is reported by its own runs only.
TEST(DefinitionErrors, AnotherTreesFaultIsNotThisTreesReport) {
  bool a = false;
  bool b = false;
  Command good{"good", "A good tree", "", nothing};
  good.flagTable().defineBool(&a, "fine", "", false, "a flag");
  auto broken = std::make_unique<Command>("broken", "A broken tree", "", nothing);
  broken->flagTable().defineBool(&a, "twice", "", false, "first");
  broken->flagTable().defineBool(&b, "twice", "", false, "second");

  const testing::RunResult goodRun = testing::run(good, {"--fine"});
  EXPECT_EQ(goodRun.err, "");
  EXPECT_EQ(goodRun.status, 0);
  const testing::RunResult brokenRun = testing::run(*broken, {});
  EXPECT_EQ(brokenRun.err, "flag definition error in table \"broken\": flag redefined: twice\n");
  EXPECT_EQ(brokenRun.status, 1);

  // A table of no command still counts for every tree, as it did.
  flags::FlagTable loose{"loose"};
  loose.defineBool(&a, "x", "", false, "");
  loose.defineBool(&b, "x", "", false, "");
  EXPECT_EQ(testing::run(good, {}).err,
            "flag definition error in table \"loose\": flag redefined: x\n");
}

TEST(DefinitionErrors, EachFaultHasItsLine) {
  struct Case {
    const char* name;
    const char* shorthand;
    std::string line;
  };
  const Case cases[] = {
      {"toggle", "", "flag definition error in table \"root\": flag redefined: toggle\n"},
      {"all", "ab",
       "flag definition error in table \"root\": shorthand \"ab\" of flag all is more than one "
       "ASCII character\n"},
      {"high", "\xff",
       "flag definition error in table \"root\": shorthand \"\\xff\" of flag high is not an "
       "ASCII character\n"},
      {"tick", "t",
       "flag definition error in table \"root\": unable to redefine 't' shorthand in \"root\" "
       "flagset: it's already used for \"toggle\" flag\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flags::FlagTable table{"root"};
    bool toggle = false;
    bool other = false;
    table.defineBool(&toggle, "toggle", "t", false, "");
    table.defineBool(&other, c.name, c.shorthand, false, "");
    EXPECT_EQ(table.definitionError(), c.line);
  }
}

// --- the invocation reports it --------------------------------------------------

struct Tree {
  Command root{"app", "An app", "", nothing};
  Command child{"child", "A child", "", nothing};
  bool toggle = false;
  bool tick = false;
  testing::FakeSystem system;

  InvocationResult invoke(const Words& args) {
    return runInvocation(root, system, args, completion::builtIns());
  }
};

const char kRedefined[] = "flag definition error in table \"app\": flag redefined: toggle\n";

TEST(DefinitionErrors, ReportedOnTheInvocationsStandardErrorWithStatus1) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  (void)t.invoke({});
  EXPECT_EQ(t.system.err.text, kRedefined);
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

TEST(DefinitionErrors, OneThatTheMergeMeetsIsReportedForTheReachedCommand) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.tick, "tick", "t", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  (void)t.invoke({"child"});
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": unable to redefine 't' shorthand in "
            "\"child\" flagset: it's already used for \"toggle\" flag\n");
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

TEST(DefinitionErrors, OneThatADefinerMakesDuringTheInvocationIsReported) {
  Tree t;
  addChild(t.root, t.child);
  t.child.define([&](Command& c) {
    c.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
    c.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  });
  (void)t.invoke({"child"});
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": flag redefined: toggle\n");
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

TEST(DefinitionErrors, ComesBeforeAResolutionError) {
  Tree t;
  addChild(t.root, t.child);
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  (void)t.invoke({"nosuch"});
  EXPECT_EQ(t.system.err.text, std::string(kRedefined) +
                                   "Error: unknown command \"nosuch\" for \"app\"\n"
                                   "Run 'app --help' for usage.\n");
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

TEST(DefinitionErrors, ReportedForACompletionRequest) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.persistentTable().defineBool(&t.tick, "toggle", "", false, "");
  (void)t.invoke({"__complete", "child", ""});
  EXPECT_EQ(t.system.err.text.substr(0, std::string(kRedefined).size()), kRedefined);
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

// As the fault once ended the process at its definition, every invocation
// reports it, whatever command it reaches; a fresh process would again.
TEST(DefinitionErrors, ReportedByEveryInvocationWhereverItIs) {
  Tree t;
  Command sibling{"sibling", "", "", nothing};
  addChild(t.root, {&t.child, &sibling});
  sibling.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  sibling.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  const std::string line = "flag definition error in table \"sibling\": flag redefined: toggle\n";
  for (const Words& words : {Words{"child"}, Words{"sibling"}, Words{"--help"}, Words{"child"}}) {
    testing::FakeSystem system;
    (void)runInvocation(t.root, system, words, completion::builtIns());
    EXPECT_EQ(system.err.text.substr(0, line.size()), line) << words.size();
    EXPECT_EQ(system.exitStatus, std::optional<int>(1));
  }
}

// A process ends at its first fault: of several, the first made, alone.
TEST(DefinitionErrors, TheFirstFaultAlone) {
  Tree t;
  addChild(t.root, t.child);
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  t.root.persistentTable().defineBool(&t.toggle, "x", "", false, "");
  t.root.persistentTable().defineBool(&t.tick, "x", "", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.child.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  (void)t.invoke({"child"});
  EXPECT_EQ(t.system.err.text, kRedefined);
  EXPECT_EQ(t.system.exitStatus, std::optional<int>(1));
}

// A query between runs never ends the process.
TEST(DefinitionErrors, NotReportedOutsideAnInvocation) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  setSystem(t.root, &t.system);
  detail::reportFlagDefinitionErrors(t.root);
  addHelpFlag(t.root);
  EXPECT_EQ(t.system.err.text, "");
  EXPECT_EQ(t.system.exitStatus, std::nullopt);
}

// The record goes with the table: a faulty table that is gone ends nothing.
TEST(DefinitionErrors, AFaultyTableThatIsGoneIsForgotten) {
  {
    flags::FlagTable faulty{"gone"};
    faulty.defineBool(nullptr, "x", "", false, "");
    faulty.defineBool(nullptr, "x", "", false, "");
    flags::FlagTable moved = std::move(faulty);
    EXPECT_TRUE(moved.hasDefinitionError());
    EXPECT_FALSE(faulty.hasDefinitionError());
  }
  Tree t;
  addChild(t.root, t.child);
  (void)t.invoke({"child"});
  EXPECT_EQ(t.system.err.text, "");
  EXPECT_EQ(t.system.exitStatus, std::nullopt);
}

TEST(DefinitionErrors, ACorrectTreeReportsNothing) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.tick, "tick", "k", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  for (const Words& words : {Words{}, Words{"child"}, Words{"child", "--help"},
                             Words{"__complete", "child", "-"}, Words{"help", "child"}}) {
    t.system = {};
    (void)t.invoke(words);
    // A completion request writes its directive there; nothing else may.
    EXPECT_EQ(t.system.err.text.find("definition error"), std::string::npos) << t.system.err.text;
    EXPECT_EQ(t.system.exitStatus, std::nullopt);
  }
}

// The real process ends at the report, with the line and status 1 alone.
TEST(DefinitionErrorsDeathTest, TheProcessEndsWithTheLineAndStatus1) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  EXPECT_EXIT((void)runInvocation(t.root, platform::processSystem(), {}, completion::builtIns()),
              ::testing::ExitedWithCode(1),
              "^flag definition error in table \"app\": flag redefined: toggle\n$");
}

}  // namespace
}  // namespace argot::command
