// Every exact text that the framework forms for a user: each message is made
// by one function here, so the code that reports it and the tests that pin
// it share one source. The texts take their operands as plain text; the
// quoting (%q) is applied here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

/// The line of a reported error:
///   "boom" -> "Error: boom\n"
std::string errorLine(std::string_view message);

/// The line a deprecated command, alias, flag or shorthand prints when used:
///   "old", "use new instead"  -> "Command old has been deprecated, use new instead\n"
///   "color", "use --colour"   -> "Flag --color has been deprecated, use --colour\n"
///   "c", "use -C"             -> "Flag shorthand -c has been deprecated, use -C\n"
std::string deprecatedCommand(std::string_view name, std::string_view message);
std::string deprecatedFlag(std::string_view name, std::string_view message);
std::string deprecatedShorthand(std::string_view shorthand, std::string_view message);

/// A child naming a group its parent does not define:
///   "install", "pkgs"
///     -> "command \"install\" names group \"pkgs\", which its parent does not define"
std::string unknownCommandGroup(std::string_view child, std::string_view group);
/// The line that reports it when an invocation meets it:
///   "larder", m -> "command definition error in \"larder\": m\n"
std::string commandDefinitionErrorLine(std::string_view commandPath, std::string_view message);

/// One row of the exit statuses a tree ends with, as the pages list them.
struct ExitStatusRow {
  int status;
  std::string meaning;
};
/// The rows of a tree whose usage errors end with `usage`, in order of
/// status; a usage status of 0 or 1 shares its row:
///   2 -> {0, "success: the command ran, or help or the version was shown"},
///        {1, "the command failed"},
///        {2, "a usage error: an unknown command or flag, ..."}
std::vector<ExitStatusRow> exitStatusRows(int usage);

/// A command word that begins the names of several children:
///   "re", "larder", {"remove", "repo"}
///     -> "ambiguous command \"re\" for \"larder\": remove, repo"
std::string ambiguousCommand(std::string_view word, std::string_view commandPath,
                             const std::vector<std::string>& names);

/// A relation that names no flag but its own:
///   "requires", "password" -> "requires relation of --password names no other flag"
std::string relationNamesNoFlag(std::string_view kind, std::string_view flag);
/// A default-if value that its flag's type refuses:
///   "5x", "timeout", f -> "default-if value \"5x\" of --timeout is refused: f"
std::string relationDefaultRefused(std::string_view value, std::string_view flag,
                                   std::string_view failure);
/// A flag given without a flag it needs:
///   "password", {"--user"} -> "flag --password requires --user"
std::string flagRequires(std::string_view flag, const std::vector<std::string>& missing);
/// The notes of help and the pages for the relations of a flag:
///   {"--user"}               -> " (requires --user)"
///   "5m", "manifest", none   -> " (default 5m with --manifest)"
///   "text", "out", "-"       -> " (default text with --out=-)"
std::string flagRequiresNote(const std::vector<std::string>& needed);
std::string flagDefaultIfNote(std::string_view value, std::string_view when,
                              const std::optional<std::string>& equals);

/// A default subcommand that is no child of its command:
///   "get" -> "default subcommand \"get\" is not a child of the command"
std::string defaultSubcommandNotAChild(std::string_view name);

/// A flag marked to stand before the command word that is no root's own:
///   -> "only a flag of the root itself (not persistent) stands before the command word"
std::string beforeCommandNotOfRoot();
/// A root's before-command flag given after the command word:
///   "-C", "larder -C DIR install"
///     -> "flag -C goes before the command word: larder -C DIR install"
std::string flagGoesBeforeCommand(std::string_view given, std::string_view example);
/// Help's and the pages' note on such a flag: " (before the command word)".
std::string flagBeforeCommandNote();

/// The last line of a help that lists commands:
///   "larder" -> "Use \"larder [command] --help\" for more information about a command."
std::string moreInformation(std::string_view commandPath);
/// The help command's long description:
///   "larder" -> "Help provides help for any command in the application.\n"
///               "Simply type larder help [path to command] for full details."
std::string helpCommandLong(std::string_view rootName);

/// The hint after a resolution error:
///   "kelvane-cli" -> "Run 'kelvane-cli --help' for usage.\n"
std::string runForUsage(std::string_view commandPath);

/// A command word that names no child (or a positional word where none is
/// accepted):
///   "foo", "kelvane-cli" -> "unknown command \"foo\" for \"kelvane-cli\""
std::string unknownCommand(std::string_view word, std::string_view commandPath);
/// A positional word given to a command without children that takes none:
///   "kv user ls", "x" -> "command \"kv user ls\" takes no arguments, received \"x\""
std::string takesNoArguments(std::string_view commandPath, std::string_view word);

/// One near name of a suggestion list:
///   "", "completion" -> "\tcompletion\n" (appended to the list)
void appendSuggestion(std::string& list, std::string_view name);

/// What follows an unknown command's message, from the list that
/// appendSuggestion() built:
///   ""                 -> ""
///   "\tcompletion\n"   -> "\n\nDid you mean this?\n\tcompletion\n"
std::string suggestions(std::string_view list);

// The argument checks; n, min, max and the count received are decimal:
//   requiresAtLeast(2, 1)   -> "requires at least 2 arg(s), only received 1"
//   acceptsAtMost(1, 2)     -> "accepts at most 1 arg(s), received 2"
//   acceptsExactly(1, 0)    -> "accepts 1 arg(s), received 0"
//   acceptsBetween(1, 2, 3) -> "accepts between 1 and 2 arg(s), received 3"
/// Fewer positional words than the minimum.
std::string requiresAtLeast(std::size_t n, std::size_t received);
/// More positional words than the maximum.
std::string acceptsAtMost(std::size_t n, std::size_t received);
/// Not the exact number of positional words.
std::string acceptsExactly(std::size_t n, std::size_t received);
/// A number of positional words outside the range.
std::string acceptsBetween(std::size_t min, std::size_t max, std::size_t received);
/// Not the number of positional words that a mode flag given sets:
///   modeAcceptsExactly("get", 1, 2)  -> "accepts 1 arg(s) with --get, received 2"
std::string modeAcceptsExactly(std::string_view flag, std::size_t n, std::size_t received);

/// The help command's answer to words that name no command:
///   {"foo", "a b"} -> "Unknown help topic [`foo` `a b`]\n"
std::string unknownHelpTopic(const std::vector<std::string>& words);
/// The same as an error, in a program that reports mistakes where they are:
///   "instal", "larder" -> "unknown help topic \"instal\" for \"larder\""
std::string unknownHelpTopicFor(std::string_view word, std::string_view commandPath);

// --- flags -------------------------------------------------------------------

// Parsing. A flag is named by its long name, its shorthand character (the
// bytes of one decoded step) or its label ("-t, --toggle"); letters are the
// rest of a shorthand word from the failing character on.
//   badSyntax("---x")               -> "bad flag syntax: ---x"
//   unknownFlag("tog")              -> "unknown flag: --tog"
//   unknownShorthand("x", "xt")     -> "unknown shorthand flag: 'x' in -xt"
//   needsArgument("name")           -> "flag needs an argument: --name"
//   needsArgumentShorthand("n", "n") -> "flag needs an argument: 'n' in -n"
//   invalidArgument("yes", "-t, --toggle", "F")
//     -> "invalid argument \"yes\" for \"-t, --toggle\" flag: F"
/// A word that begins with "--" but names no flag in a valid form.
std::string badSyntax(std::string_view word);
/// A long name that the table does not define.
std::string unknownFlag(std::string_view name);
/// A shorthand character that the table does not define.
std::string unknownShorthand(std::string_view character, std::string_view letters);
// The same three in the form of a program that reports mistakes where they
// are: a word that quoting would change is shown quoted, so that no byte of
// it reaches the terminal raw; an unknown digit says how to give a number.
//   badSyntaxShown("---\x1b")    -> "bad flag syntax: \"---\\x1b\""
//   unknownFlagShown("tog")       -> "unknown flag: --tog"
//   unknownFlagShown("a\x1bb")   -> "unknown flag: \"--a\\x1bb\""
//   unknownShorthandShown("5", "5")
//     -> "unknown shorthand flag: '5' in -5 (to give \"-5\" as an argument, put it after \"--\")"
std::string badSyntaxShown(std::string_view word);
std::string unknownFlagShown(std::string_view name);
std::string unknownShorthandShown(std::string_view character, std::string_view letters);
/// A word as an error shows it: as it is when quoting would change nothing
/// but the marks around it, else quoted.
std::string shownWord(std::string_view word);
/// A long flag that needs a value, given last.
std::string needsArgument(std::string_view name);
/// A shorthand flag that needs a value, given last.
std::string needsArgumentShorthand(std::string_view character, std::string_view letters);
/// The same for a secret flag: the text is left out, of the failure too:
///   "hunter2", "--token", "too short" -> "invalid argument for \"--token\" flag: too short"
std::string invalidSecretArgument(std::string_view text, std::string_view label,
                                  std::string_view failure);
/// What follows it when the environment gave the value:
///   "TOKEN" -> " (from environment variable TOKEN)"
std::string fromVariable(std::string_view variable);
/// A value that the flag's type rejects, with the conversion's failure text.
std::string invalidArgument(std::string_view text, std::string_view label,
                            std::string_view failure);

// The conversions' failure texts:
//   parseBoolSyntax("yes") -> "parseBool: parsing \"yes\": invalid syntax"
//   parseIntSyntax("1x")   -> "parseInt: parsing \"1x\": invalid syntax"
//   parseIntRange("9e99")  -> "parseInt: parsing \"9e99\": value out of range"
/// A text that is not a boolean.
std::string parseBoolSyntax(std::string_view text);
/// A text that is not a decimal integer.
std::string parseIntSyntax(std::string_view text);
/// A decimal integer that does not fit.
std::string parseIntRange(std::string_view text);

// The table operations by name:
//   noSuchFlag("x")             -> "no such flag -x"
//   notDefined("help")          -> "flag accessed but not defined: help"
//   wrongType("bool", "string") -> "trying to get bool value of flag of type string"
/// Setting or annotating a flag that the table does not define.
std::string noSuchFlag(std::string_view name);
/// Reading a flag that the table does not define.
std::string notDefined(std::string_view name);
/// Reading a flag as a type it does not have.
std::string wrongType(std::string_view requested, std::string_view actual);

// Definition errors: the flag's long name, its shorthand as given, the
// table's name and the long name of the flag that has the shorthand.
//   flagRedefined("toggle") -> "flag redefined: toggle"
//   shorthandTooLong("ab", "all")
//     -> "shorthand \"ab\" of flag all is more than one ASCII character"
//   shorthandNotAscii("\xff", "x")
//     -> "shorthand \"\\xff\" of flag x is not an ASCII character"
//   shorthandInUse("t", "root", "toggle")
//     -> "unable to redefine 't' shorthand in \"root\" flagset: it's already used for
//         \"toggle\" flag" (one line)
//   definitionErrorLine("root", "flag redefined: toggle")
//     -> "flag definition error in table \"root\": flag redefined: toggle\n"
/// A long name that the table defines already.
std::string flagRedefined(std::string_view name);
/// A shorthand of more than one byte.
std::string shorthandTooLong(std::string_view shorthand, std::string_view name);
/// A one-byte shorthand outside ASCII.
std::string shorthandNotAscii(std::string_view shorthand, std::string_view name);
/// A shorthand that another flag of the table has.
std::string shorthandInUse(std::string_view shorthand, std::string_view tableName,
                           std::string_view otherName);
/// The line that reports a definition error, a fault of the program.
std::string definitionErrorLine(std::string_view tableName, std::string_view message);

/// The usage text of the built-in help flag:
///   "kelvane-cli" -> "help for kelvane-cli"
///   ""            -> "help for this command"
std::string helpFlagUsage(std::string_view commandName);

// --- the opt-in flag grammar (negation, prefixes, several values, sizes, ---
// --- response files) ----------------------------------------------------------

//   negatedWithValue("color", "true") -> "negated flag takes no value: --no-color=true"
//   notNegatable("jobs")              -> "flag cannot be negated: --no-jobs"
//   ambiguousFlag("ver", {"verbose", "version"})
//     -> "--ver is ambiguous: --verbose, --version"
//   tooFewValues("point", 2, 2, {"1"}) -> "flag needs 2 values: --point 1"
//   tooFewValues("range", 1, 3, {})    -> "flag needs 1 to 3 values: --range"
/// "--no-NAME=VALUE": a negation says the value itself.
std::string negatedWithValue(std::string_view name, std::string_view value);
/// "--no-NAME" of a flag that is not a negatable boolean.
std::string notNegatable(std::string_view name);
/// A prefix that begins more than one long name ("no-NAME" forms included).
std::string ambiguousFlag(std::string_view prefix, const std::vector<std::string>& names);
/// A flag of several values given fewer than it needs; the values given follow.
std::string tooFewValues(std::string_view name, std::size_t min, std::size_t max,
                         const std::vector<std::string_view>& given);
/// A size's failure texts:
///   sizeSyntax("1x")  -> "invalid size \"1x\": a number and a unit (512, 10k, 64MiB, 1.5GB)"
///   sizeRange("99E")  -> "size \"99E\" is too large"
///   sizeFraction("1.5") -> "size \"1.5\" is not a whole number of bytes"
/// Definition problems of the grammar of one flag:
///   negatableNotBool()        -> "only a bool flag can be negatable"
///   valueNamesNotList()       -> "several values are for a list flag"
///   minValuesOutside(3, 2)    -> "minValues 3 is more than the 2 values named"
///   shortOnlyWithoutShorthand() -> "a short-only flag needs a shorthand"
///   digitsNotInteger()          -> "-<N> is for an integer flag"
///   noValueNotForType()         -> "a value for when none is given is for a flag of one value"
std::string negatableNotBool();
std::string shortOnlyWithoutShorthand();
std::string digitsNotInteger();
std::string noValueNotForType();
std::string valueNamesNotList();
std::string minValuesOutside(std::size_t min, std::size_t names);
std::string sizeSyntax(std::string_view text);
std::string sizeRange(std::string_view text);
std::string sizeFraction(std::string_view text);
/// The errors of a response file ("@FILE"), each naming where it is:
///   responseMissing("a.txt")         -> "response file \"a.txt\": no such file"
///   responseNotRegular("d")          -> "response file \"d\": not a regular file"
///   responseTooLarge("big", 1048576) -> "response file \"big\": larger than 1048576 bytes"
///   responseTooDeep("a.txt", 3, 8)   -> "a.txt:3: response files nested deeper than 8"
///   responseLoop("a.txt", 2, "a.txt") -> "a.txt:2: response file \"a.txt\" names itself"
///   responseNotUtf8("a.txt", 4)      -> "a.txt:4: not UTF-8"
///   responseQuote("a.txt", 5)        -> "a.txt:5: quote not closed"
///   responseUnreadable("a.txt")      -> "response file \"a.txt\": cannot be read"
/// The same errors of a file another one named, after where it named it:
///   responseNamedAt("a.txt", 3, m) -> "a.txt:3: m"
std::string responseNamedAt(std::string_view file, std::size_t line, std::string_view message);
std::string responseMissing(std::string_view file);
std::string responseNotRegular(std::string_view file);
std::string responseTooLarge(std::string_view file, std::size_t limit);
std::string responseTooDeep(std::string_view file, std::size_t line, std::size_t limit);
std::string responseLoop(std::string_view file, std::size_t line, std::string_view named);
std::string responseNotUtf8(std::string_view file, std::size_t line);
std::string responseQuote(std::string_view file, std::size_t line);
std::string responseUnreadable(std::string_view file);

// --- value types (lists, durations, choices, ...) ---------------------------

// The conversions' failure texts of the other value types, in the form of
// parseIntSyntax() and parseIntRange():
//   parseUintSyntax("-1")          -> "parseUint: parsing \"-1\": invalid syntax"
//   parseUintRange("256")          -> "parseUint: parsing \"256\": value out of range"
//   parseFloatSyntax("inf")        -> "parseFloat: parsing \"inf\": invalid syntax"
//   parseFloatRange("1e999")       -> "parseFloat: parsing \"1e999\": value out of range"
//   parseDurationSyntax("h")       -> "parseDuration: parsing \"h\": invalid syntax"
//   parseDurationRange("9e9h")     -> "parseDuration: parsing \"9e9h\": value out of range"
//   parseDurationMissingUnit("1")  -> "parseDuration: parsing \"1\": missing unit"
//   parseDurationUnknownUnit("1d", "d") -> "parseDuration: parsing \"1d\": unknown unit \"d\""
//   parseDurationResolution("250ms", "1s")
//     -> "parseDuration: parsing \"250ms\": not a whole multiple of 1s"
//   notOneOf({"json", "text", "yaml"}) -> "must be one of json, text, yaml"
/// A counter at the largest value of its type, counted once more: the
/// failure text, and the whole message when the flag was given without a
/// value (nothing typed to quote):
///   countLimit("127") -> "it counts to 127 at most"
///   countTooHigh("-v, --verbose", "it counts to 127 at most")
///     -> "\"-v, --verbose\" flag given too often: it counts to 127 at most"
std::string countLimit(std::string_view largest);
std::string countTooHigh(std::string_view label, std::string_view failure);
/// A counter set to a number below zero:
///   "-3" -> "parsing \"-3\": a count is never negative"
std::string countNegative(std::string_view text);
/// A text that is not a decimal integer without a sign.
std::string parseUintSyntax(std::string_view text);
/// An unsigned integer that does not fit.
std::string parseUintRange(std::string_view text);
/// A text that is not a decimal floating-point number.
std::string parseFloatSyntax(std::string_view text);
/// A floating-point number that does not fit.
std::string parseFloatRange(std::string_view text);
/// A text that is not a duration.
std::string parseDurationSyntax(std::string_view text);
/// A duration that does not fit.
std::string parseDurationRange(std::string_view text);
/// A duration's number without a unit.
std::string parseDurationMissingUnit(std::string_view text);
/// A duration's number with a unit that is none of ns, us, µs, ms, s, m, h.
std::string parseDurationUnknownUnit(std::string_view text, std::string_view unit);
/// A duration finer than the tick of the type the flag is bound to.
std::string parseDurationResolution(std::string_view text, std::string_view tick);
/// A choice's text outside its set, with the allowed values in their order.
std::string notOneOf(const std::vector<std::string_view>& values);
/// The same for an empty text (an empty item of a list, "a,"):
///   {"admin", "dev"} -> "must be one of admin, dev, not empty"
std::string notOneOfNotEmpty(const std::vector<std::string_view>& values);

// The notes after a flag's usage in help and manual pages:
//   flagDefaultNote("4")          -> " (default 4)"
//   flagEnvNote("LARDER_JOBS")    -> " (env LARDER_JOBS)"
//   flagRequiredNote()            -> " (required)"
/// The flag's default, where the value type says it is worth showing.
std::string flagDefaultNote(std::string_view defaultText);
/// The environment variable that gives the flag's default.
std::string flagEnvNote(std::string_view variable);
/// A flag that must be given.
std::string flagRequiredNote();

// --- required flags, flag groups, environment defaults, version -------------

// Flags are written "--name" by the callers; lists are joined by ", ".
//   requiredFlagsNotSet({"--url"})            -> "required flag not set: --url"
//   requiredFlagsNotSet({"--url", "--name"})  -> "required flags not set: --url, --name"
//   flagsExclusive({"--json", "--yaml"})      -> "flags cannot be used together: --json, --yaml"
//   flagsTogether({"--user", "--password"}, {"--password"})
//     -> "flags must be used together: --user, --password (missing --password)"
//   flagsOneRequired({"--token", "--token-file"})
//     -> "at least one of the flags is required: --token, --token-file"
/// Required flags that were neither given nor set from the environment.
std::string requiredFlagsNotSet(const std::vector<std::string>& flags);
/// The given flags of a mutually exclusive group, when more than one was.
std::string flagsExclusive(const std::vector<std::string>& given);
/// The same, when only environment variables set them (nothing was typed):
///   {"--token", "--token-file"}, {"LARDER_TOKEN", "LARDER_TOKEN_FILE"}
///     -> "flags cannot be used together: --token, --token-file (set by the environment
///         variables LARDER_TOKEN, LARDER_TOKEN_FILE)" (one line)
std::string flagsExclusiveFromEnvironment(const std::vector<std::string>& given,
                                          const std::vector<std::string>& variables);
/// The same, when only a value source set them:
///   {"--latest", "--min"}, {"install.latest", "install.min"}, "the configuration file f.toml"
///     -> "flags cannot be used together: --latest, --min (set by the keys install.latest,
///         install.min of the configuration file f.toml)" (one line)
std::string flagsExclusiveFromSource(const std::vector<std::string>& given,
                                     const std::vector<std::string>& keys, std::string_view origin);
/// A group whose flags go together, some of them given: all and the missing.
std::string flagsTogether(const std::vector<std::string>& flags,
                          const std::vector<std::string>& missing);
/// A group of which none was given.
std::string flagsOneRequired(const std::vector<std::string>& flags);

/// A value from a flag's environment variable that its type rejects:
///   "abc", "-j, --jobs", "LARDER_JOBS", "parseInt: parsing \"abc\": invalid syntax"
///     -> "invalid argument \"abc\" for \"-j, --jobs\" flag from environment variable
///         LARDER_JOBS: parseInt: parsing \"abc\": invalid syntax" (one line)
std::string invalidEnvironmentValue(std::string_view text, std::string_view label,
                                    std::string_view variable, std::string_view failure);

/// The usage text of the built-in version flag:
///   "larder" -> "version for larder"
std::string versionFlagUsage(std::string_view rootName);

/// What --version writes: the template with "{name}" and "{version}"
/// replaced, every occurrence; an empty template is "{name} version {version}\n".
///   "", "larder", "1.4.2"                   -> "larder version 1.4.2\n"
///   "{name} {version} ({name})\n", "l", "2" -> "l 2 (l)\n"
///   "v{version}", "l", "2"                  -> "v2" (no newline added)
std::string versionLine(std::string_view versionTemplate, std::string_view rootName,
                        std::string_view version);

/// The list item of a suggested flag, appended like appendSuggestion():
///   "", "verbose" -> "\t--verbose\n"
void appendFlagSuggestion(std::string& list, std::string_view name);

/// The long name of an unknown-flag message (see unknownFlag), or nothing:
///   "unknown flag: --verbos" -> "verbos"; "bad flag syntax: ---x" -> nothing
std::optional<std::string_view> unknownFlagName(std::string_view message);

// --- definition checks -------------------------------------------------------

// What checkDefinitions() finds, one problem each; flags are named by their
// long names, commands by their paths or names.
//   flagNameEmpty()             -> "flag name is empty"
//   flagNameLeadingDash("-x")   -> "flag name \"-x\" starts with \"-\""
//   flagNameHoldsEquals("a=b")  -> "flag name \"a=b\" holds \"=\""
//   flagNameHoldsBlank("a b")   -> "flag name \"a b\" holds a blank"
//   shorthandClash("v", "persistent flag of app", "verbose", "flag of app run")
//     -> "shorthand -v (persistent flag of app) is also used by --verbose (flag of app run)"
//   groupFlagUnknown("mutually exclusive", "json")
//     -> "mutually exclusive group names --json, which is not defined"
//   commandNameTaken("rm", "remove", "rm") -> "\"rm\" names more than one command: remove, rm"
//   commandAttachedTwice("app repo add")
//     -> "the same command is also attached as \"app repo add\""
//   definitionProblem("app run", "--jobs", "flag redefined: jobs")
//     -> "app run: --jobs: flag redefined: jobs"      (no flag: "app run: <message>")
std::string flagNameEmpty();
std::string flagNameLeadingDash(std::string_view name);
std::string flagNameHoldsEquals(std::string_view name);
std::string flagNameHoldsBlank(std::string_view name);
/// A shorthand that the merge of a command's scopes meets twice: the flag it
/// would reject, then the one that keeps the shorthand, each with its origin.
std::string shorthandClash(std::string_view shorthand, std::string_view origin,
                           std::string_view otherName, std::string_view otherOrigin);
std::string groupFlagUnknown(std::string_view groupKind, std::string_view name);
std::string commandNameTaken(std::string_view word, std::string_view first,
                             std::string_view second);
std::string commandAttachedTwice(std::string_view firstPath);
//   commandDefinitionErrorLine("app run", "both action and failingAction are set")
//     -> "command definition error in \"app run\": both action and failingAction are set\n"
//   bothActions()
//     -> "both action and failingAction are set: only failingAction would run"
//   rootAttachedAsChild("larder")
//     -> "\"larder\" is a root, holding a tree's settings, and is attached as a child, where
//        they are never read: attach a Command"
//   setByDefiner("aliases") -> "the definer set aliases, which resolution and listing read
//     before it runs: set them before define()"
//   attachedAgain("get", "app") -> "\"get\" is attached again here while it is a child of
//     \"app\": a command has one place in a tree"
//   flagNotDefined("timeot")
//     -> "no flag named \"timeot\" is defined"
//   choiceDefaultOutside("txt", "format", "json, yaml")
//     -> "default \"txt\" of flag format is not one of its choices: json, yaml"
//   defaultOutOfRange("300", "level", "int8")
//     -> "default 300 of flag level is out of the range of its type int8"
std::string bothActions();
//   helpTemplateNoCommand("repo ad") -> "help template \"repo ad\": no command has this path"
//   helpTemplateNoPiece("", "usgae")
//     -> "help template \"\": its order names \"usgae\", which is no piece of help, flag
//        heading or section of the template"
std::string helpTemplateNoCommand(std::string_view path);
std::string helpTemplateNoPiece(std::string_view path, std::string_view name);
std::string rootAttachedAsChild(std::string_view name);
/// "group \"packages\" names \"get\", a child of \"app repo\": a group holds this
/// command's children"
std::string groupMemberElsewhere(std::string_view group, std::string_view child,
                                 std::string_view parentPath);
std::string setByDefiner(std::string_view field);
std::string attachedAgain(std::string_view childName, std::string_view firstParentPath);
/// "\"app\" is attached below itself: a tree holds no command twice"
std::string attachedBelowItself(std::string_view name);
std::string flagNotDefined(std::string_view name);
/// A choice's no-value text (what a bare --name sets) outside its choices:
///   "both", "mirror" -> "the no-value text \"both\" of flag mirror is not one of its choices"
std::string noValueOutsideChoices(std::string_view text, std::string_view name);
std::string choiceDefaultOutside(std::string_view value, std::string_view name,
                                 std::string_view choices);
std::string defaultOutOfRange(std::string_view value, std::string_view name,
                              std::string_view typeName);
/// One problem as a line of a report (without the newline).
std::string definitionProblem(std::string_view commandPath, std::string_view flag,
                              std::string_view message);

// --- the command tree --------------------------------------------------------

/// A child table's factory asked for the command it was creating:
///   "loop" -> child table error: the factory of "loop" asked for the command it is creating
std::string factoryNeedsItsOwnCommand(std::string_view entryName);

// --- completion requests -----------------------------------------------------

/// "unable to find a command for arguments: [a b]"
std::string requestNoCommand(const std::vector<std::string>& words);
/// "Error while parsing flags from args [a b]: <failure>"
std::string requestFlagParseFailed(const std::vector<std::string>& words, std::string_view failure);
/// "Subcommand '<command>' does not support flag '<flag>'"
std::string requestUnsupportedFlag(std::string_view command, std::string_view flag);
/// "[Debug] [Error] <message>\n": a line of the debug file and of standard error.
std::string requestDebugErrorLine(std::string_view message);
/// A debug file that was opened but not written, with the system's text:
///   "/tmp/d.log", "File too large"
///     -> "Error: cannot write the debug file \"/tmp/d.log\": File too large\n"
std::string requestDebugFileFailedLine(std::string_view path, std::string_view failure);
/// "Completion ended with directive: <names>\n"
std::string requestEndedLine(std::string_view directiveNames);
/// The names of a directive's bits, for that line:
///   0 -> "ShellCompDirectiveDefault", 6 -> "ShellCompDirectiveNoSpace,
///   ShellCompDirectiveNoFileComp", 64 -> "ERROR: unexpected ShellCompDirective value: 64"
std::string directiveNames(unsigned directive);

// --- validators, typed arguments and the short definitions -------------------

// A validator's failure texts, which follow "invalid argument ... flag: ":
//   mustBeAtLeast("0s")          -> "must be at least 0s"
//   mustBeAtMost("64")           -> "must be at most 64"
//   mustBeBetween("1", "64")     -> "must be between 1 and 64"
//   mustNameFile()               -> "must name an existing file"
//   mustNameDirectory()          -> "must name an existing directory"
std::string mustBeAtLeast(std::string_view bound);
std::string mustBeAtMost(std::string_view bound);
std::string mustBeBetween(std::string_view low, std::string_view high);
std::string mustNameFile();
std::string mustNameDirectory();
/// A positional argument's word that its type or its rule rejects:
///   invalidArgumentFor("x", "COUNT", "parseInt: parsing \"x\": invalid syntax")
///     -> "invalid argument \"x\" for COUNT: parseInt: parsing \"x\": invalid syntax"
std::string invalidArgumentFor(std::string_view text, std::string_view name,
                               std::string_view failure);

// Definition problems of the short definitions:
//   boundOutsideType("300", "int8")  -> "the bound 300 is no int8"
//   setItemNotOfType("x", "uint", "parseUint: ...")
//     -> "the set's item \"x\" is no uint: parseUint: ..."
//   optionalWithDefault()            -> "an optional flag has no default"
//   choicesNotText()                 -> "choices are for a text flag"
//   argumentAfterList("DEST")        -> "argument DEST follows a list that takes every word"
//   useLineDisagrees("NAME", "KEY")  -> "the use line's arguments \"NAME\" are not the declared
//   \"KEY\"" argumentsWithoutAction()         -> "arguments are declared on a command without an
//   action" groupFlagOfOtherCommand("json", "app get")
//     -> "a group takes --json of \"app get\", which is neither this command nor above it"
std::string boundOutsideType(std::string_view bound, std::string_view typeName);
std::string setItemNotOfType(std::string_view item, std::string_view typeName,
                             std::string_view failure);
std::string optionalWithDefault();
std::string choicesNotText();
std::string argumentAfterList(std::string_view name);
std::string useLineDisagrees(std::string_view written, std::string_view declared);
std::string argumentsWithoutAction();
///   argumentsAndCheck() -> "arguments are declared on a command with an argument check of its own"
std::string argumentsAndCheck();
///   countOfOne()                      -> "min and max are for a list"
///   argumentProblem("KEY", "...")     -> "argument KEY: ..."
std::string countOfOne();
std::string argumentProblem(std::string_view name, std::string_view problem);
std::string groupFlagOfOtherCommand(std::string_view name, std::string_view commandPath);
// An argument count set by a mode flag (FlagSpec::arguments):
//   modeNotBool()              -> "only a bool flag sets how many arguments follow"
//   modePersistent()           -> "a persistent flag cannot set how many arguments follow"
//   modeOutsideArguments(3, "[NAME] [VALUE]")
//     -> "sets 3 arguments, which the declared \"[NAME] [VALUE]\" cannot take"
std::string modeNotBool();
std::string modePersistent();
std::string modeOutsideArguments(std::size_t count, std::string_view declared);

// --- files as values, prompts and confirmations ------------------------------

/// Why a file value refuses a FIFO, a device or a socket: "not a regular file"
std::string notARegularFile();
/// A file value that could not be opened, named as the flag or argument:
///   "--password-file", "x", "permission denied"
///     -> "--password-file: cannot open \"x\": permission denied"
std::string cannotOpen(std::string_view name, std::string_view path, std::string_view reason);
/// The same for a read or a write of the open file:
///   "--out", "out.txt", "no space left on device"
///     -> "--out: cannot write \"out.txt\": no space left on device"
std::string cannotRead(std::string_view name, std::string_view path, std::string_view reason);
std::string cannotWrite(std::string_view name, std::string_view path, std::string_view reason);
/// A path that names a FIFO or a device where a file is wanted:
///   mustNameRegularFile() -> "must name a regular file, not a FIFO or a device"
std::string mustNameRegularFile();
/// A hidden answer that the flag's type or rule rejects, without the answer:
///   "--token", "too short" -> "invalid argument for \"--token\" flag: too short"
std::string invalidHiddenArgument(std::string_view label, std::string_view failure);
/// The same for an argument: "TOKEN", "too short" -> "invalid argument for TOKEN: too short"
std::string invalidHiddenArgumentFor(std::string_view name, std::string_view failure);
/// A prompt for a value, with the default when there is one:
///   "Server", ""          -> "Server: "
///   "Server", "localhost" -> "Server [localhost]: "
std::string prompt(std::string_view text, std::string_view defaultText);
/// A question to confirm: "Remove 2 packages?" -> "Remove 2 packages? [y/N]: "
std::string confirmationPrompt(std::string_view question);
/// An answer that is neither yes nor no: "answer y or n"
std::string confirmationAnswerInvalid();
/// A confirmation the person declined (or ended the input): "aborted"
std::string confirmationDeclined();
/// A confirmation where standard input is no terminal and the flag that
/// answers it was not given:
///   "--yes" -> "cannot ask for confirmation: standard input is not a terminal (give --yes)"
std::string confirmationNeedsTerminal(std::string_view flag);
// --- configuration files -----------------------------------------------------

/// The flag that names the configuration file, as the program set it up:
///   "konfig", false -> "the configuration file's flag --konfig is not defined: it must be a
///                       persistent flag of the root" (one line)
///   "config", true  -> "the configuration file's flag --config is a local flag of the root: it
///                       must be a persistent flag of the root" (one line)
std::string configFlagNotPersistent(std::string_view name, bool local);
/// The helper command added where no configuration files are turned on.
std::string configHelperWithoutFiles();

// Run-time commands: programs on the search path and the program's aliases.
//   externalNotExecutable("hello", "/bin/larder-hello")
//     -> "external command \"hello\" (/bin/larder-hello) is not executable"
//   externalNotStarted("hello", "/bin/larder-hello", "No such file or directory")
//     -> "cannot run external command \"hello\" (/bin/larder-hello): No such file or directory"
//   externalSignalled("hello", 9, "Killed")
//     -> "external command \"hello\" was ended by signal 9 (Killed)"
//   aliasLoop({"ci", "co", "ci"})  -> "alias loop: ci -> co -> ci"
//   aliasEmpty("ci")               -> "alias \"ci\" stands for no words"
//   aliasDescription({"install", "-j", "8"}) -> "alias for: install -j 8"
//   externalHeading() -> "External Commands:"    aliasHeading() -> "Command Aliases:"
//   externalDescription() -> "external command"
std::string externalNotExecutable(std::string_view word, std::string_view path);
std::string externalNotStarted(std::string_view word, std::string_view path,
                               std::string_view reason);
std::string externalSignalled(std::string_view word, int signal, std::string_view name);
std::string aliasLoop(const std::vector<std::string>& chain);
std::string aliasEmpty(std::string_view name);
std::string aliasDescription(const std::vector<std::string>& words);
std::string externalHeading();
std::string externalDescription();
std::string aliasHeading();

// --- the program's catalogue ---------------------------------------------------

/// The type name help and the pages show after a flag, in the catalogue's
/// words where it gives them: "uint" -> "uint" (a program's own type, a
/// choice's values: as they are).
std::string_view typeName(std::string_view builtIn);

// What a catalogue's text is refused for, a definition error of its tree:
//   catalogueUnknownKey("usage")
//     -> "the catalogue gives a text for \"usage\", which is no key of argot's"
//   catalogueLeavesOut("unknownCommand", "{path}")
//     -> "the catalogue's text for \"unknownCommand\" leaves out {path}"
//   catalogueUnknownPlaceholder("unknownFlag", "{name}", "{flag}")
//     -> "the catalogue's text for \"unknownFlag\" names {name}, which it does not have
//         (it has {flag})" (one line; "none" for a text without placeholders)
std::string catalogueUnknownKey(std::string_view key);
std::string catalogueLeavesOut(std::string_view key, std::string_view names);
std::string catalogueUnknownPlaceholder(std::string_view key, std::string_view names,
                                        std::string_view known);

// --- the configuration files' texts -----------------------------------------------

// The configuration add-on's texts; a path is shown as shownWord() shows it.
//   configKeyNote("install.jobs")       -> " (config install.jobs)"
//   configOrigin("l.toml")              -> "the configuration file l.toml"
//   configCannotRead("l.toml", "denied") -> "l.toml: cannot read the configuration file: denied"
//   configCannotWrite(...)               -> "l.toml: cannot write the configuration file: denied"
//   configTooLarge("l.toml", "1 MiB")    -> "l.toml: the configuration file is larger than 1 MiB"
//   configNotToml("l.toml:1:2", "x")     -> "l.toml:1:2: not TOML: x"
//   configUnknownKey("jbos")             -> "unknown key \"jbos\""
//   configCommandKey("install")
//     -> "key \"install\" names a command: its flags go under the table [install]"
//   configTableForFlag("jobs", "-j, --jobs")
//     -> "key \"jobs\": a table is not a value of the flag \"-j, --jobs\""
//   configNotAValue("jobs", "a table")    -> "key \"jobs\": a table is not a value"
//   configOneValue("jobs", "-j, --jobs")  -> "key \"jobs\": an array, but \"-j, --jobs\" takes one
//   value" configInvalidValue("x", "-j, --jobs", "install.jobs", f)
//     -> "invalid argument \"x\" for \"-j, --jobs\" flag from key install.jobs: f"
std::string configKeyNote(std::string_view key);
std::string configOrigin(std::string_view path);
std::string configCannotRead(std::string_view path, std::string_view why);
std::string configCannotWrite(std::string_view path, std::string_view why);
std::string configTooLarge(std::string_view path, std::string_view size);
std::string configNotToml(std::string_view at, std::string_view description);
std::string configUnknownKey(std::string_view key);
std::string configCommandKey(std::string_view key);
std::string configTableForFlag(std::string_view key, std::string_view label);
std::string configNotAValue(std::string_view key, std::string_view what);
// The kinds of TOML node the errors above name: "a table", "an array",
// "a value"; configInArray("a table") -> "a table in an array".
std::string configKindTable();
std::string configKindArray();
std::string configKindValue();
std::string configInArray(std::string_view what);
// The comment at the top of the file init writes, its lines begun with "# ".
std::string configInitHeader(std::string_view program);
std::string configOneValue(std::string_view key, std::string_view label);
std::string configInvalidValue(std::string_view text, std::string_view label, std::string_view key,
                               std::string_view failure);

}  // namespace argot::core::messages

#pragma GCC visibility pop
