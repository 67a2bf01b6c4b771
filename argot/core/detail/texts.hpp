// The keys of the texts a program's catalogue can replace, each with its
// built-in text. The message functions (messages.cpp) form the built-in
// text by hand, as fast as a literal; a test holds every key's text to
// what its function forms. A placeholder is "{name}": letters only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <argot/core/catalogue.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

// X(key, built-in text), in the order of Text. A new user-facing text is a
// new line here, its function in messages.cpp, and a row of the test
// (tests/core/catalogue_test.cpp).
#define ARGOT_TEXTS(X)                                                                             \
  /* running */                                                                                    \
  X(errorLabel, "Error:")                                                                          \
  X(deprecatedCommand, "Command {name} has been deprecated, {message}")                            \
  X(deprecatedFlag, "Flag --{name} has been deprecated, {message}")                                \
  X(deprecatedShorthand, "Flag shorthand -{shorthand} has been deprecated, {message}")             \
  X(ambiguousCommand, "ambiguous command {word} for {path}: {names}")                              \
  X(flagRequires, "flag --{flag} requires {missing}")                                              \
  X(flagRequiresNote, " (requires {flags})")                                                       \
  X(flagDefaultIfNote, " (default {value} with {when})")                                           \
  X(flagGoesBeforeCommand, "flag {flag} goes before the command word: {example}")                  \
  X(flagBeforeCommandNote, " (before the command word)")                                           \
  X(runForUsage, "Run '{path} --help' for usage.")                                                 \
  X(takesNoArguments, "command {path} takes no arguments, received {word}")                        \
  X(unknownCommand, "unknown command {word} for {path}")                                           \
  X(didYouMean, "Did you mean this?")                                                              \
  X(requiresAtLeast, "requires at least {count} arg(s), only received {received}")                 \
  X(acceptsAtMost, "accepts at most {count} arg(s), received {received}")                          \
  X(acceptsExactly, "accepts {count} arg(s), received {received}")                                 \
  X(acceptsBetween, "accepts between {min} and {max} arg(s), received {received}")                 \
  X(modeAcceptsExactly, "accepts {count} arg(s) with --{flag}, received {received}")               \
  X(modeNotBool, "only a bool flag sets how many arguments follow")                                \
  X(modePersistent, "a persistent flag cannot set how many arguments follow")                      \
  X(modeOutsideArguments, "sets {count} arguments, which the declared {declared} cannot take")     \
  X(unknownHelpTopic, "Unknown help topic {words}")                                                \
  X(unknownHelpTopicFor, "unknown help topic {word} for {path}")                                   \
  X(exitSuccess, "success: the command ran, or help or the version was shown")                     \
  X(exitFailed, "the command failed")                                                              \
  X(exitUsage,                                                                                     \
    "a usage error: an unknown command or flag, a bad value, missing or surplus arguments, a "     \
    "required flag or a flag group violated, or a bad environment or configuration-file value")    \
  X(exitShared, "{first}; or {second}")                                                            \
  /* commands found at run time */                                                                 \
  X(externalNotExecutable, "external command {word} ({path}) is not executable")                   \
  X(externalNotStarted, "cannot run external command {word} ({path}): {reason}")                   \
  X(externalSignalled, "external command {word} was ended by signal {signal}")                     \
  X(externalSignalledNamed, "external command {word} was ended by signal {signal} ({name})")       \
  X(aliasLoop, "alias loop: {chain}")                                                              \
  X(aliasEmpty, "alias {name} stands for no words")                                                \
  X(aliasDescription, "alias for: {words}")                                                        \
  X(externalDescription, "external command")                                                       \
  X(externalHeading, "External Commands:")                                                         \
  X(aliasHeading, "Command Aliases:")                                                              \
  /* flags */                                                                                      \
  X(badSyntax, "bad flag syntax: {word}")                                                          \
  X(unknownFlag, "unknown flag: {flag}")                                                           \
  X(unknownShorthand, "unknown shorthand flag: {letter} in {word}")                                \
  X(digitHint, " (to give {word} as an argument, put it after \"--\")")                            \
  X(needsArgument, "flag needs an argument: {flag}")                                               \
  X(needsArgumentShorthand, "flag needs an argument: {letter} in {word}")                          \
  X(invalidArgument, "invalid argument {value} for {flag} flag: {reason}")                         \
  X(invalidHiddenArgument, "invalid argument for {flag} flag: {reason}")                           \
  X(fromVariable, " (from environment variable {variable})")                                       \
  X(parseBoolSyntax, "parseBool: parsing {text}: invalid syntax")                                  \
  X(parseIntSyntax, "parseInt: parsing {text}: invalid syntax")                                    \
  X(parseIntRange, "parseInt: parsing {text}: value out of range")                                 \
  X(parseUintSyntax, "parseUint: parsing {text}: invalid syntax")                                  \
  X(parseUintRange, "parseUint: parsing {text}: value out of range")                               \
  X(parseFloatSyntax, "parseFloat: parsing {text}: invalid syntax")                                \
  X(parseFloatRange, "parseFloat: parsing {text}: value out of range")                             \
  X(parseDurationSyntax, "parseDuration: parsing {text}: invalid syntax")                          \
  X(parseDurationRange, "parseDuration: parsing {text}: value out of range")                       \
  X(parseDurationMissingUnit, "parseDuration: parsing {text}: missing unit")                       \
  X(parseDurationUnknownUnit, "parseDuration: parsing {text}: unknown unit {unit}")                \
  X(parseDurationResolution, "parseDuration: parsing {text}: not a whole multiple of {tick}")      \
  X(negatedWithValue, "negated flag takes no value: --no-{flag}={value}")                          \
  X(notNegatable, "flag cannot be negated: --no-{flag}")                                           \
  X(ambiguousFlag, "--{prefix} is ambiguous: {names}")                                             \
  X(tooFewValues, "flag needs {count} values: {words}")                                            \
  X(tooFewValuesRange, "flag needs {min} to {max} values: {words}")                                \
  X(sizeSyntax, "invalid size {text}: a number and a unit (512, 10k, 64MiB, 1.5GB)")               \
  X(sizeRange, "size {text} is too large")                                                         \
  X(sizeFraction, "size {text} is not a whole number of bytes")                                    \
  X(responseMissing, "response file {file}: no such file")                                         \
  X(responseNotRegular, "response file {file}: not a regular file")                                \
  X(responseTooLarge, "response file {file}: larger than {limit} bytes")                           \
  X(responseTooDeep, "{at}: response files nested deeper than {limit}")                            \
  X(responseLoop, "{at}: response file {file} names itself")                                       \
  X(responseNotUtf8, "{at}: not UTF-8")                                                            \
  X(responseQuote, "{at}: quote not closed")                                                       \
  X(responseUnreadable, "response file {file}: cannot be read")                                    \
  X(countLimit, "it counts to {largest} at most")                                                  \
  X(countTooHigh, "{flag} flag given too often: {reason}")                                         \
  X(countNegative, "parsing {text}: a count is never negative")                                    \
  X(notOneOf, "must be one of {values}")                                                           \
  X(notOneOfNotEmpty, "must be one of {values}, not empty")                                        \
  X(flagDefaultNote, " (default {value})")                                                         \
  X(flagEnvNote, " (env {variable})")                                                              \
  X(flagRequiredNote, " (required)")                                                               \
  X(helpFlagUsage, "help for {name}")                                                              \
  X(helpFlagUsageUnnamed, "help for this command")                                                 \
  X(requiredFlagNotSet, "required flag not set: {flags}")                                          \
  X(requiredFlagsNotSet, "required flags not set: {flags}")                                        \
  X(flagsExclusive, "flags cannot be used together: {flags}")                                      \
  X(setByVariables, " (set by the environment variables {variables})")                             \
  X(setByKeys, " (set by the keys {keys})")                                                        \
  X(setByKeysOf, " (set by the keys {keys} of {origin})")                                          \
  X(flagsTogether, "flags must be used together: {flags} (missing {missing})")                     \
  X(flagsOneRequired, "at least one of the flags is required: {flags}")                            \
  X(invalidEnvironmentValue,                                                                       \
    "invalid argument {value} for {flag} flag from environment variable {variable}: {reason}")     \
  X(versionFlagUsage, "version for {name}")                                                        \
  X(versionLine, "{name} version {version}")                                                       \
  /* validators and typed arguments */                                                             \
  X(mustBeAtLeast, "must be at least {bound}")                                                     \
  X(mustBeAtMost, "must be at most {bound}")                                                       \
  X(mustBeBetween, "must be between {low} and {high}")                                             \
  X(mustNameFile, "must name an existing file")                                                    \
  X(mustNameDirectory, "must name an existing directory")                                          \
  X(invalidArgumentFor, "invalid argument {value} for {name}: {reason}")                           \
  /* files as values, prompts and confirmations */                                                 \
  X(notARegularFile, "not a regular file")                                                         \
  X(cannotOpen, "{name}: cannot open {path}: {reason}")                                            \
  X(cannotRead, "{name}: cannot read {path}: {reason}")                                            \
  X(cannotWrite, "{name}: cannot write {path}: {reason}")                                          \
  X(mustNameRegularFile, "must name a regular file, not a FIFO or a device")                       \
  X(invalidHiddenArgumentFor, "invalid argument for {name}: {reason}")                             \
  X(prompt, "{text}: ")                                                                            \
  X(promptWithDefault, "{text} [{default}]: ")                                                     \
  X(confirmation, "{question} [y/N]: ")                                                            \
  X(confirmationAnswerInvalid, "answer y or n")                                                    \
  X(confirmationDeclined, "aborted")                                                               \
  X(confirmationNeedsTerminal,                                                                     \
    "cannot ask for confirmation: standard input is not a terminal (give {flag})")                 \
  /* help */                                                                                       \
  X(usageHeading, "Usage:")                                                                        \
  X(aliasesHeading, "Aliases:")                                                                    \
  X(examplesHeading, "Examples:")                                                                  \
  X(availableCommandsHeading, "Available Commands:")                                               \
  X(additionalCommandsHeading, "Additional Commands:")                                             \
  X(flagsHeading, "Flags:")                                                                        \
  X(globalFlagsHeading, "Global Flags:")                                                           \
  X(argumentsHeading, "Arguments:")                                                                \
  X(helpTopicsHeading, "Additional help topics:")                                                  \
  X(moreInformation, "Use \"{path} [command] --help\" for more information about a command.")      \
  X(flagsPlaceholder, "[flags]")                                                                   \
  X(commandPlaceholder, "[command]")                                                               \
  X(helpCommandShort, "Help about any command")                                                    \
  X(helpCommandLong,                                                                               \
    "Help provides help for any command in the application.\n"                                     \
    "Simply type {name} help [path to command] for full details.")                                 \
  /* the type names help shows after a flag */                                                     \
  X(typeString, "string")                                                                          \
  X(typeInt, "int")                                                                                \
  X(typeInt8, "int8")                                                                              \
  X(typeInt16, "int16")                                                                            \
  X(typeInt32, "int32")                                                                            \
  X(typeInt64, "int64")                                                                            \
  X(typeUint, "uint")                                                                              \
  X(typeUint8, "uint8")                                                                            \
  X(typeUint16, "uint16")                                                                          \
  X(typeUint32, "uint32")                                                                          \
  X(typeUint64, "uint64")                                                                          \
  X(typeFloat, "float")                                                                            \
  X(typeDuration, "duration")                                                                      \
  X(typeSize, "size")                                                                              \
  X(typeStrings, "strings")                                                                        \
  X(typeInts, "ints")                                                                              \
  X(typeUints, "uints")                                                                            \
  X(typeFloats, "floats")                                                                          \
  X(typeDurations, "durations")                                                                    \
  X(typeFile, "file")                                                                              \
  X(typeSizes, "sizes")                                                                            \
  /* the completion command */                                                                     \
  X(completionShort, "Generate the autocompletion script for the specified shell")                 \
  X(completionLong,                                                                                \
    "Generate the autocompletion script for {name} for the specified shell.\n"                     \
    "See each sub-command's help for details on how to use the generated script.\n")               \
  X(completionShellShort, "Generate the autocompletion script for {shell}")                        \
  X(bashLong,                                                                                      \
    "Generate the autocompletion script for the bash shell.\n"                                     \
    "\n"                                                                                           \
    "This script depends on the 'bash-completion' package.\n"                                      \
    "If it is not installed already, you can install it via your OS's package manager.\n"          \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\tsource <({name} completion bash)\n"                                                         \
    "\n"                                                                                           \
    "To load completions for every new session, execute once:\n"                                   \
    "\n"                                                                                           \
    "#### Linux:\n"                                                                                \
    "\n"                                                                                           \
    "\t{name} completion bash > /etc/bash_completion.d/{name}\n"                                   \
    "\n"                                                                                           \
    "#### macOS:\n"                                                                                \
    "\n"                                                                                           \
    "\t{name} completion bash > $(brew --prefix)/etc/bash_completion.d/{name}\n"                   \
    "\n"                                                                                           \
    "You will need to start a new shell for this setup to take effect.\n")                         \
  X(zshLong,                                                                                       \
    "Generate the autocompletion script for the zsh shell.\n"                                      \
    "\n"                                                                                           \
    "If shell completion is not already enabled in your environment you will need\n"               \
    "to enable it.  You can execute the following once:\n"                                         \
    "\n"                                                                                           \
    "\techo \"autoload -U compinit; compinit\" >> ~/.zshrc\n"                                      \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\tsource <({name} completion zsh)\n"                                                          \
    "\n"                                                                                           \
    "To load completions for every new session, execute once:\n"                                   \
    "\n"                                                                                           \
    "#### Linux:\n"                                                                                \
    "\n"                                                                                           \
    "\t{name} completion zsh > \"${fpath[1]}/_{name}\"\n"                                          \
    "\n"                                                                                           \
    "#### macOS:\n"                                                                                \
    "\n"                                                                                           \
    "\t{name} completion zsh > $(brew --prefix)/share/zsh/site-functions/_{name}\n"                \
    "\n"                                                                                           \
    "You will need to start a new shell for this setup to take effect.\n")                         \
  X(fishLong,                                                                                      \
    "Generate the autocompletion script for the fish shell.\n"                                     \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\t{name} completion fish | source\n"                                                          \
    "\n"                                                                                           \
    "To load completions for every new session, execute once:\n"                                   \
    "\n"                                                                                           \
    "\t{name} completion fish > ~/.config/fish/completions/{name}.fish\n"                          \
    "\n"                                                                                           \
    "You will need to start a new shell for this setup to take effect.\n")                         \
  X(powershellLong,                                                                                \
    "Generate the autocompletion script for powershell.\n"                                         \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\t{name} completion powershell | Out-String | Invoke-Expression\n"                            \
    "\n"                                                                                           \
    "To load completions for every new session, add the output of the above command\n"             \
    "to your powershell profile.\n")                                                               \
  X(nushellLong,                                                                                   \
    "Generate the autocompletion script for nushell.\n"                                            \
    "\n"                                                                                           \
    "nushell asks an extern's own completer only for the values of the arguments it\n"             \
    "declares, never for a word that begins with '-', so the program's flags would not\n"          \
    "complete. The script sets the external completer instead: it answers for this\n"              \
    "program and hands every other command to the completer that was set before it.\n"             \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\t{name} completion nushell | save -f ($nu.temp-dir | path join {name}.nu)\n"                 \
    "\tsource ($nu.temp-dir | path join {name}.nu)\n"                                              \
    "\n"                                                                                           \
    "To load completions for every new session, execute once:\n"                                   \
    "\n"                                                                                           \
    "\tmkdir ($nu.user-autoload-dirs | first)\n"                                                   \
    "\t{name} completion nushell | save -f ($nu.user-autoload-dirs | first | path join "           \
    "{name}.nu)\n"                                                                                 \
    "\n"                                                                                           \
    "You will need to start a new shell for this setup to take effect.\n")                         \
  X(elvishLong,                                                                                    \
    "Generate the autocompletion module for elvish.\n"                                             \
    "\n"                                                                                           \
    "elvish sorts every list of candidates, so the order a command gives its values\n"             \
    "is not kept.\n"                                                                               \
    "\n"                                                                                           \
    "To load completions in your current shell session:\n"                                         \
    "\n"                                                                                           \
    "\teval ({name} completion elvish | slurp)\n"                                                  \
    "\n"                                                                                           \
    "To load completions for every new session, execute once:\n"                                   \
    "\n"                                                                                           \
    "\tmkdir -p ~/.config/elvish/lib\n"                                                            \
    "\t{name} completion elvish > ~/.config/elvish/lib/{name}.elv\n"                               \
    "\n"                                                                                           \
    "and add this line to ~/.config/elvish/rc.elv:\n"                                              \
    "\n"                                                                                           \
    "\tuse {name}\n"                                                                               \
    "\n"                                                                                           \
    "You will need to start a new shell for this setup to take effect.\n")                         \
  X(noDescriptionsUsage, "disable completion descriptions")                                        \
  /* the configuration files */                                                                    \
  X(configKeyNote, " (config {key})")                                                              \
  X(configOrigin, "the configuration file {path}")                                                 \
  X(configCannotRead, "{path}: cannot read the configuration file: {reason}")                      \
  X(configCannotWrite, "{path}: cannot write the configuration file: {reason}")                    \
  X(configTooLarge, "{path}: the configuration file is larger than {size}")                        \
  X(configNotToml, "{at}: not TOML: {reason}")                                                     \
  X(configUnknownKey, "unknown key {key}")                                                         \
  X(configCommandKey, "key {key} names a command: its flags go under the table [{table}]")         \
  X(configTableForFlag, "key {key}: a table is not a value of the flag {flag}")                    \
  X(configNotAValue, "key {key}: {what} is not a value")                                           \
  X(configKindTable, "a table")                                                                    \
  X(configKindArray, "an array")                                                                   \
  X(configKindValue, "a value")                                                                    \
  X(configInArray, "{what} in an array")                                                           \
  X(configOneValue, "key {key}: an array, but {flag} takes one value")                             \
  X(configInvalidValue, "invalid argument {value} for {flag} flag from key {key}: {reason}")       \
  X(configHelperShort, "Write or show the configuration file")                                     \
  X(configHelperLong,                                                                              \
    "Writes a configuration file that lists every key, or shows the value each key has and where " \
    "it came from.")                                                                               \
  X(configInitShort, "Write a configuration file of every key")                                    \
  X(configInitLong,                                                                                \
    "Writes a configuration file that lists every key, commented out, with its type, default and " \
    "description: to the file that would be read, which must not exist yet, or with --stdout to "  \
    "standard output.")                                                                            \
  X(configStdoutUsage, "write to standard output instead of the file")                             \
  X(configInitHeader,                                                                              \
    "# {program}'s configuration file. Each key is the long name of a flag: {program}'s own\n# "   \
    "flags here at the top, a command's under the table of its path. The command line\n# wins "    \
    "over the environment, and the environment over this file. Remove the \"# \"\n# before a "     \
    "key to set it.\n")                                                                            \
  X(configShowShort, "Show the value of every key and where it came from")                         \
  X(configShowLong,                                                                                \
    "Shows the value that each key of the configuration file has in this run, and where it came "  \
    "from: the command line, the environment, the file or the default.")                           \
  /* the pages' headings */                                                                        \
  X(manName, "NAME")                                                                               \
  X(manSynopsis, "SYNOPSIS")                                                                       \
  X(manDescription, "DESCRIPTION")                                                                 \
  X(manOptions, "OPTIONS")                                                                         \
  X(manInheritedOptions, "OPTIONS INHERITED FROM PARENT COMMANDS")                                 \
  X(manExitStatus, "EXIT STATUS")                                                                  \
  X(manFiles, "FILES")                                                                             \
  X(manExamples, "EXAMPLES")                                                                       \
  X(manSeeAlso, "SEE ALSO")                                                                        \
  X(pageSynopsis, "Synopsis")                                                                      \
  X(pageDescription, "Description")                                                                \
  X(pageExamples, "Examples")                                                                      \
  X(pageOptions, "Options")                                                                        \
  X(pageInheritedOptions, "Options inherited from parent commands")                                \
  X(pageExitStatus, "Exit status")                                                                 \
  X(pageSeeAlso, "See also")

namespace argot::core::detail {

/// A text's key: its index in the built-in table.
enum class Text : unsigned short {
// Turns each X(key, text) line into an enumerator and drops the text. No enumerator is given a
// value, so they number themselves from 0 in list order: errorLabel is 0, deprecatedCommand is 1,
// deprecatedFlag is 2. The order of the list is therefore the numbering. A line put in the middle
// raises the value of each key after it by one, so code that relies on the numbers must be
// compiled again with the same list. A key used twice does not compile, since an enumeration
// cannot declare the same name twice.
#define ARGOT_TEXT_KEY(key, text) key,
  // The list expands here in the same order in which kTextCount adds it up below, so the values
  // run from 0 to kTextCount - 1 without gaps, and a table of kTextCount entries has one place for
  // each key. The comma left after the last enumerator is allowed. Headings inside the list have
  // to be block comments: the backslashes join it into one logical line before comments are
  // removed, so a "//" there would swallow the rest of the entries.
  ARGOT_TEXTS(ARGOT_TEXT_KEY)
#undef ARGOT_TEXT_KEY
};

/// The number of keys.
inline constexpr std::size_t kTextCount = 0
#define ARGOT_TEXT_COUNT(key, text) +1
    ARGOT_TEXTS(ARGOT_TEXT_COUNT)
#undef ARGOT_TEXT_COUNT
    ;

/// The catalogue of the running invocation; null (every program that sets
/// none) means the built-in texts. One invocation at a time, as the
/// process's streams are.
extern const Catalogue* activeCatalogue;

/// The program's text of the key, or null: one load and a test while no
/// catalogue is active.
inline const std::string* replaced(Text key) {
  // The null test has to come first, because without a catalogue there is no object to call find
  // on. Otherwise the key goes to find as its plain index, and the cast is needed because an enum
  // class does not convert to a number by itself: Text::deprecatedCommand asks for entry 1. Null
  // thus comes back in two cases, when no catalogue is active and when find itself gives null, and
  // a caller cannot tell them apart. Both mean that the built-in text applies.
  return activeCatalogue == nullptr ? nullptr
                                    : activeCatalogue->find(static_cast<std::size_t>(key));
}

/// The key's built-in text.
std::string_view builtInText(Text key);

/// The key's text, the program's where it gave one: for the texts that
/// take no placeholder.
inline std::string_view text(Text key) {
  // The lookup is made once and its pointer kept, so the test and the view below speak of the same
  // string. The result depends on the catalogue that is active at the moment of the call: the same
  // key can give another text inside a CatalogueScope than after it, so a text fetched early does
  // not follow a later change of catalogue.
  const std::string* own = replaced(key);
  // The test is for null, not for emptiness: a replacement that is an empty string is returned as
  // an empty view and does not fall back to the built-in text. With no catalogue active,
  // text(Text::usageHeading) gets null from replaced and returns "Usage:". The view made from a
  // replacement copies no characters, so it must not be used once that string is changed or
  // destroyed. Placeholders are not filled in here: Text::versionLine would come back with its
  // "{name}" and "{version}" still in it, which is why such texts need fill.
  return own != nullptr ? std::string_view(*own) : builtInText(key);
}

/// One placeholder's value: {"word", "\"foo\""}.
using Value = std::pair<std::string_view, std::string_view>;

/// The text with each "{name}" of the values replaced by its value; an
/// unknown name stays as written.
std::string fill(std::string_view text, std::initializer_list<Value> values);

/// Makes the catalogue the active one while it lives (null: the built-in
/// texts) and puts back the one before.
class [[nodiscard]] CatalogueScope {
 public:
  // The catalogue active so far is saved in the initializer, before the body overwrites the
  // global; the other way round, the scope would save its own catalogue and the destructor would
  // leave it active. The scope stores only pointers and takes no ownership, so the catalogue must
  // outlive it. Give the scope a name: an unnamed temporary is destroyed at the end of its
  // statement and puts the old catalogue back at once, which [[nodiscard]] lets the compiler warn
  // about.
  explicit CatalogueScope(const Catalogue* catalogue) : previous_(activeCatalogue) {
    // From here on, replaced and text look in this catalogue, wherever in the process they are
    // called from, since they read the same global. Null is stored like any other value: a scope
    // made with null inside one made with a catalogue hides the outer catalogue, and the built-in
    // texts show until the inner scope ends. The global is a plain pointer, neither per thread nor
    // atomic, so scopes and lookups must not run in several threads at once.
    activeCatalogue = catalogue;
  }
  // Puts the saved pointer back without looking at what is active now, so nested scopes must end
  // in the reverse order of their creation, as local variables do. Say scope 1 sets A over null
  // and scope 2 sets B over A: ending 2 and then 1 gives A and then null. Ending 1 first would
  // give null, and ending 2 afterwards would make A active again although its scope is over. As a
  // destructor it also runs when an exception leaves the block, so a failed invocation does not
  // leave its catalogue active. The catalogue itself is not destroyed.
  ~CatalogueScope() { activeCatalogue = previous_; }
  // A copy would carry the same previous_ and write it back a second time at its own end, possibly
  // over a catalogue that another scope had made active in between. Declaring this constructor
  // also keeps the compiler from supplying a move constructor, so a scope cannot be handed on from
  // one object to another: it ends where it was created.
  CatalogueScope(const CatalogueScope&) = delete;
  // Assignment would overwrite the target's previous_, and the catalogue which that scope had to
  // put back would be lost. No move assignment is supplied either, so previous_ keeps the value
  // the constructor gave it.
  CatalogueScope& operator=(const CatalogueScope&) = delete;

 private:
  // The catalogue that was active when this scope began, or null if there was none. Nested scopes
  // form a chain through this field, each one remembering only the step directly before it, so no
  // separate stack is needed. It is not owned: the catalogue it points to must still exist when
  // the destructor makes it active again, if any text is looked up after that.
  const Catalogue* previous_;
};

}  // namespace argot::core::detail

#pragma GCC visibility pop
