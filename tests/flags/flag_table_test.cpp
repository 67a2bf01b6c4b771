/*
 * Parses word lists against small flag tables and checks what is left behind: the bound variables,
 * the positional words, the terminator's index, the changed marks and the error texts. The Grammar
 * suite runs each row on a fresh Fixture, so rows cannot affect one another. The plain tests reuse
 * a table where they are about what lasts or is rebuilt between parses, and also call its set,
 * get, add and listing functions directly. The last test checks parseBool() without a table.
 */
#include <argot/flags/flag_table.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace argot::flags {
namespace {

// A table with the program's two booleans and two value-taking flags, so
// that every branch of the grammar is reachable.
struct Fixture {
  // The definitions below pass the addresses of the other members, so a parse writes there and the
  // tests read plain variables.
  FlagTable table{"root"};
  bool toggle = false;
  bool help = false;
  std::string name;
  long long count = 0;
  Fixture() {
    table.defineBool(&help, "help", "h", false, "help for root");
    table.defineBool(&toggle, "toggle", "t", false, "Help message for toggle");
    table.defineString(&name, "name", "n", "", "a name");
    table.defineInt(&count, "count", "c", 0, "a count");
  }
};

struct GrammarCase {
  std::vector<std::string> words;
  std::string error;  // empty: success; "<help>": helpRequested
  // The state expected after the parse, a failed one included: words and letters before the bad
  // one have already taken effect.
  bool toggle;
  bool help;
  std::string name;
  std::vector<std::string> positional;
};

class Grammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(Grammar, Parses) {
  const GrammarCase& c = GetParam();
  Fixture f;
  const Status status = f.table.parse(c.words);
  if (c.error.empty()) {
    // The streamed message is evaluated only when the check fails, so error() is not asked of a
    // successful status.
    EXPECT_TRUE(status.ok()) << status.error().message();
  } else if (c.error == "<help>") {
    ASSERT_TRUE(status.failed());
    EXPECT_TRUE(status.error().isHelpRequested());
  } else {
    // ASSERT rather than EXPECT: it leaves the test before error() is read from a status that did
    // not fail.
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.error().message(), c.error);
  }
  EXPECT_EQ(f.toggle, c.toggle);
  EXPECT_EQ(f.help, c.help);
  EXPECT_EQ(f.name, c.name);
  EXPECT_EQ(f.table.positional(), c.positional);
}

const char kYes[] =
    "invalid argument \"yes\" for \"-t, --toggle\" flag: parseBool: parsing \"yes\": invalid "
    "syntax";
const char kEmpty[] =
    "invalid argument \"\" for \"-t, --toggle\" flag: parseBool: parsing \"\": invalid syntax";

// A group is worked through letter by letter: "-tx" sets toggle and then fails at x, while "-xt"
// fails before it reaches t. The message quotes the group from the failing letter on. "=" starts a
// value only if something follows it, so "-t=0" gives false but "-t=" sets toggle and then rejects
// "=" as a letter. A flag that needs a value takes the rest of its group ("-tnvalue") or the next
// word, even "-t". A group, or the rest of one, that begins with "test." is passed over without an
// error.
INSTANTIATE_TEST_SUITE_P(
    Table, Grammar,
    testing::Values(
        GrammarCase{{"-t"}, "", true, false, "", {}},
        GrammarCase{{"--toggle"}, "", true, false, "", {}},
        GrammarCase{{"--toggle=false"}, "", false, false, "", {}},
        GrammarCase{{"-t=0"}, "", false, false, "", {}},
        GrammarCase{{"-t=F"}, "", false, false, "", {}},
        GrammarCase{{"--toggle=yes"}, kYes, false, false, "", {}},
        GrammarCase{{"--toggle="}, kEmpty, false, false, "", {}},
        GrammarCase{{"-t="}, "unknown shorthand flag: '=' in -=", true, false, "", {}},
        GrammarCase{{"-tx"}, "unknown shorthand flag: 'x' in -x", true, false, "", {}},
        GrammarCase{{"-xt"}, "unknown shorthand flag: 'x' in -xt", false, false, "", {}},
        GrammarCase{{"--tog"}, "unknown flag: --tog", false, false, "", {}},
        GrammarCase{{"--Toggle"}, "unknown flag: --Toggle", false, false, "", {}},
        GrammarCase{{"--tog=1"}, "unknown flag: --tog", false, false, "", {}},
        GrammarCase{{"---toggle"}, "bad flag syntax: ---toggle", false, false, "", {}},
        GrammarCase{{"--=1"}, "bad flag syntax: --=1", false, false, "", {}},
        GrammarCase{{"-h"}, "", false, true, "", {}},
        GrammarCase{{"--help"}, "", false, true, "", {}},
        GrammarCase{{"-th"}, "", true, true, "", {}}, GrammarCase{{"-ht"}, "", true, true, "", {}},
        GrammarCase{{"-t", "-t=false"}, "", false, false, "", {}},
        GrammarCase{{"--help", "false"}, "", false, true, "", {"false"}},
        GrammarCase{{"a", "-h", "b"}, "", false, true, "", {"a", "b"}},
        GrammarCase{{"-h=false"}, "", false, false, "", {}},
        GrammarCase{{"--", "-h"}, "", false, false, "", {"-h"}},
        GrammarCase{{"-"}, "", false, false, "", {"-"}},
        GrammarCase{{""}, "", false, false, "", {""}},
        GrammarCase{{"-test.v"}, "", false, false, "", {}},
        GrammarCase{{"-ttest.v"}, "", true, false, "", {}},
        GrammarCase{{"-tx", "after"}, "unknown shorthand flag: 'x' in -x", true, false, "", {}},
        GrammarCase{{"a", "-x", "b"}, "unknown shorthand flag: 'x' in -x", false, false, "", {"a"}},
        GrammarCase{
            {"-\xc3\xa9"}, "unknown shorthand flag: '\xc3\xa9' in -\xc3\xa9", false, false, "", {}},
        GrammarCase{{"-\xff"}, "unknown shorthand flag: '\\xff' in -\xff", false, false, "", {}},
        // Flags that need a value.
        GrammarCase{{"--name=x=y"}, "", false, false, "x=y", {}},
        GrammarCase{{"--name="}, "", false, false, "", {}},
        GrammarCase{{"--name", "-t"}, "", false, false, "-t", {}},
        GrammarCase{{"--name"}, "flag needs an argument: --name", false, false, "", {}},
        GrammarCase{{"-nvalue"}, "", false, false, "value", {}},
        GrammarCase{{"-tnvalue"}, "", true, false, "value", {}},
        GrammarCase{{"-n", "v", "w"}, "", false, false, "v", {"w"}},
        GrammarCase{{"-n=v"}, "", false, false, "v", {}},
        GrammarCase{{"-n"}, "flag needs an argument: 'n' in -n", false, false, "", {}},
        GrammarCase{{"-tn"}, "flag needs an argument: 'n' in -n", true, false, "", {}},
        GrammarCase{{"--count=x"},
                    "invalid argument \"x\" for \"-c, --count\" flag: parseInt: parsing \"x\": "
                    "invalid syntax",
                    false,
                    false,
                    "",
                    {}}));

TEST(FlagTable, RecordsTheTerminatorThatEndedTheFlags) {
  Fixture f;
  ASSERT_TRUE(f.table.parse({"a", "-t", "--", "b", "--"}).ok());
  // The index counts all the words given, so "a" and "-t" put the first "--" at 2. The second "--"
  // comes after it and is an ordinary positional word.
  EXPECT_EQ(f.table.terminator(), std::optional<std::size_t>{2});
  EXPECT_EQ(f.table.positional(), (std::vector<std::string>{"a", "b", "--"}));
  // A "--" taken as a value does not end the flags.
  ASSERT_TRUE(f.table.parse({"--name", "--", "c"}).ok());
  // The 2 from the parse before must be gone, as each parse records its own terminator.
  EXPECT_EQ(f.table.terminator(), std::nullopt);
  EXPECT_EQ(f.name, "--");
  // A parse that stops before it never reaches it.
  EXPECT_TRUE(f.table.parse({"-x", "--"}).failed());
  EXPECT_EQ(f.table.terminator(), std::nullopt);
  FlagTable bare{"bare"};
  // This table defines no help flag, so "--help" ends the parse with a failure at word 0 and the
  // "--" is not reached.
  EXPECT_TRUE(bare.parse({"--help", "--"}).failed());
  EXPECT_EQ(bare.terminator(), std::nullopt);
}

// Without a help flag of its own the table does not call "--help" and "-h" unknown but fails with
// a help request. In the Fixture, where help is defined, the same words parse successfully and set
// the variable.
TEST(FlagTable, UnknownHelpIsAHelpRequest) {
  FlagTable table{"bare"};
  Status longForm = table.parse({"--help"});
  ASSERT_TRUE(longForm.failed());
  EXPECT_TRUE(longForm.error().isHelpRequested());
  Status shortForm = table.parse({"-h"});
  ASSERT_TRUE(shortForm.failed());
  EXPECT_TRUE(shortForm.error().isHelpRequested());
}

// The second parse does not mention toggle, yet its changed mark stays, whereas {"a", "b"} is
// replaced by {"c"} and not extended.
TEST(FlagTable, ChangedMarksSurviveAndPositionalIsRebuilt) {
  Fixture f;
  ASSERT_TRUE(f.table.parse({"-t", "a", "b"}).ok());
  EXPECT_EQ(f.table.positional().size(), 2u);
  ASSERT_TRUE(f.table.parse({"c"}).ok());
  EXPECT_EQ(f.table.positional(), std::vector<std::string>{"c"});
  EXPECT_TRUE(f.table.lookup("toggle")->changed);
  EXPECT_FALSE(f.table.lookup("help")->changed);
}

// The mark is set only once the text has been converted, so a refused "maybe" does not make the
// flag look given.
TEST(FlagTable, FailedConversionLeavesChangedMarkAlone) {
  Fixture f;
  EXPECT_TRUE(f.table.parse({"--toggle=maybe"}).failed());
  EXPECT_FALSE(f.table.lookup("toggle")->changed);
}

TEST(FlagTable, Operations) {
  Fixture f;
  EXPECT_EQ(f.table.set("nosuch", "1").error().message(), "no such flag -nosuch");
  EXPECT_EQ(f.table.annotate("nosuch", "k", {}).error().message(), "no such flag -nosuch");
  EXPECT_EQ(f.table.getBool("nosuch").error().message(), "flag accessed but not defined: nosuch");
  EXPECT_EQ(f.table.getBool("name").error().message(),
            "trying to get bool value of flag of type string");
  ASSERT_TRUE(f.table.set("toggle", "T").ok());
  EXPECT_TRUE(f.table.getBool("toggle").value());
  // The default's text still says "false" although the value is now true. noValueText is what a
  // bare flag is given; it is empty for name, which therefore needs an argument.
  EXPECT_EQ(f.table.lookup("toggle")->defaultText, "false");
  EXPECT_EQ(f.table.lookup("toggle")->noValueText, "true");
  EXPECT_EQ(f.table.lookup("name")->noValueText, "");
}

TEST(FlagTable, DefinitionErrors) {
  Fixture f;
  auto again = std::make_shared<Flag>();
  again->name = "toggle";
  EXPECT_TRUE(f.table.add(again).failed());
  auto sameShorthand = std::make_shared<Flag>();
  sameShorthand->name = "other";
  // The name "other" is free, so the refusal can come only from the shorthand "t", which toggle
  // holds.
  sameShorthand->shorthand = "t";
  EXPECT_TRUE(f.table.add(sameShorthand).failed());
  auto longShorthand = std::make_shared<Flag>();
  longShorthand->name = "third";
  // Name and letters are both unused here; the shorthand is refused for being longer than one
  // letter.
  longShorthand->shorthand = "ab";
  EXPECT_TRUE(f.table.add(longShorthand).failed());
}

TEST(FlagTable, ListingOrder) {
  FlagTable sorted{"s"};
  // The false turns sorting off. "zeta" is defined before "alpha", so the two orders give
  // different first entries.
  FlagTable definition{"d", false};
  bool a = false, b = false;
  for (FlagTable* t : {&sorted, &definition}) {
    t->defineBool(&b, "zeta", "", false, "");
    t->defineBool(&a, "alpha", "", false, "");
  }
  EXPECT_EQ(sorted.listing()[0]->name, "alpha");
  EXPECT_EQ(definition.listing()[0]->name, "zeta");
}

struct BoolCase {
  std::string text;
  // Empty means that the text must be refused. Near misses such as "tRUE" and " true" show that
  // case is not folded and blanks are not trimmed.
  std::optional<bool> value;
};

TEST(BooleanConversion, AcceptsExactlyTheTwelveForms) {
  const BoolCase cases[] = {
      {"1", true},      {"t", true},      {"T", true},  {"TRUE", true}, {"true", true},
      {"True", true},   {"0", false},     {"f", false}, {"F", false},   {"FALSE", false},
      {"false", false}, {"False", false}, {"", {}},     {"yes", {}},    {"no", {}},
      {"on", {}},       {"off", {}},      {"tRUE", {}}, {" true", {}},  {"true ", {}},
      {"2", {}},        {"fAlse", {}},
  };
  for (const BoolCase& c : cases) EXPECT_EQ(parseBool(c.text), c.value) << c.text;
  EXPECT_EQ(parseBoolFailure("yes"), "parseBool: parsing \"yes\": invalid syntax");
}

}  // namespace
}  // namespace argot::flags
