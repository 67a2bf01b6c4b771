// Help for people: examples, command groups, help topics, deprecations,
// flag headings, and the layout for a terminal (width, colour), on a tree
// of this test's own, run as a process would be.
#include <argot/command/detail/scopes.hpp>
#include <argot/command/help.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/command/check.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/doc/pages.hpp>
#include <argot/testing/fake_system.hpp>

#include "test_tree.hpp"

namespace argot::command {
namespace {

using argot::testing::FakeSystem;
using argot::testing::FakeTerminal;

/// A small program that asks for every feature.
struct Shelf {
  argot::command::Root root{"shelf", "Keeps things", "Shelf keeps things on shelves, in order."};
  // The actions capture this, and the constructor hands out pointers to members, so a Shelf has to
  // stay where it was built. Copied or moved, its commands would still write to the old object.
  Command add{"add item...", "Put items on the shelf", "",
              [this](Command&, const Words& args) { added = args; }};
  Command drop{"drop item...", "Take items off the shelf", "", [](Command&, const Words&) {}};
  Command config{"config", "Show the settings", "", [](Command&, const Words&) {}};
  Command list{"list", "List the items", "", [this](Command&, const Words&) { ++listed; }};
  Command old{"old", "The old way of adding", "", [this](Command&, const Words&) { ++oldRan; }};
  // No action is given, and this is what sets it apart from the other commands: help lists it
  // under the additional topics, and "help sizes" prints its long text.
  Command sizes{"sizes", "How sizes are compared",
                "Sizes are compared by volume first, then by height."};
  std::string colorChoice = "auto";
  long long count = 1;
  // --colour and the deprecated --label-color both store here, so the old spelling keeps setting
  // the same value as the new one.
  std::string colorText;
  bool quiet = false;
  std::string proxy;
  long long timeout = 30;
  // The add action stores its arguments here, so a non-empty list is the sign that it ran. Tests
  // relying on this must pass at least one item.
  Words added;
  int listed = 0;
  int oldRan = 0;
  FakeSystem system;

  Shelf() {
    // Commands refer to a group by its id, the first string; the second is the heading that help
    // prints. The headings appear in the order given here, Goods before Setup.
    root.extras().groups = {{"goods", "Goods:"}, {"setup", "Setup:"}};
    add.extras().groupId = "goods";
    drop.extras().groupId = "goods";
    config.extras().groupId = "setup";
    add.extras().example = "shelf add jar\nshelf add --count 3 jar lid";
    // "dir" has to be in both lists: here it is an alias that can be typed, and the next line adds
    // the warning and takes it out of the aliases shown in help.
    list.aliases = {"ls", "dir"};
    list.extras().deprecatedAliases = {{"dir", "use list instead"}};
    old.extras().deprecated = "use add instead";
    addChild(root, {&add, &drop, &config, &list, &old, &sizes});
    // Being persistent, the flag is also accepted after a subcommand, where help lists it under
    // the global flags. The choices become the value's name in help, auto|always|never.
    root.persistentTable().defineChoice(&colorChoice, "color", "", "auto",
                                        {{"auto", ""}, {"always", ""}, {"never", ""}},
                                        "when to use colour");
    // This ties the flag to the styling: textStyleFor consults the flag named here, so the name
    // must match the one defined just above.
    root.settings().colorFlag = "color";
    flags::FlagTable& flags = add.flagTable();
    flags.defineInt(&count, "count", "c", 1, "how many of each item to put on the shelf");
    flags.defineString(&colorText, "colour", "", "", "the colour of the label");
    flags.defineString(&colorText, "label-color", "", "", "the colour of the label")
        .markDeprecated("use --colour instead");
    // The deprecation covers the shorthand alone: -q warns and is left out of help, while --quiet
    // stays listed and gives no warning.
    flags.defineBool(&quiet, "quiet", "q", false, "say nothing")
        .markShorthandDeprecated("use --quiet");
    flags.defineString(&proxy, "proxy", "", "", "the proxy to fetch through")
        .underHeading("Network Flags:");
    flags.defineInt(&timeout, "timeout", "t", 30, "seconds to wait").underHeading("Network Flags:");
  }

  // The output is appended to the same system on each call, so a test that runs twice on one Shelf
  // clears the text or resets the system in between. The returned reference shows the text of the
  // latest run as well as what was there before.
  testing::FakeSystem& run(const Words& words) {
    status = exitStatus(runInvocation(root, system, words, completion::builtIns()));
    return system;
  }
  int status = 0;  // of the last run
};

TEST(HelpForPeople, RootListsGroupsThenTheRestThenTopics) {
  Shelf s;
  // "old" is missing because it is deprecated, and "sizes" stands among the topics. Commands
  // without a group, the built-in ones included, fall under the additional commands, sorted by
  // name.
  EXPECT_EQ(s.run({"--help"}).out.text,
            "Shelf keeps things on shelves, in order.\n"
            "\n"
            "Usage:\n"
            "  shelf [command]\n"
            "\n"
            "Goods:\n"
            "  add         Put items on the shelf\n"
            "  drop        Take items off the shelf\n"
            "\n"
            "Setup:\n"
            "  config      Show the settings\n"
            "\n"
            "Additional Commands:\n"
            "  completion  Generate the autocompletion script for the specified shell\n"
            "  help        Help about any command\n"
            "  list        List the items\n"
            "\n"
            "Flags:\n"
            "      --color auto|always|never   when to use colour (default auto)\n"
            "  -h, --help                      help for shelf\n"
            "\n"
            "Additional help topics:\n"
            "  shelf sizes      How sizes are compared\n"
            "\n"
            "Use \"shelf [command] --help\" for more information about a command.\n");
  EXPECT_EQ(s.system.err.text, "");
}

TEST(HelpForPeople, BuiltInsGoUnderTheGroupsTheRootNames) {
  Shelf s;
  // The built-in commands are not members of Shelf, so their group is named through the root's
  // settings, and this has to happen before the run that prints the help.
  s.root.settings().helpCommandGroupId = "setup";
  s.root.settings().completionCommandGroupId = "setup";
  const std::string out = s.run({"--help"}).out.text;
  EXPECT_NE(out.find("Setup:\n"
                     "  completion  Generate the autocompletion script for the specified shell\n"
                     "  config      Show the settings\n"
                     "  help        Help about any command\n"
                     "\n"
                     "Additional Commands:\n"
                     "  list        List the items\n"
                     "\n"),
            std::string::npos)
      << out;
}

TEST(HelpForPeople, LeafShowsExamplesHeadingsAndNoDeprecatedFlags) {
  Shelf s;
  // Each flag heading forms a block with its own column: the descriptions under the network
  // heading start further left than those above, because its longest flag is shorter.
  EXPECT_EQ(s.run({"add", "--help"}).out.text,
            "Put items on the shelf\n"
            "\n"
            "Usage:\n"
            "  shelf add item... [flags]\n"
            "\n"
            "Examples:\n"
            "  shelf add jar\n"
            "  shelf add --count 3 jar lid\n"
            "\n"
            "Flags:\n"
            "      --colour string   the colour of the label\n"
            "  -c, --count int       how many of each item to put on the shelf (default 1)\n"
            "  -h, --help            help for add\n"
            "      --quiet           say nothing\n"
            "\n"
            "Network Flags:\n"
            "      --proxy string   the proxy to fetch through\n"
            "  -t, --timeout int    seconds to wait (default 30)\n"
            "\n"
            "Global Flags:\n"
            "      --color auto|always|never   when to use colour (default auto)\n");
}

TEST(HelpForPeople, ShownDeprecationsAreListed) {
  Shelf s;
  // lookup gives a pointer that is used at once, so the name must be spelled just as in the
  // constructor. The flag stays deprecated; the switch changes whether help lists it.
  s.add.flagTable().lookup("label-color")->showDeprecated = true;
  s.add.flagTable().lookup("quiet")->showDeprecated = true;
  s.old.extras().showDeprecated = true;
  s.list.extras().showDeprecated = true;
  const std::string add = s.run({"add", "--help"}).out.text;
  EXPECT_NE(add.find("      --label-color string   the colour of the label\n"
                     "  -q, --quiet                say nothing\n"),
            std::string::npos)
      << add;
  // The text was copied into a string of its own, so clearing the system's output leaves it intact
  // and lets the next help text start empty.
  s.system.out.text.clear();
  const std::string list = s.run({"list", "--help"}).out.text;
  EXPECT_NE(list.find("Aliases:\n  list, ls, dir\n"), std::string::npos) << list;
  s.system.out.text.clear();
  const std::string root = s.run({"--help"}).out.text;
  EXPECT_NE(root.find("  list        List the items\n  old         The old way of adding\n"),
            std::string::npos)
      << root;
}

TEST(HelpForPeople, DeprecatedAliasIsLeftOutOfTheAliases) {
  Shelf s;
  EXPECT_EQ(s.run({"list", "--help"}).out.text,
            "List the items\n"
            "\n"
            "Usage:\n"
            "  shelf list [flags]\n"
            "\n"
            "Aliases:\n"
            "  list, ls\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for list\n"
            "\n"
            "Global Flags:\n"
            "      --color auto|always|never   when to use colour (default auto)\n");
}

TEST(HelpForPeople, UsingADeprecatedThingWarnsAndStillWorks) {
  struct Case {
    Words words;
    std::string err;
  };
  // In "-qc 2" the cluster is taken apart: q is a boolean, c takes the next word, and one warning
  // for -q results. The last row types -q before --label-color but expects the warnings the other
  // way round, so their order is not that of typing.
  const std::vector<Case> cases = {
      {{"old"}, "Command old has been deprecated, use add instead\n"},
      {{"dir"}, "Command dir has been deprecated, use list instead\n"},
      {{"ls"}, ""},
      {{"add", "--label-color", "red", "jar"},
       "Flag --label-color has been deprecated, use --colour instead\n"},
      {{"add", "-q", "jar"}, "Flag shorthand -q has been deprecated, use --quiet\n"},
      {{"add", "-qc", "2", "jar"}, "Flag shorthand -q has been deprecated, use --quiet\n"},
      {{"add", "--quiet", "jar"}, ""},
      {{"add", "-q", "--label-color=x", "jar"},
       "Flag --label-color has been deprecated, use --colour instead\n"
       "Flag shorthand -q has been deprecated, use --quiet\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // A new Shelf for each case starts the counters at zero, which the sum below relies on.
    Shelf s;
    s.run(c.words);
    EXPECT_EQ(s.system.err.text, c.err);
    EXPECT_EQ(s.system.out.text, "");
    // Exactly one action must have run, with or without a warning. For "add --quiet jar" the sum
    // is 0 + 0 + 1, as the stored item shows that add ran.
    EXPECT_EQ(s.oldRan + s.listed + (s.added.empty() ? 0 : 1), 1);
  }
}

TEST(HelpForPeople, DeprecationsAreNotSuggested) {
  Shelf s;
  s.root.settings().flagSuggestions = true;
  // "olds" is one letter away from "old" and suggestions are on, so the missing hint is due to the
  // deprecation and not to the distance.
  s.run({"olds"});
  EXPECT_EQ(s.system.err.text,
            "Error: unknown command \"olds\" for \"shelf\"\nRun 'shelf --help' for usage.\n");
  // A second Shelf keeps the error text of the first run out of this comparison.
  Shelf f;
  f.root.settings().flagSuggestions = true;
  f.run({"add", "--label-colr", "x", "jar"});
  // The usage text follows a flag error, so the comparison stops before it. A suggestion would
  // stand between the two and make the texts differ.
  EXPECT_EQ(f.system.err.text.substr(0, f.system.err.text.find("\nUsage:")),
            "Error: unknown flag: --label-colr");
}

TEST(HelpForPeople, TheDeprecationLineComesBeforeTheAction) {
  Shelf s;
  // The replacement action writes to the error stream, where the warning goes too, so one text
  // shows the order of both.
  s.old.action = [&s](Command& self, const Words&) { errorPrint(self, "ran\n"); };
  s.run({"old"});
  EXPECT_EQ(s.system.err.text, "Command old has been deprecated, use add instead\nran\n");
}

TEST(HelpForPeople, HelpShowsATopic) {
  Shelf s;
  // A topic prints its long description and a blank line, with no usage section, because there is
  // nothing to run.
  EXPECT_EQ(s.run({"help", "sizes"}).out.text,
            "Sizes are compared by volume first, then by height.\n\n");
  EXPECT_EQ(s.system.err.text, "");
}

TEST(HelpForPeople, CompletionLeavesOutDeprecationsAndOffersTopicsAfterHelp) {
  struct Case {
    Words words;
    std::string out;
  };
  // "sizes" is offered after "help", where it can be shown, but not as a first word, where it
  // could not be run. The deprecated "old", --label-color and -q are missing from the lists, while
  // --quiet stays.
  const std::vector<Case> cases = {
      {{"__complete", ""},
       "add\tPut items on the shelf\n"
       "completion\tGenerate the autocompletion script for the specified shell\n"
       "config\tShow the settings\n"
       "drop\tTake items off the shelf\n"
       "help\tHelp about any command\n"
       "list\tList the items\n"
       ":4\n"},
      {{"__complete", "help", ""},
       "add\tPut items on the shelf\n"
       "completion\tGenerate the autocompletion script for the specified shell\n"
       "config\tShow the settings\n"
       "drop\tTake items off the shelf\n"
       "help\tHelp about any command\n"
       "list\tList the items\n"
       "sizes\tHow sizes are compared\n"
       ":4\n"},
      {{"__complete", "help", "s"}, "sizes\tHow sizes are compared\n:4\n"},
      {{"__complete", "add", "--"},
       "--color\twhen to use colour\n"
       "--colour\tthe colour of the label\n"
       "--count\thow many of each item to put on the shelf\n"
       "--help\thelp for add\n"
       "--proxy\tthe proxy to fetch through\n"
       "--quiet\tsay nothing\n"
       "--timeout\tseconds to wait\n"
       ":4\n"},
      {{"__complete", "add", "-"},
       "--color\twhen to use colour\n"
       "--colour\tthe colour of the label\n"
       "--count\thow many of each item to put on the shelf\n"
       "-c\thow many of each item to put on the shelf\n"
       "--help\thelp for add\n"
       "-h\thelp for add\n"
       "--proxy\tthe proxy to fetch through\n"
       "--quiet\tsay nothing\n"
       "--timeout\tseconds to wait\n"
       "-t\tseconds to wait\n"
       ":4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    Shelf s;
    const std::string out = s.run(c.words).out.text;
    // If the closing sentence is not in the output, find gives npos and substr keeps the whole
    // text, so the comparison still covers everything that was printed.
    EXPECT_EQ(out.substr(0, out.find("Completion ended")), c.out);
  }
}

TEST(HelpForPeople, AGroupTheParentLacksIsADefinitionError) {
  Shelf s;
  s.drop.extras().groupId = "goodies";
  // Help on either road ends with the fault, and nothing after it.
  for (const Words& words : {Words{"--help"}, Words{"help"}, Words{}}) {
    SCOPED_TRACE(::testing::PrintToString(words));
    // Just the system is reset. The root stays the same through the three runs, so that the check
    // further down can show that a repeated fault is listed once.
    s.system = {};
    s.run(words);
    EXPECT_EQ(s.system.out.text, "");
    EXPECT_EQ(s.system.err.text,
              "command definition error in \"shelf\": command \"drop\" names group "
              "\"goodies\", which its parent does not define\n");
    EXPECT_EQ(s.status, 1);
    // The failure comes back as the status of the run; the system's own exit status stays unset.
    EXPECT_EQ(s.system.exitStatus, std::nullopt);
  }
  // The check lists it once, though the runs recorded it.
  std::vector<std::string> listed;
  for (const DefinitionProblem& p : checkDefinitions(s.root)) listed.push_back(describe(p));
  EXPECT_EQ(listed, std::vector<std::string>{"shelf: command \"drop\" names group \"goodies\", "
                                             "which its parent does not define"});

  // This Shelf has not been run, so the check has to find the faults itself, also the one for the
  // built-in help command, whose group is set on the root.
  Shelf checked;
  checked.drop.extras().groupId = "goodies";
  checked.root.settings().helpCommandGroupId = "misc";
  std::vector<std::string> problems;
  for (const DefinitionProblem& p : checkDefinitions(checked.root)) problems.push_back(describe(p));
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "shelf: command \"drop\" names group \"goodies\", which its parent does not define",
                "shelf: command \"help\" names group \"misc\", which its parent does not define"}));
}

// --- layout for a terminal ---------------------------------------------------

struct StyleCase {
  std::string name;
  FakeTerminal terminal;
  std::vector<std::pair<std::string, std::string>> env;
  Words words;  ///< before the style is asked (sets --color)
  // A width of 0 means that the text is not wrapped.
  TextStyle style;
};

TEST(HelpForPeople, TheStyleFollowsTheStreamTheEnvironmentAndTheFlag) {
  // The three values are whether the stream is a terminal, its width if known, and whether it can
  // show escape sequences.
  const FakeTerminal tty80{true, 80, true};
  // A valid COLUMNS replaces the terminal's width, and the minimum of 40 applies afterwards: 20
  // gives 0 and does not fall back to 80. For colour, --color always or never overrides the
  // variables, NO_COLOR comes before CLICOLOR_FORCE, and CLICOLOR_FORCE comes before TERM. A
  // terminal without escape mode stays uncoloured even when colour is forced.
  const std::vector<StyleCase> cases = {
      {"pipe", {}, {}, {}, {0, false}},
      {"terminal", tty80, {}, {}, {80, true}},
      {"terminal without a size", {true, std::nullopt, true}, {}, {}, {0, true}},
      {"width 0", {true, 0, true}, {}, {}, {0, true}},
      {"below the minimum", {true, 39, true}, {}, {}, {0, true}},
      {"at the minimum", {true, 40, true}, {}, {}, {40, true}},
      {"COLUMNS wins", tty80, {{"COLUMNS", "100"}}, {}, {100, true}},
      {"COLUMNS not a number", tty80, {{"COLUMNS", "wide"}}, {}, {80, true}},
      {"COLUMNS 0", tty80, {{"COLUMNS", "0"}}, {}, {80, true}},
      {"COLUMNS negative", tty80, {{"COLUMNS", "-100"}}, {}, {80, true}},
      {"COLUMNS huge", tty80, {{"COLUMNS", "99999999999"}}, {}, {80, true}},
      {"COLUMNS with a blank", tty80, {{"COLUMNS", " 90"}}, {}, {80, true}},
      {"COLUMNS narrow", tty80, {{"COLUMNS", "20"}}, {}, {0, true}},
      {"COLUMNS on a pipe", {}, {{"COLUMNS", "100"}}, {}, {0, false}},
      {"NO_COLOR", tty80, {{"NO_COLOR", "1"}}, {}, {80, false}},
      {"NO_COLOR empty", tty80, {{"NO_COLOR", ""}}, {}, {80, true}},
      {"CLICOLOR_FORCE on a pipe", {}, {{"CLICOLOR_FORCE", "1"}}, {}, {0, true}},
      {"CLICOLOR_FORCE 0", {}, {{"CLICOLOR_FORCE", "0"}}, {}, {0, false}},
      {"NO_COLOR over CLICOLOR_FORCE",
       {},
       {{"NO_COLOR", "1"}, {"CLICOLOR_FORCE", "1"}},
       {},
       {0, false}},
      {"no escape mode", {true, 80, false}, {}, {}, {80, false}},
      {"no escape mode, forced", {true, 80, false}, {{"CLICOLOR_FORCE", "1"}}, {}, {80, false}},
      {"--color never", tty80, {{"CLICOLOR_FORCE", "1"}}, {"--color", "never"}, {80, false}},
      {"--color always on a pipe", {}, {{"NO_COLOR", "1"}}, {"--color", "always"}, {0, true}},
      {"--color auto", tty80, {{"NO_COLOR", "1"}}, {"--color", "auto"}, {80, false}},
      {"TERM dumb", tty80, {{"TERM", "dumb"}}, {}, {80, false}},
      {"TERM dumb, forced", tty80, {{"TERM", "dumb"}, {"CLICOLOR_FORCE", "1"}}, {}, {80, true}},
      {"TERM dumb, --color always", tty80, {{"TERM", "dumb"}}, {"--color", "always"}, {80, true}},
      {"TERM xterm", tty80, {{"TERM", "xterm"}}, {}, {80, true}},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Shelf s;
    s.root.settings().helpForPeople();
    s.system.outTerminal = c.terminal;
    s.system.env = c.env;
    // The style is asked for directly, without runInvocation, so the test has to attach the system
    // by hand for the streams and variables to be found.
    setSystem(s.root, &s.system);
    // The merged flags of "list" include the root's persistent --color. Parsing the words sets it,
    // so this has to come before the style is computed.
    ASSERT_TRUE(mergedFlags(s.list).parse(c.words).ok());
    const TextStyle style = textStyleFor(s.list, platform::StandardStream::Output);
    EXPECT_EQ(style.width, c.style.width);
    EXPECT_EQ(style.color, c.style.color);
    // The system is declared after the root in Shelf and so is destroyed before it; detaching it
    // leaves the root no pointer to a dead object.
    setSystem(s.root, nullptr);
  }
}

TEST(HelpForPeople, EachSwitchAlone) {
  Shelf s;
  s.system.outTerminal = {true, 80, true};
  setSystem(s.root, &s.system);
  // With wrapping alone the width is 80 and colour stays off; with colour alone the width is 0
  // although the terminal still has 80 columns. Neither setting brings the other with it.
  s.root.settings().wrapToTerminal = true;
  TextStyle style = textStyleFor(s.root, platform::StandardStream::Output);
  EXPECT_EQ(style.width, 80u);
  EXPECT_FALSE(style.color);
  s.root.settings().wrapToTerminal = false;
  s.root.settings().color = true;
  style = textStyleFor(s.root, platform::StandardStream::Output);
  EXPECT_EQ(style.width, 0u);
  EXPECT_TRUE(style.color);
  // An override is no terminal.
  platform::StringOutput captured;
  s.root.extras().outputOverride = &captured;
  // Colour is still on and the system's terminal can show it, so the result can be false just
  // because of the override.
  EXPECT_FALSE(textStyleFor(s.root, platform::StandardStream::Output).color);
  setSystem(s.root, nullptr);
}

TEST(HelpForPeople, NothingAskedIsThePlainTextOnATerminalToo) {
  argot::testing::TestTree piped;
  (void)piped.invoke({"--help"});
  argot::testing::TestTree terminal;
  terminal.system.outTerminal = {true, 40, true};
  // With the settings for people on, these values would force colour and wrap at 40 columns.
  // Comparing with the piped run shows that they do nothing until a program asks.
  terminal.system.env = {{"CLICOLOR_FORCE", "1"}, {"COLUMNS", "40"}};
  (void)terminal.invoke({"--help"});
  EXPECT_EQ(terminal.system.out.text, piped.system.out.text);
}

TEST(HelpForPeople, WrappedAndColouredAt40Columns) {
  Shelf s;
  s.root.settings().helpForPeople();
  s.system.outTerminal = {true, 40, true};
  s.run({"add", "--help"});
  // Descriptions start after 24 columns in the first flag block, which leaves 16: "how many of
  // each" fits exactly, while "the colour of the" needs 17 and breaks. Escape sequences count as
  // no columns. In the global block the description would start after 34 columns and have 6 left,
  // so it moves to a line of its own, indented by 10.
  EXPECT_EQ(s.system.out.text,
            "Put items on the shelf\n"
            "\n"
            "\x1b[1mUsage:\x1b[0m\n"
            "  shelf add item... [flags]\n"
            "\n"
            "\x1b[1mExamples:\x1b[0m\n"
            "  shelf add jar\n"
            "  shelf add --count 3 jar lid\n"
            "\n"
            "\x1b[1mFlags:\x1b[0m\n"
            "      \x1b[36m--colour\x1b[0m string   the colour of\n"
            "                        the label\n"
            "  \x1b[36m-c\x1b[0m, \x1b[36m--count\x1b[0m int       how many of each\n"
            "                        item to put on\n"
            "                        the shelf\n"
            "                        (default 1)\n"
            "  \x1b[36m-h\x1b[0m, \x1b[36m--help\x1b[0m            help for add\n"
            "      \x1b[36m--quiet\x1b[0m           say nothing\n"
            "\n"
            "\x1b[1mNetwork Flags:\x1b[0m\n"
            "      \x1b[36m--proxy\x1b[0m string   the proxy to\n"
            "                       fetch through\n"
            "  \x1b[36m-t\x1b[0m, \x1b[36m--timeout\x1b[0m int    seconds to wait\n"
            "                       (default 30)\n"
            "\n"
            "\x1b[1mGlobal Flags:\x1b[0m\n"
            "      \x1b[36m--color\x1b[0m auto|always|never\n"
            "          when to use colour (default\n"
            "          auto)\n");
}

TEST(HelpForPeople, WrappedRootAt60ColumnsWithoutColour) {
  Shelf s;
  s.root.settings().wrapToTerminal = true;
  s.system.outTerminal = {true, 60, true};
  // The longer description is needed to make the text wrap. Its first line takes 55 columns, and "
  // again" would bring it to 61, one more than the terminal has.
  s.root.longDescription =
      "Shelf keeps things on shelves, in order, and finds them again when they are wanted.";
  s.run({"--help"});
  EXPECT_EQ(s.system.out.text,
            "Shelf keeps things on shelves, in order, and finds them\n"
            "again when they are wanted.\n"
            "\n"
            "Usage:\n"
            "  shelf [command]\n"
            "\n"
            "Goods:\n"
            "  add         Put items on the shelf\n"
            "  drop        Take items off the shelf\n"
            "\n"
            "Setup:\n"
            "  config      Show the settings\n"
            "\n"
            "Additional Commands:\n"
            "  completion  Generate the autocompletion script for the\n"
            "              specified shell\n"
            "  help        Help about any command\n"
            "  list        List the items\n"
            "\n"
            "Flags:\n"
            "      --color auto|always|never   when to use colour\n"
            "                                  (default auto)\n"
            "  -h, --help                      help for shelf\n"
            "\n"
            "Additional help topics:\n"
            "  shelf sizes      How sizes are compared\n"
            "\n"
            "Use \"shelf [command] --help\" for more information about a\n"
            "command.\n");
}

TEST(HelpForPeople, WideCharactersAndMarksAreMeasuredByTheirColumns) {
  argot::command::Root root{"tool", "A tool"};
  // The name is six bytes but four columns wide, so padding by bytes would put its description out
  // of line with that of help. The description starts after 14 columns, and its first five words
  // with their blanks take 26, which fills the 40.
  Command wide{"\xe6\x97\xa5\xe6\x9c\xac",
               "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e "
               "\xe3\x81\xae \xe8\xaa\xac\xe6\x98\x8e \xe3\x81\xa7\xe3\x81\x99 "
               "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe3\x81\xae \xe8\xaa\xac\xe6\x98\x8e",
               "", [](Command&, const Words&) {}};
  std::string cafe;
  // The name has the accented letter as one character, the description as a letter with a
  // combining mark, so both forms are measured. The description has 18 columns, and "a café with a
  // long" fills them exactly when the mark counts as none.
  root.flagTable().defineString(&cafe, "caf\xc3\xa9", "", "",
                                "a cafe\xcc\x81 with a long description that wraps");
  addChild(root, wide);
  root.settings().wrapToTerminal = true;
  FakeSystem system;
  // The run below passes no built-ins, unlike Shelf::run, so the expected help has no completion
  // command.
  system.outTerminal = {true, 40, true};
  (void)runInvocation(root, system, {"--help"});
  // 日本 takes four columns and 日本語 six, the line of the command ends at
  // column 40 exactly; é written as e and a combining mark takes one column,
  // as é does.
  EXPECT_EQ(system.out.text,
            "A tool\n"
            "\n"
            "Usage:\n"
            "  tool [command]\n"
            "\n"
            "Available Commands:\n"
            "  help        Help about any command\n"
            "  \xe6\x97\xa5\xe6\x9c\xac        \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e "
            "\xe3\x81\xae \xe8\xaa\xac\xe6\x98\x8e \xe3\x81\xa7\xe3\x81\x99 "
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\n"
            "              \xe3\x81\xae \xe8\xaa\xac\xe6\x98\x8e\n"
            "\n"
            "Flags:\n"
            "      --caf\xc3\xa9 string   a cafe\xcc\x81 with a long\n"
            "                      description that\n"
            "                      wraps\n"
            "  -h, --help          help for tool\n"
            "\n"
            "Use \"tool [command] --help\" for more\n"
            "information about a command.\n");
}

TEST(HelpForPeople, ErrorsAreColouredAndWrappedForTheirOwnStream) {
  Shelf s;
  s.root.settings().helpForPeople();
  // Just the error stream is a terminal here, so the colour and the wrapping must come from that
  // stream and not from standard output.
  s.system.errTerminal = {true, 40, true};
  s.run({"add", "--count", "many", "jar"});
  // The first line takes 39 columns without its escape sequences, so the quoted flag names break
  // between "-c," and "--count". The comparison stops at the usage heading, which is styled too.
  EXPECT_EQ(s.system.err.text.substr(0, s.system.err.text.find("\x1b[1mUsage")),
            "\x1b[1;31mError:\x1b[0m invalid argument \"many\" for \"-c,\n"
            "--count\" flag: parseInt: parsing \"many\":\n"
            "invalid syntax\n");
  // Standard output is a pipe: nothing there would be styled.
  Shelf piped;
  piped.root.settings().helpForPeople();
  piped.system.outTerminal = {true, 40, true};
  // The terminal is now on standard output while the error goes to a stream that is none, so not a
  // single escape character may appear.
  piped.run({"add", "--count", "many", "jar"});
  EXPECT_EQ(piped.system.err.text.find('\x1b'), std::string::npos);
}

TEST(HelpForPeople, PagesCarryTheExamplesAndNoEscapes) {
  Shelf s;
  s.root.settings().helpForPeople();
  s.system.outTerminal = {true, 40, true};
  s.system.env = {{"CLICOLOR_FORCE", "1"}};
  // The pages are made without a run, so the system is attached by hand. Colour is forced and the
  // width is narrow, which gives a page that picked up the terminal's style every chance to show
  // it.
  setSystem(s.root, &s.system);
  const std::string man = doc::manPage(s.add, {});
  // The hyphens of --count are escaped for the manual page, while the Markdown page keeps them as
  // typed in a fenced block.
  EXPECT_NE(man.find(".SH EXAMPLES\n.EX\nshelf add jar\nshelf add \\-\\-count 3 jar lid\n.EE\n"),
            std::string::npos)
      << man;
  const std::string markdown = doc::markdownPage(s.add);
  EXPECT_NE(markdown.find("## Examples\n\n```\nshelf add jar\nshelf add --count 3 jar lid\n```\n"),
            std::string::npos)
      << markdown;
  EXPECT_EQ(man.find('\x1b'), std::string::npos);
  EXPECT_EQ(markdown.find('\x1b'), std::string::npos);
  EXPECT_EQ(markdown.find("label-color"), std::string::npos);
  std::vector<std::string> documented;
  for (Command* c : doc::documentedCommands(s.root)) documented.push_back(c->commandPath());
  // The deprecated "old", the topic "sizes" and the built-in commands get no page; the rest follow
  // the root in order of name.
  EXPECT_EQ(documented, (std::vector<std::string>{"shelf", "shelf add", "shelf config",
                                                  "shelf drop", "shelf list"}));
  // The system is destroyed before the root, so the root must let go of it first.
  setSystem(s.root, nullptr);
}

TEST(HelpForPeople, ControlCharactersOfTheProgramAreShownAsGiven) {
  Shelf s;
  s.old.extras().deprecated = "use\tadd";
  // A hexadecimal escape runs on for as long as hexadecimal digits follow. It ends here because j
  // is not one; a word starting with a letter from a to f would be swallowed into the escape.
  s.add.extras().example = "shelf add \x01jar";
  s.run({"old"});
  EXPECT_EQ(s.system.err.text, "Command old has been deprecated, use\tadd\n");
  // The first run printed its warning to the error stream; clearing the output makes sure that the
  // example found below comes from the help run.
  s.system.out.text.clear();
  s.run({"add", "--help"});
  EXPECT_NE(s.system.out.text.find("Examples:\n  shelf add \x01jar\n"), std::string::npos);
}

}  // namespace
}  // namespace argot::command
