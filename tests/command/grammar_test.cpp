// The opt-in flag grammar of a whole tree: what resolution, help, the
// definition checks and completion make of it, on a small tree that turns
// every switch on, and on one that turns none on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

namespace {

using argot::Cmd;
using argot::Context;
using argot::flags::Grammar;
using argot::testing::RunResult;

// "app" with a persistent boolean and "get" with a text, a list of two
// values and a size.
void defineApp(Cmd& c) {
  // The handle is captured by copy into the definition of "get", so the subcommand can print a
  // flag that belongs to the root. The function runs once for each tree, which gives allOn() and
  // allOff() flags of their own.
  auto quiet = c.persistent<bool>({.name = "quiet", .shorthand = 'q', .usage = "say less"});
  c.sub("get", "Get things", [quiet](Cmd& c) {
    auto key = c.flag<std::string>({.name = "key", .shorthand = 'k', .usage = "the key"});
    // The default is true so that a negation has something to change: keep=false in an output
    // proves that "--no-keep" or one of its short forms was read.
    auto keep = c.flag<bool>({.name = "keep", .usage = "keep it", .defaultValue = true});
    // Two value names make the flag take two words at a time: "--point 1 2" gives [1,2], and
    // "--point 1" fails because it needs 2 values.
    auto point =
        c.flag<std::vector<int>>({.name = "point", .usage = "where", .valueNames = {"X", "Y"}});
    // The value is held in bytes and printed as a plain number, so 1k shows as 1024, while help
    // writes the default 2048 as 2KiB.
    auto most = c.flag<argot::ByteSize>({.name = "most", .usage = "at most", .defaultValue = {2048}});
    c.run([=](Context& x) {
      x.out("quiet=" + quiet.text() + " key=" + *key + " keep=" + keep.text() +
            " point=" + point.text() + " most=" + std::to_string(most->bytes));
    });
  });
}

// The grammar is part of the tree's settings and is fixed when the static tree is first built, so
// the tests that call this share one tree with the same switches.
argot::command::Command& allOn() {
  static argot::Tree tree{"app",
                          "An app",
                          {.grammar = {.negation = true,
                                       .longPrefixes = true,
                                       .responseFiles = true,
                                       .slashes = Grammar::Slashes::Everywhere,
                                       .slashesInHelp = true}},
                          defineApp};
  return tree.command();
}

argot::command::Command& allOff() {
  static argot::Tree tree{"app", "An app", defineApp};
  return tree.command();
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(TreeGrammar, HasNoDefinitionProblems) {
  EXPECT_TRUE(argot::command::checkDefinitions(allOn()).empty());
  EXPECT_TRUE(argot::command::checkDefinitions(allOff()).empty());
}

// These cases have no status field: an empty out and the first error line stand for failure.
struct Case {
  std::vector<std::string> words;
  std::string out;  // empty: an error, whose first line is err
  std::string err;
};

class AllOn : public testing::TestWithParam<Case> {};
TEST_P(AllOn, Answers) {
  const RunResult result = argot::testing::run(allOn(), GetParam().words);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(firstLine(result.err), GetParam().err);
}

const std::string kDefaults = "quiet=false key= keep=true point=[] most=2048\n";

// "--k" could be --keep or --key and is refused, but "--no-k" has one meaning, since of the two
// just the boolean --keep can be negated. Spelling out "--no-key" therefore gives an error of its
// own. The second row shows that slash names ignore case and take a value after a colon, after an
// equals sign or as separate words.
INSTANTIATE_TEST_SUITE_P(
    Table, AllOn,
    testing::Values(
        Case{{"get"}, kDefaults, ""},
        Case{{"/Q", "get", "/KEY:a", "/no-keep", "/point", "1", "2", "/most=1k"},
             "quiet=true key=a keep=false point=[1,2] most=1024\n",
             ""},
        Case{{"--qu", "get", "--no-ke"}, "quiet=true key= keep=false point=[] most=2048\n", ""},
        Case{{"get", "--no-quiet", "--k", "x"}, "", "Error: --k is ambiguous: --keep, --key"},
        Case{{"get", "--no-k"}, "quiet=false key= keep=false point=[] most=2048\n", ""},
        Case{{"get", "--no-key"}, "", "Error: flag cannot be negated: --no-key"},
        Case{{"get", "--point", "1"}, "", "Error: flag needs 2 values: --point 1"},
        Case{{"get", "--most", "1.5"},
             "",
             "Error: invalid argument \"1.5\" for \"--most\" flag: size \"1.5\" is not a whole "
             "number of bytes"},
        Case{{"get", "@/nonexistent/args"},
             "",
             "Error: response file \"/nonexistent/args\": no such file"}));

TEST(TreeGrammar, HelpShowsTheFormsTheTreeReads) {
  const RunResult result = argot::testing::run(allOn(), {"get", "/?"});
  // The [no-] mark appears on the booleans keep and quiet but not on key, most or point, which
  // take values. The true default of keep is shown, the false one of quiet is not.
  EXPECT_EQ(result.out,
            "Get things\n"
            "\n"
            "Usage:\n"
            "  app get [flags]\n"
            "\n"
            "Flags:\n"
            "  /h, /help         help for get\n"
            "      /[no-]keep    keep it (default true)\n"
            "  /k, /key string   the key\n"
            "      /most size    at most (default 2KiB)\n"
            "      /point X Y    where\n"
            "\n"
            "Global Flags:\n"
            "  /q, /[no-]quiet   say less\n");
}

TEST(TreeGrammar, WithNothingOnTheFormsAreWords) {
  // Taking two values belongs to the definition of --point and not to the grammar, so it works
  // with the switches off.
  EXPECT_EQ(argot::testing::run(allOff(), {"get", "--point", "1", "2"}).out,
            "quiet=false key= keep=true point=[1,2] most=2048\n");
  EXPECT_EQ(firstLine(argot::testing::run(allOff(), {"get", "--no-keep"}).err),
            "Error: unknown flag: --no-keep");
  EXPECT_EQ(firstLine(argot::testing::run(allOff(), {"get", "--ke", "x"}).err),
            "Error: unknown flag: --ke");
  // Without slash flags this word is an ordinary argument. "get" takes none, so the error speaks
  // of an unknown command and not of a flag.
  EXPECT_EQ(firstLine(argot::testing::run(allOff(), {"get", "/key:a"}).err),
            "Error: unknown command \"/key:a\" for \"app get\"");
  EXPECT_EQ(firstLine(argot::testing::run(allOff(), {"get", "@args"}).err),
            "Error: unknown command \"@args\" for \"app get\"");
}

TEST(TreeGrammar, CompletionOffersNegationsAndFiles) {
  EXPECT_EQ(argot::testing::run(allOn(), {"__complete", "get", "--no-q"}).out,
            "--no-quiet\tsay less\n:4\n");
  // The folder does not exist, so no file can be offered and the directive line stands alone.
  EXPECT_EQ(argot::testing::run(allOn(), {"__complete", "get", "@/nonexistent/"}).out, ":4\n");
}

}  // namespace
