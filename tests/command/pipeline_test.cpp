/*
 * Takes the steps that lead from words to a running action one at a time, then runs them together
 * through whole invocations. The early tests call the distance, suggestion, filtering and
 * resolving functions directly on a tree; the later ones pass words to invoke and read what the
 * action and the fake system recorded. Tests that need a tree build their own TestTree, so flag
 * values, call marks and captured output start fresh. A test that calls fatalCheck itself has to
 * connect the fake with setSystem first.
 */
#include <argot/command/pipeline.hpp>

#include <gtest/gtest.h>

#include "test_tree.hpp"

namespace argot::command {
namespace {

using argot::testing::TestTree;

TEST(EditDistance, CountsBytes) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  // A swap is not one edit: "lgo" to "log" costs two substitutions. In UTF-8 "é" is two bytes, so
  // reaching "e" takes a substitution and a deletion, 2 where counting characters would give 1.
  const Case cases[] = {
      {"", "", 0},         {"log", "log", 0}, {"lgo", "log", 2},   {"foo", "log", 2},
      {"log", "login", 2}, {"", "abc", 3},    {"abc", "", 3},      {"kitten", "sitting", 3},
      {"é", "e", 2},       {"xyz", "log", 3}, {"push", "pull", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    // The distance must not depend on which word was typed and which is the candidate.
    EXPECT_EQ(editDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

TEST(Suggestions, AvailableChildrenByDistanceOrPrefixIgnoringCase) {
  TestTree t;
  // "rn" is one insertion away from "run". "GR" is too many edits from "group" and matches only as
  // a prefix with case ignored.
  EXPECT_EQ(suggestCommands(t.root, "rn"), "\n\nDid you mean this?\n\trun\n");
  EXPECT_EQ(suggestCommands(t.root, "GR"), "\n\nDid you mean this?\n\tgroup\n");
  EXPECT_EQ(suggestCommands(t.root, "secre"), "");  // hidden
  EXPECT_EQ(suggestCommands(t.root, "zzzzzz"), "");
  // Read as 2, not stored: asking leaves the tree as it was.
  EXPECT_EQ(extrasOf(t.root).minimumSuggestionDistance, 0);
  t.root.extras().noSuggestions = true;
  EXPECT_EQ(suggestCommands(t.root, "rn"), "");
}

TEST(CommandWords, FiltersFlagsValuesAndTheEnd) {
  TestTree t;
  struct Case {
    Words words;
    Words expected;
  };
  // The word after an unknown flag may be its value, so it is dropped too, unless the value is
  // attached: "--bogus=1" leaves "run" in place.
  const Case cases[] = {
      {{"run", "x"}, {"run", "x"}},
      {{"-v", "run"}, {"run"}},  // -v takes no value
      {{"--verbose", "run"}, {"run"}},
      {{"-x", "run", "y"}, {"y"}},  // an unknown flag swallows its neighbour
      {{"--bogus", "run"}, {}},
      {{"--bogus=1", "run"}, {"run"}},
      {{"-vx", "run"}, {"run"}},
      {{"", "run"}, {"run"}},
      {{"--", "run"}, {}},
      {{"-x"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(commandWords(t.root, c.words), c.expected);
}

TEST(WithoutWord, RemovesTheFirstCommandWordOnly) {
  TestTree t;
  EXPECT_EQ(withoutWord(t.root, {"-v", "run", "run"}, "run"), (Words{"-v", "run"}));
  EXPECT_EQ(withoutWord(t.root, {"-x", "run", "run"}, "run"), (Words{"-x", "run"}));
  // After "--" no word names a command, so "run" stays.
  EXPECT_EQ(withoutWord(t.root, {"--", "run"}, "run"), (Words{"--", "run"}));
  EXPECT_EQ(withoutWord(t.root, {"a"}, "run"), (Words{"a"}));
}

TEST(Resolve, WalksDownAndKeepsTheRest) {
  TestTree t;
  Resolution r = resolveCommand(t.root, {"group", "leaf", "x", "-v"});
  ASSERT_TRUE(r.status.ok());
  EXPECT_EQ(r.command, &t.leaf);
  EXPECT_EQ(r.rest, (Words{"x", "-v"}));
  // Resolving also records on the command the word it was reached by.
  EXPECT_EQ(t.leaf.calledAs(), "leaf");

  Resolution hidden = resolveCommand(t.root, {"secret"});
  EXPECT_EQ(hidden.command, &t.secret);

  Resolution unknown = resolveCommand(t.root, {"rn"});
  ASSERT_TRUE(unknown.status.failed());
  EXPECT_EQ(unknown.status.error().message(),
            "unknown command \"rn\" for \"app\"\n\nDid you mean this?\n\trun\n");
  // Below the root, extra words are positional, not unknown commands.
  EXPECT_TRUE(resolveCommand(t.root, {"group", "nosuch"}).status.ok());
}

TEST(TreeOperations, MaximaFollowAttachAndDetach) {
  Command parent{"p", ""};
  Command a{"abc", ""};
  Command b{"abcdefghijkl extra", ""};
  addChild(parent, {&a, &b});
  // The name ends at the first blank: 12 letters. The use line adds " extra" for 18, and the path
  // "p abcdefghijkl" has 1 + 1 + 12 = 14.
  EXPECT_EQ(parent.children().longestName(), 12u);
  EXPECT_EQ(parent.children().longestUseLine(), 18u);
  EXPECT_EQ(parent.children().longestPath(), 14u);
  removeChild(parent, {&b});
  // Detaching the longest child must bring the maxima down again, here to "abc".
  EXPECT_EQ(parent.children().longestName(), 3u);
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_EQ(parent.children().size(), 1u);
}

TEST(Invocation, RunsTheActionWithPositionalWords) {
  TestTree t;
  const InvocationResult r = t.invoke({"run", "a", "--name", "x", "b"});
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(t.ran, (Words{"a", "b"}));
  EXPECT_EQ(t.name, "x");
  EXPECT_TRUE(argot::command::detail::called(t.run));
  EXPECT_EQ(t.system.err.text, "");
}

TEST(Invocation, ValueFlagErrorsAreExecutionErrors) {
  TestTree t;
  const InvocationResult r = t.invoke({"run", "--name"});
  EXPECT_TRUE(r.status.failed());
  EXPECT_EQ(t.system.out.text, "");
  EXPECT_EQ(t.system.err.text,
            "Error: flag needs an argument: --name\n"
            "Usage:\n"
            "  app run [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help          help for run\n"
            "  -n, --name string   the name\n"
            "\n");
  EXPECT_EQ(t.ranCount, 0);
}

TEST(Invocation, ExplorerGuardEndsBeforeAnything) {
  TestTree t;
  t.system.fromExplorer = true;
  const InvocationResult result = t.invoke({"run"});
  EXPECT_EQ(t.system.exitStatus, 1);
  EXPECT_EQ(t.system.slept, 5u);
  EXPECT_EQ(t.system.err.text.substr(0, 29), "This is a command line tool.\n");
  // A fake's exit returns: the run ends there all the same, with that status.
  EXPECT_EQ(t.system.err.text.size(), 78u);
  EXPECT_EQ(t.ranCount, 0);
  EXPECT_EQ(exitStatus(result), 1);
}

TEST(Invocation, RequestCommandOnlyWhenInvoked) {
  TestTree t;
  (void)t.invoke({"run"});
  // The request command joins the tree during an invocation that names it, so an ordinary run must
  // leave no trace of it.
  for (const Command* c : t.root.children()) EXPECT_NE(c->name(), "__complete");
  TestTree u;
  (void)u.invoke({"__complete", ""});
  bool present = false;
  for (const Command* c : u.root.children()) present = present || c->name() == "__complete";
  EXPECT_TRUE(present);
}

TEST(Invocation, FatalCheckWritesAndExits) {
  TestTree t;
  setSystem(t.root, &t.system);
  fatalCheck(t.root, Status{});
  // An ok status neither writes nor exits; exitStatus is still unset.
  EXPECT_FALSE(t.system.exitStatus);
  fatalCheck(t.root, Error{"boom"});
  EXPECT_EQ(t.system.err.text, "Error: boom\n");
  EXPECT_EQ(t.system.exitStatus, 1);
}

}  // namespace
}  // namespace argot::command
