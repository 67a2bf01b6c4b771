/*
 * Checks rendered help, usage and flag listings, and the help command's completions and errors,
 * against exact text. Some tests run a whole invocation on a TestTree and read what its fake
 * system collected. Others call the rendering functions directly, and those add the help flag
 * themselves through addHelpFlag where it should be listed. Because literal strings are compared,
 * a change of padding, blank lines or order in the renderers shows up here.
 */
#include <argot/command/help.hpp>

#include <gtest/gtest.h>

#include "test_tree.hpp"

namespace argot::command {
namespace {

using argot::testing::TestTree;

TEST(Help, RootHelpAfterAnInvocation) {
  TestTree t;
  (void)t.invoke({"--help"});
  EXPECT_EQ(t.system.out.text,
            "The app.\n"
            "It does things.\n"
            "\n"
            "Usage:\n"
            "  app [command]\n"
            "\n"
            "Available Commands:\n"
            "  completion  Generate the autocompletion script for the specified shell\n"
            "  group       A group of commands\n"
            "  help        Help about any command\n"
            "  run         Run it\n"
            "\n"
            "Flags:\n"
            "  -h, --help      help for app\n"
            "  -v, --verbose   say more\n"
            "\n"
            "Use \"app [command] --help\" for more information about a command.\n");
}

// Hidden children are left out of the list but still count for its width: twelve letters plus one
// space put the description 13 columns after the start of the name, so "group" gets 8 spaces.
TEST(Help, HiddenLongNameWidensThePadding) {
  TestTree t;
  Command wide{"abcdefghijkl", "Twelve", "", [](Command&, const Words&) {}};
  wide.hidden = true;
  addChild(t.root, wide);
  const std::string usage = renderUsage(t.root);
  EXPECT_NE(usage.find("\n  group        A group of commands\n"), std::string::npos) << usage;
  EXPECT_EQ(usage.find("abcdefghijkl"), std::string::npos);
}

TEST(Help, UsageLineAndFlagsOfALeaf) {
  TestTree t;
  addHelpFlag(t.leaf);
  EXPECT_EQ(usageLine(t.leaf), "app group leaf [thing] [flags]");
  // This drops the "[flags]" suffix from the use line only; the Flags section below still lists
  // the flag.
  t.leaf.extras().noFlagsInUseLine = true;
  EXPECT_EQ(usageLine(t.leaf), "app group leaf [thing]");
  EXPECT_EQ(renderHelp(t.leaf),
            "A leaf\n\nUsage:\n  app group leaf [thing]\n\nFlags:\n  -h, --help   help for leaf\n");
}

TEST(Help, CommandWithoutAnythingPrintsNothing) {
  Command empty{"", ""};
  EXPECT_EQ(renderHelp(empty), "");
  // With no name to put after "help for", the flag's description falls back to "this command".
  addHelpFlag(empty);
  EXPECT_EQ(empty.flagTable().lookup("help")->usage, "help for this command");
}

TEST(Help, TrailingWhiteSpaceOfTheDescriptionIsRemoved) {
  // The three bytes are the UTF-8 form of U+3000, a wide space, so trimming must know Unicode
  // white space as well as ASCII.
  Command c{"c", "Short \t\xe3\x80\x80\n", "", [](Command&, const Words&) {}};
  EXPECT_EQ(renderHelp(c), "Short\n\nUsage:\n  c\n");
}

TEST(FlagUsages, AlignsDescriptionsAndContinuationLines) {
  flags::FlagTable table{"t"};
  bool b = false;
  std::string s;
  // The definitions are out of order on purpose, since the listing sorts by name. The longest left
  // part, "      --no-descriptions", takes 23 columns, so with 3 spaces between, descriptions and
  // continuation lines start after column 26.
  table.defineBool(&b, "no-descriptions", "", false, "disable completion descriptions");
  table.defineBool(&b, "help", "h", false, "help for bash");
  table.defineString(&s, "format", "f", "text", "output format\nsecond line");
  EXPECT_EQ(flagUsages(table),
            "  -f, --format string     output format\n"
            "                          second line (default text)\n"
            "  -h, --help              help for bash\n"
            "      --no-descriptions   disable completion descriptions\n");
}

TEST(FlagUsages, PersistentFlagsAreGlobalBelow) {
  TestTree t;
  bool debug = false;
  t.root.persistentTable().defineBool(&debug, "debug", "d", false, "debug output");
  addHelpFlag(t.leaf);
  EXPECT_EQ(renderUsage(t.leaf),
            "Usage:\n"
            "  app group leaf [thing] [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for leaf\n"
            "\n"
            "Global Flags:\n"
            "  -d, --debug   debug output\n");
  // The root's persistent flag parses through the leaf's table and writes to the variable bound at
  // the root.
  ASSERT_TRUE(t.leaf.flagTable().parse({"-d"}).ok());
  EXPECT_TRUE(debug);
}

TEST(HelpCommand, CompletesListedChildren) {
  TestTree t;
  (void)t.invoke({"log"});  // attaches help and completion; "log" is unknown here
  Command& help = *detail::Invocations::helpCommand(t.root);
  argot::Completions all = helpCompletion(help, {}, "");
  EXPECT_EQ(all.directive, argot::ShellCompDirectiveNoFileComp);
  EXPECT_EQ(all.candidates,
            (Words{"completion\tGenerate the autocompletion script for the specified shell",
                   "group\tA group of commands", "help\tHelp about any command", "run\tRun it"}));
  EXPECT_EQ(helpCompletion(help, {}, "r").candidates, (Words{"run\tRun it"}));
  EXPECT_EQ(helpCompletion(help, {"group"}, "").candidates, (Words{"leaf\tA leaf"}));
  EXPECT_TRUE(helpCompletion(help, {"nosuch"}, "").candidates.empty());
  // An unknown topic has no candidates, yet the directive still keeps the shell from offering file
  // names.
  EXPECT_EQ(helpCompletion(help, {"nosuch"}, "").directive, argot::ShellCompDirectiveNoFileComp);
  EXPECT_TRUE(helpCompletion(help, {"run"}, "").candidates.empty());
}

TEST(HelpCommand, UnknownTopicListsTheWords) {
  TestTree t;
  // Words are shown in back quotes where possible. One that contains a back quote, or is not valid
  // UTF-8, gets double quotes instead; the tab stays as it is.
  const InvocationResult r = t.invoke({"help", "a`b", "c\td", "\xff", ""});
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(t.system.out.text, "");
  EXPECT_EQ(t.system.err.text.substr(0, t.system.err.text.find('\n') + 1),
            "Unknown help topic [\"a`b\" `c\td` \"\\xff\" ``]\n");
}

}  // namespace
}  // namespace argot::command
