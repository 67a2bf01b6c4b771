// One tree run many times in one process: every invocation starts from the
// tree's defined state and answers as a fresh tree does, and queries leave
// the tree as they found it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include "test_tree.hpp"

namespace argot::command {
namespace {

using testing::FakeSystem;
using testing::TestTree;

/// What a caller can see of the tree and the outputs after one invocation.
struct Answer {
  int status = 0;
  std::string out, err;
  std::vector<std::string> commands;  // name, calledAs, called
  std::vector<std::string> flags;     // table: name=value, "*" when changed
  std::vector<std::string> children;  // the root's, in order
  bool operator==(const Answer&) const = default;
};

// Appends one line for each definition in the table; after "run --name x" the run command gives
// "run: name=x*".
void describeFlags(const std::string& owner, flags::FlagTable& table,
                   std::vector<std::string>& out) {
  for (const auto& flag : table.definitions()) {
    out.push_back(owner + ": " + flag->name + "=" + flag->value->text() +
                  (flag->changed ? "*" : ""));
  }
}

// Each call gets its own FakeSystem, so the texts in the answer belong to this run alone. The tree
// is described after the run has ended, so the answer also holds the values and marks that the run
// left on it.
Answer invoke(TestTree& t, const Words& words) {
  FakeSystem system;
  const InvocationResult result = runInvocation(t.root, system, words, completion::builtIns());
  Answer a;
  // A recorded exit status wins; without one, a failed result counts as 1 and the rest as 0.
  a.status = system.exitStatus ? *system.exitStatus : (result.status.failed() ? 1 : 0);
  a.out = system.out.text;
  a.err = system.err.text;
  for (Command* c : {static_cast<Command*>(&t.root), &t.run, &t.group, &t.leaf, &t.secret}) {
    a.commands.push_back(std::string(c->name()) + " [" + c->calledAs() + "] " +
                         (argot::command::detail::called(*c) ? "called" : "-"));
    describeFlags(std::string(c->name()), c->flagTable(), a.flags);
    describeFlags(std::string(c->name()) + " persistent", c->persistentTable(), a.flags);
  }
  // The framework's own commands are not among the five described above, so they show up through
  // this list; one attached twice would appear here twice.
  for (std::size_t i = 0; i < t.root.children().size(); ++i) {
    a.children.emplace_back(t.root.children().name(i));
  }
  return a;
}

// The reused tree lives outside the loop and carries whatever the earlier runs left, while the
// fresh one has seen nothing. The order of the runs therefore matters: a leftover is caught by the
// runs that come after the one that made it.
void expectFreshAnswers(const std::vector<Words>& runs) {
  TestTree reused;
  for (const Words& words : runs) {
    TestTree fresh;
    const Answer expected = invoke(fresh, words);
    const Answer actual = invoke(reused, words);
    // Labels a failure with its words, as in " [run] [a]"; the brackets keep an empty word
    // visible.
    std::string said;
    for (const std::string& w : words) said += " [" + w + "]";
    EXPECT_EQ(actual.status, expected.status) << said;
    EXPECT_EQ(actual.out, expected.out) << said;
    EXPECT_EQ(actual.err, expected.err) << said;
    EXPECT_EQ(actual.commands, expected.commands) << said;
    EXPECT_EQ(actual.flags, expected.flags) << said;
    EXPECT_EQ(actual.children, expected.children) << said;
  }
}

TEST(InvocationState, ValuesAndMarksStartFromTheDefaults) {
  // Each run that sets the name is followed by a bare "run", where a value or changed mark left
  // behind would show as "name=x*" instead of the default.
  expectFreshAnswers({{"run", "a", "--name", "x", "-v"}, {"run"}, {"run", "--name=y"}, {"run"}});
}

TEST(InvocationState, CalledAsAndCalledStartClear) {
  // The later runs reach other commands than "leaf", so a called mark or a name left on it would
  // differ from the fresh tree.
  expectFreshAnswers({{"group", "leaf", "z"}, {"-v"}, {"run"}, {"group"}, {"help", "run"}});
}

TEST(InvocationState, BuiltInCommandsDoNotPileUp) {
  // Completion requests, scripts and help follow each other here, so a built-in command that
  // stayed attached and was added again would show among the root's children or in the candidates
  // of the second request.
  expectFreshAnswers({{"__complete", "run", "--n"},
                      {"__complete", ""},
                      {"completion", "bash"},
                      {"__completeNoDesc", "g"},
                      {"run"},
                      {"completion", "zsh", "--no-descriptions"},
                      {"help"}});
}

TEST(InvocationState, ErrorsAndHelpAnswerAsFresh) {
  // Unknown commands, unknown flags and help requests end a run early. The next run must start as
  // clean after these as after a normal one.
  expectFreshAnswers({{"rn"},
                      {"run", "--bogus"},
                      {"run", "--help"},
                      {"help", "nothing"},
                      {"-v", "--help"},
                      {"secret"},
                      {"__complete", "run", "--name", ""}});
}

// What a run leaves on the tree stays readable after it returns, so the help flag can still be
// looked up here. The following invocation clears it, even when it goes to another command, and
// also undoes a value that was set by hand in between.
TEST(InvocationState, FlagsSetBetweenInvocationsAreUndoneByTheNext) {
  TestTree t;
  (void)invoke(t, {"run", "--name", "x"});
  // An earlier invocation's help flag and merged flags are its own.
  EXPECT_NE(t.run.flagTable().lookup("help"), nullptr);
  (void)t.run.flagTable().set("name", "later");
  TestTree fresh;
  EXPECT_EQ(invoke(t, {"group"}), invoke(fresh, {"group"}));
  // The variable bound to the flag is restored too, not just the flag's changed mark.
  EXPECT_EQ(t.name, "");
  EXPECT_EQ(t.run.flagTable().lookup("help"), nullptr);
}

// The rendered texts are thrown away, so the two answers can differ only if rendering changed
// something on the tree that lasts.
TEST(InvocationState, RenderingBetweenInvocationsChangesNoLaterAnswer) {
  TestTree t;
  (void)invoke(t, {"run"});
  (void)renderHelp(t.group);
  (void)renderUsage(t.root);
  TestTree fresh;
  EXPECT_EQ(invoke(t, {"help", "nothing"}), invoke(fresh, {"help", "nothing"}));
}

// A tree that sets none of the rarely set fields makes no record of them,
// whatever its invocations show: help, completion, errors, runs. (The
// framework's own commands may set theirs: bash's script has no "[flags]".)
TEST(InvocationState, ATreeThatSetsNoExtrasMakesNone) {
  TestTree t;
  const Command none;
  // Commands without a record share one default, so equal addresses mean that none was made.
  // Comparing the contents would not tell a shared default from a private record that happens to
  // hold default values.
  const auto madeNone = [&none](const Command& c) { return &extrasOf(c) == &extrasOf(none); };
  for (const Words& words :
       {Words{"run"}, Words{"--help"}, Words{"help", "group"}, Words{"group", "leaf", "x"},
        Words{"rn"}, Words{"run", "--nosuch"}, Words{"__complete", ""},
        Words{"__complete", "group", "l"}, Words{"completion", "bash"}}) {
    SCOPED_TRACE(words.front());
    (void)invoke(t, words);
    // Walks the tree with a stack of its own. Skipping an adopted command also skips everything
    // below it, because its children are not pushed.
    std::vector<const Command*> pending{&t.root};
    while (!pending.empty()) {
      const Command* c = pending.back();
      pending.pop_back();
      if (detail::Invocations::adoptedByInvocation(*c)) continue;
      EXPECT_TRUE(madeNone(*c)) << c->commandPath();
      for (const Command* child : c->children()) pending.push_back(child);
    }
  }
}

TEST(InvocationState, SuggestionsLeaveTheDistanceUnset) {
  TestTree t;
  EXPECT_EQ(invoke(t, {"rn"}).status, 1);
  EXPECT_EQ(extrasOf(t.root).minimumSuggestionDistance, 0);
  // Reading the default made no record: it is the one all such commands share.
  EXPECT_EQ(&extrasOf(t.root), &extrasOf(Command{}));
  t.root.extras().minimumSuggestionDistance = -3;  // 0 or less reads as 2
  // Adding one letter turns "rn" into "run", a distance of 1 and so within the 2 that is used in
  // place of -3.
  EXPECT_EQ(suggestCommands(t.root, "rn"), "\n\nDid you mean this?\n\trun\n");
  // The 2 is applied while reading; the stored field keeps what the program wrote.
  EXPECT_EQ(extrasOf(t.root).minimumSuggestionDistance, -3);
}

TEST(InvocationState, AFactoryFaultGoesThroughTheInvocationsSystem) {
  static constexpr ChildEntry entry[] = {{"loop <x>", ""}};
  Command root{"app", ""};
  // The factory asks for the full list of children while one of them is still being made, which
  // could otherwise recurse without end. The fault is reported under the name "loop", the first
  // word of the use line.
  addChildTable(root, entry, [&](const ChildEntry& e) {
    (void)root.children().all();  // needs the command being created
    return std::make_unique<Command>(std::string(e.useLine()), "");
  });
  FakeSystem system;
  EXPECT_EQ(exitStatus(runInvocation(root, system, {"loop"})), 1);
  // The fault comes back as a failed result, which exitStatus turns into 1; no exit status was
  // recorded on the system itself.
  EXPECT_EQ(system.exitStatus, std::nullopt);
  EXPECT_EQ(system.err.text,
            "child table error: the factory of \"loop\" asked for the command it is creating\n");
  EXPECT_EQ(system.out.text, "");
}

// --- what a program may do between two runs of its tree --------------------

/// The outputs of one run of a tree on a fake system.
std::pair<std::string, std::string> run(Command& root, const Words& words) {
  FakeSystem system;
  (void)runInvocation(root, system, words, completion::builtIns());
  return {system.out.text, system.err.text};
}

// The text is captured by value, so the action can outlive the call that made it. It writes to the
// command's system at the time it runs, which is how each run's output lands in that run's
// FakeSystem.
const Action says(std::string text) {
  return [text](Command& c, const Words&) { (void)c.system().standardOutput().write(text); };
}

TEST(BetweenRuns, ACommandRemovedAndDestroyedLeavesNothingBehind) {
  Command root{"app", ""};
  Command a{"a", "", "", says("a ran\n")};
  addChild(root, a);
  auto gone = std::make_unique<Command>("gone", "", "", says("gone ran\n"));
  addChild(root, *gone);
  EXPECT_EQ(run(root, {"gone"}).first, "gone ran\n");
  // The tree refers to the command by address, so it has to be taken out before it is destroyed.
  // It was also the command last run, so the next run must not go back to it to clear its state.
  removeChild(root, {gone.get()});
  gone.reset();
  EXPECT_EQ(run(root, {"a"}).first, "a ran\n");
  // The first 33 characters end with "for"; the rest of the message is not compared.
  EXPECT_EQ(run(root, {"gone"}).second.substr(0, 33), "Error: unknown command \"gone\" for");
}

TEST(BetweenRuns, ACommandMovedToAnotherTreeTakesNoStateAlong) {
  Command first{"first", ""};
  Command second{"second", ""};
  Command child{"child", "", "", says("ran\n")};
  bool loud = false;
  child.flagTable().defineBool(&loud, "loud", "", false, "");
  addChild(first, child);
  (void)run(first, {"child", "--loud"});
  removeChild(first, {&child});
  // The flag's variable is back at its default once the child has left the tree, without waiting
  // for another run.
  EXPECT_FALSE(loud);
  addChild(second, child);
  EXPECT_EQ(run(second, {"child"}).first, "ran\n");
  EXPECT_EQ(run(first, {}).second, "");
}

TEST(BetweenRuns, AnInvocationStartedBelowTheRootRunsAgain) {
  Command root{"app", ""};
  Command sub{"sub", ""};
  Command leaf{"leaf", "", "", says("leaf ran\n")};
  addChild(root, sub);
  addChild(sub, leaf);
  // The words are resolved from "sub", since "leaf" is no child of the root. Repeating the run
  // shows that state is also reset when the start is below the root.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run(sub, {"leaf"}).first, "leaf ran\n");
}

TEST(BetweenRuns, NoSystemIsLeftSetAfterARun) {
  Command root{"app", "", "", says("ran\n")};
  {
    // The inner scope ends the life of this system before the check. A command that still pointed
    // to it would be left with a dangling pointer, so it must fall back to the process's system.
    FakeSystem system;
    (void)runInvocation(root, system, {});
  }
  EXPECT_EQ(&root.system(), &platform::processSystem());
}

TEST(BetweenRuns, AFlagDefinedBetweenRunsStays) {
  Command root{"app", ""};
  bool verbose = false;
  bool late = false;
  Command c{"c", "", "", [&](Command& self, const Words&) {
              (void)self.system().standardOutput().write(std::string(late ? "late" : "-") +
                                                         (verbose ? " verbose\n" : "\n"));
            }};
  root.persistentTable().defineBool(&verbose, "verbose", "v", false, "");
  addChild(root, c);
  EXPECT_EQ(run(root, {"c", "-v"}).first, "- verbose\n");
  // The table has already been through a run. Clearing what an invocation merged into it must not
  // take away a flag that the program defined itself.
  c.flagTable().defineBool(&late, "late", "", false, "defined after a run");
  // Runs with and without the flags alternate, so both variables have to return to false each
  // time.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run(root, {"c", "--late", "-v"}),
              std::make_pair(std::string("late verbose\n"), std::string()));
    EXPECT_EQ(run(root, {"c"}).first, "-\n");
  }
  EXPECT_NE(run(root, {"c", "--help"}).first.find("defined after a run"), std::string::npos);
}

/// A value that adds every word it is set from, as a repeatable flag does.
struct ListValue final : flags::Value {
  std::vector<std::string> items;
  std::string_view typeName() const override { return "strings"; }
  std::string text() const override {
    std::string t = "[";
    // Joins the items with commas, giving "[a,b]" for two and "[]" for none.
    for (std::size_t i = 0; i < items.size(); ++i) t += (i ? "," : "") + items[i];
    return t + "]";
  }
  std::optional<std::string> set(std::string_view word) override {
    // Setting adds to the list, so a reset done by setting the default text would leave the one
    // item "[]" instead of an empty list. Hence the separate reset below, which ignores the text
    // it is given.
    items.emplace_back(word);
    return std::nullopt;
  }
  void reset(std::string_view) override { items.clear(); }
};

TEST(BetweenRuns, ValuesStartFromTheirInitialTextNotFromWhatHelpShows) {
  Command root{"app", ""};
  auto flag = std::make_shared<flags::Flag>();
  auto value = std::make_unique<ListValue>();
  // The reference is taken before ownership moves to the flag; the object stays at its address and
  // lives as long as the flag does.
  ListValue& tags = *value;
  flag->name = "tag";
  flag->defaultText = value->text();
  flag->value = std::move(value);
  root.flagTable().mustAdd(flag);
  std::string config;
  flags::Flag& shown = root.flagTable().defineString(&config, "config", "", "", "");
  shown.defaultText = "$HOME/.app";  // what help shows, not a value
  root.action = [&](Command& c, const Words&) {
    (void)c.system().standardOutput().write(tags.text() + " [" + config + "]\n");
  };
  EXPECT_EQ(run(root, {"--tag", "a", "--tag", "b"}).first, "[a,b] []\n");
  // Both brackets must be empty: the list has forgotten "a" and "b", and a reset from the help
  // text would have put "$HOME/.app" in the second pair.
  EXPECT_EQ(run(root, {}).first, "[] []\n");
  EXPECT_EQ(run(root, {"--tag", "c"}).first, "[c] []\n");
}

TEST(BetweenRuns, ChildrenThatADefinerAdoptsStay) {
  Command root{"app", ""};
  Command lazy{"lazy", ""};
  // The definer runs once, so if a later run removed this child along with those an invocation
  // adopts, nothing would create it again. adopt takes ownership, and addChild then lists the
  // command.
  lazy.define([](Command& self) {
    Command& sub = adopt(self, std::make_unique<Command>("sub", "", "", says("sub ran\n")));
    addChild(self, sub);
  });
  addChild(root, lazy);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run(root, {"lazy", "sub"}).first, "sub ran\n");
}

}  // namespace
}  // namespace argot::command
