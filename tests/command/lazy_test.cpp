// Commands whose contents are given by a definer: each definer runs once,
// only for commands an invocation reaches, and every answer is the one the
// same tree given up front would give.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/command.hpp>
#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include "same_answers.hpp"

namespace argot::command {
namespace {

// Does nothing, but having an action is what makes a command runnable and so available in
// listings.
void nothing(Command&, const Words&) {}

/// One tree, given up front or lazily: only the up-front fields (use line,
/// aliases, short description, hidden mark and, for all but "later", the
/// action) are set outside the contents.
struct Tree {
  // Both kinds of tree are filled by the same functions, so they can differ only in when these
  // run. The functions capture this and the members are linked by address, so a Tree must stay
  // where it was built.
  explicit Tree(bool lazy) : lazy(lazy) {
    // On an eager tree this runs at once, so the children join the root before their own contents
    // are filled in below. On a lazy one it waits until the root is needed.
    contents(root, [this](Command& c) {
      c.longDescription = "The app.\nIt does things.";
      c.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
      addChild(c, {&run, &group, &secret, &later, &tool});
    });
    run.aliases = {"r"};
    contents(run, [this](Command& c) { sample::run(c, name); });
    contents(group, [this](Command& c) {
      c.persistentTable().defineString(&level, "level", "g", "low", "how deep");
      addChild(c, {&leaf, &deep});
    });
    contents(leaf, sample::leaf);
    contents(deep, [this](Command& c) { addChild(c, x); });
    contents(x, [this](Command& c) { c.flagTable().defineInt(&count, "count", "c", 1, "times"); });
    secret.hidden = true;
    // Without an action up front, the command's availability is unknown until this has run, so
    // listing the root's children has to define it.
    contents(later, [](Command& c) {
      c.action = nothing;
      c.extras().noFlagsInUseLine = true;
    });
    contents(tool, sample::tool);
  }

  // Fills the command now, or leaves that to a definer which first notes the command's name. The
  // function is captured by value because the definer runs after this call has returned.
  void contents(Command& c, std::function<void(Command&)> fill) {
    if (!lazy) {
      fill(c);
      return;
    }
    c.define([this, fill](Command& self) {
      defined.emplace_back(self.name());
      fill(self);
    });
  }

  // Invocations of one tree share its system and its record of definers, so the tests build a new
  // Tree for each set of words.
  InvocationResult invoke(const Words& args) {
    return runInvocation(root, system, args, completion::builtIns());
  }

  bool lazy;
  Command root{"app", "An app"};
  Command run{"run", "Run it", "", nothing};
  Command group{"group", "A group of commands"};
  Command leaf{"leaf [thing]", "A leaf", "", nothing};
  Command deep{"deep", "Deeper"};
  Command x{"x", "The bottom", "", nothing};
  Command secret{"secret", "Hidden", "", nothing};
  Command later{"later", "Runnable, said by its definer"};
  Command tool{"tool <name>", "A tool that may fail"};
  bool verbose = false;
  std::string name;
  std::string level;
  long long count = 0;
  std::vector<std::string> defined;  // names, in the order their definers ran
  testing::FakeSystem system;
};

TEST(Lazy, InvocationsAnswerAsTheTreeGivenUpFront) {
  for (const Words& words : sampleInvocations()) {
    SCOPED_TRACE(wordsLabel(words));
    Tree eager(false);
    Tree lazy(true);
    const InvocationResult e = eager.invoke(words);
    const InvocationResult l = lazy.invoke(words);
    expectSameAnswers(l, lazy.system, e, eager.system);
    // Guards the comparison: if the eager tree ran definers, two lazy trees would be compared and
    // the test would prove nothing.
    EXPECT_TRUE(eager.defined.empty());
  }
}

TEST(Lazy, OnlyReachedCommandsAreDefined) {
  struct Case {
    Words words;
    std::vector<std::string> defined;
  };
  // The names are in the order the definers ran, parents before children. In the listing case
  // "group" is defined but "leaf" and "deep" are not: the action that "leaf" has up front is
  // enough to make the group available.
  const std::vector<Case> cases = {
      {{"run"}, {"app", "run"}},
      {{"group", "leaf", "thing"}, {"app", "group", "leaf"}},
      {{"group", "deep", "x"}, {"app", "group", "deep", "x"}},
      {{"__complete", "group", "deep", "x", "-"}, {"app", "group", "deep", "x"}},
      {{"__complete", "run", "--name", ""}, {"app", "run"}},
      // Listing the root's children defines only those whose availability
      // is not known up front: a group (by its children), "later" and
      // "tool" (their actions come from their definers).
      {{"__complete", ""}, {"app", "group", "later", "tool"}},
      {{"help", "tool"}, {"app", "tool"}},
      // Suggesting asks only near names whether they are available.
      {{"nosuch"}, {"app"}},
      {{"grop"}, {"app", "group"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wordsLabel(c.words));
    // A new tree for each case, since a definer that has already run would not be recorded again.
    Tree t(true);
    (void)t.invoke(c.words);
    EXPECT_EQ(t.defined, c.defined);
  }
}

TEST(Lazy, DefinerRunsOnceOnFirstNeed) {
  int runs = 0;
  bool flag = false;
  Command c{"c", "A command"};
  c.define([&](Command& self) {
    ++runs;
    self.flagTable().defineBool(&flag, "flag", "f", false, "a flag");
  });
  EXPECT_FALSE(argot::command::detail::defined(c));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(c.name(), "c");  // the up-front fields need no definition
  EXPECT_EQ(c.commandPath(), "c");
  EXPECT_EQ(runs, 0);
  // The first access to the flags runs the definer, and the lookup already sees the flag it adds.
  // The accesses that follow, and the explicit ensureDefined, must leave the count at 1.
  EXPECT_NE(c.flagTable().lookup("flag"), nullptr);
  EXPECT_TRUE(argot::command::detail::defined(c));
  (void)c.flagTable();
  (void)c.children().all();
  argot::command::detail::ensureDefined(c);
  EXPECT_EQ(runs, 1);
}

TEST(Lazy, EachAccessDefines) {
  const std::vector<std::pair<const char*, std::function<void(Command&)>>> accesses = {
      {"flagTable", [](Command& c) { (void)c.flagTable(); }},
      {"persistentTable", [](Command& c) { (void)c.persistentTable(); }},
      {"parentsPersistentTable",
       [](Command& c) { (void)argot::command::detail::parentsPersistentTable(c); }},
      {"children", [](Command& c) { (void)c.children().all(); }},
      {"sortedChildren", [](Command& c) { (void)argot::command::detail::sortedChildren(c); }},
      {"hasChildren", [](Command& c) { (void)!c.children().empty(); }},
      {"longestChildName", [](Command& c) { (void)c.children().longestName(); }},
      {"longestChildUseLine", [](Command& c) { (void)c.children().longestUseLine(); }},
      {"longestChildPath", [](Command& c) { (void)c.children().longestPath(); }},
      {"hasAction", [](Command& c) { (void)argot::command::detail::hasAction(c); }},
      {"isAvailable", [](Command& c) { (void)argot::command::detail::isAvailable(c); }},
      {"renderHelp", [](Command& c) { (void)renderHelp(c); }},
      {"usageLine", [](Command& c) { (void)usageLine(c); }},
      {"resolveCommand", [](Command& c) { (void)resolveCommand(c, {}); }},
  };
  for (const auto& [name, access] : accesses) {
    SCOPED_TRACE(name);
    int runs = 0;
    // Each access needs its own command, because a definer is spent after its first run. No action
    // is given, so hasAction and isAvailable cannot answer without the definer; the next test
    // shows the opposite case.
    Command c{"c", "A command"};
    c.define([&](Command&) { ++runs; });
    access(c);
    // Exactly one also covers functions such as renderHelp that may look at the contents several
    // times.
    EXPECT_EQ(runs, 1);
  }
}

TEST(Lazy, AnActionGivenUpFrontKeepsListingFromDefining) {
  int runs = 0;
  Command c{"c", "A command", "", nothing};
  c.define([&](Command&) { ++runs; });
  EXPECT_TRUE(argot::command::detail::hasAction(c));
  EXPECT_TRUE(argot::command::detail::isAvailable(c));
  EXPECT_EQ(runs, 0);
}

TEST(Lazy, DefinersRunInOrderAndTheirChildrenComeFirst) {
  std::vector<int> order;
  Command parent{"parent", "The parent"};
  Command first{"first", "", "", nothing};
  Command second{"second", "", "", nothing};
  Command outside{"outside", "", "", nothing};
  parent.define([&](Command& p) {
    order.push_back(1);
    addChild(p, first);
  });
  // A second definer adds to the first instead of replacing it; both run on the first need, in the
  // order given.
  parent.define([&](Command& p) {
    order.push_back(2);
    addChild(p, second);
  });
  // The child gets its parent and path at once, but in the list it comes after the children that
  // the definers add later, although it was added before them.
  addChild(parent, outside);  // leaves the parent lazy
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(argot::command::detail::defined(parent));
  EXPECT_EQ(outside.parent(), &parent);
  EXPECT_EQ(outside.commandPath(), "parent outside");
  EXPECT_EQ(parent.children().all(), (std::vector<Command*>{&first, &second, &outside}));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The longest name is "outside" with 7 letters, and the longest path "parent outside" has 6 + 1
  // + 7 = 14. Both must count the children from the definers and the one added outside.
  EXPECT_EQ(parent.children().longestName(), 7u);
  EXPECT_EQ(parent.children().longestPath(), 14u);
}

TEST(Lazy, SortedChildrenKeepTheStableOrder) {
  // A sorted head, an unsorted tail and equal names: the stable sort by
  // name of the whole list.
  std::deque<Command> commands;
  Command parent{"parent", ""};
  // The first four are in order by name and "a" breaks the run. The name is the first word of the
  // use line, so "d", "d x" and "d y" are equal and must keep the order in which they were added.
  for (const char* use : {"b", "d", "d x", "f", "a", "d y", "c", "a z", "g"}) {
    // A deque does not move its elements when it grows at the end, so the addresses the parent
    // holds stay valid; a growing vector would break them.
    addChild(parent, commands.emplace_back(use, ""));
  }
  std::vector<std::string> uses;
  for (const Command* c : argot::command::detail::sortedChildren(parent))
    uses.push_back(c->useLine);
  EXPECT_EQ(uses, (std::vector<std::string>{"a", "a z", "b", "c", "d", "d x", "d y", "f", "g"}));
}

}  // namespace
}  // namespace argot::command
