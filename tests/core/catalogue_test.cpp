/*
 * Checks the catalogue of replaceable message texts from two sides: which replacement texts it
 * accepts or refuses, and whether the message functions form their output from the text in force.
 * The second side runs on one table: rows() pairs calls of message functions with an expectation
 * that takes its text from a reader passed in. The table is run once against the built-in texts
 * and once with a catalogue of marker texts in force, so a message that bypasses the catalogue
 * differs in the second run. A CatalogueScope puts a catalogue in force for as long as the scope
 * lives, so the order in which catalogues and scopes are created and destroyed matters here.
 */
#include <argot/core/catalogue.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace argot::core {
namespace {

namespace m = messages;
using detail::fill;
using detail::Text;

// --- what a catalogue refuses --------------------------------------------------

TEST(Catalogue, ChecksPlaceholders) {
  // One text offered for one key, with the verdict expected from Catalogue::check.
  struct Case {
    const char* key;
    const char* text;
    // Empty when the text is accepted, otherwise the whole message word for word, so a change of
    // wording in check has to be made here too.
    std::optional<std::string> problem;
  };
  // The placeholders are compared as a set: a text has to name each one of its key at least once
  // and no other. The messages list them as {path}, {word} even where the given text has {word}
  // first, so the order in the message does not follow the text. Keys are compared exactly, which
  // is why "UsageHeading" is as unknown as the empty key.
  const std::vector<Case> cases = {
      {"usageHeading", "Aufruf:", std::nullopt},
      {"unknownCommand", "unbekannter Befehl {word} für {path}", std::nullopt},
      {"unknownCommand", "{path}: {word}? {word}!", std::nullopt},  // any order, any number
      {"unknownCommand", "unbekannter Befehl {word}",
       "the catalogue's text for \"unknownCommand\" leaves out {path}"},
      {"unknownCommand", "unbekannter Befehl",
       "the catalogue's text for \"unknownCommand\" leaves out {path}, {word}"},
      {"unknownCommand", "{word} {path} {name}",
       "the catalogue's text for \"unknownCommand\" names {name}, which it does not have (it has "
       "{path}, {word})"},
      {"usageHeading", "{name}:",
       "the catalogue's text for \"usageHeading\" names {name}, which it does not have (it has "
       "none)"},
      // A brace that opens no name is text.
      {"usageHeading", "{ Aufruf }:", std::nullopt},
      {"usageHeading", "{}", std::nullopt},
      {"usageHeading", "{a-b}", std::nullopt},
      {"usage", "Aufruf:", "the catalogue gives a text for \"usage\", which is no key of argot's"},
      {"", "x", "the catalogue gives a text for \"\", which is no key of argot's"},
      {"UsageHeading", "x",
       "the catalogue gives a text for \"UsageHeading\", which is no key of argot's"},
  };
  // Each case goes through the static check and through set() on a new catalogue, so the problems
  // and missing counts below come from this one text alone.
  for (const Case& c : cases) {
    EXPECT_EQ(Catalogue::check(c.key, c.text), c.problem) << c.key << ": " << c.text;
    Catalogue catalogue;
    catalogue.set(c.key, c.text);
    if (c.problem) {
      // set() does not throw on a bad text: it records the same message that check returned, once.
      EXPECT_EQ(catalogue.problems(), std::vector<std::string>{*c.problem}) << c.key;
      // A refused text is not stored, and an unknown key fills nothing, so the number of missing
      // keys stays that of an empty catalogue.
      EXPECT_EQ(catalogue.missing().size(), Catalogue::builtIn().size()) << c.key;
    } else {
      EXPECT_TRUE(catalogue.problems().empty()) << c.key;
      // One accepted text fills one key: with N built-in entries, N - 1 stay missing, and adding 1
      // gives N again.
      EXPECT_EQ(catalogue.missing().size() + 1, Catalogue::builtIn().size()) << c.key;
    }
  }
}

// Builds a catalogue from a list that holds a duplicate and a refused text, and looks at what
// remains of each.
TEST(Catalogue, KeepsWhatItGivesAndWhatItRefused) {
  // The entries are taken in order. flagsHeading has no placeholders, so "{x}" is refused and
  // leaves that key without a text. Giving usageHeading twice is no problem in itself, which the
  // count of one problem below confirms.
  const Catalogue catalogue{
      {"usageHeading", "Aufruf:"},
      {"flagsHeading", "{x}"},
      {"usageHeading", "Gebrauch:"},  // the later text wins
  };
  // find() takes the position of a key in builtIn(), not its name, so this translates one into the
  // other. An unknown key gives the position just past the end, for which find() returns null.
  const auto index = [](std::string_view key) {
    const auto entries = Catalogue::builtIn();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].key == key) return i;
    }
    return entries.size();
  };
  // This has to be an ASSERT, since the next line dereferences the pointer and a failed EXPECT
  // would carry on to it.
  ASSERT_NE(catalogue.find(index("usageHeading")), nullptr);
  EXPECT_EQ(*catalogue.find(index("usageHeading")), "Gebrauch:");
  EXPECT_EQ(catalogue.find(index("flagsHeading")), nullptr);
  // A position just past the table gives null instead of reading beyond it.
  EXPECT_EQ(catalogue.find(Catalogue::builtIn().size()), nullptr);
  EXPECT_EQ(catalogue.problems().size(), 1U);
  // A valid position in an empty catalogue also gives null: find() does not fall back to the
  // built-in text, that is left to the reader of the text.
  EXPECT_EQ(Catalogue().find(0), nullptr);
}

// Guards the built-in table itself, on which the lookups by position and by key depend.
TEST(Catalogue, KeysAreUniqueAndTheirTextsTheirOwnPlaceholders) {
  std::set<std::string_view> keys;
  for (const Catalogue::Entry& entry : Catalogue::builtIn()) {
    // insert() returns false in second when the key is already there, so a duplicate is reported
    // by its name.
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    // A whole replacement by the built-in texts is accepted.
    EXPECT_EQ(Catalogue::check(entry.key, entry.text), std::nullopt) << entry.key;
  }
  // Ties the table to the count that the Text values are cast from further down. A duplicate key
  // would also make the set smaller than the table and fail here.
  EXPECT_EQ(keys.size(), detail::kTextCount);
}

// fill() finds values by name, so the order of the pairs passed to it need not follow the order in
// the text.
TEST(Catalogue, Fill) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // Only a brace pair directly around a known name is replaced; anything else stays as written.
  // "{other}" has no value, "{ word}" has a space within the braces and "{word" has no end, so
  // these are kept. In "{{word}}" the inner pair is replaced and the outer braces remain, which
  // gives "{W}".
  const std::vector<Case> cases = {
      {"unknown command {word} for {path}", "unknown command W for P"},
      {"{path}{word}{path}", "PWP"},
      {"{other} {word}", "{other} W"},
      {"{ word} {word", "{ word} {word"},
      {"{{word}}", "{W}"},
      {"", ""},
      {"{word}", "W"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fill(c.text, {{"word", "W"}, {"path", "P"}}), c.expected) << c.text;
  }
}

// --- every key's text is what its function forms ------------------------------

// The text of a key as the expectation reads it: the built-in one, or the
// marker catalogue's.
using TextOf = std::function<std::string(Text)>;

// One message call and what it should return. keys must not be empty, because both tests that walk
// the table use its first element to label a failure. A row whose call uses no catalogue text,
// such as the one for "semver", still names a key for that reason.
struct Row {
  std::vector<Text> keys;             // the keys the call reads
  std::function<std::string()> call;  // the message function
  // Gets the source of the texts as a parameter rather than a fixed string, which lets the same
  // row be checked against the built-in texts and against the markers.
  std::function<std::string(const TextOf&)> expected;
};

// The reader for the run without a catalogue. It copies into a string because TextOf returns one
// by value.
std::string builtInOf(Text key) { return std::string(detail::builtInText(key)); }

// One key whose function forms exactly its text filled with the values.
Row plain(Text key, std::function<std::string()> call,
          std::vector<std::pair<std::string, std::string>> values, std::string before = {},
          std::string after = {}) {
  // The lambda captures by copy, since it runs long after plain() has returned and its parameters
  // are gone.
  return {{key}, std::move(call), [=](const TextOf& t) {
            std::string text = t(key);
            // The replacement is done here by hand and not with fill(), so a mistake in fill()
            // cannot appear on both sides of the comparison and cancel out. The names are replaced
            // one after the other, which means that a value containing a later placeholder would
            // be rewritten as well; keep braces out of the values in the rows.
            for (const auto& [name, value] : values) {
              const std::string placeholder = "{" + name + "}";
              // The search goes on behind the inserted value, so a value that holds its own
              // placeholder cannot make the loop endless. With the text "{word}? {word}!" and the
              // three characters "x" in quotes as value, the first match is at 0, the search
              // resumes at 3 and finds the second one at 5.
              for (std::size_t at = text.find(placeholder); at != std::string::npos;
                   at = text.find(placeholder, at + value.size())) {
                text.replace(at, placeholder.size(), value);
              }
            }
            // before and after are what the function adds around the catalogue's text, such as the
            // line end, and what a catalogue therefore cannot change. For errorLabel, after is "
            // M\n": the label comes from the catalogue, the space, message and line end do not.
            return before + text + after;
          }};
}

// Every Text value needs at least one row, or EveryKeyIsWhatItsFunctionForms fails and names the
// key. Some functions choose between keys by their arguments, and then each choice has its row:
// externalSignalled by whether the signal's name is empty, tooFewValues by whether the two bounds
// are equal (2 and 2 against 1 and 3), prompt by whether there is a default.
std::vector<Row> rows() {
  using V = std::vector<std::pair<std::string, std::string>>;
  // The values are written as the message shows them, not as the call passes them: unknownCommand
  // gets foo and shows it in quotes, badSyntaxShown turns the escape byte into \x1b. A key has
  // several rows where the arguments change a value's form: flagDefaultIfNote gives --out=- with a
  // value and only --manifest without one. The row of invalidSecretArgument expects the secret
  // value to be masked as *** inside the reason and to appear nowhere else.
  std::vector<Row> r = {
      plain(
          Text::errorLabel, [] { return m::errorLine("M"); }, {}, "", " M\n"),
      plain(
          Text::deprecatedCommand, [] { return m::deprecatedCommand("old", "use new"); },
          V{{"name", "old"}, {"message", "use new"}}, "", "\n"),
      plain(
          Text::deprecatedFlag, [] { return m::deprecatedFlag("color", "use --colour"); },
          V{{"name", "color"}, {"message", "use --colour"}}, "", "\n"),
      plain(
          Text::deprecatedShorthand, [] { return m::deprecatedShorthand("c", "use -C"); },
          V{{"shorthand", "c"}, {"message", "use -C"}}, "", "\n"),
      plain(
          Text::ambiguousCommand,
          [] {
            // The word and the path are put in quotes, the candidates are not; these are joined
            // with ", " in the order given.
            return m::ambiguousCommand("re", "larder", {"remove", "repo"});
          },
          V{{"word", "\"re\""}, {"path", "\"larder\""}, {"names", "remove, repo"}}),
      plain(
          Text::flagRequires,
          [] {
            return m::flagRequires("password", {"--user", "--host"});
          },
          V{{"flag", "password"}, {"missing", "--user, --host"}}),
      plain(
          Text::flagRequiresNote, [] { return m::flagRequiresNote({"--user"}); },
          V{{"flags", "--user"}}),
      plain(
          Text::flagDefaultIfNote,
          [] { return m::flagDefaultIfNote("text", "out", std::string("-")); },
          V{{"value", "text"}, {"when", "--out=-"}}),
      plain(
          Text::flagDefaultIfNote,
          [] { return m::flagDefaultIfNote("5m", "manifest", std::nullopt); },
          V{{"value", "5m"}, {"when", "--manifest"}}),
      plain(
          Text::flagGoesBeforeCommand,
          [] { return m::flagGoesBeforeCommand("-C", "larder -C DIR install"); },
          V{{"flag", "-C"}, {"example", "larder -C DIR install"}}),
      plain(Text::flagBeforeCommandNote, [] { return m::flagBeforeCommandNote(); }, {}),
      plain(
          Text::runForUsage, [] { return m::runForUsage("app run"); }, V{{"path", "app run"}}, "",
          "\n"),
      plain(
          Text::takesNoArguments, [] { return m::takesNoArguments("kv user ls", "x"); },
          V{{"path", "\"kv user ls\""}, {"word", "\"x\""}}),
      plain(
          Text::unknownCommand, [] { return m::unknownCommand("foo", "app"); },
          V{{"word", "\"foo\""}, {"path", "\"app\""}}),
      plain(
          Text::didYouMean, [] { return m::suggestions("\tx\n"); }, {}, "\n\n", "\n\tx\n"),
      plain(
          Text::requiresAtLeast, [] { return m::requiresAtLeast(2, 1); },
          V{{"count", "2"}, {"received", "1"}}),
      plain(
          Text::acceptsAtMost, [] { return m::acceptsAtMost(1, 2); },
          V{{"count", "1"}, {"received", "2"}}),
      plain(
          Text::acceptsExactly, [] { return m::acceptsExactly(1, 0); },
          V{{"count", "1"}, {"received", "0"}}),
      plain(
          Text::acceptsBetween, [] { return m::acceptsBetween(1, 2, 3); },
          V{{"min", "1"}, {"max", "2"}, {"received", "3"}}),
      plain(
          Text::modeAcceptsExactly, [] { return m::modeAcceptsExactly("get", 1, 2); },
          V{{"count", "1"}, {"flag", "get"}, {"received", "2"}}),
      plain(Text::modeNotBool, [] { return m::modeNotBool(); }, {}),
      plain(Text::modePersistent, [] { return m::modePersistent(); }, {}),
      plain(
          Text::modeOutsideArguments,
          [] { return m::modeOutsideArguments(3, "[NAME] [VALUE]"); },
          V{{"count", "3"}, {"declared", "\"[NAME] [VALUE]\""}}),
      plain(
          Text::unknownHelpTopic,
          [] {
            // Each word gets its own backquotes, so that "a b" can be told from two separate words
            // in the bracketed list.
            return m::unknownHelpTopic({"foo", "a b"});
          },
          V{{"words", "[`foo` `a b`]"}}, "", "\n"),
      plain(
          Text::unknownHelpTopicFor, [] { return m::unknownHelpTopicFor("instal", "larder"); },
          V{{"word", "\"instal\""}, {"path", "\"larder\""}}),
      plain(
          Text::externalNotExecutable,
          [] { return m::externalNotExecutable("hello", "/bin/larder-hello"); },
          V{{"word", "\"hello\""}, {"path", "/bin/larder-hello"}}),
      plain(
          Text::externalNotStarted,
          [] { return m::externalNotStarted("hello", "/bin/larder-hello", "gone"); },
          V{{"word", "\"hello\""}, {"path", "/bin/larder-hello"}, {"reason", "gone"}}),
      plain(
          Text::externalSignalled, [] { return m::externalSignalled("hello", 9, ""); },
          V{{"word", "\"hello\""}, {"signal", "9"}}),
      plain(
          Text::externalSignalledNamed, [] { return m::externalSignalled("hello", 9, "Killed"); },
          V{{"word", "\"hello\""}, {"signal", "9"}, {"name", "Killed"}}),
      plain(
          Text::aliasLoop,
          [] {
            // The caller passes the repeated name at the end of the chain; the function only joins
            // what it gets with arrows.
            return m::aliasLoop({"ci", "co", "ci"});
          },
          V{{"chain", "ci -> co -> ci"}}),
      plain(
          Text::aliasEmpty, [] { return m::aliasEmpty("ci"); }, V{{"name", "\"ci\""}}),
      plain(
          Text::aliasDescription,
          [] {
            return m::aliasDescription({"install", "-j", "8"});
          },
          V{{"words", "install -j 8"}}),
      plain(Text::externalHeading, [] { return m::externalHeading(); }, {}),
      plain(Text::externalDescription, [] { return m::externalDescription(); }, {}),
      plain(Text::aliasHeading, [] { return m::aliasHeading(); }, {}),
      plain(
          Text::badSyntax, [] { return m::badSyntax("---x"); }, V{{"word", "---x"}}),
      plain(
          Text::badSyntax, [] { return m::badSyntaxShown("---\x1b"); },
          V{{"word", "\"---\\x1b\""}}),
      plain(
          Text::unknownFlag, [] { return m::unknownFlag("tog"); }, V{{"flag", "--tog"}}),
      plain(
          Text::unknownFlag, [] { return m::unknownFlagShown("a\x1b"); },
          V{{"flag", "\"--a\\x1b\""}}),
      plain(
          Text::unknownShorthand, [] { return m::unknownShorthand("x", "xt"); },
          V{{"letter", "'x'"}, {"word", "-xt"}}),
      plain(
          Text::unknownShorthand, [] { return m::unknownShorthandShown("x", "xt"); },
          V{{"letter", "'x'"}, {"word", "-xt"}}),
      {{Text::unknownShorthand, Text::digitHint},
       [] { return m::unknownShorthandShown("5", "5"); },
       [](const TextOf& t) {
         // A digit as the letter adds digitHint, where the row for "x" above expects
         // unknownShorthand alone. The two texts are joined with nothing between them, so any
         // separator has to be part of the hint's own text. The word is bare in the first part and
         // in quotes in the second, hence a fill of its own for each.
         return fill(t(Text::unknownShorthand), {{"letter", "'5'"}, {"word", "-5"}}) +
                fill(t(Text::digitHint), {{"word", "\"-5\""}});
       }},
      plain(
          Text::needsArgument, [] { return m::needsArgument("name"); }, V{{"flag", "--name"}}),
      plain(
          Text::needsArgumentShorthand, [] { return m::needsArgumentShorthand("n", "n"); },
          V{{"letter", "'n'"}, {"word", "-n"}}),
      plain(
          Text::invalidArgument, [] { return m::invalidArgument("yes", "-t, --toggle", "F"); },
          V{{"value", "\"yes\""}, {"flag", "\"-t, --toggle\""}, {"reason", "F"}}),
      plain(
          Text::invalidHiddenArgument,
          [] { return m::invalidSecretArgument("hunter2", "--token", "bad \"hunter2\""); },
          V{{"flag", "\"--token\""}, {"reason", "bad \"***\""}}),
      plain(
          Text::invalidHiddenArgument, [] { return m::invalidHiddenArgument("--token", "F"); },
          V{{"flag", "\"--token\""}, {"reason", "F"}}),
      plain(
          Text::fromVariable, [] { return m::fromVariable("TOKEN"); }, V{{"variable", "TOKEN"}}),
      plain(
          Text::parseBoolSyntax, [] { return m::parseBoolSyntax("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseIntSyntax, [] { return m::parseIntSyntax("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseIntRange, [] { return m::parseIntRange("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseUintSyntax, [] { return m::parseUintSyntax("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseUintRange, [] { return m::parseUintRange("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseFloatSyntax, [] { return m::parseFloatSyntax("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseFloatRange, [] { return m::parseFloatRange("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::parseDurationSyntax, [] { return m::parseDurationSyntax("1x"); },
          V{{"text", "\"1x\""}}),
      plain(
          Text::parseDurationRange, [] { return m::parseDurationRange("1x"); },
          V{{"text", "\"1x\""}}),
      plain(
          Text::parseDurationMissingUnit, [] { return m::parseDurationMissingUnit("1x"); },
          V{{"text", "\"1x\""}}),
      plain(
          Text::parseDurationUnknownUnit, [] { return m::parseDurationUnknownUnit("1x", "x"); },
          V{{"text", "\"1x\""}, {"unit", "\"x\""}}),
      plain(
          Text::parseDurationResolution, [] { return m::parseDurationResolution("1ns", "1ms"); },
          V{{"text", "\"1ns\""}, {"tick", "1ms"}}),
      plain(
          Text::negatedWithValue, [] { return m::negatedWithValue("color", "true"); },
          V{{"flag", "color"}, {"value", "true"}}),
      plain(
          Text::notNegatable, [] { return m::notNegatable("jobs"); }, V{{"flag", "jobs"}}),
      plain(
          Text::ambiguousFlag,
          [] {
            // The names are passed bare and get their dashes from the function, while the prefix
            // is shown as it was passed.
            return m::ambiguousFlag("ver", {"verbose", "version"});
          },
          V{{"prefix", "ver"}, {"names", "--verbose, --version"}}),
      plain(
          Text::tooFewValues, [] { return m::tooFewValues("point", 2, 2, {"1"}); },
          V{{"count", "2"}, {"words", "--point 1"}}),
      plain(
          Text::tooFewValuesRange, [] { return m::tooFewValues("range", 1, 3, {}); },
          V{{"min", "1"}, {"max", "3"}, {"words", "--range"}}),
      plain(
          Text::sizeSyntax, [] { return m::sizeSyntax("1x"); }, V{{"text", "\"1x\""}}),
      plain(
          Text::sizeRange, [] { return m::sizeRange("99E"); }, V{{"text", "\"99E\""}}),
      plain(
          Text::sizeFraction, [] { return m::sizeFraction("1.5"); }, V{{"text", "\"1.5\""}}),
      plain(
          Text::responseMissing, [] { return m::responseMissing("a.txt"); },
          V{{"file", "\"a.txt\""}}),
      plain(
          Text::responseNotRegular, [] { return m::responseNotRegular("a.txt"); },
          V{{"file", "\"a.txt\""}}),
      plain(
          Text::responseTooLarge, [] { return m::responseTooLarge("a.txt", 10); },
          V{{"file", "\"a.txt\""}, {"limit", "10"}}),
      plain(
          Text::responseTooDeep, [] { return m::responseTooDeep("a.txt", 3, 8); },
          V{{"at", "a.txt:3"}, {"limit", "8"}}),
      plain(
          Text::responseLoop, [] { return m::responseLoop("a.txt", 3, "b.txt"); },
          V{{"at", "a.txt:3"}, {"file", "\"b.txt\""}}),
      plain(
          Text::responseNotUtf8, [] { return m::responseNotUtf8("a.txt", 3); },
          V{{"at", "a.txt:3"}}),
      plain(
          Text::responseQuote, [] { return m::responseQuote("a.txt", 3); }, V{{"at", "a.txt:3"}}),
      plain(
          Text::responseUnreadable, [] { return m::responseUnreadable("a.txt"); },
          V{{"file", "\"a.txt\""}}),
      plain(
          Text::countLimit, [] { return m::countLimit("255"); }, V{{"largest", "255"}}),
      plain(
          Text::countTooHigh, [] { return m::countTooHigh("-v, --verbose", "F"); },
          V{{"flag", "\"-v, --verbose\""}, {"reason", "F"}}),
      plain(
          Text::countNegative, [] { return m::countNegative("-1"); }, V{{"text", "\"-1\""}}),
      plain(
          Text::notOneOf,
          [] {
            return m::notOneOf({"a", "b"});
          },
          V{{"values", "a, b"}}),
      plain(
          Text::notOneOfNotEmpty,
          [] {
            return m::notOneOfNotEmpty({"a", "b"});
          },
          V{{"values", "a, b"}}),
      plain(
          Text::flagDefaultNote, [] { return m::flagDefaultNote("4"); }, V{{"value", "4"}}),
      plain(
          Text::flagEnvNote, [] { return m::flagEnvNote("JOBS"); }, V{{"variable", "JOBS"}}),
      plain(Text::flagRequiredNote, [] { return m::flagRequiredNote(); }, {}),
      plain(
          Text::helpFlagUsage, [] { return m::helpFlagUsage("app"); }, V{{"name", "app"}}),
      plain(Text::helpFlagUsageUnnamed, [] { return m::helpFlagUsage(""); }, {}),
      plain(
          Text::requiredFlagNotSet, [] { return m::requiredFlagsNotSet({"\"url\""}); },
          V{{"flags", "\"url\""}}),
      plain(
          Text::requiredFlagsNotSet,
          [] {
            // Two flags select the plural key; the row before this one passes a single flag and
            // expects requiredFlagNotSet. The quotes around the names are already part of the
            // arguments here.
            return m::requiredFlagsNotSet({"\"url\"", "\"name\""});
          },
          V{{"flags", "\"url\", \"name\""}}),
      plain(
          Text::flagsExclusive,
          [] {
            return m::flagsExclusive({"a", "b"});
          },
          V{{"flags", "a, b"}}),
      {{Text::flagsExclusive, Text::setByVariables},
       [] {
         return m::flagsExclusiveFromEnvironment({"a", "b"}, {"A", "B"});
       },
       [](const TextOf& t) {
         // The message is the text for exclusive flags followed directly by the one that tells
         // where they were set. plain() handles a single key, so the rows that join two texts
         // write out their expectation.
         return fill(t(Text::flagsExclusive), {{"flags", "a, b"}}) +
                fill(t(Text::setByVariables), {{"variables", "A, B"}});
       }},
      {{Text::flagsExclusive, Text::setByKeys},
       [] {
         // An empty origin selects setByKeys, which has no place for a file name.
         return m::flagsExclusiveFromSource({"a", "b"}, {"x", "y"}, "");
       },
       [](const TextOf& t) {
         return fill(t(Text::flagsExclusive), {{"flags", "a, b"}}) +
                fill(t(Text::setByKeys), {{"keys", "x, y"}});
       }},
      {{Text::flagsExclusive, Text::setByKeysOf},
       [] {
         // The same call with an origin selects setByKeysOf, which also takes the {origin}
         // placeholder.
         return m::flagsExclusiveFromSource({"a", "b"}, {"x", "y"}, "f.toml");
       },
       [](const TextOf& t) {
         return fill(t(Text::flagsExclusive), {{"flags", "a, b"}}) +
                fill(t(Text::setByKeysOf), {{"keys", "x, y"}, {"origin", "f.toml"}});
       }},
      plain(
          Text::flagsTogether,
          [] {
            // The first list is the whole group, the second the part of it that was not given;
            // both are shown.
            return m::flagsTogether({"a", "b"}, {"b"});
          },
          V{{"flags", "a, b"}, {"missing", "b"}}),
      plain(
          Text::flagsOneRequired,
          [] {
            return m::flagsOneRequired({"a", "b"});
          },
          V{{"flags", "a, b"}}),
      plain(
          Text::invalidEnvironmentValue,
          [] { return m::invalidEnvironmentValue("abc", "-j, --jobs", "JOBS", "F"); },
          V{{"value", "\"abc\""},
            {"flag", "\"-j, --jobs\""},
            {"variable", "JOBS"},
            {"reason", "F"}}),
      plain(
          Text::versionFlagUsage, [] { return m::versionFlagUsage("app"); }, V{{"name", "app"}}),
      plain(
          Text::versionLine, [] { return m::versionLine("", "app", "1.2"); },
          V{{"name", "app"}, {"version", "1.2"}}, "", "\n"),
      plain(
          Text::mustBeAtLeast, [] { return m::mustBeAtLeast("0s"); }, V{{"bound", "0s"}}),
      plain(
          Text::mustBeAtMost, [] { return m::mustBeAtMost("64"); }, V{{"bound", "64"}}),
      plain(
          Text::mustBeBetween, [] { return m::mustBeBetween("1", "64"); },
          V{{"low", "1"}, {"high", "64"}}),
      plain(Text::mustNameFile, [] { return m::mustNameFile(); }, {}),
      plain(Text::mustNameDirectory, [] { return m::mustNameDirectory(); }, {}),
      plain(
          Text::invalidArgumentFor, [] { return m::invalidArgumentFor("x", "COUNT", "F"); },
          V{{"value", "\"x\""}, {"name", "COUNT"}, {"reason", "F"}}),
      plain(Text::notARegularFile, [] { return m::notARegularFile(); }, {}),
      plain(
          Text::cannotOpen, [] { return m::cannotOpen("--in", "x", "denied"); },
          V{{"name", "--in"}, {"path", "\"x\""}, {"reason", "denied"}}),
      plain(
          Text::cannotRead, [] { return m::cannotRead("--in", "x", "denied"); },
          V{{"name", "--in"}, {"path", "\"x\""}, {"reason", "denied"}}),
      plain(
          Text::cannotWrite, [] { return m::cannotWrite("--out", "x", "full"); },
          V{{"name", "--out"}, {"path", "\"x\""}, {"reason", "full"}}),
      plain(Text::mustNameRegularFile, [] { return m::mustNameRegularFile(); }, {}),
      plain(
          Text::invalidHiddenArgumentFor, [] { return m::invalidHiddenArgumentFor("T", "F"); },
          V{{"name", "T"}, {"reason", "F"}}),
      plain(
          Text::prompt, [] { return m::prompt("Server", ""); }, V{{"text", "Server"}}),
      plain(
          Text::promptWithDefault, [] { return m::prompt("Server", "localhost"); },
          V{{"text", "Server"}, {"default", "localhost"}}),
      plain(
          Text::confirmation, [] { return m::confirmationPrompt("Remove?"); },
          V{{"question", "Remove?"}}),
      plain(Text::confirmationAnswerInvalid, [] { return m::confirmationAnswerInvalid(); }, {}),
      plain(Text::confirmationDeclined, [] { return m::confirmationDeclined(); }, {}),
      plain(
          Text::confirmationNeedsTerminal, [] { return m::confirmationNeedsTerminal("--yes"); },
          V{{"flag", "--yes"}}),
      plain(
          Text::configKeyNote, [] { return m::configKeyNote("install.jobs"); },
          V{{"key", "install.jobs"}}),
      plain(
          Text::configOrigin, [] { return m::configOrigin("l.toml"); }, V{{"path", "l.toml"}}),
      plain(
          Text::configCannotRead, [] { return m::configCannotRead("a b\x1b", "denied"); },
          V{{"path", "\"a b\\x1b\""}, {"reason", "denied"}}),
      plain(
          Text::configCannotWrite, [] { return m::configCannotWrite("l.toml", "full"); },
          V{{"path", "l.toml"}, {"reason", "full"}}),
      plain(
          Text::configTooLarge, [] { return m::configTooLarge("l.toml", "1 MiB"); },
          V{{"path", "l.toml"}, {"size", "1 MiB"}}),
      plain(
          Text::configNotToml, [] { return m::configNotToml("l.toml:1:2", "x"); },
          V{{"at", "l.toml:1:2"}, {"reason", "x"}}),
      plain(
          Text::configUnknownKey, [] { return m::configUnknownKey("jbos"); },
          V{{"key", "\"jbos\""}}),
      plain(
          Text::configCommandKey, [] { return m::configCommandKey("install"); },
          V{{"key", "\"install\""}, {"table", "install"}}),
      plain(
          Text::configTableForFlag, [] { return m::configTableForFlag("jobs", "-j, --jobs"); },
          V{{"key", "\"jobs\""}, {"flag", "\"-j, --jobs\""}}),
      plain(
          Text::configNotAValue, [] { return m::configNotAValue("jobs", "a table"); },
          V{{"key", "\"jobs\""}, {"what", "a table"}}),
      plain(
          Text::configInitHeader, [] { return m::configInitHeader("larder"); },
          V{{"program", "larder"}}),
      plain(Text::configKindTable, [] { return m::configKindTable(); }, {}),
      plain(Text::configKindArray, [] { return m::configKindArray(); }, {}),
      plain(Text::configKindValue, [] { return m::configKindValue(); }, {}),
      plain(
          Text::configInArray, [] { return m::configInArray("a table"); }, V{{"what", "a table"}}),
      plain(
          Text::configOneValue, [] { return m::configOneValue("jobs", "-j, --jobs"); },
          V{{"key", "\"jobs\""}, {"flag", "\"-j, --jobs\""}}),
      plain(
          Text::configInvalidValue,
          [] { return m::configInvalidValue("x", "-j, --jobs", "install.jobs", "F"); },
          V{{"value", "\"x\""},
            {"flag", "\"-j, --jobs\""},
            {"key", "install.jobs"},
            {"reason", "F"}}),
      plain(
          Text::moreInformation, [] { return m::moreInformation("app"); }, V{{"path", "app"}}),
      plain(
          Text::helpCommandLong, [] { return m::helpCommandLong("app"); }, V{{"name", "app"}}),
  };
  // The rows of the exit statuses the pages list: a usage status of its own,
  // and one shared with failure.
  r.push_back({{Text::exitSuccess, Text::exitFailed, Text::exitUsage},
               [] {
                 // Flattens the rows into one string, so that their number, order, statuses and
                 // meanings are compared at once. With 2 as the usage status there are three rows:
                 // 0, 1 and 2.
                 std::string out;
                 for (const m::ExitStatusRow& row : m::exitStatusRows(2))
                   out += std::to_string(row.status) + ":" + row.meaning + "\n";
                 return out;
               },
               [](const TextOf& t) {
                 return "0:" + t(Text::exitSuccess) + "\n1:" + t(Text::exitFailed) +
                        "\n2:" + t(Text::exitUsage) + "\n";
               }});
  // With 1 as the usage status, failure and usage error fall on the same number and share the
  // second row, index 1, whose text is exitShared.
  r.push_back({{Text::exitShared},
               [] { return m::exitStatusRows(1)[1].meaning; },
               [](const TextOf& t) {
                 // The values put into exitShared are catalogue texts themselves, so they are read
                 // through t as well. Under the marker catalogue the inner texts have to be
                 // markers too, not only the one around them.
                 return fill(t(Text::exitShared),
                             {{"first", t(Text::exitFailed)}, {"second", t(Text::exitUsage)}});
               }});
  // The type names, by the names the values give.
  for (const auto& [name, key] :
       std::vector<std::pair<std::string, Text>>{{"string", Text::typeString},
                                                 {"int", Text::typeInt},
                                                 {"int8", Text::typeInt8},
                                                 {"int16", Text::typeInt16},
                                                 {"int32", Text::typeInt32},
                                                 {"int64", Text::typeInt64},
                                                 {"uint", Text::typeUint},
                                                 {"uint8", Text::typeUint8},
                                                 {"uint16", Text::typeUint16},
                                                 {"uint32", Text::typeUint32},
                                                 {"uint64", Text::typeUint64},
                                                 {"float", Text::typeFloat},
                                                 {"duration", Text::typeDuration},
                                                 {"size", Text::typeSize},
                                                 {"strings", Text::typeStrings},
                                                 {"ints", Text::typeInts},
                                                 {"uints", Text::typeUints},
                                                 {"floats", Text::typeFloats},
                                                 {"durations", Text::typeDurations},
                                                 {"sizes", Text::typeSizes},
                                                 {"file", Text::typeFile}}) {
    // The init-capture gives the lambda a string of its own: name is bound to an element of the
    // loop's temporary vector, which no longer exists when the row is called.
    r.push_back(plain(key, [name = name] { return std::string(m::typeName(name)); }, {}));
  }
  // A program's own type stays as it is.
  r.push_back({{Text::typeString},
               [] { return std::string(m::typeName("semver")); },
               [](const TextOf&) { return std::string("semver"); }});
  // No message function is called for these keys; the rows read them with detail::text, which
  // shows that the lookup returns the text in force for the key.
  for (const Text key : {Text::configHelperShort, Text::configHelperLong, Text::configInitShort,
                         Text::configInitLong, Text::configStdoutUsage, Text::configShowShort,
                         Text::configShowLong}) {
    // Only the key is captured, so the text is looked up when the row is called and not when the
    // table is built.
    r.push_back(plain(key, [key] { return std::string(detail::text(key)); }, {}));
  }
  // The texts that the completion command and the pages read as they are,
  // checked against their output by the tests of those.
  for (const Text key :
       {Text::completionShort, Text::noDescriptionsUsage, Text::manName, Text::manSynopsis,
        Text::manDescription, Text::manOptions, Text::manInheritedOptions, Text::manExitStatus,
        Text::manFiles, Text::manExamples, Text::manSeeAlso, Text::pageSynopsis,
        Text::pageDescription, Text::pageExamples, Text::pageOptions, Text::pageInheritedOptions,
        Text::pageExitStatus, Text::pageSeeAlso}) {
    r.push_back(plain(key, [key] { return std::string(detail::text(key)); }, {}));
  }
  // These long texts hold the program's name as {name}, which the caller has to fill in after the
  // lookup.
  for (const Text key : {Text::completionLong, Text::bashLong, Text::zshLong, Text::fishLong,
                         Text::powershellLong, Text::nushellLong, Text::elvishLong}) {
    r.push_back(plain(key,
                      [key] {
                        // The call side goes through fill() and the expected side through the loop
                        // in plain(), so the two ways of replacing {name} are held against each
                        // other on the real texts.
                        return fill(detail::text(key), {{"name", "app"}});
                      },
                      {{"name", "app"}}));
  }
  r.push_back(plain(Text::completionShellShort,
                    [] {
                      return fill(detail::text(Text::completionShellShort), {{"shell", "bash"}});
                    },
                    {{"shell", "bash"}}));
  // The texts without placeholders that help reads as they are.
  for (const Text key :
       {Text::usageHeading, Text::aliasesHeading, Text::examplesHeading,
        Text::availableCommandsHeading, Text::additionalCommandsHeading, Text::flagsHeading,
        Text::globalFlagsHeading, Text::argumentsHeading, Text::helpTopicsHeading,
        Text::flagsPlaceholder, Text::commandPlaceholder, Text::helpCommandShort}) {
    // An empty value list means that the text has to come back unchanged.
    r.push_back(plain(key, [key] { return std::string(detail::text(key)); }, {}));
  }
  return r;
}

// A catalogue that gives every key a marker text with the key's placeholders:
// a function that forms its text by hand where the catalogue has one shows.
Catalogue markers() {
  // Each marker is the key in angle brackets followed by the placeholders of its built-in text.
  // For unknownFlag this gives "<unknownFlag> {flag}", and unknownFlag("tog") then has to return
  // "<unknownFlag> --tog".
  Catalogue catalogue;
  for (const Catalogue::Entry& entry : Catalogue::builtIn()) {
    // Keys are unique, so the markers are too, and a function that reads the wrong key is caught
    // even where two built-in texts are alike.
    std::string text = "<" + std::string(entry.key) + ">";
    // Copies the placeholders in the order of the built-in text, repeated ones included, which
    // check allows.
    for (std::size_t at = entry.text.find('{'); at != std::string_view::npos;
         at = entry.text.find('{', at + 1)) {
      const std::size_t end = entry.text.find('}', at);
      // A brace that is never closed adds nothing; without this test the length below would be
      // computed from npos.
      if (end != std::string_view::npos)
        text += " " + std::string(entry.text.substr(at, end - at + 1));
    }
    // The marker has to keep the full set of placeholders, or set() would refuse it and the key
    // would stay missing.
    catalogue.set(entry.key, text);
  }
  return catalogue;
}

// Runs with no catalogue in force and also proves that the table is complete.
TEST(Catalogue, EveryKeyIsWhatItsFunctionForms) {
  std::set<Text> covered;
  for (const Row& row : rows()) {
    // All keys of a row count as covered, which is how the second text of a joined message, such
    // as digitHint, gets its coverage.
    covered.insert(row.keys.begin(), row.keys.end());
    EXPECT_EQ(row.call(), row.expected(builtInOf))
        << Catalogue::builtIn()[static_cast<std::size_t>(row.keys.front())].key;
  }
  // The cast relies on the Text values running from 0 to kTextCount - 1 in the same order as the
  // entries of builtIn(); the labels of the failures rely on it as well.
  for (std::size_t i = 0; i < detail::kTextCount; ++i) {
    EXPECT_TRUE(covered.contains(static_cast<Text>(i)))
        << Catalogue::builtIn()[i].key << " has no row";
  }
}

TEST(Catalogue, EveryFunctionTakesTheCataloguesText) {
  // Declared before the scope, which keeps a pointer to it, so that it is destroyed only after the
  // scope has ended.
  const Catalogue catalogue = markers();
  // The streamed front() is evaluated only when the assertion fails, that is, when there is a
  // problem to show; on an empty list it would be undefined.
  ASSERT_TRUE(catalogue.problems().empty()) << catalogue.problems().front();
  // With no key missing, find() returns a text for each one, and the reader below can dereference
  // the result without a check.
  ASSERT_TRUE(catalogue.missing().empty());
  const detail::CatalogueScope scope(&catalogue);
  // Reads the catalogue directly and not through detail::text, so the expected side does not
  // depend on the scope being honoured.
  const TextOf markerOf = [&](Text key) { return *catalogue.find(static_cast<std::size_t>(key)); };
  for (const Row& row : rows()) {
    // A message put together from a fixed wording lacks the key in angle brackets and fails here,
    // even though it passes against the built-in texts.
    EXPECT_EQ(row.call(), row.expected(markerOf))
        << Catalogue::builtIn()[static_cast<std::size_t>(row.keys.front())].key;
  }
}

// unknownFlagName takes a finished message apart again to get the flag's name, so it has to follow
// whatever text is in force.
TEST(Catalogue, UnknownFlagNameIsReadBackThroughTheCatalogue) {
  EXPECT_EQ(m::unknownFlagName("unknown flag: --verbos"), "verbos");
  // The placeholder stands in the middle, so the name has to be cut out between the text before
  // and the text after it: "Schalter --verbos unbekannt" gives --verbos, and without its dashes
  // verbos.
  const Catalogue catalogue{{"unknownFlag", "Schalter {flag} unbekannt"}};
  const detail::CatalogueScope scope(&catalogue);
  EXPECT_EQ(m::unknownFlagName(m::unknownFlag("verbos")), "verbos");
  // The built-in wording is not recognised while another text is in force, so a message has to be
  // read back under the same catalogue that formed it.
  EXPECT_EQ(m::unknownFlagName("unknown flag: --verbos"), std::nullopt);
  // The shown form puts the flag in quotes and escapes the control byte, so what stands in the
  // placeholder's position is not a plain flag and no name is returned.
  EXPECT_EQ(m::unknownFlagName(m::unknownFlagShown("a\x1b")), std::nullopt);
}

// A scope brings back the catalogue that was in force before it, which need not be the built-in
// texts.
TEST(Catalogue, ScopesNest) {
  const Catalogue outer{{"usageHeading", "A:"}};
  const Catalogue inner{{"usageHeading", "B:"}};
  EXPECT_EQ(detail::text(Text::usageHeading), "Usage:");
  {
    // The blocks set the moment at which each scope ends; the inner one has to end first for the
    // outer catalogue to return.
    const detail::CatalogueScope a(&outer);
    EXPECT_EQ(detail::text(Text::usageHeading), "A:");
    {
      const detail::CatalogueScope b(&inner);
      EXPECT_EQ(detail::text(Text::usageHeading), "B:");
    }
    // Ending the inner scope gives "A:" again; a scope that simply cleared the catalogue would
    // give "Usage:" here.
    EXPECT_EQ(detail::text(Text::usageHeading), "A:");
    EXPECT_EQ(detail::text(Text::flagsHeading), "Flags:");  // not given: built in
  }
  // After the outermost scope nothing may remain in force, or texts read later on the same thread
  // could still come from a catalogue that has been destroyed.
  EXPECT_EQ(detail::text(Text::usageHeading), "Usage:");
}

}  // namespace
}  // namespace argot::core
