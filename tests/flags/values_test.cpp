/*
 * Checks how typed flag values read their text, show it again and go back to their defaults. The
 * Set cases give one text to one flag of a fresh Fixture, and the Invocation cases give a whole
 * list of words; both compare the message and the text that the flag shows afterwards, so a
 * refused text must not change the value. The plain tests then cover resets between parses, errors
 * in definitions, values made by the program itself, the duration text in both directions and the
 * rows of the help. Semver and its ValueTraits come first because the Fixture binds flags of that
 * type.
 */
#include <argot/flags/values.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <argot/command/help.hpp>
#include <argot/flags/flag_table.hpp>

// A program's own type, as the guide shows it: "MAJOR.MINOR.PATCH".
struct Semver {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

// The specialization has to stand before the first use of ValueTraits<Semver>, which a define with
// a Semver pointer brings about. Its typeName shows up in the help row, its text as the default
// and as the value after a parse. A list of Semver uses the same traits for each element.
template <>
struct argot::flags::ValueTraits<Semver> {
  static constexpr std::string_view typeName = "semver";
  // Reads the text in one pass and returns nothing on success or the reason on failure. For
  // "2.0.10" the parts become 2, 0 and 10, with index at 2 when the text ends.
  static std::optional<std::string> parse(std::string_view text, Semver& out) {
    int parts[3] = {0, 0, 0};
    int index = 0;
    // True once the current part has a digit. It refuses empty parts, as in ".1.2", "1..2" or
    // "1.2.".
    bool digit = false;
    for (char c : text) {
      // The test of index keeps it at 2 or below, so parts is never written past its end. A third
      // dot falls through to the refusal.
      if (c == '.' && digit && index < 2) {
        ++index;
        digit = false;
      } else if (c >= '0' && c <= '9') {
        // Shifts the digits read so far by one place: for "10" the part goes from 0 to 1 to 10.
        parts[index] = parts[index] * 10 + (c - '0');
        digit = true;
      } else {
        return "not a version MAJOR.MINOR.PATCH";
      }
    }
    // Catches a text that ends too early: "2.0" stops with index 1, and "2.0." has index 2 but no
    // digit after the dot.
    if (index != 2 || !digit) return "not a version MAJOR.MINOR.PATCH";
    // The target is written only here, after all checks, so a refused text leaves the old version
    // in place.
    out = {parts[0], parts[1], parts[2]};
    return std::nullopt;
  }
  // Writes the form that parse reads, so a shown version can be given back as a flag's text.
  static std::string text(const Semver& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  }
};

namespace argot::flags {
namespace {

using namespace std::chrono_literals;

// Every type bound in one table; each test case names a flag of it.
struct Fixture {
  // The flags hold the addresses of the members below. A Fixture must therefore stay where it was
  // built; a copy's table would still be tied to the variables of the first one.
  FlagTable table{"root"};
  // The zeros here and below do not last: define writes the default into the variable at once.
  int i = 0;
  long l = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  unsigned u = 0;
  unsigned long ul = 0;
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  std::chrono::nanoseconds ns{};
  std::chrono::milliseconds ms{};
  std::chrono::seconds sec{};
  std::chrono::duration<double> fsec{};
  std::vector<std::string> strings;
  std::vector<int> ints;
  std::vector<unsigned> uints;
  std::vector<Semver> versions;
  int verbose = 0;
  unsigned char level = 0;
  std::string format;
  Semver version;
  Fixture() {
    // The integer flags have the defaults 1 to 9, one each. After an error the expected text is
    // then that flag's own default, and a value written to the wrong flag would show.
    table.define(&i, "int", "", 1, "an int");
    table.define(&l, "long", "", 2, "a long");
    table.define(&i8, "int8", "", 3, "an int8");
    table.define(&i16, "int16", "", 4, "an int16");
    table.define(&u, "uint", "", 5, "a uint");
    table.define(&ul, "ulong", "", 6, "an unsigned long");
    table.define(&u8, "uint8", "", 7, "a uint8");
    table.define(&u16, "uint16", "", 8, "a uint16");
    table.define(&u64, "uint64", "", 9, "a uint64");
    table.define(&f, "float", "", 0.5f, "a float");
    table.define(&d, "double", "", 1.25, "a double");
    // The text form picks the unit, so this default shows as "1.5us", the text expected after each
    // refused "--ns".
    table.define(&ns, "ns", "", 1500ns, "nanoseconds");
    // Given in seconds, the default converts to milliseconds without loss and shows as "30s".
    table.define(&ms, "ms", "", 30s, "milliseconds");
    table.define(&sec, "sec", "", 90s, "seconds");
    table.define(&fsec, "fsec", "", 250ms, "floating seconds");
    // Not empty, so the tests can tell a first given text that replaces the default from one that
    // adds to it.
    table.define(&strings, "exclude", "x", {"docs", "tests"}, "strings");
    table.define(&ints, "weights", "w", {}, "ints");
    table.define(&uints, "ports", "", {80}, "uints");
    table.define(&versions, "versions", "", {}, "semvers");
    table.defineCounter(&verbose, "verbose", "v", "more output");
    // Bound to an unsigned char so that the upper limit of a counter, 255, can be reached by a
    // test.
    table.defineCounter(&level, "level", "l", "a small counter");
    // The order of the choices here is the order in the message "must be one of json, text, yaml".
    table.defineChoice(&format, "format", "f", "text",
                       {{"json", "one object"}, {"text", "lines"}, {"yaml", "a document"}},
                       "output format");
    table.define(&version, "min", "", Semver{1, 2, 3}, "lowest version");
  }
  // The result of lookup is used without a check, so the name has to be one defined above, without
  // dashes.
  std::string text(std::string_view name) const { return table.lookup(name)->value->text(); }
};

// --- one text given to one flag ------------------------------------------

struct SetCase {
  // The long name without dashes; the test puts them in front.
  std::string flag;
  std::string given;
  std::string error;  // empty: success
  std::string text;   // the value's text afterwards (unchanged after an error)
};

class Set : public testing::TestWithParam<SetCase> {};

// Runs one row against its own Fixture, so no row depends on what another one has set.
TEST_P(Set, SetsOrNamesFlagValueAndFailure) {
  const SetCase& c = GetParam();
  Fixture f;
  // The form with "=" hands over any text as the flag's value, also an empty one or one such as
  // "-1" that starts with a dash.
  const Status status = f.table.parse({"--" + c.flag + "=" + c.given});
  if (c.error.empty()) {
    EXPECT_TRUE(status.ok()) << status.error().message();
  } else {
    // ASSERT ends the test here if the parse went well, before the message of an error that does
    // not exist is asked for.
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.error().message(), c.error);
  }
  // Compared after errors too: the row then expects the default, which proves that the failed
  // parse wrote nothing.
  EXPECT_EQ(f.text(c.flag), c.text);
}

// Builds the message that wraps a value's own failure. The label is the flag as the user sees it,
// with the shorthand if there is one, as in "-f, --format".
std::string invalid(std::string_view given, std::string_view label, std::string_view failure) {
  return "invalid argument \"" + std::string(given) + "\" for \"" + std::string(label) +
         "\" flag: " + std::string(failure);
}

// The range is that of the bound type: 300 is a fine int but too large for the int8 flag. One sign
// is allowed, so "+42" is read and "+-1" is not. Unsigned flags refuse each minus sign as bad
// syntax, even in "-0", and report parseUint instead of parseInt. Digits are decimal only, so
// "0x10" is refused.
INSTANTIATE_TEST_SUITE_P(
    Integers, Set,
    testing::Values(
        SetCase{"int", "42", "", "42"}, SetCase{"int", "+42", "", "42"},
        SetCase{"int", "-2147483648", "", "-2147483648"},
        SetCase{
            "int", "2147483648",
            invalid("2147483648", "--int", "parseInt: parsing \"2147483648\": value out of range"),
            "1"},
        SetCase{"int", "1x", invalid("1x", "--int", "parseInt: parsing \"1x\": invalid syntax"),
                "1"},
        SetCase{"int", " 1", invalid(" 1", "--int", "parseInt: parsing \" 1\": invalid syntax"),
                "1"},
        SetCase{"int", "+-1", invalid("+-1", "--int", "parseInt: parsing \"+-1\": invalid syntax"),
                "1"},
        SetCase{"int", "", invalid("", "--int", "parseInt: parsing \"\": invalid syntax"), "1"},
        SetCase{"long", "-9223372036854775808", "", "-9223372036854775808"},
        SetCase{"int8", "-128", "", "-128"}, SetCase{"int8", "127", "", "127"},
        SetCase{"int8", "300",
                invalid("300", "--int8", "parseInt: parsing \"300\": value out of range"), "3"},
        SetCase{"int8", "-129",
                invalid("-129", "--int8", "parseInt: parsing \"-129\": value out of range"), "3"},
        SetCase{"int16", "-32768", "", "-32768"},
        SetCase{"int16", "32768",
                invalid("32768", "--int16", "parseInt: parsing \"32768\": value out of range"),
                "4"},
        SetCase{"uint", "4294967295", "", "4294967295"}, SetCase{"uint", "+7", "", "7"},
        SetCase{"uint", "-1", invalid("-1", "--uint", "parseUint: parsing \"-1\": invalid syntax"),
                "5"},
        SetCase{"uint", "-0", invalid("-0", "--uint", "parseUint: parsing \"-0\": invalid syntax"),
                "5"},
        SetCase{"uint", "4294967296",
                invalid("4294967296", "--uint",
                        "parseUint: parsing \"4294967296\": value out of range"),
                "5"},
        SetCase{"ulong", "18446744073709551615", "", "18446744073709551615"},
        SetCase{"uint8", "255", "", "255"},
        SetCase{"uint8", "256",
                invalid("256", "--uint8", "parseUint: parsing \"256\": value out of range"), "7"},
        SetCase{"uint16", "65535", "", "65535"},
        SetCase{"uint64", "18446744073709551616",
                invalid("18446744073709551616", "--uint64",
                        "parseUint: parsing \"18446744073709551616\": value out of range"),
                "9"},
        SetCase{"uint64", "0x10",
                invalid("0x10", "--uint64", "parseUint: parsing \"0x10\": invalid syntax"), "9"}));

// Both ends of the range depend on the type: 1e39 is too large and 1e-50 too small for a float,
// while a double holds both. 4e-320 is below the normal range of a double but still has a
// subnormal value, so it is read; 1e-400 has none and is refused. The words "inf" and "nan" and
// hex floats count as bad syntax. The shown text is short, "0.1" also for a float, and "-0" keeps
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Floats, Set,
    testing::Values(
        SetCase{"double", "1.5", "", "1.5"}, SetCase{"double", "+2e3", "", "2000"},
        SetCase{"double", ".5", "", "0.5"}, SetCase{"double", "-0.25", "", "-0.25"},
        SetCase{"double", "0", "", "0"}, SetCase{"double", "0.1", "", "0.1"},
        SetCase{"float", "0.1", "", "0.1"}, SetCase{"float", "3", "", "3"},
        SetCase{"double", "1e999",
                invalid("1e999", "--double", "parseFloat: parsing \"1e999\": value out of range"),
                "1.25"},
        SetCase{"float", "1e39",
                invalid("1e39", "--float", "parseFloat: parsing \"1e39\": value out of range"),
                "0.5"},
        SetCase{"double", "inf",
                invalid("inf", "--double", "parseFloat: parsing \"inf\": invalid syntax"), "1.25"},
        SetCase{"double", "nan",
                invalid("nan", "--double", "parseFloat: parsing \"nan\": invalid syntax"), "1.25"},
        SetCase{"double", "-inf",
                invalid("-inf", "--double", "parseFloat: parsing \"-inf\": invalid syntax"),
                "1.25"},
        SetCase{"double", "1,5",
                invalid("1,5", "--double", "parseFloat: parsing \"1,5\": invalid syntax"), "1.25"},
        SetCase{"double", "0x1p3",
                invalid("0x1p3", "--double", "parseFloat: parsing \"0x1p3\": invalid syntax"),
                "1.25"},
        SetCase{"double", "", invalid("", "--double", "parseFloat: parsing \"\": invalid syntax"),
                "1.25"},
        // The same answers where the standard library reads floats without
        // from_chars (libc++): the edges of the syntax and of the range.
        SetCase{"double", "5.", "", "5"}, SetCase{"double", "-.5e-1", "", "-0.05"},
        SetCase{"double", "2E+2", "", "200"},
        SetCase{"double", "4e-320", "", "4e-320"}, SetCase{"double", "-0", "", "-0"},
        SetCase{"double", "1e-400",
                invalid("1e-400", "--double", "parseFloat: parsing \"1e-400\": value out of range"),
                "1.25"},
        SetCase{"float", "1e-50",
                invalid("1e-50", "--float", "parseFloat: parsing \"1e-50\": value out of range"),
                "0.5"},
        SetCase{"double", ".",
                invalid(".", "--double", "parseFloat: parsing \".\": invalid syntax"), "1.25"},
        SetCase{"double", "1e",
                invalid("1e", "--double", "parseFloat: parsing \"1e\": invalid syntax"), "1.25"},
        SetCase{"double", "1e+",
                invalid("1e+", "--double", "parseFloat: parsing \"1e+\": invalid syntax"), "1.25"},
        SetCase{"double", "1.2.3",
                invalid("1.2.3", "--double", "parseFloat: parsing \"1.2.3\": invalid syntax"),
                "1.25"},
        SetCase{"double", "-+1",
                invalid("-+1", "--double", "parseFloat: parsing \"-+1\": invalid syntax"), "1.25"},
        SetCase{"double", " 1",
                invalid(" 1", "--double", "parseFloat: parsing \" 1\": invalid syntax"), "1.25"}));

// Puts the parser's own prefix, with the given text quoted a second time, inside the message for
// the flag.
std::string badDuration(std::string_view flag, std::string_view given, std::string_view what) {
  return invalid(given, flag,
                 "parseDuration: parsing \"" + std::string(given) + "\": " + std::string(what));
}

INSTANTIATE_TEST_SUITE_P(
    Durations, Set,
    testing::Values(
        SetCase{"ns", "1h30m", "", "1h30m0s"}, SetCase{"ns", "90m", "", "1h30m0s"},
        SetCase{"ns", "1.5h", "", "1h30m0s"}, SetCase{"ns", "250ms", "", "250ms"},
        SetCase{"ns", "0", "", "0s"}, SetCase{"ns", "-0", "", "0s"}, SetCase{"ns", "0s", "", "0s"},
        SetCase{"ns", "+5s", "", "5s"}, SetCase{"ns", "-2s", "", "-2s"},
        SetCase{"ns", "1m0.5s", "", "1m0.5s"}, SetCase{"ns", "61s", "", "1m1s"},
        SetCase{"ns", "1h5s", "", "1h0m5s"}, SetCase{"ns", "3us", "", "3us"},
        SetCase{"ns", "3\xc2\xb5s", "", "3us"}, SetCase{"ns", "3\xce\xbcs", "", "3us"},
        SetCase{"ns", "1.5us", "", "1.5us"}, SetCase{"ns", "12ns", "", "12ns"},
        SetCase{"ns", "1.0000000001s",
                badDuration("--ns", "1.0000000001s", "not a whole multiple of 1ns"), "1.5us"},
        SetCase{"ns", "0.9ns", badDuration("--ns", "0.9ns", "not a whole multiple of 1ns"),
                "1.5us"},
        // A part of a nanosecond misses the flag's own tick.
        SetCase{"ms", "0.0000000001s",
                badDuration("--ms", "0.0000000001s", "not a whole multiple of 1ms"), "30s"},
        SetCase{"ms", "0.9ns", badDuration("--ms", "0.9ns", "not a whole multiple of 1ms"), "30s"},
        SetCase{"sec", "1.5ns", badDuration("--sec", "1.5ns", "not a whole multiple of 1s"),
                "1m30s"},
        SetCase{"ns", "1.50000000000s", "", "1.5s"}, SetCase{"ns", "0.000000001s", "", "1ns"},
        SetCase{"ns", ".5s", "", "500ms"}, SetCase{"ns", "1.s", "", "1s"},
        SetCase{"ns", "0.3s", "", "300ms"}, SetCase{"ns", "1s500ms", "", "1.5s"},
        SetCase{"ns", "0.123456789s", "", "123.456789ms"},
        SetCase{"ns", "2562047h47m16.854775807s", "", "2562047h47m16.854775807s"},
        SetCase{"ns", "-2562047h47m16.854775808s", "", "-2562047h47m16.854775808s"},
        SetCase{"ns", "2562047h47m16.854775808s",
                badDuration("--ns", "2562047h47m16.854775808s", "value out of range"), "1.5us"},
        SetCase{"ns", "3000000h", badDuration("--ns", "3000000h", "value out of range"), "1.5us"},
        SetCase{"ns", "99999999999999999999ns",
                badDuration("--ns", "99999999999999999999ns", "value out of range"), "1.5us"},
        SetCase{"ns", "1", badDuration("--ns", "1", "missing unit"), "1.5us"},
        SetCase{"ns", "1.5.3s", badDuration("--ns", "1.5.3s", "missing unit"), "1.5us"},
        SetCase{"ns", "1d", badDuration("--ns", "1d", "unknown unit \"d\""), "1.5us"},
        SetCase{"ns", "1S", badDuration("--ns", "1S", "unknown unit \"S\""), "1.5us"},
        SetCase{"ns", "1h 30m", badDuration("--ns", "1h 30m", "unknown unit \"h \""), "1.5us"},
        SetCase{"ns", "", badDuration("--ns", "", "invalid syntax"), "1.5us"},
        SetCase{"ns", "h", badDuration("--ns", "h", "invalid syntax"), "1.5us"},
        SetCase{"ns", "+-1s", badDuration("--ns", "+-1s", "invalid syntax"), "1.5us"},
        SetCase{"ms", "1.5s", "", "1.5s"},
        SetCase{"ms", "1.5ms", badDuration("--ms", "1.5ms", "not a whole multiple of 1ms"), "30s"},
        SetCase{"sec", "2m", "", "2m0s"},
        SetCase{"sec", "250ms", badDuration("--sec", "250ms", "not a whole multiple of 1s"),
                "1m30s"},
        SetCase{"fsec", "1.5ms", "", "1.5ms"},
        // The nearest nanosecond, not the one below: the double lies a hair under.
        SetCase{"fsec", "2.005981923s", "", "2.005981923s"}));

// Choices match letter for letter, so "JSON" is refused, and so is the empty text. The Semver rows
// show that the failure from the program's own parse is placed into the usual message, and that
// 1.2.3 stays after it.
INSTANTIATE_TEST_SUITE_P(
    ChoicesAndOwnTypes, Set,
    testing::Values(SetCase{"format", "json", "", "json"}, SetCase{"format", "yaml", "", "yaml"},
                    SetCase{"format", "xml",
                            invalid("xml", "-f, --format", "must be one of json, text, yaml"),
                            "text"},
                    SetCase{"format", "JSON",
                            invalid("JSON", "-f, --format", "must be one of json, text, yaml"),
                            "text"},
                    SetCase{"format", "",
                            invalid("", "-f, --format", "must be one of json, text, yaml"), "text"},
                    SetCase{"min", "2.0.10", "", "2.0.10"},
                    SetCase{"min", "2.0",
                            invalid("2.0", "--min", "not a version MAJOR.MINOR.PATCH"), "1.2.3"}));

// Commas split the text, and "a,,b" keeps its empty middle element, but an empty text is a list
// without elements. The first given text replaces the default, so [80] becomes [443,8080]. One bad
// element refuses the whole text: after "1,x" the list is still empty, not [1]. The message quotes
// the full argument first and then only the element that failed.
INSTANTIATE_TEST_SUITE_P(
    Lists, Set,
    testing::Values(
        SetCase{"exclude", "a", "", "[a]"}, SetCase{"exclude", "a,b", "", "[a,b]"},
        SetCase{"exclude", "a,,b", "", "[a,,b]"}, SetCase{"exclude", "", "", "[]"},
        SetCase{"weights", "1,-2,+3", "", "[1,-2,3]"},
        SetCase{"weights", "1,x",
                invalid("1,x", "-w, --weights", "parseInt: parsing \"x\": invalid syntax"), "[]"},
        SetCase{"ports", "443,8080", "", "[443,8080]"},
        SetCase{"ports", "-1",
                invalid("-1", "--ports", "parseUint: parsing \"-1\": invalid syntax"), "[80]"},
        SetCase{"versions", "1.0.0,2.1.0", "", "[1.0.0,2.1.0]"}));

// A number sets the count. For the signed counter "-3" reads as an int and is refused by a rule of
// its own, while "-0" is zero and passes. The counter on an unsigned char fails with the parseUint
// messages and takes 255 at most.
INSTANTIATE_TEST_SUITE_P(
    Counters, Set,
    testing::Values(
        SetCase{"verbose", "3", "", "3"}, SetCase{"verbose", "+1", "", "1"},
        SetCase{"verbose", "x",
                invalid("x", "-v, --verbose", "parseInt: parsing \"x\": invalid syntax"), "0"},
        SetCase{"verbose", "-3",
                invalid("-3", "-v, --verbose", "parsing \"-3\": a count is never negative"), "0"},
        SetCase{"verbose", "-0", "", "0"}, SetCase{"verbose", "0", "", "0"},
        SetCase{"verbose", "",
                invalid("", "-v, --verbose", "parseInt: parsing \"\": invalid syntax"), "0"},
        SetCase{"level", "255", "", "255"},
        SetCase{"level", "256",
                invalid("256", "-l, --level", "parseUint: parsing \"256\": value out of range"),
                "0"}));

// --- whole invocations: repeated flags, counters, and reset ------------------

struct ParseCase {
  std::vector<std::string> words;
  // The one flag whose text is compared at the end; the words may set others as well.
  std::string flag;
  // Expected after a failed parse too, when it shows what the words before the bad one have
  // already set.
  std::string text;
  std::string error;  // empty: success
};

class Invocation : public testing::TestWithParam<ParseCase> {};

// Like the test for single texts, but the words are passed on as they are, so shorthands, groups
// and repeated flags take part.
TEST_P(Invocation, GivesTheText) {
  const ParseCase& c = GetParam();
  Fixture f;
  const Status status = f.table.parse(c.words);
  if (c.error.empty()) {
    EXPECT_TRUE(status.ok()) << status.error().message();
  } else {
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.error().message(), c.error);
  }
  EXPECT_EQ(f.text(c.flag), c.text);
}

// The first use of a list flag drops the default and later uses add to it: "-xa", "-x b,c" and
// "--exclude=d" give [a,b,c,d]. An empty text adds nothing, but as the first use it still drops
// the default. A bare counter adds one and takes no next word, so "-v x" counts to 1. At 255 the
// counter is full: a further "-l" and a "+1" are both refused, each with its own message, and 255
// stays. A failure does not undo earlier words, as "[1]" for ports shows.
INSTANTIATE_TEST_SUITE_P(
    Table, Invocation,
    testing::Values(
        ParseCase{{}, "exclude", "[docs,tests]", ""}, ParseCase{{"-x", "a"}, "exclude", "[a]", ""},
        ParseCase{{"--exclude", "a", "--exclude", "b"}, "exclude", "[a,b]", ""},
        ParseCase{{"-xa", "-x", "b,c", "--exclude=d"}, "exclude", "[a,b,c,d]", ""},
        ParseCase{{"--exclude=", "-x", "a"}, "exclude", "[a]", ""},
        ParseCase{{"-x", "a", "--exclude="}, "exclude", "[a]", ""},
        ParseCase{{"--weights", "1", "-w", "2,3"}, "weights", "[1,2,3]", ""},
        ParseCase{{"--ports", "1", "--ports", "x"},
                  "ports",
                  "[1]",
                  invalid("x", "--ports", "parseUint: parsing \"x\": invalid syntax")},
        ParseCase{{"-vvv"}, "verbose", "3", ""},
        ParseCase{{"--verbose", "--verbose"}, "verbose", "2", ""},
        ParseCase{{"-v", "--verbose", "-vv"}, "verbose", "4", ""},
        ParseCase{{"--verbose=3"}, "verbose", "3", ""}, ParseCase{{"-v=3"}, "verbose", "3", ""},
        ParseCase{{"--verbose=3", "-v"}, "verbose", "4", ""},
        ParseCase{{"-v", "x"}, "verbose", "1", ""}, ParseCase{{"-vl"}, "level", "1", ""},
        ParseCase{{"--level=255", "-l"},
                  "level",
                  "255",
                  "\"-l, --level\" flag given too often: it counts to 255 at most"},
        ParseCase{{"--level=255", "--level=+1"},
                  "level",
                  "255",
                  invalid("+1", "-l, --level", "it counts to 255 at most")},
        ParseCase{{"-f", "json"}, "format", "json", ""},
        ParseCase{{"-fxml"},
                  "format",
                  "text",
                  invalid("xml", "-f, --format", "must be one of json, text, yaml")}));

// A further use adds to the value of the first group and does not for the second. The name goes
// into the output because all flags share one assertion in each loop.
TEST(Values, ListsAndCountersAreRepeatableOthersNot) {
  Fixture f;
  for (const char* name : {"exclude", "weights", "ports", "versions", "verbose", "level"}) {
    EXPECT_TRUE(f.table.lookup(name)->value->repeatable()) << name;
  }
  for (const char* name : {"int", "uint8", "double", "ns", "format", "min"}) {
    EXPECT_FALSE(f.table.lookup(name)->value->repeatable()) << name;
  }
}

TEST(Values, EveryInvocationStartsFromTheDefinition) {
  Fixture f;
  const std::vector<std::string> words = {"-x",    "a",       "-x",   "b",        "-vv", "-w",
                                          "5",     "-f",      "json", "--ns",     "1h",  "--min",
                                          "9.9.9", "--uint8", "1",    "--double", "2"};
  // The second round proves that the reset also forgets that the lists were given. If it did not,
  // "a" would be added to the restored default and the list would be [docs,tests,a,b].
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(f.table.parse(words).ok());
    EXPECT_EQ(f.strings, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.verbose, 2);
    EXPECT_EQ(f.ints, std::vector<int>{5});
    EXPECT_EQ(f.format, "json");
    EXPECT_EQ(f.ns, 1h);
    EXPECT_EQ(f.version.major, 9);
    EXPECT_EQ(f.u8, 1);
    EXPECT_EQ(f.d, 2.0);
    // Brings back the defined values of all flags, whether they are lists, counters, choices or a
    // type of the program's own. The checks after it match the defaults in Fixture.
    f.table.restoreDefinition();
    EXPECT_EQ(f.strings, (std::vector<std::string>{"docs", "tests"}));
    EXPECT_EQ(f.verbose, 0);
    // The default of this list is empty, so the 5 has to go without anything taking its place.
    EXPECT_TRUE(f.ints.empty());
    EXPECT_EQ(f.format, "text");
    EXPECT_EQ(f.ns, 1500ns);
    EXPECT_EQ(f.version.major, 1);
    EXPECT_EQ(f.u8, 7);
    EXPECT_EQ(f.d, 1.25);
  }
  // After a reset the first list text replaces the default again.
  ASSERT_TRUE(f.table.parse({"-x", "z"}).ok());
  EXPECT_EQ(f.strings, std::vector<std::string>{"z"});
}

// None of these defaults could be restored by parsing its own text: "" is not one of the choices,
// "nan" is refused as a number, and 1e-10 seconds shows as "0s". The reset has to work from the
// value itself.
TEST(Values, DefaultsThatAreNoGivenTextComeBackToo) {
  FlagTable table{"root"};
  std::string sort;
  double rate = 0;
  std::chrono::duration<double> wait{};
  table.defineChoice(&sort, "sort", "", "", {{"name", ""}, {"size", ""}}, "order by");
  table.define(&rate, "rate", "", std::numeric_limits<double>::quiet_NaN(), "no limit: NaN");
  table.define(&wait, "wait", "", std::chrono::duration<double>(1e-10), "below a nanosecond");
  EXPECT_EQ(table.lookup("rate")->defaultText, "nan");
  EXPECT_EQ(table.lookup("wait")->defaultText, "0s");
  // All three variables change first, so the checks after the reset cannot pass just because
  // nothing happened.
  ASSERT_TRUE(table.parse({"--sort", "size", "--rate", "2", "--wait", "1s"}).ok());
  EXPECT_EQ(sort, "size");
  table.restoreDefinition();
  EXPECT_EQ(sort, "");
  // Only NaN differs from itself; a comparison with NaN by EXPECT_EQ would fail even for the right
  // value.
  EXPECT_TRUE(rate != rate);
  // Reading the shown "0s" back would give 0 here instead of 1e-10.
  EXPECT_EQ(wait.count(), 1e-10);
}

// One define serves all types, yet bool, string and long long have to end up in their own value
// classes, which the casts at the end check.
TEST(Values, DefineForwardsTheFirstTypesToTheirOwnDefinitions) {
  FlagTable table{"root"};
  bool b = false;
  std::string s;
  long long ll = 0;
  table.define(&b, "b", "", true, "");
  table.define(&s, "s", "", "x", "");
  table.define(&ll, "ll", "", -3, "");
  // Nothing has been parsed yet: the definitions alone have put the defaults into the variables.
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "x");
  EXPECT_EQ(ll, -3);
  // The text used when the flag stands without a value, so a bare "--b" means true.
  EXPECT_EQ(table.lookup("b")->noValueText, "true");
  // The cast gives null if the value is of another class, so these checks fail for a generic value
  // that merely behaves alike.
  EXPECT_NE(dynamic_cast<BoolValue*>(table.lookup("b")->value.get()), nullptr);
  EXPECT_NE(dynamic_cast<StringValue*>(table.lookup("s")->value.get()), nullptr);
  EXPECT_NE(dynamic_cast<IntValue*>(table.lookup("ll")->value.get()), nullptr);
}

TEST(Values, DefinitionErrorsAreKeptAsForEveryDefinition) {
  FlagTable table{"root"};
  unsigned a = 0;
  int v = 0;
  table.define(&a, "jobs", "j", 4, "");
  // The name is taken, but the call does not throw. It still returns a Flag that can be used, so
  // calls chained to a definition have something to work on.
  Flag& again = table.defineCounter(&v, "jobs", "", "");
  EXPECT_EQ(again.name, "jobs");
  // The mistake is kept in the table as a text, which names the table and the flag.
  EXPECT_EQ(table.definitionError(),
            "flag definition error in table \"root\": flag redefined: jobs\n");
}

TEST(Values, ChoiceListsItsValues) {
  Fixture f;
  // A reference into the table of f, valid only as long as f lives.
  const Value& value = *f.table.lookup("format")->value;
  EXPECT_EQ(value.typeName(), "choice");
  // Must hold before the pointer is followed below, and ASSERT ends the test if it does not. The
  // size is checked the same way before the first element is read.
  ASSERT_NE(value.choices(), nullptr);
  ASSERT_EQ(value.choices()->size(), 3U);
  EXPECT_EQ((*value.choices())[0].value, "json");
  EXPECT_EQ((*value.choices())[0].description, "one object");
  // A value without a fixed set of choices answers null, not an empty list.
  EXPECT_EQ(f.table.lookup("int")->value->choices(), nullptr);
}

TEST(Values, DefineValueTakesAProgramsValueAndNoValueText) {
  FlagTable table{"root"};
  int n = 0;
  // The table takes over the value object, which still counts in the local n. The last argument is
  // the text handed to the value when the flag is given bare.
  table.defineValue(std::make_unique<CounterValue<int>>(&n), "more", "m", "again", "+1");
  ASSERT_TRUE(table.parse({"-mm", "--more"}).ok());
  // The group "-mm" counts twice and "--more" once.
  EXPECT_EQ(n, 3);
}

// --- the duration text form, both ways ---------------------------------------

TEST(Durations, TextReadsBackAsTheSameDuration) {
  // The samples lie on both sides of the points where the text changes its unit: 999ns and 1us,
  // 59s and 60s, 3599s and 1h. The two limits are here because the smallest value has no positive
  // counterpart in 64 bits, so text that simply negated it would overflow.
  const std::chrono::nanoseconds samples[] = {0ns,
                                              1ns,
                                              999ns,
                                              1us,
                                              1001ns,
                                              999999ns,
                                              1ms,
                                              1500us,
                                              999999999ns,
                                              1s,
                                              1001ms,
                                              59s,
                                              60s,
                                              61s,
                                              3599s,
                                              1h,
                                              3601s,
                                              25h,
                                              -1ns,
                                              -90min,
                                              std::chrono::nanoseconds::max(),
                                              std::chrono::nanoseconds::min()};
  for (std::chrono::nanoseconds sample : samples) {
    std::chrono::nanoseconds back{};
    const std::string text = durationText(sample);
    // parseDuration returns its failure, so nullopt means that the text was read.
    EXPECT_EQ(parseDuration(text, back), std::nullopt) << text;
    EXPECT_EQ(back, sample) << text;
  }
  // Below a second there is one unit, the largest that fits, with the rest as a fraction: 1001ns
  // is 1.001us.
  EXPECT_EQ(durationText(1001ns), "1.001us");
  EXPECT_EQ(durationText(999999999ns), "999.999999ms");
  // From an hour on, minutes and seconds are written even when they are zero, and hours are not
  // turned into days.
  EXPECT_EQ(durationText(25h), "25h0m0s");
  // The minus sign stands once in front and applies to all parts: -90 minutes is -1h30m0s.
  EXPECT_EQ(durationText(-90min), "-1h30m0s");
}

// --- help rows ---------------------------------------------------------------

TEST(Help, RowsShowTypeDefaultEnvironmentAndRequired) {
  // The rows are expected in the order of the definitions below, not sorted by name.
  FlagTable table{"root", false};
  unsigned jobs = 0;
  std::int8_t priority = 0;
  std::uint16_t limit = 0;
  double rate = 0;
  std::chrono::milliseconds timeout{};
  std::vector<std::string> exclude;
  std::vector<std::string> tags;
  std::vector<long> weights;
  std::vector<std::uint8_t> bytes;
  int verbose = 0;
  std::string format;
  std::string sort;
  Semver min;
  std::string url;
  bool dry = false;
  long long count = 0;
  // Each definition returns its Flag, so the environment variable and the required mark can be
  // added in the same statement.
  table.define(&jobs, "jobs", "j", 4, "parallel jobs").withEnv("LARDER_JOBS");
  // An int8 must show as a number: printed as a character, this default would be a zero byte.
  table.define(&priority, "priority", "", 0, "order");
  table.define(&limit, "limit", "", 20, "most results");
  table.define(&rate, "rate", "", 0, "MiB/s");
  // The default is given in seconds for a variable in milliseconds; the row shows "30s".
  table.define(&timeout, "timeout", "", std::chrono::seconds(30), "give up after");
  table.define(&exclude, "exclude", "x", {}, "skip these");
  table.define(&tags, "tag", "", {"a", "b"}, "tags");
  table.define(&weights, "weights", "", {}, "weights");
  table.define(&bytes, "bytes", "", {}, "bytes");
  table.defineCounter(&verbose, "verbose", "v", "more output");
  table.defineChoice(&format, "format", "f", "text", {{"json", ""}, {"text", ""}, {"yaml", ""}},
                     "output format");
  // An empty default is accepted though it is not among the choices, and the row then shows none.
  table.defineChoice(&sort, "sort", "", "", {{"name", ""}, {"downloads", ""}}, "order by");
  table.define(&min, "min", "", Semver{1, 0, 0}, "lowest version");
  table.defineString(&url, "url", "", "", "address").markRequired();
  // The calls set the environment variable and then the mark, and the row shows them in that
  // order. A default of false is left out.
  table.defineBool(&dry, "dry-run", "", false, "only say").withEnv("DRY").markRequired();
  table.defineInt(&count, "count", "c", 0, "a count");
  // Defaults of zero are shown for numbers, but an empty list or string, a counter at 0 and a
  // false bool show none. Lists are named by kind and not by width, so longs show "ints" and uint8
  // values show "uints". A choice lists its values in place of a type, while counters and bools
  // have none. The longest left part, that of "--format", sets the column of the descriptions with
  // three blanks after it, and flags without a shorthand are indented so that the long names line
  // up.
  EXPECT_EQ(command::flagUsages(table),
            "  -j, --jobs uint               parallel jobs (default 4) (env LARDER_JOBS)\n"
            "      --priority int8           order (default 0)\n"
            "      --limit uint16            most results (default 20)\n"
            "      --rate float              MiB/s (default 0)\n"
            "      --timeout duration        give up after (default 30s)\n"
            "  -x, --exclude strings         skip these\n"
            "      --tag strings             tags (default [a,b])\n"
            "      --weights ints            weights\n"
            "      --bytes uints             bytes\n"
            "  -v, --verbose                 more output\n"
            "  -f, --format json|text|yaml   output format (default text)\n"
            "      --sort name|downloads     order by\n"
            "      --min semver              lowest version (default 1.0.0)\n"
            "      --url string              address (required)\n"
            "      --dry-run                 only say (env DRY) (required)\n"
            "  -c, --count int               a count (default 0)\n");
}

TEST(Help, CounterGivenADefaultShowsIt) {
  FlagTable table{"root"};
  // Has to be set before the definition: defineValue is given no default, so the number found in
  // the variable becomes the default.
  int verbose = 2;
  table.defineValue(std::make_unique<CounterValue<int>>(&verbose), "verbose", "v", "more", "+1");
  EXPECT_EQ(command::flagUsages(table), "  -v, --verbose   more (default 2)\n");
  ASSERT_TRUE(table.parse({"-v"}).ok());
  // A counter goes on from its default, 2 + 1, whereas a list drops its default at the first use.
  EXPECT_EQ(verbose, 3);
  table.restoreDefinition();
  // The reset returns to the number found at the definition, not to zero.
  EXPECT_EQ(verbose, 2);
}

}  // namespace
}  // namespace argot::flags
