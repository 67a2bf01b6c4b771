// The opt-in grammar of a flag table: negation, unique prefixes of long
// names and flags of several values, one spelling a row.
#include <argot/flags/flag_table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace argot::flags {
namespace {

// Two booleans (one negatable), two names sharing a prefix, a text, and a
// list of two values and one of one to three.
struct Fixture {
  // The flags are bound to the members below by address, so a Fixture must stay where it was
  // built; check() uses it as a local variable and does not copy it.
  FlagTable table{"root"};
  // On by default, so that a negation shows in the state; the untouched state is "c-- [] []".
  bool color = true;
  bool verbose = false;
  bool version = false;
  std::string name;
  std::vector<std::string> point;
  std::vector<long long> range;
  explicit Fixture(const Grammar* grammar) {
    // The define functions return the new flag by reference, which is how the marks are set after
    // the definition. Color is the one flag that can be negated without help from a grammar.
    table.defineBool(&color, "color", "c", true, "colour the output").negatable = true;
    table.defineBool(&verbose, "verbose", "v", false, "more output");
    table.defineBool(&version, "version", "", false, "show the version");
    table.defineString(&name, "name", "n", "", "a name");
    Flag& p = table.define(&point, "point", "p", {}, "a point");
    // Two names and no minimum make a flag that needs exactly two values.
    p.valueNames = {"X", "Y"};
    Flag& r = table.define(&range, "range", "r", {}, "a range");
    r.valueNames = {"FROM", "TO", "STEP"};
    // With three names this turns the flag into one that takes one to three values.
    r.minValues = 1;
    // The table gets a pointer, so the grammar must outlive the parse. The tests keep theirs in
    // the test body around check(), and null selects the plain rules.
    table.setGrammar(grammar);
  }
};

// One row of the tables below: the words to parse, the exact error message and the state expected
// afterwards, which is compared for failing rows too.
struct Case {
  std::vector<std::string> words;
  std::string error;  // empty: success; "<help>": help asked for
  std::string state;  // color verbose version name point range, then the positional words
};

// Puts the whole fixture into one text, so a row also notices a flag that changed by mistake.
// Color and verbose on, name "x", two points and the word "a" give "cv- x [1;2;] [] a". The
// semicolon closes each item, so the single value "a,b" cannot be taken for two.
std::string stateOf(const Fixture& f) {
  std::string out = std::string(f.color ? "c" : "-") + (f.verbose ? "v" : "-") +
                    (f.version ? "V" : "-") + " " + (f.name.empty() ? "" : f.name + " ") + "[";
  for (const std::string& item : f.point) out += item + ";";
  out += "] [";
  for (const long long item : f.range) out += std::to_string(item) + ";";
  out += "]";
  for (const std::string& word : f.table.positional()) out += " " + word;
  return out;
}

// Runs one row on a fresh fixture, so no row depends on another. A failed ASSERT returns before
// the state is compared.
void check(const Grammar* grammar, const Case& c) {
  Fixture f(grammar);
  const Status status = f.table.parse(c.words);
  if (c.error.empty()) {
    EXPECT_TRUE(status.ok()) << status.error().message();
  } else if (c.error == "<help>") {
    ASSERT_TRUE(status.failed());
    EXPECT_TRUE(status.error().isHelpRequested());
  } else {
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.error().message(), c.error);
  }
  // Also reached after an expected error, which fixes what a failed parse leaves behind: "--range
  // 1 x" has stored the 1 before x is refused, while "--point 1" stores nothing.
  EXPECT_EQ(stateOf(f), c.state);
}

class WithoutGrammar : public testing::TestWithParam<Case> {};
// The rows show how values are collected. A fixed count takes the next words even if they look
// like flags, so "--point -1 --" stores both. A flag with a range of counts stops at the next
// flag, at "--" or at its maximum, so "--range 1 5 2 9" leaves 9 as a word.
TEST_P(WithoutGrammar, Parses) { check(nullptr, GetParam()); }

// A flag's own negatable mark and its several values need no tree switch;
// prefixes do, and "--no-" of another flag stays an unknown flag.
INSTANTIATE_TEST_SUITE_P(
    Table, WithoutGrammar,
    testing::Values(Case{{"--no-color"}, "", "--- [] []"},
                    Case{{"--color", "--no-color", "--color"}, "", "c-- [] []"},
                    Case{{"--no-color=true"}, "negated flag takes no value: --no-color=true",
                         "c-- [] []"},
                    Case{{"--no-verbose"}, "unknown flag: --no-verbose", "c-- [] []"},
                    Case{{"--verb"}, "unknown flag: --verb", "c-- [] []"},
                    Case{{"--point", "1", "2", "a"}, "", "c-- [1;2;] [] a"},
                    Case{{"--point=1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"-p", "1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"-p1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"-p=1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"-vp", "1", "2"}, "", "cv- [1;2;] []"},
                    // The fixed count takes the words as they are, "-x" too.
                    Case{{"--point", "-1", "--"}, "", "c-- [-1;--;] []"},
                    Case{{"--point", "a,b", "c"}, "", "c-- [a,b;c;] []"},
                    Case{{"--point", "1", "2", "--point", "3", "4"}, "", "c-- [1;2;3;4;] []"},
                    Case{{"--point", "1"}, "flag needs 2 values: --point 1", "c-- [] []"},
                    Case{{"--point"}, "flag needs 2 values: --point", "c-- [] []"},
                    Case{{"-p"}, "flag needs 2 values: --point", "c-- [] []"},
                    Case{{"--range", "1"}, "", "c-- [] [1;]"},
                    Case{{"--range", "1", "5", "-v"}, "", "cv- [] [1;5;]"},
                    Case{{"--range", "1", "5", "2", "9"}, "", "c-- [] [1;5;2;] 9"},
                    Case{{"--range", "1", "--", "9"}, "", "c-- [] [1;] 9"},
                    Case{{"--range"}, "flag needs 1 to 3 values: --range", "c-- [] []"},
                    Case{{"--range", "1", "x"},
                         "invalid argument \"x\" for \"-r, --range\" flag: parseInt: parsing "
                         "\"x\": invalid syntax",
                         "c-- [] [1;]"}));

class WithPrefixes : public testing::TestWithParam<Case> {};
TEST_P(WithPrefixes, Parses) {
  // Unique beginnings of long names are allowed: "--verb" fits verbose alone, while "--ver" also
  // fits version and is refused with both names.
  const Grammar grammar{.longPrefixes = true};
  check(&grammar, GetParam());
}

// Prefixes cover negated names as well. Color is the only negatable flag here, so even "--no" is
// unique and turns it off. "--no-verbose" is reported as a flag that cannot be negated, where the
// plain rules call it unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, WithPrefixes,
    testing::Values(Case{{"--verb"}, "", "cv- [] []"},
                    Case{{"--vers"}, "", "c-V [] []"},
                    Case{{"--na", "x"}, "", "c-- x [] []"},
                    Case{{"--na=x"}, "", "c-- x [] []"},
                    Case{{"--ver"}, "--ver is ambiguous: --verbose, --version", "c-- [] []"},
                    Case{{"--v"}, "--v is ambiguous: --verbose, --version", "c-- [] []"},
                    Case{{"--no-c"}, "", "--- [] []"},
                    Case{{"--no"}, "", "--- [] []"},
                    Case{{"--co"}, "", "c-- [] []"},
                    Case{{"--po", "1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"--na"}, "flag needs an argument: --name", "c-- [] []"},
                    Case{{"--no-verbose"}, "flag cannot be negated: --no-verbose", "c-- [] []"},
                    Case{{"--no-name"}, "flag cannot be negated: --no-name", "c-- [] []"},
                    Case{{"--x"}, "unknown flag: --x", "c-- [] []"},
                    // An exact name wins over the longer names it begins.
                    Case{{"--color"}, "", "c-- [] []"}));

class WithNegation : public testing::TestWithParam<Case> {};
TEST_P(WithNegation, Parses) {
  // With this switch booleans can be negated without their own mark. The rows keep three refusals
  // apart: a value on a negated flag, a flag that is not boolean, and a name that does not exist.
  const Grammar grammar{.negation = true};
  check(&grammar, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithNegation,
    testing::Values(Case{{"--verbose", "--no-verbose"}, "", "c-- [] []"},
                    Case{{"--no-color", "--no-version"}, "", "--- [] []"},
                    Case{{"--no-verbose=false"},
                         "negated flag takes no value: --no-verbose=false", "c-- [] []"},
                    Case{{"--no-name"}, "flag cannot be negated: --no-name", "c-- [] []"},
                    Case{{"--no-point"}, "flag cannot be negated: --no-point", "c-- [] []"},
                    Case{{"--no-such"}, "unknown flag: --no-such", "c-- [] []"},
                    // Prefixes are a switch of their own.
                    Case{{"--no-verb"}, "unknown flag: --no-verb", "c-- [] []"}));

class WithSlashes : public testing::TestWithParam<Case> {};
TEST_P(WithSlashes, Parses) {
  // Slash names ignore case, and the value begins after the first ':' or '=', so "/name=x:y"
  // stores "x:y". "/N:" gives an empty value and is no error, while "/name" at the end lacks its
  // argument. Messages use the dashed spelling.
  const Grammar grammar{.slashes = Grammar::Slashes::Everywhere};
  check(&grammar, GetParam());
}

// "/name" forms beside the others; a word that names no flag is a word.
INSTANTIATE_TEST_SUITE_P(
    Table, WithSlashes,
    testing::Values(Case{{"/verbose"}, "", "cv- [] []"},
                    Case{{"/VERBOSE", "/Version"}, "", "cvV [] []"}, Case{{"/v"}, "", "cv- [] []"},
                    Case{{"/V"}, "", "cv- [] []"}, Case{{"/name:x"}, "", "c-- x [] []"},
                    Case{{"/name=x:y"}, "", "c-- x:y [] []"},
                    Case{{"/name", "x"}, "", "c-- x [] []"}, Case{{"/N:"}, "", "c-- [] []"},
                    Case{{"/color:false"}, "", "--- [] []"}, Case{{"/no-color"}, "", "--- [] []"},
                    Case{{"/point:1", "2"}, "", "c-- [1;2;] []"},
                    Case{{"/tmp", "/usr/lib", "/", "//"}, "", "c-- [] [] /tmp /usr/lib / //"},
                    Case{{"--", "/verbose"}, "", "c-- [] [] /verbose"},
                    Case{{"/verb"}, "", "c-- [] [] /verb"},
                    Case{{"/name"}, "flag needs an argument: --name", "c-- [] []"},
                    Case{{"/?"}, "<help>", "c-- [] []"}));

TEST(GrammarSlashes, OnlyWhereTheGrammarSays) {
  const Grammar windows{.slashes = Grammar::Slashes::OnWindows};
  // Compared with the platform constant and not with true or false, so the test holds on Windows
  // and elsewhere.
  EXPECT_EQ(windows.slashesHere(), platform::kWindows);
  // No other switch is set, so whether the grammar changes anything depends on the platform in the
  // same way.
  EXPECT_EQ(windows.any(), platform::kWindows);
  check(nullptr, Case{{"/verbose"}, "", "c-- [] [] /verbose"});
}

TEST(GrammarSlashes, PrefixesAsWell) {
  const Grammar grammar{.longPrefixes = true, .slashes = Grammar::Slashes::Everywhere};
  // The prefix rule applies to slash names too, again without regard to case.
  check(&grammar, Case{{"/VERB", "/na:x"}, "", "cv- x [] []"});
  // An ambiguous slash name stays a plain word, unlike "--ver", which is an error, because a word
  // with a slash may just as well be a path.
  check(&grammar, Case{{"/ver"}, "", "c-- [] [] /ver"});
}

// The grammars of real tools: a number flag, an optional value attached
// to its letter, getopt's "=", a flag with a shorthand alone.
struct ToolFixture {
  FlagTable table{"tool"};
  long long lines = 0;
  std::string sign;
  std::string message;
  std::string branch;
  bool all = false;
  explicit ToolFixture(const Grammar* grammar) {
    Flag& n = table.defineInt(&lines, "lines", "n", 0, "show this many");
    // Lets a number stand as the flag itself: "-12" sets lines to 12, as "-n 12" does.
    n.digits = true;
    // The last argument is the value stored when the flag comes without one, so a bare "-S" sets
    // sign to "default" and leaves the next word alone.
    table.defineValue(std::make_unique<StringValue>(&sign), "sign", "S", "sign it", "default");
    table.defineString(&message, "message", "m", "", "the message");
    // The long name serves the definition only: "-b topic" works and "--branch" is unknown.
    table.defineString(&branch, "branch", "b", "", "a new branch").shortOnly = true;
    table.defineBool(&all, "all", "a", false, "all of them");
    table.setGrammar(grammar);
  }
  std::string state() const {
    // Values follow the '=' directly, so "m==foo" in a row means that the message is "=foo".
    std::string out = "n=" + std::to_string(lines) + " S=" + sign + " m=" + message +
                      " b=" + branch + (all ? " a" : "");
    for (const std::string& word : table.positional()) out += " " + word;
    return out;
  }
};

struct ToolCase {
  std::vector<std::string> words;
  std::string error;
  std::string state;
};

// The same procedure as check(), for the tool flags: the state is compared after success and after
// an expected error.
void checkTool(const Grammar* grammar, const ToolCase& c) {
  ToolFixture f(grammar);
  const Status status = f.table.parse(c.words);
  if (c.error.empty()) {
    EXPECT_TRUE(status.ok()) << status.error().message();
  } else {
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.error().message(), c.error);
  }
  EXPECT_EQ(f.state(), c.state);
}

class ToolGrammar : public testing::TestWithParam<ToolCase> {};
// The number flag, the optional value and the short-only flag are marks of the single flags and
// work without a grammar.
TEST_P(ToolGrammar, Parses) { checkTool(nullptr, GetParam()); }

// When a number and "-n" both occur, the later one wins. "-5x" is refused as a whole, so lines
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolGrammar,
    testing::Values(ToolCase{{"-5"}, "", "n=5 S= m= b="},
                    ToolCase{{"-5", "-n", "3"}, "", "n=3 S= m= b="},
                    ToolCase{{"-n", "3", "-12"}, "", "n=12 S= m= b="},
                    ToolCase{{"--lines=3", "-7", "x"}, "", "n=7 S= m= b= x"},
                    ToolCase{{"-5x"}, "unknown shorthand flag: '5' in -5x", "n=0 S= m= b="},
                    ToolCase{{"-b", "topic", "-a"}, "", "n=0 S= m= b=topic a"},
                    ToolCase{{"-btopic"}, "", "n=0 S= m= b=topic"},
                    ToolCase{{"--branch", "x"}, "unknown flag: --branch", "n=0 S= m= b="},
                    // Without getopt's reading: "-Sa" is -S then -a, "-m=x" is "x".
                    ToolCase{{"-Sa"}, "", "n=0 S=default m= b= a"},
                    ToolCase{{"-m=foo"}, "", "n=0 S= m=foo b="}));

class GetoptGrammar : public testing::TestWithParam<ToolCase> {};
TEST_P(GetoptGrammar, Parses) {
  // Text attached to a letter that takes a value is the value, unchanged: "-Skey" stores "key" and
  // "-m=foo" stores "=foo". In "-a=1" the letter a takes none, so it is set first and '=' is then
  // refused as the next letter.
  const Grammar grammar{.getoptShorthands = true};
  checkTool(&grammar, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetoptGrammar,
    testing::Values(
        ToolCase{{"-Skey"}, "", "n=0 S=key m= b="}, ToolCase{{"-S"}, "", "n=0 S=default m= b="},
        ToolCase{{"-S", "key"}, "", "n=0 S=default m= b= key"},
        ToolCase{{"-aSkey"}, "", "n=0 S=key m= b= a"}, ToolCase{{"-S=key"}, "", "n=0 S==key m= b="},
        ToolCase{{"-m=foo"}, "", "n=0 S= m==foo b="}, ToolCase{{"-mfoo"}, "", "n=0 S= m=foo b="},
        ToolCase{{"-m", "=foo"}, "", "n=0 S= m==foo b="},
        ToolCase{{"-a=1"}, "unknown shorthand flag: '=' in -=1", "n=0 S= m= b= a"},
        ToolCase{{"--sign=k"}, "", "n=0 S=k m= b="}));

TEST(GrammarLabels, ValueNames) {
  Flag flag;
  flag.valueNames = {"X", "Y"};
  // Without a minimum every value is required, so no name is put in brackets.
  EXPECT_EQ(flag.valueNamesText(), "X Y");
  flag.valueNames = {"FROM", "TO", "STEP"};
  flag.minValues = 1;
  // The names beyond the minimum are optional and get brackets: with a minimum of 1 these are the
  // second and third.
  EXPECT_EQ(flag.valueNamesText(), "FROM [TO] [STEP]");
  EXPECT_EQ(flag.leastValues(), 1u);
}

TEST(GrammarLabels, WhoNegates) {
  // Color carries its own mark and verbose does not, which makes the grammar argument decide for
  // verbose alone. Name is not boolean and is refused even with negation switched on.
  Fixture f(nullptr);
  const Grammar all{.negation = true};
  EXPECT_TRUE(FlagTable::negates(*f.table.lookup("color"), nullptr));
  EXPECT_FALSE(FlagTable::negates(*f.table.lookup("verbose"), nullptr));
  EXPECT_TRUE(FlagTable::negates(*f.table.lookup("verbose"), &all));
  EXPECT_FALSE(FlagTable::negates(*f.table.lookup("name"), &all));
}

}  // namespace
}  // namespace argot::flags
