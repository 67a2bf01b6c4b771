// Argument counts that a mode flag sets ("config --list" none, "--get NAME"
// one, "--set NAME VALUE" two): checked, shown in usage and the pages, and
// followed by completion; each case an invocation of a small tree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/command/help.hpp>
#include <argot/doc/pages.hpp>
#include <argot/testing/run.hpp>

namespace {

using argot::Cmd;
using argot::Context;
using Strings = std::vector<std::string>;

// Puts a space before a word only once out holds text, so {"color", "never"} gives "color never"
// and no words give an empty string.
std::string joined(const Strings& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The tree that most tests here share: one command, config, with two optional arguments, three
// flags that set the argument count and one that does not.
void defineTool(Cmd& c) {
  c.sub("config", "Read and change settings", [](Cmd& c) {
    // Both arguments are optional, so the declared count runs from 0 to 2 and each mode picks a
    // number within that range.
    auto name = c.arg<std::optional<std::string>>(
        {.name = "NAME", .complete = argot::complete::values({"color", "jobs"})});
    // Has no completion of its own, unlike NAME, so a request at this position falls back to file
    // names.
    auto value = c.arg<std::optional<std::string>>({.name = "VALUE"});
    // Zero is a real setting here and means that no word may follow. Leaving the field out, as
    // quiet does below, means that the flag has no say in the count.
    auto list = c.flag<bool>({.name = "list", .usage = "list every setting", .arguments = 0});
    auto get = c.flag<bool>({.name = "get", .usage = "show one setting", .arguments = 1});
    auto set = c.flag<bool>({.name = "set", .usage = "change one setting", .arguments = 2});
    auto quiet = c.flag<bool>({.name = "quiet", .shorthand = 'q', .usage = "say less"});
    // At most one mode can be on when the action runs, so there is a single count to check and the
    // order of the tests in the action does not matter.
    c.exclusive(list, get, set);
    // The handles are captured by value because the action runs after this definition function has
    // returned and its locals are gone.
    c.run([=](Context& x) {
      // One star reads a flag's value. For the arguments below, the first star gives the optional
      // and the second the text in it, read only after the optional is found to be set.
      const std::string mode = *list ? "list" : *get ? "get" : *set ? "set" : "plain";
      x.out(mode + " [" + joined(x.args()) + "]" + (*quiet ? " quiet" : "") +
            (*name ? " name=" + **name : "") + (*value ? " value=" + **value : ""));
    });
  });
}

// The status that the refused rows below expect.
argot::command::Settings settings() { return {.usageErrorStatus = 2}; }

struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string error;  // the first line of standard error; empty for a success
  int status;
};

// Each mode is tried with its own count and with a wrong one. Words count on either side of the
// flag: "color --get x" is two words, so --get refuses it. With --list=false the mode is off and
// the declared range applies again.
const Case kCases[] = {
    {"list takes none", {"config", "--list"}, "list []\n", "", 0},
    {"list refuses one",
     {"config", "--list", "color"},
     "",
     "Error: accepts 0 arg(s) with --list, received 1",
     2},
    {"get takes one", {"config", "--get", "color"}, "get [color] name=color\n", "", 0},
    {"get refuses none",
     {"config", "--get"},
     "",
     "Error: accepts 1 arg(s) with --get, received 0",
     2},
    {"get refuses two",
     {"config", "color", "--get", "x"},
     "",
     "Error: accepts 1 arg(s) with --get, received 2",
     2},
    {"set takes two",
     {"config", "--set", "color", "never"},
     "set [color never] name=color value=never\n",
     "",
     0},
    {"set refuses one",
     {"config", "--set", "color"},
     "",
     "Error: accepts 2 arg(s) with --set, received 1",
     2},
    {"another flag beside a mode", {"config", "-q", "--list"}, "list [] quiet\n", "", 0},
    {"a mode set false is no mode",
     {"config", "--list=false", "color"},
     "plain [color] name=color\n",
     "",
     0},
    {"no mode: the declared count",
     {"config", "color", "never"},
     "plain [color never] name=color value=never\n",
     "",
     0},
    {"no mode, too many",
     {"config", "a", "b", "c"},
     "",
     "Error: accepts at most 2 arg(s), received 3",
     2},
    {"two modes: the exclusive group",
     {"config", "--list", "--get", "color"},
     "",
     "Error: flags cannot be used together: --list, --get",
     2},
};

// Adds nothing to the base; it exists to give the parameterized test its row type and suite name.
class ArgumentModes : public ::testing::TestWithParam<Case> {};

TEST_P(ArgumentModes, Case) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.title);
  // Builds a new tree for each row, so no flag value can carry over from another.
  argot::Tree tree{"tool", "A tool", settings(), defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.status);
  // Without a newline find returns npos and substr keeps the whole text, so an empty error output
  // compares equal to the empty error of a successful row.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentModes, ::testing::ValuesIn(kCases));

TEST(ArgumentModesHelp, UsageHasALineForEachMode) {
  argot::Tree tree{"tool", "A tool", settings(), defineTool};
  // The plain usage comes first, then one line for each mode in the order declared, with as many
  // argument names as it takes and without brackets, since they are required there. The flag list
  // below is sorted by name instead, so get comes before list.
  EXPECT_EQ(argot::testing::run(tree, {"config", "--help"}).out,
            "Read and change settings\n"
            "\n"
            "Usage:\n"
            "  tool config [NAME] [VALUE] [flags]\n"
            "  tool config --list [flags]\n"
            "  tool config --get NAME [flags]\n"
            "  tool config --set NAME VALUE [flags]\n"
            "\n"
            "Flags:\n"
            "      --get     show one setting\n"
            "  -h, --help    help for config\n"
            "      --list    list every setting\n"
            "  -q, --quiet   say less\n"
            "      --set     change one setting\n");
}

TEST(ArgumentModesHelp, ThePagesShowTheModes) {
  argot::Tree tree{"tool", "A tool", settings(), defineTool};
  // config is the first command defineTool adds, hence index 0. It is held by reference and
  // belongs to the tree, which must outlive it.
  argot::command::Command& config = tree.command().children().at(0);
  const std::string page = argot::doc::markdownPage(config);
  EXPECT_NE(page.find("## Synopsis\n\n```\n"
                      "tool config [NAME] [VALUE] [flags]\n"
                      "tool config --list [flags]\n"
                      "tool config --get NAME [flags]\n"
                      "tool config --set NAME VALUE [flags]\n"
                      "```\n"),
            std::string::npos)
      << page;
  // The man page has the same four lines, with a .br between them to keep them apart and each
  // hyphen of a flag escaped. The doubled backslashes are C++ escapes for single ones.
  const std::string man = argot::doc::manPage(config, {});
  EXPECT_NE(man.find(".SH SYNOPSIS\n"
                     ".B tool config [NAME] [VALUE] [flags]\n"
                     ".br\n"
                     ".B tool config \\-\\-list [flags]\n"
                     ".br\n"
                     ".B tool config \\-\\-get NAME [flags]\n"
                     ".br\n"
                     ".B tool config \\-\\-set NAME VALUE [flags]\n"
                     ".SH DESCRIPTION\n"),
            std::string::npos)
      << man;
}

// What a completion request answers, without its "Completion ended" line.
std::string completions(const Strings& words) {
  // A new tree for each request, so a mode given in one row is not still set in the next.
  argot::Tree tree{"tool", "A tool", settings(), defineTool};
  // The request word goes first and the caller's words follow; the last of them, often empty, is
  // the one being completed.
  Strings request{"__complete"};
  request.insert(request.end(), words.begin(), words.end());
  const std::string out = argot::testing::run(tree, request).out;
  return out;
}

TEST(ArgumentModesCompletion, FollowTheModeGiven) {
  struct Row {
    Strings words;
    std::string out;
  };
  // In these rows ":0" closes an answer where file names may follow and ":4" one where they may
  // not. After "--set color" the next word is VALUE, so files are allowed; after "--get color" the
  // count of one is used up.
  const Row rows[] = {
      // No mode: the declared arguments, NAME's values first, then files for VALUE.
      {{"config", ""}, "color\njobs\n:4\n"},
      {{"config", "color", ""}, ":0\n"},
      // --list takes none: no candidates, no file names.
      {{"config", "--list", ""}, ":4\n"},
      // --get takes one: NAME's values, then nothing.
      {{"config", "--get", ""}, "color\njobs\n:4\n"},
      {{"config", "--get", "color", ""}, ":4\n"},
      // --set takes two: VALUE after NAME, as without a mode.
      {{"config", "--set", "color", ""}, ":0\n"},
      {{"config", "--set", "color", "never", ""}, ":4\n"},
      // Flag names are offered all the same.
      {{"config", "--list", "--q"}, "--quiet\tsay less\n:4\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(joined(row.words));
    EXPECT_EQ(completions(row.words), row.out);
  }
}

// Turns the problems under root into text, one per line in the order the check reports them, so a
// test compares them all at once. A sound tree gives an empty string.
std::string problems(argot::command::Command& root) {
  std::string out;
  for (const auto& problem : argot::command::checkDefinitions(root)) {
    out += argot::command::describe(problem) + "\n";
  }
  return out;
}

TEST(ArgumentModesDefinitions, AModeTheDeclarationsCannotTakeIsAFault) {
  // Three faults in one tree: a count on a persistent flag, a count on a string flag, and a count
  // of 2 where only one argument is declared. The action is never run; the definitions alone are
  // checked.
  argot::Tree tree{"tool", "A tool", [](Cmd& c) {
                     auto level = c.persistent<bool>({.name = "every", .arguments = 1});
                     c.sub("one [NAME]", "One", [](Cmd& c) {
                       auto name = c.arg<std::optional<std::string>>({.name = "NAME"});
                       auto two = c.flag<bool>({.name = "two", .arguments = 2});
                       auto word = c.flag<std::string>({.name = "word", .arguments = 1});
                       c.run([=](Context&) {
                         (void)name;
                         (void)two;
                         (void)word;
                       });
                     });
                     (void)level;
                   }};
  // The root's problem comes before the subcommand's. Within "one", the wrong flag type is
  // reported before the count that does not fit, although --two is declared first.
  EXPECT_EQ(problems(tree.command()),
            "tool: --every: a persistent flag cannot set how many arguments follow\n"
            "tool one: --word: only a bool flag sets how many arguments follow\n"
            "tool one: --two: sets 2 arguments, which the declared \"[NAME]\" cannot take\n");
}

}  // namespace
