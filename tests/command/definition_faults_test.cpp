#include <argot/command/detail/definition_faults.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <argot/argot.hpp>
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

// --- the invocation ends with it -------------------------------------------------

struct Tree {
  Command root{"app", "An app", "", nothing};
  Command child{"child", "A child", "", nothing};
  bool toggle = false;
  bool tick = false;
  testing::FakeSystem system;

  InvocationResult invoke(const Words& args) {
    return runInvocation(root, system, args, completion::builtIns());
  }
  // The status the run ends with; nothing ended the process on the way.
  int status(const Words& args) {
    const InvocationResult result = invoke(args);
    EXPECT_EQ(system.exitStatus, std::nullopt);
    return exitStatus(result);
  }
};

const char kRedefined[] = "flag definition error in table \"app\": flag redefined: toggle\n";

TEST(DefinitionErrors, ReportedOnTheInvocationsStandardErrorWithStatus1) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  EXPECT_EQ(t.status({}), 1);
  EXPECT_EQ(t.system.err.text, kRedefined);
}

// The run returns the fault as its result: a reported error naming it,
// with status 1 even where usage errors have a status of their own.
TEST(DefinitionErrors, TheRunsResultIsTheFault) {
  Root root{"app", "An app", "", nothing};
  root.settings().usageErrorStatus = 2;
  Command child{"child", "A child", "", nothing};
  addChild(root, child);
  bool toggle = false;
  root.flagTable().defineBool(&toggle, "toggle", "t", false, "");
  root.flagTable().defineBool(&toggle, "toggle", "", false, "");
  for (const Words& words : {Words{}, Words{"child"}, Words{"nosuch"}, Words{"--bad"}}) {
    SCOPED_TRACE(::testing::PrintToString(words));
    testing::FakeSystem system;
    const InvocationResult result = runInvocation(root, system, words, completion::builtIns());
    ASSERT_TRUE(result.status.failed());
    EXPECT_TRUE(result.status.error().isReported());
    EXPECT_EQ(result.status.error().message() + "\n", kRedefined);
    EXPECT_EQ(exitStatus(result), 1);
    EXPECT_EQ(system.exitStatus, std::nullopt);
    EXPECT_EQ(system.out.text, "");
    EXPECT_EQ(system.err.text, kRedefined);
  }
}

TEST(DefinitionErrors, OneThatTheMergeMeetsIsReportedForTheReachedCommand) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.tick, "tick", "t", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  EXPECT_EQ(t.status({"child"}), 1);
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": unable to redefine 't' shorthand in "
            "\"child\" flagset: it's already used for \"toggle\" flag\n");
}

TEST(DefinitionErrors, OneThatADefinerMakesDuringTheInvocationIsReported) {
  Tree t;
  addChild(t.root, t.child);
  bool ran = false;
  t.child.action = [&](Command&, const Words&) { ran = true; };
  t.child.define([&](Command& c) {
    c.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
    c.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  });
  EXPECT_EQ(t.status({"child"}), 1);
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": flag redefined: toggle\n");
  EXPECT_FALSE(ran);
}

// The fault is the run's end: no resolution error after it.
TEST(DefinitionErrors, EndsTheRunBeforeAResolutionError) {
  Tree t;
  addChild(t.root, t.child);
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  EXPECT_EQ(t.status({"nosuch"}), 1);
  EXPECT_EQ(t.system.err.text, kRedefined);
}

TEST(DefinitionErrors, ReportedForACompletionRequest) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.persistentTable().defineBool(&t.tick, "toggle", "", false, "");
  EXPECT_EQ(t.status({"__complete", "child", ""}), 1);
  EXPECT_EQ(t.system.err.text, kRedefined);
  EXPECT_EQ(t.system.out.text, "");
}

// A definer that a completion request runs (completing below a lazily
// defined command) ends the request there: no answer, no directive.
TEST(DefinitionErrors, ADefinerACompletionRequestRunsEndsIt) {
  Tree t;
  addChild(t.root, t.child);
  t.child.define([&](Command& c) {
    c.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
    c.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  });
  EXPECT_EQ(t.status({"__complete", "child", "--"}), 1);
  EXPECT_EQ(t.system.out.text, "");
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": flag redefined: toggle\n");
}

// The help command reaching a faulty definer ends with the fault, no help.
TEST(DefinitionErrors, ADefinerTheHelpCommandRunsEndsIt) {
  Tree t;
  Command other{"other", "", "", nothing};
  addChild(t.root, {&t.child, &other});
  t.child.define([&](Command& c) {
    c.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
    c.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  });
  EXPECT_EQ(t.status({"help", "child"}), 1);
  EXPECT_EQ(t.system.out.text, "");
  EXPECT_EQ(t.system.err.text,
            "flag definition error in table \"child\": flag redefined: toggle\n");
}

// A flag the action asks for by a name no flag has: what the action wrote
// stays, the fault's line comes last, and nothing after it.
TEST(DefinitionErrors, AFlagTheActionMisnamesEndsTheRunAfterIt) {
  Tree t;
  t.root.action = [](Command& c, const Words&) {
    print(c, "before\n");
    (void)c.flagTable().flag("nosuch");
  };
  EXPECT_EQ(t.status({}), 1);
  EXPECT_EQ(
      t.system.err.text,
      "before\nflag definition error in table \"app\": no flag named \"nosuch\" is defined\n");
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
    const InvocationResult result = runInvocation(t.root, system, words, completion::builtIns());
    EXPECT_EQ(system.err.text, line) << words.size();
    EXPECT_EQ(system.out.text, "");
    EXPECT_EQ(exitStatus(result), 1);
  }
}

// The run ends at the first fault: of several, the first made, alone.
TEST(DefinitionErrors, TheFirstFaultAlone) {
  Tree t;
  addChild(t.root, t.child);
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  t.root.persistentTable().defineBool(&t.toggle, "x", "", false, "");
  t.root.persistentTable().defineBool(&t.tick, "x", "", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.child.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  t.child.addDefinitionFault("a fault of the command");
  EXPECT_EQ(t.status({"child"}), 1);
  EXPECT_EQ(t.system.err.text, kRedefined);
  // All of them, in one list: the tables' first errors, then the commands'.
  EXPECT_EQ(detail::definitionFaultLines(t.root),
            (std::vector<std::string>{
                kRedefined, "flag definition error in table \"app\": flag redefined: x\n",
                "flag definition error in table \"child\": flag redefined: toggle\n",
                "command definition error in \"app child\": a fault of the command\n"}));
}

// A query between runs reports nothing.
TEST(DefinitionErrors, NotReportedOutsideAnInvocation) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  setSystem(t.root, &t.system);
  EXPECT_TRUE(detail::reportDefinitionFault(t.root).ok());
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
  EXPECT_EQ(t.status({"child"}), 0);
  EXPECT_EQ(t.system.err.text, "");
}

// And a faulty command that is gone takes its faults along.
TEST(DefinitionErrors, AFaultyCommandThatIsGoneIsForgotten) {
  Tree t;
  {
    Command gone{"gone", "", "", nothing};
    addChild(t.root, gone);
    gone.addDefinitionFault("a fault");
    EXPECT_EQ(detail::definitionFaultLines(t.root),
              std::vector<std::string>{"command definition error in \"app gone\": a fault\n"});
  }
  EXPECT_EQ(detail::definitionFaultLines(t.root), std::vector<std::string>{});
  EXPECT_EQ(t.status({}), 0);
}

TEST(DefinitionErrors, ACorrectTreeReportsNothing) {
  Tree t;
  addChild(t.root, t.child);
  t.root.persistentTable().defineBool(&t.tick, "tick", "k", false, "");
  t.child.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  for (const Words& words : {Words{}, Words{"child"}, Words{"child", "--help"},
                             Words{"__complete", "child", "-"}, Words{"help", "child"}}) {
    t.system = {};
    EXPECT_EQ(t.status(words), 0);
    // A completion request writes its directive there; nothing else may.
    EXPECT_EQ(t.system.err.text.find("definition error"), std::string::npos) << t.system.err.text;
  }
}

// The real process: the line and status 1 alone, the status being what
// execute() returns (nothing of the library ends the process).
TEST(DefinitionErrorsDeathTest, TheProcessEndsWithTheLineAndStatus1) {
  Tree t;
  t.root.flagTable().defineBool(&t.toggle, "toggle", "t", false, "");
  t.root.flagTable().defineBool(&t.tick, "toggle", "", false, "");
  char program[] = "app";
  char* argv[] = {program, nullptr};
  EXPECT_EXIT(std::exit(execute(t.root, 1, argv)), ::testing::ExitedWithCode(1),
              "^flag definition error in table \"app\": flag redefined: toggle\n$");
}

}  // namespace
}  // namespace argot::command
