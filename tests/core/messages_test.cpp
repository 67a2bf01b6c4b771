/*
 * Compares the text built by the message functions, byte for byte, with text written out by hand.
 * A test lists its cases in a table; the message calls run while the table is being built, and
 * expectGolden then compares the finished strings. Suggestion lists are the exception in shape:
 * they grow in a local string over several append calls before that string enters the table. Two
 * tests also read a flag name back out of a built message through unknownFlagName, so those texts
 * serve as input as well as output. The tests share no state and can run in any order.
 */
#include <argot/core/detail/messages.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace argot::core::messages {
namespace {

// Each message as a table: the operands, rendered by a call, and the exact
// text. The operands include the bytes that quoting changes, so that a text
// whose quoting moved would show here.
struct Golden {
  // Never compared, so a wrong label cannot fail a test. A bare pointer is enough because the rows
  // pass string literals, which live as long as the program.
  const char* call;  // how the operands were given, for the failure report
  std::string text;
  // Held as std::string so that the comparison is by content and not by address. The literals
  // convert through a constructor that stops at the first zero byte, so an expected text with an
  // embedded zero would need an explicit length.
  std::string expected;
};

// An empty table passes without checking anything.
void expectGolden(const std::vector<Golden>& table) {
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong rows. A
  // failure is reported at this line whichever test called, which is why the row's label is
  // streamed into it.
  for (const Golden& g : table) EXPECT_EQ(g.text, g.expected) << g.call;
}

// --- resolution and running --------------------------------------------------

TEST(Messages, ErrorLine) {
  // The message goes in unquoted and exactly one newline is added at the end. Inner blank lines
  // survive, and an empty message still leaves the space after the colon.
  expectGolden({
      {"errorLine(boom)", errorLine("boom"), "Error: boom\n"},
      {"errorLine()", errorLine(""), "Error: \n"},
      {"errorLine(two lines)", errorLine("a\n\nb"), "Error: a\n\nb\n"},
  });
}

TEST(Messages, RunForUsage) {
  // The command path stands between fixed single quotes and is not checked for being empty: ""
  // gives ' --help' with its leading space.
  expectGolden({
      {"runForUsage(kelvane-cli)", runForUsage("kelvane-cli"),
       "Run 'kelvane-cli --help' for usage.\n"},
      {"runForUsage(app group)", runForUsage("app group"), "Run 'app group --help' for usage.\n"},
      {"runForUsage()", runForUsage(""), "Run ' --help' for usage.\n"},
  });
}

TEST(Messages, UnknownCommand) {
  // Both operands are quoted with escapes, the command path as well as the typed word. A tab
  // becomes backslash t, a double quote gets a backslash, and the byte 0xff, which is not valid
  // UTF-8, becomes \xff. Backslashes are doubled in the expected literals because C++ consumes one
  // level. Unlike errorLine, the text carries no closing newline.
  expectGolden({
      {"unknownCommand(foo, kelvane-cli)", unknownCommand("foo", "kelvane-cli"),
       "unknown command \"foo\" for \"kelvane-cli\""},
      {"unknownCommand(x<TAB>y, app run)", unknownCommand("x\ty", "app run"),
       "unknown command \"x\\ty\" for \"app run\""},
      {"unknownCommand(, app)", unknownCommand("", "app"), "unknown command \"\" for \"app\""},
      {"unknownCommand(a\"b, \\xff)", unknownCommand("a\"b", "\xff"),
       "unknown command \"a\\\"b\" for \"\\xff\""},
  });
}

TEST(Messages, Suggestions) {
  // appendSuggestion adds to the string it is given and keeps what is there, so the one-entry and
  // two-entry cases need separate strings.
  std::string one;
  appendSuggestion(one, "completion");
  std::string two;
  appendSuggestion(two, "run");
  appendSuggestion(two, "rune");
  // Each entry is a tab, the name and a newline, in call order. suggestions puts the heading in
  // front of a finished list, but returns an empty string for an empty list, so a caller can
  // append the result without first testing whether anything was found.
  expectGolden({
      {"appendSuggestion(completion)", one, "\tcompletion\n"},
      {"appendSuggestion(run, rune)", two, "\trun\n\trune\n"},
      {"suggestions()", suggestions(""), ""},
      {"suggestions(completion)", suggestions(one), "\n\nDid you mean this?\n\tcompletion\n"},
      {"suggestions(run, rune)", suggestions(two), "\n\nDid you mean this?\n\trun\n\trune\n"},
  });
}

TEST(Messages, ArgumentChecks) {
  // Limits come before the received count in the operands, and a mode's flag name comes before
  // both, without its dashes: ("get", 1, 2) reads "1 arg(s) with --get, received 2". The "arg(s)"
  // form stays the same for 0, 1 and 12, so no plural is chosen. Only the at-least text says "only
  // received". The between text is the same whether the count falls below the range (0) or above
  // it (3).
  expectGolden({
      {"requiresAtLeast(1, 0)", requiresAtLeast(1, 0),
       "requires at least 1 arg(s), only received 0"},
      {"requiresAtLeast(12, 3)", requiresAtLeast(12, 3),
       "requires at least 12 arg(s), only received 3"},
      {"acceptsAtMost(1, 2)", acceptsAtMost(1, 2), "accepts at most 1 arg(s), received 2"},
      {"acceptsAtMost(0, 10)", acceptsAtMost(0, 10), "accepts at most 0 arg(s), received 10"},
      {"acceptsExactly(2, 1)", acceptsExactly(2, 1), "accepts 2 arg(s), received 1"},
      {"acceptsExactly(0, 1)", acceptsExactly(0, 1), "accepts 0 arg(s), received 1"},
      {"acceptsBetween(1, 2, 0)", acceptsBetween(1, 2, 0),
       "accepts between 1 and 2 arg(s), received 0"},
      {"acceptsBetween(1, 2, 3)", acceptsBetween(1, 2, 3),
       "accepts between 1 and 2 arg(s), received 3"},
      {"modeAcceptsExactly(get, 1, 2)", modeAcceptsExactly("get", 1, 2),
       "accepts 1 arg(s) with --get, received 2"},
      {"modeAcceptsExactly(list, 0, 1)", modeAcceptsExactly("list", 0, 1),
       "accepts 0 arg(s) with --list, received 1"},
      {"modeNotBool()", modeNotBool(), "only a bool flag sets how many arguments follow"},
      {"modePersistent()", modePersistent(),
       "a persistent flag cannot set how many arguments follow"},
      {"modeOutsideArguments(3, [NAME] [VALUE])", modeOutsideArguments(3, "[NAME] [VALUE]"),
       "sets 3 arguments, which the declared \"[NAME] [VALUE]\" cannot take"},
  });
}

TEST(Messages, UnknownHelpTopic) {
  // Topics are wrapped one by one and joined by a space, so "a b" stays visible as a single topic.
  // Backquotes are the usual wrapping; a topic that itself contains a backquote gets double quotes
  // instead, since it would otherwise seem to end early. No topics leaves empty brackets.
  expectGolden({
      {"unknownHelpTopic(foo)", unknownHelpTopic({"foo"}), "Unknown help topic [`foo`]\n"},
      {"unknownHelpTopic(foo, a b)", unknownHelpTopic({"foo", "a b"}),
       "Unknown help topic [`foo` `a b`]\n"},
      {"unknownHelpTopic(a`b)", unknownHelpTopic({"a`b"}), "Unknown help topic [\"a`b\"]\n"},
      {"unknownHelpTopic()", unknownHelpTopic({}), "Unknown help topic []\n"},
  });
}

TEST(Messages, UnknownHelpTopicFor) {
  // Takes a single topic, escapes it in double quotes, and ends without the newline that
  // unknownHelpTopic adds. The escape byte 0x1b is printed as \x1b and so cannot act on a
  // terminal.
  expectGolden({
      {"unknownHelpTopicFor(instal, larder)", unknownHelpTopicFor("instal", "larder"),
       "unknown help topic \"instal\" for \"larder\""},
      {"unknownHelpTopicFor(\\x1b, larder repo)", unknownHelpTopicFor("\x1b", "larder repo"),
       "unknown help topic \"\\x1b\" for \"larder repo\""},
  });
}

// --- flags -------------------------------------------------------------------

TEST(Messages, FlagWordsShownQuotedWhenOdd) {
  // shownWord returns an ordinary word unchanged and otherwise quotes the whole word, dashes
  // included. Valid UTF-8 such as é counts as ordinary; a control byte, a double quote or a stray
  // 0xff does not. The literal with 0x1b is split in two because a C++ hex escape swallows each
  // hex digit that follows, and b is one. For shorthands, the rows 5 and 1.5 gain the advice about
  // "--", since such a word may be a negative number, while x does not.
  expectGolden({
      {"shownWord(--verbos)", shownWord("--verbos"), "--verbos"},
      {"shownWord(--caf\u00e9)", shownWord("--caf\xc3\xa9"), "--caf\xc3\xa9"},
      {"shownWord(--a\\x1bb)",
       shownWord("--a\x1b"
                 "b"),
       "\"--a\\x1bb\""},
      {"shownWord(--a\"b)", shownWord("--a\"b"), "\"--a\\\"b\""},
      {"shownWord(--\\xff)", shownWord("--\xff"), "\"--\\xff\""},
      {"unknownFlagShown(tog)", unknownFlagShown("tog"), "unknown flag: --tog"},
      {"unknownFlagShown(\\x1b[31mx)", unknownFlagShown("\x1b[31mx"),
       "unknown flag: \"--\\x1b[31mx\""},
      {"badSyntaxShown(---x)", badSyntaxShown("---x"), "bad flag syntax: ---x"},
      {"badSyntaxShown(---\\r)", badSyntaxShown("---\r"), "bad flag syntax: \"---\\r\""},
      {"unknownShorthandShown(x, xt)", unknownShorthandShown("x", "xt"),
       "unknown shorthand flag: 'x' in -xt"},
      {"unknownShorthandShown(5, 5)", unknownShorthandShown("5", "5"),
       "unknown shorthand flag: '5' in -5 (to give \"-5\" as an argument, put it after \"--\")"},
      {"unknownShorthandShown(1, 1.5)", unknownShorthandShown("1", "1.5"),
       "unknown shorthand flag: '1' in -1.5 (to give \"-1.5\" as an argument, put it after "
       "\"--\")"},
      {"unknownShorthandShown(\\x07, \\x07)", unknownShorthandShown("\x07", "\x07"),
       "unknown shorthand flag: '\\a' in \"-\\a\""},
      {"countNegative(-3)", countNegative("-3"), "parsing \"-3\": a count is never negative"},
  });
  // When the name had to be quoted, the text after the prefix starts with a double quote and not
  // with two dashes, so no name can be read back. The result is nullopt, not the escaped form.
  EXPECT_EQ(unknownFlagName(unknownFlagShown("\x1b")), std::nullopt);
  // A plain name is shown without quotes, so it can be recovered exactly as it was given.
  EXPECT_EQ(unknownFlagName(unknownFlagShown("verbos")), "verbos");
}

TEST(Messages, FlagParsing) {
  // These forms put the flag word in raw: 0xff stays a single byte here, where unknownFlagShown
  // would escape it. Only the character between single quotes is escaped, so the same byte appears
  // as \xff there and raw in the cluster after "in -". badSyntax takes the word with its dashes,
  // while unknownFlag and needsArgument add them to a bare name. The split literal keeps the
  // letter a out of the hex escape. For a cluster such as tn, the first operand names the letter
  // that lacks its value and the second is the whole cluster.
  expectGolden({
      {"badSyntax(---x)", badSyntax("---x"), "bad flag syntax: ---x"},
      {"badSyntax(--=1)", badSyntax("--=1"), "bad flag syntax: --=1"},
      {"unknownFlag(tog)", unknownFlag("tog"), "unknown flag: --tog"},
      {"unknownFlag(\\xff)", unknownFlag("\xff"), "unknown flag: --\xff"},
      {"unknownShorthand(x, xt)", unknownShorthand("x", "xt"),
       "unknown shorthand flag: 'x' in -xt"},
      {"unknownShorthand(=, =)", unknownShorthand("=", "="), "unknown shorthand flag: '=' in -="},
      {"unknownShorthand(', ')", unknownShorthand("'", "'"), "unknown shorthand flag: '\\'' in -'"},
      {"unknownShorthand(\\xff, \\xffa)",
       unknownShorthand("\xff",
                        "\xff"
                        "a"),
       "unknown shorthand flag: '\\xff' in -\xff"
       "a"},
      {"unknownShorthand(é, é)", unknownShorthand("\xc3\xa9", "\xc3\xa9"),
       "unknown shorthand flag: '\xc3\xa9' in -\xc3\xa9"},
      {"needsArgument(name)", needsArgument("name"), "flag needs an argument: --name"},
      {"needsArgumentShorthand(n, n)", needsArgumentShorthand("n", "n"),
       "flag needs an argument: 'n' in -n"},
      {"needsArgumentShorthand(n, tn)", needsArgumentShorthand("n", "tn"),
       "flag needs an argument: 'n' in -tn"},
      {"invalidArgument(yes, -t, --toggle, F)", invalidArgument("yes", "-t, --toggle", "F"),
       "invalid argument \"yes\" for \"-t, --toggle\" flag: F"},
      {"invalidArgument(a\"b, --count, F)", invalidArgument("a\"b", "--count", "F"),
       "invalid argument \"a\\\"b\" for \"--count\" flag: F"},
  });
}

TEST(Messages, Conversions) {
  // The value is quoted, so an empty one shows as "" and a line feed as \n instead of breaking the
  // line. The twenty-digit number is past the signed 64-bit maximum of 9223372036854775807, which
  // makes it a range failure although its syntax is fine.
  expectGolden({
      {"parseBoolSyntax(yes)", parseBoolSyntax("yes"),
       "parseBool: parsing \"yes\": invalid syntax"},
      {"parseBoolSyntax()", parseBoolSyntax(""), "parseBool: parsing \"\": invalid syntax"},
      {"parseIntSyntax(1x)", parseIntSyntax("1x"), "parseInt: parsing \"1x\": invalid syntax"},
      {"parseIntSyntax(<LF>)", parseIntSyntax("\n"), "parseInt: parsing \"\\n\": invalid syntax"},
      {"parseIntRange(99999999999999999999)", parseIntRange("99999999999999999999"),
       "parseInt: parsing \"99999999999999999999\": value out of range"},
  });
}

TEST(Messages, TableOperations) {
  // noSuchFlag adds a single dash, notDefined prints the bare name. wrongType takes the requested
  // type first and the flag's own type second; swapping them would still compile and would reverse
  // the meaning.
  expectGolden({
      {"noSuchFlag(x)", noSuchFlag("x"), "no such flag -x"},
      {"notDefined(help)", notDefined("help"), "flag accessed but not defined: help"},
      {"wrongType(bool, string)", wrongType("bool", "string"),
       "trying to get bool value of flag of type string"},
  });
}

TEST(Messages, DefinitionErrors) {
  // The letter é is two bytes in UTF-8, so it falls under the too-long text, and being valid UTF-8
  // it is printed unescaped. The lone byte 0xff has the right length and falls under the not-ASCII
  // text, escaped. shorthandInUse takes the letter, the table and the flag that already holds the
  // letter; an unnamed table shows as "". definitionErrorLine quotes the table name but passes the
  // inner message through, adding the newline.
  expectGolden({
      {"flagRedefined(toggle)", flagRedefined("toggle"), "flag redefined: toggle"},
      {"shorthandTooLong(ab, all)", shorthandTooLong("ab", "all"),
       "shorthand \"ab\" of flag all is more than one ASCII character"},
      {"shorthandTooLong(é, e)", shorthandTooLong("\xc3\xa9", "e"),
       "shorthand \"\xc3\xa9\" of flag e is more than one ASCII character"},
      {"shorthandNotAscii(\\xff, x)", shorthandNotAscii("\xff", "x"),
       "shorthand \"\\xff\" of flag x is not an ASCII character"},
      {"shorthandInUse(t, root, toggle)", shorthandInUse("t", "root", "toggle"),
       "unable to redefine 't' shorthand in \"root\" flagset: it's already used for \"toggle\" "
       "flag"},
      {"shorthandInUse(t, , toggle)", shorthandInUse("t", "", "toggle"),
       "unable to redefine 't' shorthand in \"\" flagset: it's already used for \"toggle\" flag"},
      {"definitionErrorLine(root, flag redefined: toggle)",
       definitionErrorLine("root", "flag redefined: toggle"),
       "flag definition error in table \"root\": flag redefined: toggle\n"},
      {"definitionErrorLine(a\"b, m)", definitionErrorLine("a\"b", "m"),
       "flag definition error in table \"a\\\"b\": m\n"},
  });
}

TEST(Messages, CommandDefinitionFaults) {
  // The first function wraps a fault into a full line with a newline; the others give the fault
  // text alone. choiceDefaultOutside receives its choices already joined into one string, unlike
  // notOneOf, which joins a list itself. The rejected default is quoted there but not in
  // defaultOutOfRange, whose example of 300 lies above the int8 maximum of 127.
  expectGolden({
      {"commandDefinitionErrorLine(app run, x)", commandDefinitionErrorLine("app run", "x"),
       "command definition error in \"app run\": x\n"},
      {"commandDefinitionErrorLine(a\"b, x)", commandDefinitionErrorLine("a\"b", "x"),
       "command definition error in \"a\\\"b\": x\n"},
      {"bothActions()", bothActions(),
       "both action and failingAction are set: only failingAction would run"},
      {"rootAttachedAsChild(larder)", rootAttachedAsChild("larder"),
       "\"larder\" is a root, holding a tree's settings, and is attached as a child, where they "
       "are never read: attach a Command"},
      {"setByDefiner(aliases)", setByDefiner("aliases"),
       "the definer set aliases, which resolution and listing read before it runs: set them "
       "before define()"},
      {"attachedAgain(get, app)", attachedAgain("get", "app"),
       "\"get\" is attached again here while it is a child of \"app\": a command has one place "
       "in a tree"},
      {"attachedBelowItself(app)", attachedBelowItself("app"),
       "\"app\" is attached below itself: a tree holds no command twice"},
      {"flagNotDefined(time\tot)", flagNotDefined("time\tot"),
       "no flag named \"time\\tot\" is defined"},
      {"choiceDefaultOutside(txt, format, json, yaml)",
       choiceDefaultOutside("txt", "format", "json, yaml"),
       "default \"txt\" of flag format is not one of its choices: json, yaml"},
      {"defaultOutOfRange(300, level, int8)", defaultOutOfRange("300", "level", "int8"),
       "default 300 of flag level is out of the range of its type int8"},
  });
}

TEST(Messages, HelpFlagUsage) {
  // An empty command name switches to the words "this command", so the usage text does not end in
  // a dangling "for".
  expectGolden({
      {"helpFlagUsage(kelvane-cli)", helpFlagUsage("kelvane-cli"), "help for kelvane-cli"},
      {"helpFlagUsage()", helpFlagUsage(""), "help for this command"},
  });
}

// --- value types (lists, durations, choices, ...) ---------------------------

TEST(Messages, ValueConversions) {
  // These functions format a verdict the caller has already reached: parseUintRange("256") names
  // no width, so the same text fits whatever limit was exceeded. The result of countLimit has the
  // form that countTooHigh takes as its second operand. parseDurationUnknownUnit quotes both the
  // value and the unit cut from it, so the double quote in 1"d is escaped twice. In the resolution
  // row, 250ms is a quarter of 1s and so not a whole multiple. notOneOf keeps the order of its
  // list.
  expectGolden({
      {"countLimit(127)", countLimit("127"), "it counts to 127 at most"},
      {"countTooHigh", countTooHigh("-v, --verbose", "it counts to 127 at most"),
       "\"-v, --verbose\" flag given too often: it counts to 127 at most"},
      {"parseUintSyntax(-1)", parseUintSyntax("-1"), "parseUint: parsing \"-1\": invalid syntax"},
      {"parseUintRange(256)", parseUintRange("256"),
       "parseUint: parsing \"256\": value out of range"},
      {"parseFloatSyntax(inf)", parseFloatSyntax("inf"),
       "parseFloat: parsing \"inf\": invalid syntax"},
      {"parseFloatRange(1e999)", parseFloatRange("1e999"),
       "parseFloat: parsing \"1e999\": value out of range"},
      {"parseDurationSyntax(h)", parseDurationSyntax("h"),
       "parseDuration: parsing \"h\": invalid syntax"},
      {"parseDurationRange(9e9h)", parseDurationRange("9e9h"),
       "parseDuration: parsing \"9e9h\": value out of range"},
      {"parseDurationMissingUnit(1)", parseDurationMissingUnit("1"),
       "parseDuration: parsing \"1\": missing unit"},
      {"parseDurationUnknownUnit(1\"d, \"d)", parseDurationUnknownUnit("1\"d", "\"d"),
       "parseDuration: parsing \"1\\\"d\": unknown unit \"\\\"d\""},
      {"parseDurationResolution(250ms, 1s)", parseDurationResolution("250ms", "1s"),
       "parseDuration: parsing \"250ms\": not a whole multiple of 1s"},
      {"notOneOf(json, text, yaml)", notOneOf({"json", "text", "yaml"}),
       "must be one of json, text, yaml"},
      {"notOneOf(json)", notOneOf({"json"}), "must be one of json"},
  });
}

TEST(Messages, FlagNotes) {
  // Each note starts with a space, so it can be appended directly to a usage text. The default is
  // inserted as given, without quotes, which leaves a list's own brackets intact.
  expectGolden({
      {"flagDefaultNote(4)", flagDefaultNote("4"), " (default 4)"},
      {"flagDefaultNote([a,b])", flagDefaultNote("[a,b]"), " (default [a,b])"},
      {"flagEnvNote(LARDER_JOBS)", flagEnvNote("LARDER_JOBS"), " (env LARDER_JOBS)"},
      {"flagRequiredNote()", flagRequiredNote(), " (required)"},
  });
}

// --- required flags, flag groups, environment defaults, version -------------

TEST(Messages, FlagRules) {
  // The required-flag text picks "flag" for one name and "flags" for two; the other texts have
  // fixed wording. Names arrive with their dashes and are joined by a comma and a space.
  // flagsTogether is handed the missing names as a second list and repeats them in parentheses
  // after the whole group, and the environment form adds its variable names in the same manner.
  expectGolden({
      {"requiredFlagsNotSet(--url)", requiredFlagsNotSet({"--url"}),
       "required flag not set: --url"},
      {"requiredFlagsNotSet(--url, --name)", requiredFlagsNotSet({"--url", "--name"}),
       "required flags not set: --url, --name"},
      {"flagsExclusive(--json, --yaml)", flagsExclusive({"--json", "--yaml"}),
       "flags cannot be used together: --json, --yaml"},
      {"flagsExclusiveFromEnvironment",
       flagsExclusiveFromEnvironment({"--token", "--token-file"}, {"A_TOKEN", "A_TOKEN_FILE"}),
       "flags cannot be used together: --token, --token-file (set by the environment variables "
       "A_TOKEN, A_TOKEN_FILE)"},
      {"flagsTogether(--user, --password; --password)",
       flagsTogether({"--user", "--password"}, {"--password"}),
       "flags must be used together: --user, --password (missing --password)"},
      {"flagsTogether(a, b, c; b, c)", flagsTogether({"--a", "--b", "--c"}, {"--b", "--c"}),
       "flags must be used together: --a, --b, --c (missing --b, --c)"},
      {"flagsOneRequired(--token, --token-file)", flagsOneRequired({"--token", "--token-file"}),
       "at least one of the flags is required: --token, --token-file"},
  });
}

TEST(Messages, InvalidEnvironmentValue) {
  // Same opening as invalidArgument, with the variable named before the colon so the user knows
  // where the value came from. The value is escaped, but the reason is appended untouched; it has
  // its own quoting already, and escaping it again would turn "abc" into \"abc\".
  expectGolden({
      {"invalidEnvironmentValue(abc, -j, --jobs, LARDER_JOBS, ...)",
       invalidEnvironmentValue("abc", "-j, --jobs", "LARDER_JOBS",
                               "parseInt: parsing \"abc\": invalid syntax"),
       "invalid argument \"abc\" for \"-j, --jobs\" flag from environment variable "
       "LARDER_JOBS: parseInt: parsing \"abc\": invalid syntax"},
      {"invalidEnvironmentValue(a<TAB>\"b, ...)", invalidEnvironmentValue("a\t\"b", "--x", "X", "F"),
       "invalid argument \"a\\t\\\"b\" for \"--x\" flag from environment variable X: F"},
  });
}

TEST(Messages, Version) {
  // An empty template selects the built-in line, which ends in a newline. A given template is used
  // as it stands, with no newline added, and {name} and {version} are replaced wherever they
  // occur. Other braces are kept: in {nam}{name}{ the first group is not a known placeholder, the
  // second becomes l, and the unclosed brace at the end is copied, giving {nam}l{.
  expectGolden({
      {"versionFlagUsage(larder)", versionFlagUsage("larder"), "version for larder"},
      {"versionLine(, larder, 1.4.2)", versionLine("", "larder", "1.4.2"),
       "larder version 1.4.2\n"},
      {"versionLine(every occurrence)", versionLine("{name} {version} ({name})\n", "l", "2"),
       "l 2 (l)\n"},
      {"versionLine(no newline added)", versionLine("v{version}", "l", "2"), "v2"},
      {"versionLine(unknown braces stay)", versionLine("{nam}{name}{", "l", "2"), "{nam}l{"},
      {"versionLine(nothing to replace)", versionLine("x", "l", "2"), "x"},
  });
}

TEST(Messages, FlagSuggestions) {
  // appendFlagSuggestion adds the two dashes itself, so it takes bare names. The finished list
  // goes through the same suggestions call as command names do.
  std::string list;
  appendFlagSuggestion(list, "verbose");
  appendFlagSuggestion(list, "version");
  expectGolden({
      {"appendFlagSuggestion(verbose, version)", list, "\t--verbose\n\t--version\n"},
      {"suggestions(flags)", suggestions(list),
       "\n\nDid you mean this?\n\t--verbose\n\t--version\n"},
  });
  // unknownFlagName undoes unknownFlag, so the wording of that message cannot change on one side
  // alone.
  EXPECT_EQ(unknownFlagName(unknownFlag("verbos")), "verbos");
  // An empty name is still a match: the result holds an empty string, which is different from
  // nullopt.
  EXPECT_EQ(unknownFlagName("unknown flag: --"), "");
  // Other flag errors give nullopt, so a caller can tell that there is no long name to suggest
  // for.
  EXPECT_EQ(unknownFlagName(badSyntax("---x")), std::nullopt);
  // The shorthand text also begins with "unknown", so matching that word alone would not be
  // enough.
  EXPECT_EQ(unknownFlagName(unknownShorthand("x", "x")), std::nullopt);
}

// --- completion requests -----------------------------------------------------

TEST(Messages, RequestDebugFileFailedLine) {
  // The path is quoted and escaped, which keeps a line feed inside it from splitting the report
  // into two lines. The reason is appended as given, and the newline is part of the text.
  expectGolden({
      {"requestDebugFileFailedLine(/tmp/d.log, File too large)",
       requestDebugFileFailedLine("/tmp/d.log", "File too large"),
       "Error: cannot write the debug file \"/tmp/d.log\": File too large\n"},
      {"requestDebugFileFailedLine(a\\nb\\xff, x)", requestDebugFileFailedLine("a\nb\xff", "x"),
       "Error: cannot write the debug file \"a\\nb\\xff\": x\n"},
  });
}

}  // namespace
}  // namespace argot::core::messages
