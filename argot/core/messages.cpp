#include <argot/core/detail/messages.hpp>

#include <algorithm>

#include <argot/core/text.hpp>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

namespace {
std::string decimal(std::size_t n) { return std::to_string(n); }
}  // namespace

std::string deprecatedCommand(std::string_view name, std::string_view message) {
  return "Command " + std::string(name) + " has been deprecated, " + std::string(message) + "\n";
}

std::string deprecatedFlag(std::string_view name, std::string_view message) {
  return "Flag --" + std::string(name) + " has been deprecated, " + std::string(message) + "\n";
}

std::string deprecatedShorthand(std::string_view shorthand, std::string_view message) {
  return "Flag shorthand -" + std::string(shorthand) + " has been deprecated, " +
         std::string(message) + "\n";
}

std::string unknownCommandGroup(std::string_view child, std::string_view group) {
  return "command " + quote(child) + " names group " + quote(group) +
         ", which its parent does not define";
}

std::string commandDefinitionErrorLine(std::string_view commandPath, std::string_view message) {
  return "command definition error in " + quote(commandPath) + ": " + std::string(message) + "\n";
}

std::string errorLine(std::string_view message) {
  std::string line;
  line.reserve(8 + message.size());
  line.append("Error: ").append(message).append(1, '\n');
  return line;
}

std::vector<ExitStatusRow> exitStatusRows(int usage) {
  std::vector<ExitStatusRow> rows = {
      {0, "success: the command ran, or help or the version was shown"},
      {1, "the command failed"},
  };
  std::string text =
      "a usage error: an unknown command or flag, a bad value, missing or surplus arguments, a "
      "required flag or a flag group violated, or a bad environment or configuration-file value";
  for (ExitStatusRow& row : rows) {
    if (row.status == usage) {
      row.meaning += "; or " + text;
      return rows;
    }
  }
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [&](const ExitStatusRow& row) { return row.status > usage; });
  rows.insert(at, {usage, std::move(text)});
  return rows;
}

std::string ambiguousCommand(std::string_view word, std::string_view commandPath,
                             const std::vector<std::string>& names) {
  std::string text = "ambiguous command " + quote(word) + " for " + quote(commandPath) + ": ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

std::string relationNamesNoFlag(std::string_view kind, std::string_view flag) {
  return std::string(kind) + " relation of --" + std::string(flag) + " names no other flag";
}

std::string relationDefaultRefused(std::string_view value, std::string_view flag,
                                   std::string_view failure) {
  return "default-if value " + quote(value) + " of --" + std::string(flag) +
         " is refused: " + std::string(failure);
}

std::string flagRequires(std::string_view flag, const std::vector<std::string>& missing) {
  std::string text = "flag --" + std::string(flag) + " requires ";
  for (std::size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? "" : ", ") + missing[i];
  return text;
}

std::string flagRequiresNote(const std::vector<std::string>& needed) {
  std::string text = " (requires ";
  for (std::size_t i = 0; i < needed.size(); ++i) text += (i == 0 ? "" : ", ") + needed[i];
  return text + ")";
}

std::string flagDefaultIfNote(std::string_view value, std::string_view when,
                              const std::optional<std::string>& equals) {
  std::string text = " (default " + std::string(value) + " with --" + std::string(when);
  if (equals) text += "=" + *equals;
  return text + ")";
}

std::string defaultSubcommandNotAChild(std::string_view name) {
  return "default subcommand " + quote(name) + " is not a child of the command";
}

std::string beforeCommandNotOfRoot() {
  return "only a flag of the root itself (not persistent) stands before the command word";
}

std::string flagGoesBeforeCommand(std::string_view given, std::string_view example) {
  return "flag " + std::string(given) + " goes before the command word: " + std::string(example);
}

std::string flagBeforeCommandNote() { return " (before the command word)"; }

std::string runForUsage(std::string_view commandPath) {
  return "Run '" + std::string(commandPath) + " --help' for usage.\n";
}

std::string takesNoArguments(std::string_view commandPath, std::string_view word) {
  return "command " + quote(commandPath) + " takes no arguments, received " + quote(word);
}

std::string unknownCommand(std::string_view word, std::string_view commandPath) {
  return "unknown command " + quote(word) + " for " + quote(commandPath);
}

void appendSuggestion(std::string& list, std::string_view name) {
  list.append("\t").append(name).append("\n");
}

std::string suggestions(std::string_view list) {
  if (list.empty()) return {};
  return "\n\nDid you mean this?\n" + std::string(list);
}

std::string requiresAtLeast(std::size_t n, std::size_t received) {
  return "requires at least " + decimal(n) + " arg(s), only received " + decimal(received);
}

std::string acceptsAtMost(std::size_t n, std::size_t received) {
  return "accepts at most " + decimal(n) + " arg(s), received " + decimal(received);
}

std::string acceptsExactly(std::size_t n, std::size_t received) {
  return "accepts " + decimal(n) + " arg(s), received " + decimal(received);
}

std::string acceptsBetween(std::size_t min, std::size_t max, std::size_t received) {
  return "accepts between " + decimal(min) + " and " + decimal(max) + " arg(s), received " +
         decimal(received);
}

std::string unknownHelpTopic(const std::vector<std::string>& words) {
  return "Unknown help topic " + quoteListBackquoted(words) + "\n";
}

std::string unknownHelpTopicFor(std::string_view word, std::string_view commandPath) {
  return "unknown help topic " + quote(word) + " for " + quote(commandPath);
}

// --- run-time commands -------------------------------------------------------

std::string externalNotExecutable(std::string_view word, std::string_view path) {
  return "external command " + quote(word) + " (" + std::string(path) + ") is not executable";
}

std::string externalNotStarted(std::string_view word, std::string_view path,
                               std::string_view reason) {
  return "cannot run external command " + quote(word) + " (" + std::string(path) +
         "): " + std::string(reason);
}

std::string externalSignalled(std::string_view word, int signal, std::string_view name) {
  std::string text = "external command " + quote(word) + " was ended by signal " +
                     std::to_string(signal);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

std::string aliasLoop(const std::vector<std::string>& chain) {
  std::string text = "alias loop: ";
  for (std::size_t i = 0; i < chain.size(); ++i) text += (i == 0 ? "" : " -> ") + chain[i];
  return text;
}

std::string aliasEmpty(std::string_view name) {
  return "alias " + quote(name) + " stands for no words";
}

std::string aliasDescription(const std::vector<std::string>& words) {
  std::string text = "alias for:";
  for (const std::string& word : words) text += " " + word;
  return text;
}

std::string externalHeading() { return "External Commands:"; }

std::string aliasHeading() { return "Command Aliases:"; }

// --- flags -------------------------------------------------------------------

std::string badSyntax(std::string_view word) { return "bad flag syntax: " + std::string(word); }

std::string unknownFlag(std::string_view name) { return "unknown flag: --" + std::string(name); }

std::string unknownShorthand(std::string_view character, std::string_view letters) {
  return "unknown shorthand flag: " + quoteChar(character) + " in -" + std::string(letters);
}

std::string shownWord(std::string_view word) {
  std::string quoted = quote(word);
  if (quoted.size() == word.size() + 2 && std::string_view(quoted).substr(1, word.size()) == word)
    return std::string(word);
  return quoted;
}

std::string badSyntaxShown(std::string_view word) { return "bad flag syntax: " + shownWord(word); }

std::string unknownFlagShown(std::string_view name) {
  return "unknown flag: " + shownWord("--" + std::string(name));
}

std::string unknownShorthandShown(std::string_view character, std::string_view letters) {
  const std::string word = "-" + std::string(letters);
  std::string text = "unknown shorthand flag: " + quoteChar(character) + " in " + shownWord(word);
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
    text += " (to give " + quote(word) + " as an argument, put it after \"--\")";
  }
  return text;
}

std::string needsArgument(std::string_view name) {
  return "flag needs an argument: --" + std::string(name);
}

std::string needsArgumentShorthand(std::string_view character, std::string_view letters) {
  return "flag needs an argument: " + quoteChar(character) + " in -" + std::string(letters);
}

std::string invalidArgument(std::string_view text, std::string_view label,
                            std::string_view failure) {
  return "invalid argument " + quote(text) + " for " + quote(label) +
         " flag: " + std::string(failure);
}

std::string invalidSecretArgument(std::string_view text, std::string_view label,
                                  std::string_view failure) {
  // The failure may quote the text: it is left out there too.
  std::string shown(failure);
  if (!text.empty()) {
    for (std::size_t at = 0; (at = shown.find(text, at)) != std::string::npos; at += 3)
      shown.replace(at, text.size(), "***");
  }
  return "invalid argument for " + quote(label) + " flag: " + shown;
}

std::string fromVariable(std::string_view variable) {
  return " (from environment variable " + std::string(variable) + ")";
}

std::string parseBoolSyntax(std::string_view text) {
  return "parseBool: parsing " + quote(text) + ": invalid syntax";
}

std::string parseIntSyntax(std::string_view text) {
  return "parseInt: parsing " + quote(text) + ": invalid syntax";
}

std::string parseIntRange(std::string_view text) {
  return "parseInt: parsing " + quote(text) + ": value out of range";
}

std::string noSuchFlag(std::string_view name) { return "no such flag -" + std::string(name); }

std::string notDefined(std::string_view name) {
  return "flag accessed but not defined: " + std::string(name);
}

std::string wrongType(std::string_view requested, std::string_view actual) {
  return "trying to get " + std::string(requested) + " value of flag of type " +
         std::string(actual);
}

std::string flagRedefined(std::string_view name) { return "flag redefined: " + std::string(name); }

std::string shorthandTooLong(std::string_view shorthand, std::string_view name) {
  return "shorthand " + quote(shorthand) + " of flag " + std::string(name) +
         " is more than one ASCII character";
}

std::string shorthandNotAscii(std::string_view shorthand, std::string_view name) {
  return "shorthand " + quote(shorthand) + " of flag " + std::string(name) +
         " is not an ASCII character";
}

std::string shorthandInUse(std::string_view shorthand, std::string_view tableName,
                           std::string_view otherName) {
  return "unable to redefine " + quoteChar(shorthand) + " shorthand in " + quote(tableName) +
         " flagset: it's already used for " + quote(otherName) + " flag";
}

std::string definitionErrorLine(std::string_view tableName, std::string_view message) {
  return "flag definition error in table " + quote(tableName) + ": " + std::string(message) + "\n";
}

// --- the opt-in flag grammar ----------------------------------------------------

std::string negatedWithValue(std::string_view name, std::string_view value) {
  return "negated flag takes no value: --no-" + std::string(name) + "=" + std::string(value);
}

std::string notNegatable(std::string_view name) {
  return "flag cannot be negated: --no-" + std::string(name);
}

std::string ambiguousFlag(std::string_view prefix, const std::vector<std::string>& names) {
  std::string text = "--" + std::string(prefix) + " is ambiguous: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "--" : ", --") + names[i];
  return text;
}

std::string tooFewValues(std::string_view name, std::size_t min, std::size_t max,
                         const std::vector<std::string_view>& given) {
  std::string text = "flag needs " + decimal(min);
  if (max != min) text += " to " + decimal(max);
  text += " values: --" + std::string(name);
  for (std::string_view value : given) text += " " + shownWord(value);
  return text;
}

std::string negatableNotBool() { return "only a bool flag can be negatable"; }
std::string shortOnlyWithoutShorthand() { return "a short-only flag needs a shorthand"; }
std::string digitsNotInteger() { return "-<N> is for an integer flag"; }
std::string noValueNotForType() {
  return "a value for when none is given is for a flag of one value";
}
std::string valueNamesNotList() { return "several values are for a list flag"; }
std::string minValuesOutside(std::size_t min, std::size_t names) {
  return "minValues " + decimal(min) + " is more than the " + decimal(names) + " values named";
}

std::string sizeSyntax(std::string_view text) {
  return "invalid size " + quote(text) + ": a number and a unit (512, 10k, 64MiB, 1.5GB)";
}

std::string sizeRange(std::string_view text) { return "size " + quote(text) + " is too large"; }

std::string sizeFraction(std::string_view text) {
  return "size " + quote(text) + " is not a whole number of bytes";
}

namespace {
std::string responseFile(std::string_view file) { return "response file " + quote(file); }
std::string responseAt(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + decimal(line) + ": ";
}
}  // namespace

std::string responseNamedAt(std::string_view file, std::size_t line, std::string_view message) {
  return responseAt(file, line) + std::string(message);
}
std::string responseMissing(std::string_view file) { return responseFile(file) + ": no such file"; }
std::string responseNotRegular(std::string_view file) {
  return responseFile(file) + ": not a regular file";
}
std::string responseDevice(std::string_view file) {
  return responseFile(file) + ": " + aDeviceNotAFile();
}
std::string responseTooLarge(std::string_view file, std::size_t limit) {
  return responseFile(file) + ": larger than " + decimal(limit) + " bytes";
}
std::string responseTooDeep(std::string_view file, std::size_t line, std::size_t limit) {
  return responseAt(file, line) + "response files nested deeper than " + decimal(limit);
}
std::string responseLoop(std::string_view file, std::size_t line, std::string_view named) {
  return responseAt(file, line) + responseFile(named) + " names itself";
}
std::string responseNotUtf8(std::string_view file, std::size_t line) {
  return responseAt(file, line) + "not UTF-8";
}
std::string responseQuote(std::string_view file, std::size_t line) {
  return responseAt(file, line) + "quote not closed";
}
std::string responseUnreadable(std::string_view file) {
  return responseFile(file) + ": cannot be read";
}

// --- value types (lists, durations, choices, ...) ---------------------------

std::string countLimit(std::string_view largest) {
  return "it counts to " + std::string(largest) + " at most";
}

std::string countTooHigh(std::string_view label, std::string_view failure) {
  return quote(label) + " flag given too often: " + std::string(failure);
}

std::string countNegative(std::string_view text) {
  return "parsing " + quote(text) + ": a count is never negative";
}

std::string parseUintSyntax(std::string_view text) {
  return "parseUint: parsing " + quote(text) + ": invalid syntax";
}

std::string parseUintRange(std::string_view text) {
  return "parseUint: parsing " + quote(text) + ": value out of range";
}

std::string parseFloatSyntax(std::string_view text) {
  return "parseFloat: parsing " + quote(text) + ": invalid syntax";
}

std::string parseFloatRange(std::string_view text) {
  return "parseFloat: parsing " + quote(text) + ": value out of range";
}

std::string parseDurationSyntax(std::string_view text) {
  return "parseDuration: parsing " + quote(text) + ": invalid syntax";
}

std::string parseDurationRange(std::string_view text) {
  return "parseDuration: parsing " + quote(text) + ": value out of range";
}

std::string parseDurationMissingUnit(std::string_view text) {
  return "parseDuration: parsing " + quote(text) + ": missing unit";
}

std::string parseDurationUnknownUnit(std::string_view text, std::string_view unit) {
  return "parseDuration: parsing " + quote(text) + ": unknown unit " + quote(unit);
}

std::string parseDurationResolution(std::string_view text, std::string_view tick) {
  return "parseDuration: parsing " + quote(text) + ": not a whole multiple of " + std::string(tick);
}

std::string notOneOfNotEmpty(const std::vector<std::string_view>& values) {
  return notOneOf(values) + ", not empty";
}

std::string notOneOf(const std::vector<std::string_view>& values) {
  std::string out = "must be one of ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out.append(values[i]);
  }
  return out;
}

std::string flagDefaultNote(std::string_view defaultText) {
  return " (default " + std::string(defaultText) + ")";
}

std::string flagEnvNote(std::string_view variable) {
  return " (env " + std::string(variable) + ")";
}

std::string flagRequiredNote() { return " (required)"; }

std::string helpFlagUsage(std::string_view commandName) {
  return "help for " + std::string(commandName.empty() ? "this command" : commandName);
}

// --- required flags, flag groups, environment defaults, version -------------

namespace {

std::string joinFlags(const std::vector<std::string>& flags) {
  std::string out;
  for (const std::string& flag : flags) {
    if (!out.empty()) out += ", ";
    out += flag;
  }
  return out;
}

}  // namespace

std::string requiredFlagsNotSet(const std::vector<std::string>& flags) {
  return (flags.size() == 1 ? "required flag not set: " : "required flags not set: ") +
         joinFlags(flags);
}

std::string flagsExclusive(const std::vector<std::string>& given) {
  return "flags cannot be used together: " + joinFlags(given);
}

std::string flagsExclusiveFromEnvironment(const std::vector<std::string>& given,
                                          const std::vector<std::string>& variables) {
  return flagsExclusive(given) + " (set by the environment variables " + joinFlags(variables) + ")";
}

std::string flagsExclusiveFromSource(const std::vector<std::string>& given,
                                     const std::vector<std::string>& keys,
                                     std::string_view origin) {
  return flagsExclusive(given) + " (set by the keys " + joinFlags(keys) +
         (origin.empty() ? "" : " of " + std::string(origin)) + ")";
}

std::string flagsTogether(const std::vector<std::string>& flags,
                          const std::vector<std::string>& missing) {
  return "flags must be used together: " + joinFlags(flags) + " (missing " + joinFlags(missing) +
         ")";
}

std::string flagsOneRequired(const std::vector<std::string>& flags) {
  return "at least one of the flags is required: " + joinFlags(flags);
}

std::string invalidEnvironmentValue(std::string_view text, std::string_view label,
                                    std::string_view variable, std::string_view failure) {
  return "invalid argument " + quote(text) + " for " + quote(label) +
         " flag from environment variable " + std::string(variable) + ": " + std::string(failure);
}

std::string versionFlagUsage(std::string_view rootName) {
  return "version for " + std::string(rootName);
}

std::string versionLine(std::string_view versionTemplate, std::string_view rootName,
                        std::string_view version) {
  if (versionTemplate.empty()) versionTemplate = "{name} version {version}\n";
  static constexpr std::string_view kName = "{name}";
  static constexpr std::string_view kVersion = "{version}";
  std::string out;
  for (std::size_t i = 0; i < versionTemplate.size();) {
    const std::string_view rest = versionTemplate.substr(i);
    if (rest.starts_with(kName)) {
      out += rootName;
      i += kName.size();
    } else if (rest.starts_with(kVersion)) {
      out += version;
      i += kVersion.size();
    } else {
      out += versionTemplate[i++];
    }
  }
  return out;
}

void appendFlagSuggestion(std::string& list, std::string_view name) {
  list.append("\t--").append(name).append("\n");
}

std::optional<std::string_view> unknownFlagName(std::string_view message) {
  // Read back from the one text that forms it; asked on the error path only.
  const std::string prefix = unknownFlag({});
  if (!message.starts_with(prefix)) return std::nullopt;
  // A quoted name (see unknownFlagShown) is no name to suggest for.
  if (message.substr(prefix.size()).starts_with('"')) return std::nullopt;
  return message.substr(prefix.size());
}

// --- definition checks -------------------------------------------------------

std::string flagNameEmpty() { return "flag name is empty"; }

std::string flagNameLeadingDash(std::string_view name) {
  return "flag name " + quote(name) + " starts with \"-\"";
}

std::string flagNameHoldsEquals(std::string_view name) {
  return "flag name " + quote(name) + " holds \"=\"";
}

std::string flagNameHoldsBlank(std::string_view name) {
  return "flag name " + quote(name) + " holds a blank";
}

std::string shorthandClash(std::string_view shorthand, std::string_view origin,
                           std::string_view otherName, std::string_view otherOrigin) {
  return "shorthand -" + std::string(shorthand) + " (" + std::string(origin) +
         ") is also used by --" + std::string(otherName) + " (" + std::string(otherOrigin) + ")";
}

std::string groupFlagUnknown(std::string_view groupKind, std::string_view name) {
  return std::string(groupKind) + " group names --" + std::string(name) + ", which is not defined";
}

std::string commandNameTaken(std::string_view word, std::string_view first,
                             std::string_view second) {
  return quote(word) + " names more than one command: " + std::string(first) + ", " +
         std::string(second);
}

std::string commandAttachedTwice(std::string_view firstPath) {
  return "the same command is also attached as " + quote(firstPath);
}

std::string definitionErrorReported() { return "definition error"; }

std::string bothActions() {
  return "both action and failingAction are set: only failingAction would run";
}

std::string rootAttachedAsChild(std::string_view name) {
  return quote(name) +
         " is a root, holding a tree's settings, and is attached as a child, where they are never "
         "read: attach a Command";
}

std::string groupMemberElsewhere(std::string_view group, std::string_view child,
                                 std::string_view parentPath) {
  return "group " + quote(group) + " names " + quote(child) + ", a child of " + quote(parentPath) +
         ": a group holds this command's children";
}

std::string setByDefiner(std::string_view field) {
  return "the definer set " + std::string(field) +
         ", which resolution and listing read before it runs: set them before define()";
}

std::string attachedAgain(std::string_view childName, std::string_view firstParentPath) {
  return quote(childName) + " is attached again here while it is a child of " +
         quote(firstParentPath) + ": a command has one place in a tree";
}

std::string attachedBelowItself(std::string_view name) {
  return quote(name) + " is attached below itself: a tree holds no command twice";
}

std::string candidatesFlagUnknown(std::string_view name) {
  return "candidates are registered for --" + std::string(name) +
         ", which is not a flag of this command, below it or persistent above it";
}

std::string flagNotDefined(std::string_view name) {
  return "no flag named " + quote(name) + " is defined";
}

std::string choiceDefaultOutside(std::string_view value, std::string_view name,
                                 std::string_view choices) {
  return "default " + quote(value) + " of flag " + std::string(name) +
         " is not one of its choices: " + std::string(choices);
}

std::string noValueOutsideChoices(std::string_view text, std::string_view name) {
  return "the no-value text " + quote(text) + " of flag " + std::string(name) +
         " is not one of its choices";
}

std::string defaultOutOfRange(std::string_view value, std::string_view name,
                              std::string_view typeName) {
  return "default " + std::string(value) + " of flag " + std::string(name) +
         " is out of the range of its type " + std::string(typeName);
}

std::string definitionProblem(std::string_view commandPath, std::string_view flag,
                              std::string_view message) {
  std::string line(commandPath);
  line += ": ";
  if (!flag.empty()) line.append(flag).append(": ");
  line += message;
  return line;
}

// --- the command tree --------------------------------------------------------

std::string factoryNeedsItsOwnCommand(std::string_view entryName) {
  return "child table error: the factory of " + quote(entryName) +
         " asked for the command it is creating";
}

// --- completion requests -----------------------------------------------------

namespace {

/// "[a b c]": the words separated by single blanks.
std::string requestWordList(const std::vector<std::string>& words) {
  std::string out = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    out += words[i];
  }
  out += ']';
  return out;
}

}  // namespace

std::string requestNoCommand(const std::vector<std::string>& words) {
  return "unable to find a command for arguments: " + requestWordList(words);
}

std::string requestFlagParseFailed(const std::vector<std::string>& words,
                                   std::string_view failure) {
  return "Error while parsing flags from args " + requestWordList(words) + ": " +
         std::string(failure);
}

std::string requestUnsupportedFlag(std::string_view command, std::string_view flag) {
  return "Subcommand '" + std::string(command) + "' does not support flag '" + std::string(flag) +
         "'";
}

std::string requestDebugErrorLine(std::string_view message) {
  return "[Debug] [Error] " + std::string(message) + "\n";
}

std::string requestDebugFileFailedLine(std::string_view path, std::string_view failure) {
  return errorLine("cannot write the debug file " + quote(path) + ": " + std::string(failure));
}

std::string requestEndedLine(std::string_view directiveNames) {
  return "Completion ended with directive: " + std::string(directiveNames) + "\n";
}

std::string directiveNames(unsigned directive) {
  if (directive >= 64) {
    return "ERROR: unexpected ShellCompDirective value: " + std::to_string(directive);
  }
  static constexpr std::string_view kNames[] = {
      "ShellCompDirectiveError",      "ShellCompDirectiveNoSpace",
      "ShellCompDirectiveNoFileComp", "ShellCompDirectiveFilterFileExt",
      "ShellCompDirectiveFilterDirs", "ShellCompDirectiveKeepOrder",
  };
  std::string out;
  for (unsigned bit = 0; bit < 6; ++bit) {
    if ((directive & (1U << bit)) == 0) continue;
    if (!out.empty()) out += ", ";
    out += kNames[bit];
  }
  return out.empty() ? "ShellCompDirectiveDefault" : out;
}

// --- validators, typed arguments and the short definitions -------------------

std::string mustBeAtLeast(std::string_view bound) {
  return "must be at least " + std::string(bound);
}
std::string mustBeAtMost(std::string_view bound) { return "must be at most " + std::string(bound); }
std::string mustBeBetween(std::string_view low, std::string_view high) {
  return "must be between " + std::string(low) + " and " + std::string(high);
}
std::string mustNameFile() { return "must name an existing file"; }
std::string mustNameDirectory() { return "must name an existing directory"; }

std::string invalidArgumentFor(std::string_view text, std::string_view name,
                               std::string_view failure) {
  return "invalid argument " + quote(text) + " for " + std::string(name) + ": " +
         std::string(failure);
}

std::string boundOutsideType(std::string_view bound, std::string_view typeName) {
  return "the bound " + std::string(bound) + " is no " + std::string(typeName);
}

std::string setItemNotOfType(std::string_view item, std::string_view typeName,
                             std::string_view failure) {
  return "the set's item " + quote(item) + " is no " + std::string(typeName) + ": " +
         std::string(failure);
}

std::string optionalWithDefault() { return "an optional flag has no default"; }
std::string choicesNotText() { return "choices are for a text flag"; }

std::string argumentAfterList(std::string_view name) {
  return "argument " + std::string(name) + " follows a list that takes every word";
}

std::string useLineDisagrees(std::string_view written, std::string_view declared) {
  return "the use line's arguments " + quote(written) + " are not the declared " + quote(declared);
}

std::string argumentsWithoutAction() {
  return "arguments are declared on a command without an action";
}

std::string argumentsAndCheck() {
  return "arguments are declared on a command with an argument check of its own";
}

std::string countOfOne() { return "min and max are for a list"; }

std::string argumentProblem(std::string_view name, std::string_view problem) {
  return "argument " + std::string(name) + ": " + std::string(problem);
}

std::string groupFlagOfOtherCommand(std::string_view name, std::string_view commandPath) {
  return "a group takes --" + std::string(name) + " of " + quote(commandPath) +
         ", which is neither this command nor above it";
}

// --- files as values, prompts and confirmations ------------------------------

std::string notARegularFile() { return "not a regular file"; }

std::string cannotOpen(std::string_view name, std::string_view path, std::string_view reason) {
  return std::string(name) + ": cannot open " + quote(path) + ": " + std::string(reason);
}

std::string cannotRead(std::string_view name, std::string_view path, std::string_view reason) {
  return std::string(name) + ": cannot read " + quote(path) + ": " + std::string(reason);
}

std::string cannotWrite(std::string_view name, std::string_view path, std::string_view reason) {
  return std::string(name) + ": cannot write " + quote(path) + ": " + std::string(reason);
}

std::string mustNameRegularFile() { return "must name a regular file, not a FIFO or a device"; }

std::string invalidHiddenArgument(std::string_view label, std::string_view failure) {
  return "invalid argument for " + quote(label) + " flag: " + std::string(failure);
}

std::string invalidHiddenArgumentFor(std::string_view name, std::string_view failure) {
  return "invalid argument for " + std::string(name) + ": " + std::string(failure);
}

std::string prompt(std::string_view text, std::string_view defaultText) {
  if (defaultText.empty()) return std::string(text) + ": ";
  return std::string(text) + " [" + std::string(defaultText) + "]: ";
}

std::string confirmationPrompt(std::string_view question) {
  return std::string(question) + " [y/N]: ";
}

std::string confirmationAnswerInvalid() { return "answer y or n"; }

std::string confirmationDeclined() { return "aborted"; }

std::string confirmationNeedsTerminal(std::string_view flag) {
  return "cannot ask for confirmation: standard input is not a terminal (give " +
         std::string(flag) + ")";
}

// --- configuration files -----------------------------------------------------

std::string configFlagNotPersistent(std::string_view name, bool local) {
  return "the configuration file's flag --" + std::string(name) +
         (local ? " is a local flag of the root" : " is not defined") +
         ": it must be a persistent flag of the root";
}

std::string configHelperWithoutFiles() {
  return "the configuration helper is added to a tree without configuration files: "
         "call argot::config::enable on the root first";
}

std::string configKeyNotSettable(std::string_view key, std::string_view label) {
  return "key " + quote(key) + ": a configuration file may not set the flag " + quote(label);
}

std::string configIntegerQuoted(std::string_view number, std::string_view key,
                                std::string_view label) {
  return "key " + quote(key) + ": " + std::string(number) +
         " does not fit in a TOML integer (64 bits): write it quoted, " + quote(number) +
         ", for " + quote(label) + " to read it";
}

std::string configIntegerTooLarge(std::string_view number) {
  return "not TOML: " + std::string(number) + " does not fit in a TOML integer (64 bits)";
}

std::string configUnterminatedString(std::string_view quote, bool atEndOfFile) {
  return "not TOML: unterminated string: no closing " + std::string(quote) + " before the end of the " +
         (atEndOfFile ? "file" : "line");
}

std::string aDeviceNotAFile() { return "a device, not a file"; }

std::string configDefaultFileNote(std::string_view path) {
  return " (default file " + shownWord(path) + ")";
}

}  // namespace argot::core::messages
