/*
 * Forms the texts that argot shows: errors, help notes, prompts, completion replies and complaints
 * about definitions and configuration files. A typical function asks replaced() for the
 * catalogue's own text under its key; if there is one, fill() puts the values into its named
 * placeholders, and if not, the built-in English is put together on the spot. The two branches are
 * separate, so a change to what a message carries has to be made in both. Many complaints about a
 * program's definitions skip the catalogue and read the same under any of them. The functions keep
 * no state of their own; what varies between calls is the active catalogue. Some results end in a
 * line break and others are bare messages for a caller to wrap, so look at the return before
 * adding one.
 */
#include <argot/core/detail/messages.hpp>

#include <algorithm>

#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>

namespace argot::core::messages {

// Each text is formed by hand, as fast as a literal, unless the program's
// catalogue replaces it: then its text is filled (texts.hpp has the keys).
using detail::fill;
using detail::replaced;
using detail::Text;

// --- resolution and running --------------------------------------------------

namespace {
// Numbers reach fill() as decimal text. The temporary string made here lives until the end of the
// full expression, which covers the whole fill() call it is written in.
std::string decimal(std::size_t n) { return std::to_string(n); }

// Takes any range whose items std::string can append, so vectors of strings and of string views
// both work. It mainly serves the catalogue branches, where a whole list has to fit into one
// placeholder.
template <typename Items>
std::string joined(const Items& items, std::string_view separator) {
  std::string out;
  // The separator is written only once something stands before it: {"a", "b"} with ", " gives "a,
  // b", one item stands alone, and an empty list gives an empty string.
  for (const auto& item : items) {
    if (!out.empty()) out.append(separator);
    out.append(item);
  }
  return out;
}

// "FILE:LINE", where a response file's error is.
std::string place(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + decimal(line);
}
}  // namespace

// Returns a whole line. The line break is added outside fill(), so a catalogue's text is written
// without one. The name "old" with the message "use new" gives "Command old has been deprecated,
// use new".
std::string deprecatedCommand(std::string_view name, std::string_view message) {
  if (const std::string* own = replaced(Text::deprecatedCommand))
    return fill(*own, {{"name", name}, {"message", message}}) + "\n";
  return "Command " + std::string(name) + " has been deprecated, " + std::string(message) + "\n";
}

// The name comes without dashes, and the catalogue's "name" placeholder gets it that way too, so a
// replacing text has to write the "--" itself. In unknownFlag it is the other way round: there the
// value already holds the dashes.
std::string deprecatedFlag(std::string_view name, std::string_view message) {
  if (const std::string* own = replaced(Text::deprecatedFlag))
    return fill(*own, {{"name", name}, {"message", message}}) + "\n";
  return "Flag --" + std::string(name) + " has been deprecated, " + std::string(message) + "\n";
}

// Expects the bare letter. The single dash belongs to the text, in the built-in form as in a
// catalogue's.
std::string deprecatedShorthand(std::string_view shorthand, std::string_view message) {
  if (const std::string* own = replaced(Text::deprecatedShorthand))
    return fill(*own, {{"shorthand", shorthand}, {"message", message}}) + "\n";
  return "Flag shorthand -" + std::string(shorthand) + " has been deprecated, " +
         std::string(message) + "\n";
}

// Written for the author of the command tree, not for the program's user, and so formed without
// asking the catalogue. The other definition complaints without a replaced() call follow the same
// pattern.
std::string unknownCommandGroup(std::string_view child, std::string_view group) {
  return "command " + quote(child) + " names group " + quote(group) +
         ", which its parent does not define";
}

std::string commandDefinitionErrorLine(std::string_view commandPath, std::string_view message) {
  return "command definition error in " + quote(commandPath) + ": " + std::string(message) + "\n";
}

// Only the label can be replaced, not the line's shape: the catalogue's label brings its own colon
// if it wants one, and the blank after it and the line break are added here. The message must come
// without a line break of its own, or an empty line follows it.
std::string errorLine(std::string_view message) {
  if (const std::string* own = replaced(Text::errorLabel)) {
    return *own + " " + std::string(message) + "\n";
  }
  std::string line;
  // 8 is the 7 characters of "Error: " plus the line break, so the appends that follow fit into
  // one allocation. A longer built-in label needs this number changed with it.
  line.reserve(8 + message.size());
  line.append("Error: ").append(message).append(1, '\n');
  return line;
}

// Lists what each exit status means, in ascending order and with no status twice. Statuses 0 and 1
// are there from the start; the usage status is the tree's choice and may equal one of them, in
// which case the two meanings share a row. With usage 2 there are three rows, with usage 1 there
// are two.
std::vector<ExitStatusRow> exitStatusRows(int usage) {
  std::vector<ExitStatusRow> rows = {
      {0, std::string(detail::text(Text::exitSuccess))},
      {1, std::string(detail::text(Text::exitFailed))},
  };
  std::string text(detail::text(Text::exitUsage));
  for (ExitStatusRow& row : rows) {
    if (row.status == usage) {
      // fill() returns a new string before the assignment replaces row.meaning, so reading the old
      // meaning as "first" within the same statement works. The built-in form appends "; or " and
      // the usage meaning to it instead.
      if (const std::string* own = replaced(Text::exitShared)) {
        row.meaning = fill(*own, {{"first", row.meaning}, {"second", text}});
      } else {
        row.meaning += "; or " + text;
      }
      // Returning here keeps the shared status from also getting a row of its own below.
      return rows;
    }
  }
  // Finds the first row with a higher status, and the new row goes in front of it, which keeps the
  // order. For usage 2 no row is higher, so the search yields the end and the row comes last; a
  // negative status would come first.
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [&](const ExitStatusRow& row) { return row.status > usage; });
  // The text is moved because this is its last use; the branch that shares a row has already
  // returned.
  rows.insert(at, {usage, std::move(text)});
  return rows;
}

// The typed word and the command path are quoted, the candidate names are not, and they keep the
// caller's order. For the names "start" and "status" the text ends in "start, status".
std::string ambiguousCommand(std::string_view word, std::string_view commandPath,
                             const std::vector<std::string>& names) {
  if (const std::string* own = replaced(Text::ambiguousCommand))
    return fill(
        *own,
        {{"word", quote(word)}, {"path", quote(commandPath)}, {"names", joined(names, ", ")}});
  std::string text = "ambiguous command " + quote(word) + " for " + quote(commandPath) + ": ";
  // The index decides about the separator, so the first name gets none. The conditional yields a
  // plain character pointer, and adding the std::string on its right makes the sum a string.
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

std::string relationNamesNoFlag(std::string_view kind, std::string_view flag) {
  return std::string(kind) + " relation of --" + std::string(flag) + " names no other flag";
}

// The failure is the parser's reason, placed after the colon as it stands, so it should read as
// the end of a sentence and carry no line break.
std::string relationDefaultRefused(std::string_view value, std::string_view flag,
                                   std::string_view failure) {
  return "default-if value " + quote(value) + " of --" + std::string(flag) +
         " is refused: " + std::string(failure);
}

// The flag that has the requirement comes as a bare name and gets its "--" here, while the missing
// ones are printed as given. The caller therefore has to pass those with their dashes.
std::string flagRequires(std::string_view flag, const std::vector<std::string>& missing) {
  if (const std::string* own = replaced(Text::flagRequires))
    return fill(*own, {{"flag", flag}, {"missing", joined(missing, ", ")}});
  std::string text = "flag --" + std::string(flag) + " requires ";
  for (std::size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? "" : ", ") + missing[i];
  return text;
}

// A note to hang on the end of a flag's usage text, which is why it begins with a blank. Nothing
// is added to a catalogue's version, so that text has to bring its own leading blank. The same
// goes for the other functions here whose built-in text starts with " (".
std::string flagRequiresNote(const std::vector<std::string>& needed) {
  if (const std::string* own = replaced(Text::flagRequiresNote))
    return fill(*own, {{"flags", joined(needed, ", ")}});
  std::string text = " (requires ";
  for (std::size_t i = 0; i < needed.size(); ++i) text += (i == 0 ? "" : ", ") + needed[i];
  return text + ")";
}

// An absent "equals" and an empty one differ: without a value the condition reads "--mode", with
// an empty one "--mode=". For value 9, when "mode" and equals "fast" the note is " (default 9 with
// --mode=fast)". A catalogue gets the whole condition as one value, dashes included.
std::string flagDefaultIfNote(std::string_view value, std::string_view when,
                              const std::optional<std::string>& equals) {
  if (const std::string* own = replaced(Text::flagDefaultIfNote))
    return fill(*own,
                {{"value", value},
                 {"when", "--" + std::string(when) + (equals ? "=" + *equals : std::string())}});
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

// The flag is printed exactly as handed in, dashes and all, unlike in flagRequires, and the
// example is a ready-made command line.
std::string flagGoesBeforeCommand(std::string_view given, std::string_view example) {
  if (const std::string* own = replaced(Text::flagGoesBeforeCommand))
    return fill(*own, {{"flag", given}, {"example", example}});
  return "flag " + std::string(given) + " goes before the command word: " + std::string(example);
}

std::string flagBeforeCommandNote() {
  if (const std::string* own = replaced(Text::flagBeforeCommandNote)) return std::string(*own);
  return " (before the command word)";
}

std::string moreInformation(std::string_view commandPath) {
  if (const std::string* own = replaced(Text::moreInformation)) {
    return fill(*own, {{"path", commandPath}});
  }
  // Every help with commands ends with it: one string, sized once.
  constexpr std::string_view kBefore = "Use \"";
  constexpr std::string_view kAfter = " [command] --help\" for more information about a command.";
  std::string line;
  // The three sizes add up to the exact length, so the appends cause no second allocation. The
  // parts are constants with a known size so that the sum stays right when their wording changes.
  line.reserve(kBefore.size() + commandPath.size() + kAfter.size());
  return line.append(kBefore).append(commandPath).append(kAfter);
}

// The root's name is put in the middle of a text of two lines. There is no line break at the end,
// in either branch; the caller sets what follows.
std::string helpCommandLong(std::string_view rootName) {
  if (const std::string* own = replaced(Text::helpCommandLong)) {
    return fill(*own, {{"name", rootName}});
  }
  // Built for every invocation that has the help command: one string, sized once.
  constexpr std::string_view kBefore =
      "Help provides help for any command in the application.\nSimply type ";
  constexpr std::string_view kAfter = " help [path to command] for full details.";
  std::string text;
  text.reserve(kBefore.size() + rootName.size() + kAfter.size());
  return text.append(kBefore).append(rootName).append(kAfter);
}

// A complete line, in contrast to moreInformation, which leaves the line break to its caller.
std::string runForUsage(std::string_view commandPath) {
  if (const std::string* own = replaced(Text::runForUsage))
    return fill(*own, {{"path", commandPath}}) + "\n";
  return "Run '" + std::string(commandPath) + " --help' for usage.\n";
}

std::string takesNoArguments(std::string_view commandPath, std::string_view word) {
  if (const std::string* own = replaced(Text::takesNoArguments))
    return fill(*own, {{"path", quote(commandPath)}, {"word", quote(word)}});
  return "command " + quote(commandPath) + " takes no arguments, received " + quote(word);
}

std::string unknownCommand(std::string_view word, std::string_view commandPath) {
  if (const std::string* own = replaced(Text::unknownCommand))
    return fill(*own, {{"word", quote(word)}, {"path", quote(commandPath)}});
  return "unknown command " + quote(word) + " for " + quote(commandPath);
}

// Adds one indented line to the list that suggestions() later puts under its heading. The line
// break at the end matters: suggestions() adds none after the list.
void appendSuggestion(std::string& list, std::string_view name) {
  list.append("\t").append(name).append("\n");
}

// Made to be appended straight to an error message: two line breaks end the message and leave an
// empty line before the heading. With the one name "status" in the list, the built-in result is an
// empty line, "Did you mean this?" and an indented "status".
std::string suggestions(std::string_view list) {
  // No candidates means no heading either, so callers can append the result without checking the
  // list first.
  if (list.empty()) return {};
  if (const std::string* own = replaced(Text::didYouMean)) {
    return "\n\n" + *own + "\n" + std::string(list);
  }
  return "\n\nDid you mean this?\n" + std::string(list);
}

// The wanted number comes first and the received one second, here and in the functions for the
// other counts. Both have the same type, so swapped arguments compile and only show in the
// message.
std::string requiresAtLeast(std::size_t n, std::size_t received) {
  if (const std::string* own = replaced(Text::requiresAtLeast))
    return fill(*own, {{"count", decimal(n)}, {"received", decimal(received)}});
  return "requires at least " + decimal(n) + " arg(s), only received " + decimal(received);
}

std::string acceptsAtMost(std::size_t n, std::size_t received) {
  if (const std::string* own = replaced(Text::acceptsAtMost))
    return fill(*own, {{"count", decimal(n)}, {"received", decimal(received)}});
  return "accepts at most " + decimal(n) + " arg(s), received " + decimal(received);
}

std::string acceptsExactly(std::size_t n, std::size_t received) {
  if (const std::string* own = replaced(Text::acceptsExactly))
    return fill(*own, {{"count", decimal(n)}, {"received", decimal(received)}});
  return "accepts " + decimal(n) + " arg(s), received " + decimal(received);
}

// The variant for a flag that changes how many arguments follow. The flag comes as a bare name:
// the built-in text adds the "--", and a catalogue's text has to write it.
std::string modeAcceptsExactly(std::string_view flag, std::size_t n, std::size_t received) {
  if (const std::string* own = replaced(Text::modeAcceptsExactly))
    return fill(*own, {{"count", decimal(n)}, {"flag", flag}, {"received", decimal(received)}});
  return "accepts " + decimal(n) + " arg(s) with --" + std::string(flag) + ", received " +
         decimal(received);
}

// Three numbers of one type in the order lower bound, upper bound, received: 1, 3 and 5 give
// "accepts between 1 and 3 arg(s), received 5".
std::string acceptsBetween(std::size_t min, std::size_t max, std::size_t received) {
  if (const std::string* own = replaced(Text::acceptsBetween))
    return fill(*own,
                {{"min", decimal(min)}, {"max", decimal(max)}, {"received", decimal(received)}});
  return "accepts between " + decimal(min) + " and " + decimal(max) + " arg(s), received " +
         decimal(received);
}

// Takes the whole list of words and returns a finished line, to be printed as it is.
// unknownHelpTopicFor names a single word and returns a bare message without a line break.
std::string unknownHelpTopic(const std::vector<std::string>& words) {
  if (const std::string* own = replaced(Text::unknownHelpTopic))
    return fill(*own, {{"words", quoteListBackquoted(words)}}) + "\n";
  return "Unknown help topic " + quoteListBackquoted(words) + "\n";
}

std::string unknownHelpTopicFor(std::string_view word, std::string_view commandPath) {
  if (const std::string* own = replaced(Text::unknownHelpTopicFor))
    return fill(*own, {{"word", quote(word)}, {"path", quote(commandPath)}});
  return "unknown help topic " + quote(word) + " for " + quote(commandPath);
}

// --- run-time commands -------------------------------------------------------

std::string externalNotExecutable(std::string_view word, std::string_view path) {
  if (const std::string* own = replaced(Text::externalNotExecutable))
    return fill(*own, {{"word", quote(word)}, {"path", path}});
  return "external command " + quote(word) + " (" + std::string(path) + ") is not executable";
}

// The path goes in unquoted, inside parentheses, and the reason is a text the caller has already
// worked out; no system error is looked up here.
std::string externalNotStarted(std::string_view word, std::string_view path,
                               std::string_view reason) {
  if (const std::string* own = replaced(Text::externalNotStarted))
    return fill(*own, {{"word", quote(word)}, {"path", path}, {"reason", reason}});
  return "cannot run external command " + quote(word) + " (" + std::string(path) +
         "): " + std::string(reason);
}

// An empty name means that the signal has no known name, and the part in parentheses is then left
// out. Signal 9 with the name "SIGKILL" ends in "signal 9 (SIGKILL)", without a name in "signal
// 9".
std::string externalSignalled(std::string_view word, int signal, std::string_view name) {
  // The two cases have separate keys, so a catalogue can word each without an empty pair of
  // parentheses. The same three values are passed for both; in the unnamed case "name" is just
  // empty.
  if (const std::string* own =
          replaced(name.empty() ? Text::externalSignalled : Text::externalSignalledNamed)) {
    return fill(*own, {{"word", quote(word)}, {"signal", std::to_string(signal)}, {"name", name}});
  }
  std::string text =
      "external command " + quote(word) + " was ended by signal " + std::to_string(signal);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

// Prints the chain as it is given, so the repeated name must be in it for the loop to show: {"a",
// "b", "a"} reads "alias loop: a -> b -> a".
std::string aliasLoop(const std::vector<std::string>& chain) {
  if (const std::string* own = replaced(Text::aliasLoop))
    return fill(*own, {{"chain", joined(chain, " -> ")}});
  std::string text = "alias loop: ";
  for (std::size_t i = 0; i < chain.size(); ++i) text += (i == 0 ? "" : " -> ") + chain[i];
  return text;
}

std::string aliasEmpty(std::string_view name) {
  if (const std::string* own = replaced(Text::aliasEmpty))
    return fill(*own, {{"name", quote(name)}});
  return "alias " + quote(name) + " stands for no words";
}

// Each word brings its own blank in front, which is why the fixed part ends at the colon: {"log",
// "-n"} gives "alias for: log -n", and no words give just "alias for:". A catalogue gets the words
// already joined.
std::string aliasDescription(const std::vector<std::string>& words) {
  if (const std::string* own = replaced(Text::aliasDescription))
    return fill(*own, {{"words", joined(words, " ")}});
  std::string text = "alias for:";
  for (const std::string& word : words) text += " " + word;
  return text;
}

std::string externalHeading() {
  if (const std::string* own = replaced(Text::externalHeading)) return std::string(*own);
  return "External Commands:";
}

std::string externalDescription() {
  if (const std::string* own = replaced(Text::externalDescription)) return std::string(*own);
  return "external command";
}

std::string aliasHeading() {
  if (const std::string* own = replaced(Text::aliasHeading)) return std::string(*own);
  return "Command Aliases:";
}

// --- flags -------------------------------------------------------------------

std::string badSyntax(std::string_view word) {
  // The word goes in raw. badSyntaxShown uses the same key but passes the word through shownWord,
  // so one catalogue text serves both.
  if (const std::string* own = replaced(Text::badSyntax)) return fill(*own, {{"word", word}});
  return "bad flag syntax: " + std::string(word);
}

// unknownFlagName calls this function to learn where the name stands in the text. It relies on the
// name following directly on "--", so keep the two together when changing the wording.
std::string unknownFlag(std::string_view name) {
  if (const std::string* own = replaced(Text::unknownFlag))
    return fill(*own, {{"flag", "--" + std::string(name)}});
  return "unknown flag: --" + std::string(name);
}

// The first argument is the one letter that was not found, the second the whole bundle it stood
// in, without its dash. For "-xyz" with an unknown "y" these are "y" and "xyz", and the text shows
// both.
std::string unknownShorthand(std::string_view character, std::string_view letters) {
  if (const std::string* own = replaced(Text::unknownShorthand))
    return fill(*own, {{"letter", quoteChar(character)}, {"word", "-" + std::string(letters)}});
  return "unknown shorthand flag: " + quoteChar(character) + " in -" + std::string(letters);
}

// Decides whether a word can be printed bare. It is quoted first, and if quoting only put one mark
// at each end, the marks are dropped again; a word that quoting altered comes back in its quoted
// form. Ordinary words thus stay easy to read, and odd ones still show where they begin and end.
std::string shownWord(std::string_view word) {
  std::string quoted = quote(word);
  // The length test has to come first: it ensures at least two characters, so substr(1, ...)
  // cannot start past the end. "--name" has 6 characters and 8 when quoted, and the middle 6 equal
  // the word, so it is shown bare. The comparison catches a change that leaves the length alike.
  if (quoted.size() == word.size() + 2 && std::string_view(quoted).substr(1, word.size()) == word)
    return std::string(word);
  return quoted;
}

std::string badSyntaxShown(std::string_view word) {
  if (const std::string* own = replaced(Text::badSyntax))
    return fill(*own, {{"word", shownWord(word)}});
  return "bad flag syntax: " + shownWord(word);
}

// The dashes are added before the word is judged, so in the quoted form they stand inside the
// marks. Such a text no longer starts the way unknownFlag's built-in text does, and
// unknownFlagName finds no name in it.
std::string unknownFlagShown(std::string_view name) {
  if (const std::string* own = replaced(Text::unknownFlag))
    return fill(*own, {{"flag", shownWord("--" + std::string(name))}});
  return "unknown flag: " + shownWord("--" + std::string(name));
}

// As unknownShorthand, with the bundle passed through shownWord and, when the letter is a digit, a
// hint at the end. A digit there often means that a negative number was meant as an argument, as
// in "-5", which would otherwise be read as a shorthand.
std::string unknownShorthandShown(std::string_view character, std::string_view letters) {
  const std::string word = "-" + std::string(letters);
  // The size is checked before the first character is read, so an empty text is simply no digit.
  // Only the letter that failed is looked at: for "-v5" with "5" unknown the hint appears too, and
  // it quotes the whole word.
  const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
  std::string text;
  if (const std::string* own = replaced(Text::unknownShorthand)) {
    text = fill(*own, {{"letter", quoteChar(character)}, {"word", shownWord(word)}});
  } else {
    text = "unknown shorthand flag: " + quoteChar(character) + " in " + shownWord(word);
  }
  if (!digit) return text;
  // The hint has its own key and is looked up apart from the message, so a catalogue that replaces
  // only one of them leaves the other in English. The leading blank is part of the hint, also in a
  // catalogue's.
  if (const std::string* hint = replaced(Text::digitHint)) {
    text += fill(*hint, {{"word", quote(word)}});
  } else {
    text += " (to give " + quote(word) + " as an argument, put it after \"--\")";
  }
  return text;
}

std::string needsArgument(std::string_view name) {
  if (const std::string* own = replaced(Text::needsArgument))
    return fill(*own, {{"flag", "--" + std::string(name)}});
  return "flag needs an argument: --" + std::string(name);
}

// The counterpart of needsArgument for a flag given by its letter. It names the letter and the
// bundle it stood in, since the letter alone may be hard to find on the command line.
std::string needsArgumentShorthand(std::string_view character, std::string_view letters) {
  if (const std::string* own = replaced(Text::needsArgumentShorthand))
    return fill(*own, {{"letter", quoteChar(character)}, {"word", "-" + std::string(letters)}});
  return "flag needs an argument: " + quoteChar(character) + " in -" + std::string(letters);
}

// The value and the label are quoted, the failure is not: it is a finished phrase and ends the
// message. For flags whose value must not be shown, invalidSecretArgument takes the same
// arguments.
std::string invalidArgument(std::string_view text, std::string_view label,
                            std::string_view failure) {
  if (const std::string* own = replaced(Text::invalidArgument))
    return fill(*own, {{"value", quote(text)}, {"flag", quote(label)}, {"reason", failure}});
  return "invalid argument " + quote(text) + " for " + quote(label) +
         " flag: " + std::string(failure);
}

// Takes the text only to search for it, not to print it. Each place where the failure holds the
// text is overwritten with "***", so for the text "abc" the failure "bad abc" becomes "bad ***".
std::string invalidSecretArgument(std::string_view text, std::string_view label,
                                  std::string_view failure) {
  // The failure may quote the text: it is left out there too.
  std::string shown(failure);
  // An empty text is found at every position, so the loop would insert marks and find the next
  // match right behind them without end.
  if (!text.empty()) {
    // Moving on by 3 steps over the marks just written. Without it a text of "*" would be found
    // again inside its own replacement and the loop would not finish. The length of the marks and
    // this step belong together.
    for (std::size_t at = 0; (at = shown.find(text, at)) != std::string::npos; at += 3)
      shown.replace(at, text.size(), "***");
  }
  if (const std::string* own = replaced(Text::invalidHiddenArgument)) {
    return fill(*own, {{"flag", quote(label)}, {"reason", shown}});
  }
  return "invalid argument for " + quote(label) + " flag: " + shown;
}

// A suffix for an error message, naming where the refused value came from; hence the blank in
// front.
std::string fromVariable(std::string_view variable) {
  if (const std::string* own = replaced(Text::fromVariable))
    return fill(*own, {{"variable", variable}});
  return " (from environment variable " + std::string(variable) + ")";
}

std::string parseBoolSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::parseBoolSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "parseBool: parsing " + quote(text) + ": invalid syntax";
}

std::string parseIntSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::parseIntSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "parseInt: parsing " + quote(text) + ": invalid syntax";
}

// Kept apart from parseIntSyntax because the text was a proper number and merely too large or too
// small; the pair for unsigned, floating-point and duration values is split the same way.
std::string parseIntRange(std::string_view text) {
  if (const std::string* own = replaced(Text::parseIntRange))
    return fill(*own, {{"text", quote(text)}});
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

// The letter, the table and the flag that already holds the letter are named; the flag that wanted
// it is not, so the caller has to supply that where it matters.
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
  // The name comes without the "no-" it was typed with, and a catalogue gets it like that too. The
  // built-in text rebuilds the word: "color" and "red" give "--no-color=red".
  if (const std::string* own = replaced(Text::negatedWithValue))
    return fill(*own, {{"flag", name}, {"value", value}});
  return "negated flag takes no value: --no-" + std::string(name) + "=" + std::string(value);
}

std::string notNegatable(std::string_view name) {
  if (const std::string* own = replaced(Text::notNegatable)) return fill(*own, {{"flag", name}});
  return "flag cannot be negated: --no-" + std::string(name);
}

std::string ambiguousFlag(std::string_view prefix, const std::vector<std::string>& names) {
  // The separator carries the dashes of the next name, and the first name gets its own in front:
  // "color" and "count" become "--color, --count". The built-in loop below reaches the same result
  // through the index.
  if (const std::string* own = replaced(Text::ambiguousFlag))
    return fill(*own, {{"prefix", prefix}, {"names", "--" + joined(names, ", --")}});
  std::string text = "--" + std::string(prefix) + " is ambiguous: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "--" : ", --") + names[i];
  return text;
}

// Shows the flag with the values it did get, so that the user sees where they stopped. Name
// "point", min 2, max 3 and the one value "1" give "flag needs 2 to 3 values: --point 1"; with max
// 2 the middle reads just "2 values".
std::string tooFewValues(std::string_view name, std::size_t min, std::size_t max,
                         const std::vector<std::string_view>& given) {
  // A fixed number and a range have different keys. The same placeholders are filled for both,
  // where "count" is the minimum, so it is the exact number only when min and max agree.
  if (const std::string* own =
          replaced(max != min ? Text::tooFewValuesRange : Text::tooFewValues)) {
    std::string words = "--" + std::string(name);
    // Each value goes through shownWord on its own, because the words are separated by single
    // blanks and one that quoting alters would otherwise be hard to tell from its neighbours.
    for (std::string_view value : given) words += " " + shownWord(value);
    return fill(
        *own,
        {{"count", decimal(min)}, {"min", decimal(min)}, {"max", decimal(max)}, {"words", words}});
  }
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
// Reports a minimum that can never be met: with two names and a minimum of 3 it reads "minValues 3
// is more than the 2 values named".
std::string minValuesOutside(std::size_t min, std::size_t names) {
  return "minValues " + decimal(min) + " is more than the " + decimal(names) + " values named";
}

std::string sizeSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::sizeSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "invalid size " + quote(text) + ": a number and a unit (512, 10k, 64MiB, 1.5GB)";
}

std::string sizeRange(std::string_view text) {
  if (const std::string* own = replaced(Text::sizeRange))
    return fill(*own, {{"text", quote(text)}});
  return "size " + quote(text) + " is too large";
}

// For a size that is well formed but does not come out as whole bytes, such as 0.3 of a kilobyte
// of 1024 bytes, which would be 307.2.
std::string sizeFraction(std::string_view text) {
  if (const std::string* own = replaced(Text::sizeFraction))
    return fill(*own, {{"text", quote(text)}});
  return "size " + quote(text) + " is not a whole number of bytes";
}

namespace {
std::string responseFile(std::string_view file) { return "response file " + quote(file); }
// The start of a built-in message about a place in a response file, colon and blank included, so
// that the message can follow directly.
std::string responseAt(std::string_view file, std::size_t line) {
  return std::string(file) + ":" + decimal(line) + ": ";
}
}  // namespace

// Puts the place in front of a message formed elsewhere, so that an error in a word read from a
// response file leads to the line it stood on.
std::string responseNamedAt(std::string_view file, std::size_t line, std::string_view message) {
  return responseAt(file, line) + std::string(message);
}
std::string responseMissing(std::string_view file) {
  if (const std::string* own = replaced(Text::responseMissing))
    return fill(*own, {{"file", quote(file)}});
  return responseFile(file) + ": no such file";
}
std::string responseNotRegular(std::string_view file) {
  if (const std::string* own = replaced(Text::responseNotRegular))
    return fill(*own, {{"file", quote(file)}});
  return responseFile(file) + ": not a regular file";
}
std::string responseTooLarge(std::string_view file, std::size_t limit) {
  if (const std::string* own = replaced(Text::responseTooLarge))
    return fill(*own, {{"file", quote(file)}, {"limit", decimal(limit)}});
  return responseFile(file) + ": larger than " + decimal(limit) + " bytes";
}
// The file and line are where the next file was named, not the file that was refused. The limit is
// only printed here, and the check is the caller's.
std::string responseTooDeep(std::string_view file, std::size_t line, std::size_t limit) {
  if (const std::string* own = replaced(Text::responseTooDeep))
    return fill(*own, {{"at", place(file, line)}, {"limit", decimal(limit)}});
  return responseAt(file, line) + "response files nested deeper than " + decimal(limit);
}
// Two files take part: "file" and "line" say where the reference stands, "named" is the file it
// points to. In a catalogue's text the placeholder "file" is the named one; the other appears only
// within "at".
std::string responseLoop(std::string_view file, std::size_t line, std::string_view named) {
  if (const std::string* own = replaced(Text::responseLoop))
    return fill(*own, {{"at", place(file, line)}, {"file", quote(named)}});
  return responseAt(file, line) + responseFile(named) + " names itself";
}
std::string responseNotUtf8(std::string_view file, std::size_t line) {
  if (const std::string* own = replaced(Text::responseNotUtf8))
    return fill(*own, {{"at", place(file, line)}});
  return responseAt(file, line) + "not UTF-8";
}
std::string responseQuote(std::string_view file, std::size_t line) {
  if (const std::string* own = replaced(Text::responseQuote))
    return fill(*own, {{"at", place(file, line)}});
  return responseAt(file, line) + "quote not closed";
}
std::string responseUnreadable(std::string_view file) {
  if (const std::string* own = replaced(Text::responseUnreadable))
    return fill(*own, {{"file", quote(file)}});
  return responseFile(file) + ": cannot be read";
}

// --- value types (lists, durations, choices, ...) ---------------------------

std::string countLimit(std::string_view largest) {
  if (const std::string* own = replaced(Text::countLimit))
    return fill(*own, {{"largest", largest}});
  return "it counts to " + std::string(largest) + " at most";
}

// The label comes first here because the flag itself is at fault, given too often, and there is no
// value to quote. The failure says what the limit is.
std::string countTooHigh(std::string_view label, std::string_view failure) {
  if (const std::string* own = replaced(Text::countTooHigh))
    return fill(*own, {{"flag", quote(label)}, {"reason", failure}});
  return quote(label) + " flag given too often: " + std::string(failure);
}

std::string countNegative(std::string_view text) {
  if (const std::string* own = replaced(Text::countNegative))
    return fill(*own, {{"text", quote(text)}});
  return "parsing " + quote(text) + ": a count is never negative";
}

std::string parseUintSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::parseUintSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "parseUint: parsing " + quote(text) + ": invalid syntax";
}

std::string parseUintRange(std::string_view text) {
  if (const std::string* own = replaced(Text::parseUintRange))
    return fill(*own, {{"text", quote(text)}});
  return "parseUint: parsing " + quote(text) + ": value out of range";
}

std::string parseFloatSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::parseFloatSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "parseFloat: parsing " + quote(text) + ": invalid syntax";
}

std::string parseFloatRange(std::string_view text) {
  if (const std::string* own = replaced(Text::parseFloatRange))
    return fill(*own, {{"text", quote(text)}});
  return "parseFloat: parsing " + quote(text) + ": value out of range";
}

std::string parseDurationSyntax(std::string_view text) {
  if (const std::string* own = replaced(Text::parseDurationSyntax))
    return fill(*own, {{"text", quote(text)}});
  return "parseDuration: parsing " + quote(text) + ": invalid syntax";
}

std::string parseDurationRange(std::string_view text) {
  if (const std::string* own = replaced(Text::parseDurationRange))
    return fill(*own, {{"text", quote(text)}});
  return "parseDuration: parsing " + quote(text) + ": value out of range";
}

std::string parseDurationMissingUnit(std::string_view text) {
  if (const std::string* own = replaced(Text::parseDurationMissingUnit))
    return fill(*own, {{"text", quote(text)}});
  return "parseDuration: parsing " + quote(text) + ": missing unit";
}

// Both the whole text and the unit are quoted, since the unit is only a part of what was typed: in
// "5x" the unit to blame is "x".
std::string parseDurationUnknownUnit(std::string_view text, std::string_view unit) {
  if (const std::string* own = replaced(Text::parseDurationUnknownUnit))
    return fill(*own, {{"text", quote(text)}, {"unit", quote(unit)}});
  return "parseDuration: parsing " + quote(text) + ": unknown unit " + quote(unit);
}

// The tick is the smallest step that the flag's type can hold, handed in as text; it stands
// unquoted because it is argot's own wording and not the user's.
std::string parseDurationResolution(std::string_view text, std::string_view tick) {
  if (const std::string* own = replaced(Text::parseDurationResolution))
    return fill(*own, {{"text", quote(text)}, {"tick", tick}});
  return "parseDuration: parsing " + quote(text) + ": not a whole multiple of " + std::string(tick);
}

// The built-in form builds on notOneOf, which looks up a key of its own. With only notOneOf
// replaced, the catalogue's list is followed by the English ", not empty"; to change the whole,
// both keys are needed.
std::string notOneOfNotEmpty(const std::vector<std::string_view>& values) {
  if (const std::string* own = replaced(Text::notOneOfNotEmpty))
    return fill(*own, {{"values", joined(values, ", ")}});
  return notOneOf(values) + ", not empty";
}

// Lists the values in the order given, unquoted: {"json", "yaml"} gives "must be one of json,
// yaml". The result is a reason to put behind a colon, so it starts in lower case and has no full
// stop.
std::string notOneOf(const std::vector<std::string_view>& values) {
  if (const std::string* own = replaced(Text::notOneOf))
    return fill(*own, {{"values", joined(values, ", ")}});
  std::string out = "must be one of ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out.append(values[i]);
  }
  return out;
}

std::string flagDefaultNote(std::string_view defaultText) {
  if (const std::string* own = replaced(Text::flagDefaultNote))
    return fill(*own, {{"value", defaultText}});
  return " (default " + std::string(defaultText) + ")";
}

std::string flagEnvNote(std::string_view variable) {
  if (const std::string* own = replaced(Text::flagEnvNote))
    return fill(*own, {{"variable", variable}});
  return " (env " + std::string(variable) + ")";
}

std::string flagRequiredNote() {
  if (const std::string* own = replaced(Text::flagRequiredNote)) return std::string(*own);
  return " (required)";
}

std::string helpFlagUsage(std::string_view commandName) {
  // A command without a name has its own key, so that a catalogue need not word a sentence around
  // an empty name. If that key is not replaced, control falls to the last line, which says "help
  // for this command".
  if (commandName.empty()) {
    if (const std::string* own = replaced(Text::helpFlagUsageUnnamed)) return *own;
  } else if (const std::string* own = replaced(Text::helpFlagUsage)) {
    return fill(*own, {{"name", commandName}});
  }
  return "help for " + std::string(commandName.empty() ? "this command" : commandName);
}

// --- required flags, flag groups, environment defaults, version -------------

namespace {

// Joins with ", " and adds no dashes. The functions below print flags, variables and keys through
// it, so each caller hands over its items in the form the user should see.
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
  // The number of flags picks the wording, and singular and plural have separate keys. Any count
  // but 1 takes the plural, so a caller with an empty list would get a heading with nothing after
  // it.
  if (const std::string* own =
          replaced(flags.size() == 1 ? Text::requiredFlagNotSet : Text::requiredFlagsNotSet)) {
    return fill(*own, {{"flags", joinFlags(flags)}});
  }
  return (flags.size() == 1 ? "required flag not set: " : "required flags not set: ") +
         joinFlags(flags);
}

std::string flagsExclusive(const std::vector<std::string>& given) {
  if (const std::string* own = replaced(Text::flagsExclusive))
    return fill(*own, {{"flags", joinFlags(given)}});
  return "flags cannot be used together: " + joinFlags(given);
}

// Adds to flagsExclusive the variables that set some of the flags, as the user may not have typed
// them and would look for them in vain on the command line.
std::string flagsExclusiveFromEnvironment(const std::vector<std::string>& given,
                                          const std::vector<std::string>& variables) {
  // The sentence and its ending come from different keys. The first half is formed by
  // flagsExclusive in both branches, so its own replacement applies whether or not the ending has
  // one.
  if (const std::string* own = replaced(Text::setByVariables)) {
    return flagsExclusive(given) + fill(*own, {{"variables", joinFlags(variables)}});
  }
  return flagsExclusive(given) + " (set by the environment variables " + joinFlags(variables) + ")";
}

std::string flagsExclusiveFromSource(const std::vector<std::string>& given,
                                     const std::vector<std::string>& keys,
                                     std::string_view origin) {
  // An empty origin means that the source has no name to show, and picks the key without it. The
  // keys "a" and "b" from the origin "app.toml" end the built-in text with " (set by the keys a, b
  // of app.toml)", and without an origin with " (set by the keys a, b)".
  if (const std::string* own = replaced(origin.empty() ? Text::setByKeys : Text::setByKeysOf)) {
    return flagsExclusive(given) + fill(*own, {{"keys", joinFlags(keys)}, {"origin", origin}});
  }
  return flagsExclusive(given) + " (set by the keys " + joinFlags(keys) +
         (origin.empty() ? "" : " of " + std::string(origin)) + ")";
}

// The first list is the whole group, the second the part of it that was not given. Both are shown
// so that the user can see what to add.
std::string flagsTogether(const std::vector<std::string>& flags,
                          const std::vector<std::string>& missing) {
  if (const std::string* own = replaced(Text::flagsTogether))
    return fill(*own, {{"flags", joinFlags(flags)}, {"missing", joinFlags(missing)}});
  return "flags must be used together: " + joinFlags(flags) + " (missing " + joinFlags(missing) +
         ")";
}

std::string flagsOneRequired(const std::vector<std::string>& flags) {
  if (const std::string* own = replaced(Text::flagsOneRequired))
    return fill(*own, {{"flags", joinFlags(flags)}});
  return "at least one of the flags is required: " + joinFlags(flags);
}

// As invalidArgument, with the variable named before the reason: the value was not typed, so the
// message has to say where to change it.
std::string invalidEnvironmentValue(std::string_view text, std::string_view label,
                                    std::string_view variable, std::string_view failure) {
  if (const std::string* own = replaced(Text::invalidEnvironmentValue))
    return fill(*own, {{"value", quote(text)},
                       {"flag", quote(label)},
                       {"variable", variable},
                       {"reason", failure}});
  return "invalid argument " + quote(text) + " for " + quote(label) +
         " flag from environment variable " + std::string(variable) + ": " + std::string(failure);
}

std::string versionFlagUsage(std::string_view rootName) {
  if (const std::string* own = replaced(Text::versionFlagUsage))
    return fill(*own, {{"name", rootName}});
  return "version for " + std::string(rootName);
}

// Chooses among three templates: the caller's if it is not empty, then the catalogue's, then the
// built-in one. A caller's template is used as it stands, including whether it ends in a line
// break; the break is added only to the catalogue's. The built-in one with "app" and "1.2" gives
// "app version 1.2" and a line break.
std::string versionLine(std::string_view versionTemplate, std::string_view rootName,
                        std::string_view version) {
  // Declared outside the branch because versionTemplate becomes a view of it. Inside, the string
  // would be gone before the loop reads the view.
  std::string fromCatalogue;
  if (versionTemplate.empty()) {
    if (const std::string* own = replaced(Text::versionLine)) {
      fromCatalogue = *own + "\n";
      versionTemplate = fromCatalogue;
    } else {
      versionTemplate = "{name} version {version}\n";
    }
  }
  static constexpr std::string_view kName = "{name}";
  static constexpr std::string_view kVersion = "{version}";
  std::string out;
  // One pass from left to right, writing to a separate string. What is put in is not searched
  // again, so a program name that itself holds "{version}" comes out unchanged. Each turn moves
  // the index on, by the placeholder's length or by one character, so the loop ends.
  for (std::size_t i = 0; i < versionTemplate.size();) {
    const std::string_view rest = versionTemplate.substr(i);
    if (rest.starts_with(kName)) {
      out += rootName;
      i += kName.size();
    } else if (rest.starts_with(kVersion)) {
      out += version;
      i += kVersion.size();
    } else {
      // Anything that is not one of the two placeholders is copied one character at a time, an
      // unknown name in braces included, so a mistyped placeholder shows up in the output.
      out += versionTemplate[i++];
    }
  }
  return out;
}

// The counterpart of appendSuggestion for flags: it adds the dashes and leaves indent and line
// break the same, so the list goes through the same suggestions().
void appendFlagSuggestion(std::string& list, std::string_view name) {
  list.append("\t--").append(name).append("\n");
}

// Gets the name back out of an unknown-flag message, or nothing if the message is another one. The
// result is a view into the message, which must outlive it. For "unknown flag: --colr" it is
// "colr".
std::optional<std::string_view> unknownFlagName(std::string_view message) {
  // Read back from the one text that forms it, the catalogue's too, around
  // a name no message holds; asked on the error path only.
  const std::string probe = unknownFlag("\x01");
  // Looks for the dashes together with the marker, so that dashes elsewhere in a catalogue's text
  // are not mistaken for the flag's. In the built-in text they are found at 14.
  const std::size_t at = probe.find("--\x01");
  // A catalogue's text may leave the flag out or otherwise not show it in this form, and then
  // there is nothing to read back.
  if (at == std::string::npos) return std::nullopt;
  // The prefix takes in the two dashes, hence at + 2, and the suffix starts behind the
  // one-character marker, hence at + 3. In the built-in text the prefix is the 16 characters
  // "unknown flag: --" and the suffix is empty.
  const std::string_view prefix = std::string_view(probe).substr(0, at + 2);
  const std::string_view suffix = std::string_view(probe).substr(at + 3);
  // The length test comes first: it keeps prefix and suffix from matching the same characters and
  // keeps the subtraction below from wrapping around. "unknown flag: --colr" has 20 characters, so
  // 20 - 16 - 0 leaves 4 for the name.
  if (message.size() < prefix.size() + suffix.size() || !message.starts_with(prefix) ||
      !message.ends_with(suffix)) {
    return std::nullopt;
  }
  const std::string_view name =
      message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
  // A quoted name (see unknownFlagShown) is no name to suggest for.
  if (name.starts_with('"')) return std::nullopt;
  return name;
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

// Names both owners of the letter and where each was defined, since the two flags may come from
// different commands and neither definition looks wrong by itself.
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

std::string helpTemplateNoCommand(std::string_view path) {
  return "help template " + quote(path) + ": no command has this path";
}

std::string helpTemplateNoPiece(std::string_view path, std::string_view name) {
  return "help template " + quote(path) + ": its order names " + quote(name) +
         ", which is no piece of help, flag heading or section of the template";
}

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

// Speaks of an order of calls: the field is read before the definer runs, so a value set by the
// definer comes too late to count.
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

// Sets the place in front of a definition complaint, without a line break. The path "app run", the
// flag "--n" and a message give "app run: --n: " and the message. The flag is printed as given, so
// the caller adds its dashes.
std::string definitionProblem(std::string_view commandPath, std::string_view flag,
                              std::string_view message) {
  std::string line(commandPath);
  line += ": ";
  // A problem of the command as a whole has no flag, and the part is left out together with its
  // colon.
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
  // The index decides about the blank, not whether the output is empty, because the bracket is
  // already in it. No words give "[]".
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

// Goes through errorLine and so gets the catalogue's label if there is one, as well as the line
// break; the message behind the label stays in English.
std::string requestDebugFileFailedLine(std::string_view path, std::string_view failure) {
  return errorLine("cannot write the debug file " + quote(path) + ": " + std::string(failure));
}

std::string requestEndedLine(std::string_view directiveNames) {
  return "Completion ended with directive: " + std::string(directiveNames) + "\n";
}

// Writes out a set of flags held in one number, lowest bit first. 6 is 2 + 4, bits 1 and 2, and
// gives "ShellCompDirectiveNoSpace, ShellCompDirectiveNoFileComp". 0 has no bit set and is given
// the name of the default.
std::string directiveNames(unsigned directive) {
  // Six bits are known, so the highest valid value is 63. From 64 on a bit without a name is set,
  // and the whole number is reported instead of a partial list.
  if (directive >= 64) {
    return "ERROR: unexpected ShellCompDirective value: " + std::to_string(directive);
  }
  // The position in the table is the bit's number, so the order is fixed by the values. A new
  // directive goes at the end, with the limit of 64 above and the 6 in the loop raised to match.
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
  // The bound arrives as text, so one function serves bounds of different types, and the caller
  // decides how they are written. The result is a reason for another message, not a sentence of
  // its own.
  if (const std::string* own = replaced(Text::mustBeAtLeast)) return fill(*own, {{"bound", bound}});
  return "must be at least " + std::string(bound);
}
std::string mustBeAtMost(std::string_view bound) {
  if (const std::string* own = replaced(Text::mustBeAtMost)) return fill(*own, {{"bound", bound}});
  return "must be at most " + std::string(bound);
}
std::string mustBeBetween(std::string_view low, std::string_view high) {
  if (const std::string* own = replaced(Text::mustBeBetween))
    return fill(*own, {{"low", low}, {"high", high}});
  return "must be between " + std::string(low) + " and " + std::string(high);
}
std::string mustNameFile() {
  if (const std::string* own = replaced(Text::mustNameFile)) return std::string(*own);
  return "must name an existing file";
}
std::string mustNameDirectory() {
  if (const std::string* own = replaced(Text::mustNameDirectory)) return std::string(*own);
  return "must name an existing directory";
}

// The form for a named argument instead of a flag: the name stands unquoted and the word "flag" is
// missing. Otherwise it is built like invalidArgument.
std::string invalidArgumentFor(std::string_view text, std::string_view name,
                               std::string_view failure) {
  if (const std::string* own = replaced(Text::invalidArgumentFor))
    return fill(*own, {{"value", quote(text)}, {"name", name}, {"reason", failure}});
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

std::string modeNotBool() {
  // Unlike most definition complaints, this one and the next two ask the catalogue, so a change of
  // wording has to consider replaced texts too.
  if (const std::string* own = replaced(Text::modeNotBool)) return *own;
  return "only a bool flag sets how many arguments follow";
}
std::string modePersistent() {
  if (const std::string* own = replaced(Text::modePersistent)) return *own;
  return "a persistent flag cannot set how many arguments follow";
}
// The declared arguments are shown in the form of a use line, so the user of this message can
// compare them with the count: a count of 3 cannot go with arguments that take two.
std::string modeOutsideArguments(std::size_t count, std::string_view declared) {
  if (const std::string* own = replaced(Text::modeOutsideArguments))
    return fill(*own, {{"count", decimal(count)}, {"declared", quote(declared)}});
  return "sets " + decimal(count) + " arguments, which the declared " + quote(declared) +
         " cannot take";
}

std::string argumentProblem(std::string_view name, std::string_view problem) {
  return "argument " + std::string(name) + ": " + std::string(problem);
}

std::string groupFlagOfOtherCommand(std::string_view name, std::string_view commandPath) {
  return "a group takes --" + std::string(name) + " of " + quote(commandPath) +
         ", which is neither this command nor above it";
}

// --- files as values, prompts and confirmations ------------------------------

std::string notARegularFile() {
  if (const std::string* own = replaced(Text::notARegularFile)) return std::string(*own);
  return "not a regular file";
}

// The name of the flag or argument leads, then what failed, the path and the reason. cannotRead
// and cannotWrite share this order and the same three placeholders, and differ only in the verb
// and the key.
std::string cannotOpen(std::string_view name, std::string_view path, std::string_view reason) {
  if (const std::string* own = replaced(Text::cannotOpen))
    return fill(*own, {{"name", name}, {"path", quote(path)}, {"reason", reason}});
  return std::string(name) + ": cannot open " + quote(path) + ": " + std::string(reason);
}

std::string cannotRead(std::string_view name, std::string_view path, std::string_view reason) {
  if (const std::string* own = replaced(Text::cannotRead))
    return fill(*own, {{"name", name}, {"path", quote(path)}, {"reason", reason}});
  return std::string(name) + ": cannot read " + quote(path) + ": " + std::string(reason);
}

std::string cannotWrite(std::string_view name, std::string_view path, std::string_view reason) {
  if (const std::string* own = replaced(Text::cannotWrite))
    return fill(*own, {{"name", name}, {"path", quote(path)}, {"reason", reason}});
  return std::string(name) + ": cannot write " + quote(path) + ": " + std::string(reason);
}

std::string mustNameRegularFile() {
  if (const std::string* own = replaced(Text::mustNameRegularFile)) return std::string(*own);
  return "must name a regular file, not a FIFO or a device";
}

// Uses the key and wording of invalidSecretArgument but is not given the value, so it cannot look
// for it in the failure. The failure is printed as it is, and the caller has to pass one that does
// not quote the value.
std::string invalidHiddenArgument(std::string_view label, std::string_view failure) {
  if (const std::string* own = replaced(Text::invalidHiddenArgument))
    return fill(*own, {{"flag", quote(label)}, {"reason", failure}});
  return "invalid argument for " + quote(label) + " flag: " + std::string(failure);
}

std::string invalidHiddenArgumentFor(std::string_view name, std::string_view failure) {
  if (const std::string* own = replaced(Text::invalidHiddenArgumentFor))
    return fill(*own, {{"name", name}, {"reason", failure}});
  return "invalid argument for " + std::string(name) + ": " + std::string(failure);
}

// Ends in a blank and not in a line break, so that the answer is typed on the same line. "Name"
// gives "Name: ", and with the default "Bob" it gives "Name [Bob]: ". Nothing is added to a
// catalogue's text, which needs its own blank at the end.
std::string prompt(std::string_view text, std::string_view defaultText) {
  // An empty default counts as none and picks the key without brackets, so the user is not shown
  // an empty pair.
  if (const std::string* own =
          replaced(defaultText.empty() ? Text::prompt : Text::promptWithDefault)) {
    return fill(*own, {{"text", text}, {"default", defaultText}});
  }
  if (defaultText.empty()) return std::string(text) + ": ";
  return std::string(text) + " [" + std::string(defaultText) + "]: ";
}

std::string confirmationPrompt(std::string_view question) {
  if (const std::string* own = replaced(Text::confirmation))
    return fill(*own, {{"question", question}});
  return std::string(question) + " [y/N]: ";
}

std::string confirmationAnswerInvalid() {
  if (const std::string* own = replaced(Text::confirmationAnswerInvalid)) return std::string(*own);
  return "answer y or n";
}

std::string confirmationDeclined() {
  if (const std::string* own = replaced(Text::confirmationDeclined)) return std::string(*own);
  return "aborted";
}

// The flag is the one that answers the question beforehand, printed as given with its dashes, so
// that the user can copy it from the message.
std::string confirmationNeedsTerminal(std::string_view flag) {
  if (const std::string* own = replaced(Text::confirmationNeedsTerminal))
    return fill(*own, {{"flag", flag}});
  return "cannot ask for confirmation: standard input is not a terminal (give " +
         std::string(flag) + ")";
}

// --- configuration files -----------------------------------------------------

std::string configFlagNotPersistent(std::string_view name, bool local) {
  // "local" tells two mistakes apart: the root has the flag but not as a persistent one, or there
  // is no such flag. The closing rule is the same for both.
  return "the configuration file's flag --" + std::string(name) +
         (local ? " is a local flag of the root" : " is not defined") +
         ": it must be a persistent flag of the root";
}

std::string configHelperWithoutFiles() {
  return "the configuration helper is added to a tree without configuration files: "
         "call argot::config::enable on the root first";
}

// --- the program's catalogue ---------------------------------------------------

std::string_view typeName(std::string_view builtIn) {
  // Without a catalogue the name is returned at once, and the table is not searched. The result is
  // a view, in this case of the caller's own characters, so those have to stay alive while it is
  // used.
  if (detail::activeCatalogue == nullptr) return builtIn;
  static constexpr std::pair<std::string_view, Text> kTypes[] = {
      {"string", Text::typeString},       {"int", Text::typeInt},
      {"int8", Text::typeInt8},           {"int16", Text::typeInt16},
      {"int32", Text::typeInt32},         {"int64", Text::typeInt64},
      {"uint", Text::typeUint},           {"uint8", Text::typeUint8},
      {"uint16", Text::typeUint16},       {"uint32", Text::typeUint32},
      {"uint64", Text::typeUint64},       {"float", Text::typeFloat},
      {"duration", Text::typeDuration},   {"size", Text::typeSize},
      {"strings", Text::typeStrings},     {"ints", Text::typeInts},
      {"uints", Text::typeUints},         {"floats", Text::typeFloats},
      {"durations", Text::typeDurations}, {"sizes", Text::typeSizes},
      {"file", Text::typeFile},
  };
  // Names are compared whole, so "int" does not match "ints" or "int8". A type that is not in the
  // table, such as one the program defines, keeps the name it came with.
  for (const auto& [name, key] : kTypes) {
    if (name == builtIn) return detail::text(key);
  }
  return builtIn;
}

// Complaints about the catalogue do not go through the catalogue, so they read the same whatever
// it holds.
std::string catalogueUnknownKey(std::string_view key) {
  return "the catalogue gives a text for " + quote(key) + ", which is no key of argot's";
}

std::string catalogueLeavesOut(std::string_view key, std::string_view names) {
  return "the catalogue's text for " + quote(key) + " leaves out " + std::string(names);
}

std::string catalogueUnknownPlaceholder(std::string_view key, std::string_view names,
                                        std::string_view known) {
  // A text without placeholders of its own has an empty list of known names, and "none" is written
  // so that the parentheses do not end after "has".
  return "the catalogue's text for " + quote(key) + " names " + std::string(names) +
         ", which it does not have (it has " +
         (known.empty() ? std::string("none") : std::string(known)) + ")";
}

// --- the configuration files' texts -----------------------------------------------

std::string configKeyNote(std::string_view key) {
  if (const std::string* own = replaced(Text::configKeyNote)) return fill(*own, {{"key", key}});
  return " (config " + std::string(key) + ")";
}

// A phrase for use inside another message, not a message itself: it has no verb and no line break.
// The path goes through shownWord, so it is quoted only when quoting would alter it.
std::string configOrigin(std::string_view path) {
  if (const std::string* own = replaced(Text::configOrigin)) {
    return fill(*own, {{"path", shownWord(path)}});
  }
  return "the configuration file " + shownWord(path);
}

std::string configCannotRead(std::string_view path, std::string_view why) {
  if (const std::string* own = replaced(Text::configCannotRead)) {
    return fill(*own, {{"path", shownWord(path)}, {"reason", why}});
  }
  return shownWord(path) + ": cannot read the configuration file: " + std::string(why);
}

std::string configCannotWrite(std::string_view path, std::string_view why) {
  if (const std::string* own = replaced(Text::configCannotWrite)) {
    return fill(*own, {{"path", shownWord(path)}, {"reason", why}});
  }
  return shownWord(path) + ": cannot write the configuration file: " + std::string(why);
}

// The size comes as text with its unit already chosen, while responseTooLarge takes a number and
// writes "bytes" itself.
std::string configTooLarge(std::string_view path, std::string_view size) {
  if (const std::string* own = replaced(Text::configTooLarge)) {
    return fill(*own, {{"path", shownWord(path)}, {"size", size}});
  }
  return shownWord(path) + ": the configuration file is larger than " + std::string(size);
}

std::string configNotToml(std::string_view at, std::string_view description) {
  if (const std::string* own = replaced(Text::configNotToml)) {
    return fill(*own, {{"at", at}, {"reason", description}});
  }
  return std::string(at) + ": not TOML: " + std::string(description);
}

std::string configUnknownKey(std::string_view key) {
  if (const std::string* own = replaced(Text::configUnknownKey)) {
    return fill(*own, {{"key", quote(key)}});
  }
  return "unknown key " + quote(key);
}

std::string configCommandKey(std::string_view key) {
  if (const std::string* own = replaced(Text::configCommandKey)) {
    // The key goes in twice: quoted as the name that was found, and bare for the table header the
    // user should write. For "serve" the message ends in "under the table [serve]".
    return fill(*own, {{"key", quote(key)}, {"table", key}});
  }
  return "key " + quote(key) + " names a command: its flags go under the table [" +
         std::string(key) + "]";
}

std::string configTableForFlag(std::string_view key, std::string_view label) {
  if (const std::string* own = replaced(Text::configTableForFlag)) {
    return fill(*own, {{"key", quote(key)}, {"flag", quote(label)}});
  }
  return "key " + quote(key) + ": a table is not a value of the flag " + quote(label);
}

// "what" is a phrase with its article, such as configKindTable returns, because it becomes the
// subject of the sentence: "a table is not a value".
std::string configNotAValue(std::string_view key, std::string_view what) {
  if (const std::string* own = replaced(Text::configNotAValue)) {
    return fill(*own, {{"key", quote(key)}, {"what", what}});
  }
  return "key " + quote(key) + ": " + std::string(what) + " is not a value";
}

std::string configKindTable() {
  if (const std::string* own = replaced(Text::configKindTable)) return *own;
  return "a table";
}

std::string configKindArray() {
  if (const std::string* own = replaced(Text::configKindArray)) return *own;
  return "an array";
}

std::string configKindValue() {
  if (const std::string* own = replaced(Text::configKindValue)) return *own;
  return "a value";
}

// Extends such a phrase, and the result can take its place: "a table" becomes "a table in an
// array". In a catalogue the two parts are replaced apart, so their wording has to fit together.
std::string configInArray(std::string_view what) {
  if (const std::string* own = replaced(Text::configInArray)) return fill(*own, {{"what", what}});
  return std::string(what) + " in an array";
}

// The head of a new configuration file, several lines long. Each line starts with "#", so that
// TOML reads it as a comment, and the last one ends in a line break so that the keys can follow. A
// catalogue's text is used as filled and has to keep to both rules itself.
std::string configInitHeader(std::string_view program) {
  if (const std::string* own = replaced(Text::configInitHeader))
    return fill(*own, {{"program", program}});
  const std::string name(program);
  return "# " + name + "'s configuration file. Each key is the long name of a flag: " + name +
         "'s own\n# flags here at the top, a command's under the table of its path. The command "
         "line\n# wins over the environment, and the environment over this file. Remove the \"# "
         "\"\n# before a key to set it.\n";
}

std::string configOneValue(std::string_view key, std::string_view label) {
  if (const std::string* own = replaced(Text::configOneValue)) {
    return fill(*own, {{"key", quote(key)}, {"flag", quote(label)}});
  }
  return "key " + quote(key) + ": an array, but " + quote(label) + " takes one value";
}

// The third of the messages for a refused value, next to invalidArgument and
// invalidEnvironmentValue: the value came from a configuration file, so the key is named before
// the reason. The key stands unquoted, unlike in the other messages about keys.
std::string configInvalidValue(std::string_view text, std::string_view label, std::string_view key,
                               std::string_view failure) {
  if (const std::string* own = replaced(Text::configInvalidValue)) {
    return fill(
        *own, {{"value", quote(text)}, {"flag", quote(label)}, {"key", key}, {"reason", failure}});
  }
  return "invalid argument " + quote(text) + " for " + quote(label) + " flag from key " +
         std::string(key) + ": " + std::string(failure);
}

}  // namespace argot::core::messages
