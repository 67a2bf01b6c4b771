#include <argot/completion/request.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include <argot/command/args.hpp>
#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/external.hpp>
#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/detail/fast.hpp>
#include <argot/completion/detail/names.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/flag.hpp>
#include <argot/flags/values.hpp>

namespace argot::completion {

using command::Command;
using command::Words;

namespace {

/// Whether the previous word names a flag ("--name", "-n") without "=":
/// at least three bytes after "--", or "-" and a non-"-" byte.
bool looksLikeFlag(std::string_view word) {
  return (word.size() >= 3 && word.starts_with("--")) ||
         (word.size() >= 2 && word[0] == '-' && word[1] != '-');
}

/// The last character of a text (one byte for a byte that is not UTF-8).
std::string lastCharacter(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += core::decodeUtf8(text, pos).length) {
    last = pos;
  }
  return std::string(text.substr(last));
}

flags::Flag* findFlag(Command& k, std::string name) {
  command::mergePersistentFlags(k);
  if (name.size() == 1) {
    flags::Flag* f = k.flagTable().lookupShorthand(name);
    if (f == nullptr) f = command::inheritedFlags(k).lookupShorthand(name);
    if (f != nullptr) name = f->name;
  }
  if (flags::Flag* f = k.flagTable().lookup(name)) return f;
  for (Command* c = &k; c != nullptr; c = c->parent()) {
    if (flags::Flag* f = c->persistentTable().lookup(name)) return f;
  }
  // A unique prefix names its flag's value as the parse reads it; a
  // negation takes none.
  if (const flags::Grammar* grammar = command::grammarOf(k)) {
    const flags::LongMatch match = k.flagTable().findLong(name, grammar);
    if (!match.negated && !match.notNegatable) return match.flag;
  }
  return nullptr;
}

CompletionDirective defaultDirective(const Command& k) {
  const std::optional<CompletionDirective>& directive =
      k.settings().completionOptions.defaultDirective;
  return directive ? *directive : ShellCompDirectiveDefault;
}

/// The typed words resolved to the command being completed, or nothing
/// (the answer's error then says so).
std::optional<command::Resolution> resolveTyped(Command& requestCommand, const Words& typed,
                                                Answer& answer) {
  command::Resolution resolution = command::resolveCommand(requestCommand.root(), typed);
  if (resolution.status.failed()) {
    answer.error = core::messages::requestNoCommand(typed);
    return std::nullopt;
  }
  return resolution;
}

/// Whose value is being completed, what the flags are parsed from, and the
/// text the candidates must start with.
struct ValueTarget {
  flags::Flag* flag = nullptr;
  std::size_t position = 0;  ///< of a flag of several values: the value being typed
  Words parseWords;
  std::string match;
  std::string error;  ///< the named flag is unknown; holds unless "--" came before
};

// A flag of several values whose later value is being typed:
//   "--mirror", "http://a", then "" -> mirror, position 1, parsed without the three words
//   "--mirror=http://a", then ""    -> the same
ValueTarget severalValuesTarget(Command& k, const Words& rest, ValueTarget target) {
  for (std::size_t back = 1; back <= rest.size(); ++back) {
    const std::string& word = rest[rest.size() - back];
    if (!looksLikeFlag(word)) continue;
    const std::size_t eq = word.find('=');
    const std::string name = word.starts_with("--")
                                 ? word.substr(2, eq == std::string::npos ? eq : eq - 2)
                                 : lastCharacter(word.substr(0, eq));
    flags::Flag* flag = findFlag(k, name);
    const std::size_t given = back - 1 + (eq != std::string::npos ? 1 : 0);
    if (flag != nullptr && flag->takesSeveral() && given != 0 && given < flag->valueNames.size()) {
      target.flag = flag;
      target.position = given;
      target.parseWords.assign(rest.begin(), rest.end() - static_cast<std::ptrdiff_t>(back));
    }
    return target;
  }
  return target;
}

//   toComplete "--name=va"              -> name, match "va"
//   toComplete "-abn=va"                -> n, match "va"
//   previous "--name" or "-n", then "va" -> name, parsed without "--name"/"-n"
//   previous "-b" (takes no value)      -> no flag: "va" is an argument
//   an unknown flag named either way    -> no flag, the error (see ValueTarget)
//   anything else                       -> no flag, match toComplete
ValueTarget findValueFlag(Command& k, const Words& rest, const std::string& toComplete) {
  ValueTarget target{nullptr, 0, rest, toComplete, {}};
  if (command::extrasOf(k).noFlagParsing) return target;
  std::string name;
  bool named = false;
  bool namedByPrevious = false;
  if (toComplete.starts_with("-")) {
    const std::size_t eq = toComplete.find('=');
    if (eq != std::string::npos) {
      name = toComplete.starts_with("--") ? toComplete.substr(2, eq - 2)
                                          : lastCharacter(toComplete.substr(0, eq));
      target.match = toComplete.substr(eq + 1);
      named = true;
    }
  } else if (!rest.empty() && looksLikeFlag(rest.back()) &&
             rest.back().find('=') == std::string::npos) {
    const std::string& previous = rest.back();
    name = previous.starts_with("--") ? previous.substr(2) : lastCharacter(previous);
    target.parseWords.pop_back();
    named = namedByPrevious = true;
  }
  if (!named) return severalValuesTarget(k, rest, target);
  flags::Flag* flag = findFlag(k, name);
  if (flag == nullptr) {
    target.error = core::messages::requestUnsupportedFlag(k.name(), name);
    target.parseWords = rest;
    target.match = toComplete;
  } else if (namedByPrevious && !flag->noValueText.empty()) {
    target.parseWords = rest;  // a flag that takes no value: the word is an argument
  } else {
    target.flag = flag;
  }
  return target;
}

/// The words as the debug file and standard error may show them: the value
/// of a secret flag written as ***.
///   --token hunter2 -v  -> --token *** -v
///   --token=hunter2     -> --token=***
///   -vt hunter2, -vthunter2, -t=hunter2 -> -vt ***, -vt***, -t=***
Words withSecretsHidden(const flags::FlagTable& table, Words words) {
  bool hideNext = false;
  for (std::string& word : words) {
    if (hideNext) {
      word = "***";
      hideNext = false;
      continue;
    }
    if (word == "--") break;
    if (word.starts_with("--")) {
      const std::size_t eq = word.find('=');
      const flags::Flag* flag = table.lookup(std::string_view(word).substr(2, eq - 2));
      if (flag == nullptr || !flag->secret) continue;
      if (eq != std::string::npos) word.replace(eq + 1, std::string::npos, "***");
      hideNext = eq == std::string::npos && flag->noValueText.empty();
      continue;
    }
    if (word.size() < 2 || word[0] != '-') continue;
    // Grouped shorthands: those that take no value, then one that may.
    for (std::size_t i = 1; i < word.size(); ++i) {
      const flags::Flag* flag = table.lookupShorthand(word.substr(i, 1));
      if (flag == nullptr) break;
      const bool equals = i + 1 < word.size() && word[i + 1] == '=';
      if (!flag->noValueText.empty() && !equals) continue;
      const std::size_t value = equals ? i + 2 : i + 1;
      if (flag->secret && value < word.size()) word.replace(value, std::string::npos, "***");
      hideNext = flag->secret && value >= word.size();
      break;
    }
  }
  return words;
}

/// Parses the flags; whether a "--" ended them before the word being
/// completed, or nothing when the parse failed (the answer's error says how).
std::optional<bool> parseFlags(Command& k, const Words& parseWords, Answer& answer) {
  if (command::extrasOf(k).noFlagParsing) return false;
  command::mergePersistentFlags(k);
  k.flagTable().setPreciseErrors(command::reportsMistakesWhereTheyAre(k));
  k.flagTable().setGrammar(command::grammarOf(k));
  Status parsed = k.flagTable().parse(parseWords);
  if (parsed.failed() && !parsed.error().isHelpRequested()) {
    answer.error = core::messages::requestFlagParseFailed(withSecretsHidden(k.flagTable(), parseWords),
                                                          parsed.error().message());
    // Where mistakes are reported where they are, the run refuses the
    // earlier word: no file name is offered for it either.
    if (command::reportsMistakesWhereTheyAre(k))
      answer.completions.directive = ShellCompDirectiveNoFileComp;
    return std::nullopt;
  }
  return k.flagTable().terminator().has_value();
}

/// Whether the built-in help flag was given: then nothing is completed.
bool helpGiven(Command& k) {
  const flags::Flag* help = k.flagTable().lookup("help");
  return help != nullptr && help->changed &&
         help->annotation(flags::kBuiltInFlagAnnotation) != nullptr;
}

/// Whether the command or an ancestor has flag groups: most trees have none.
bool anyFlagGroups(const Command& k) {
  for (const Command* c = &k; c != nullptr; c = c->parent()) {
    if (!c->flagGroups.empty()) return true;
  }
  return false;
}

/// Whether a mutually exclusive group that applies to the command holds the
/// flag and another flag that the command line gave.
bool excludedByGroup(Command& k, const flags::Flag& flag) {
  bool excluded = false;
  command::forEachFlagGroup(k, [&](const command::FlagGroup& group) {
    if (excluded || group.kind != command::FlagGroup::Kind::MutuallyExclusive) return;
    bool holds = false;
    bool otherGiven = false;
    for (const std::string& name : group.flags) {
      const flags::Flag* member = k.flagTable().lookup(name);
      if (member == &flag) {
        holds = true;
      } else if (member != nullptr && member->changed) {
        otherGiven = true;
      }
    }
    excluded = holds && otherGiven;
  });
  return excluded;
}

/// Whether a flag name is a candidate: not hidden, not given yet (unless it
/// may be given again: a list, a counter), no partner of an exclusive group
/// given.
bool offered(Command& k, const flags::Flag& flag) {
  if (flag.leftOut()) return false;
  if (flag.changed && !flag.value->repeatable()) return false;
  return !anyFlagGroups(k) || !excludedByGroup(k, flag);
}

/// The required flags that neither the command line nor the environment
/// gave, in listing order of the merged table, then those a given flag
/// requires, that are offered.
std::vector<const flags::Flag*> missingRequired(Command& k) {
  std::vector<const flags::Flag*> missing;
  const flags::FlagTable& table = k.flagTable();
  bool any = false;
  for (const auto& flag : table.definitions()) any = any || flag->required;
  std::vector<const flags::Flag*> needed;
  if (anyFlagGroups(k) && command::detail::hasAction(k)) {
    for (const flags::Flag* flag : command::neededNotGiven(k)) {
      if (!flag->required && offered(k, *flag)) needed.push_back(flag);
    }
  }
  if (!any && needed.empty()) return missing;  // the common case: no listing to build
  // The built-in commands ask for no required flag (their runs skip the
  // rules): none is offered as missing there.
  if (command::detail::Invocations::adoptedByInvocation(k)) return missing;
  // Nor does a command without an action: it only leads to its children,
  // where the flag is asked for.
  if (!command::detail::hasAction(k)) return missing;
  if (any) {
    for (const flags::Flag* flag : table.listing()) {
      if (flag->required && !flag->changed && !flag->setFromEnvironment &&
          flag->sourceKey.empty() && offered(k, *flag)) {
        missing.push_back(flag);
      }
    }
  }
  missing.insert(missing.end(), needed.begin(), needed.end());
  return missing;
}

bool listedIn(const std::vector<const flags::Flag*>& flags, const flags::Flag* flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

/// The flags offered whose "--name" or "-n" starts with match; for "-", the
/// long forms of the missing required flags come first.
void answerFlagNames(Command& k, const std::string& match, Completions& result) {
  const std::vector<const flags::Flag*> first =
      match == "-" ? missingRequired(k) : std::vector<const flags::Flag*>{};
  for (const flags::Flag* flag : first)
    result.candidates.push_back("--" + flag->name + "\t" + flag->usage);
  const flags::FlagTable inherited = command::inheritedFlags(k);
  const flags::FlagTable local = command::localFlags(k);
  for (const flags::FlagTable* table : {&inherited, &local}) {
    for (const flags::Flag* flag : table->listing()) {
      if (!offered(k, *flag)) continue;
      const std::string longForm = "--" + flag->name;
      if (!flag->shortOnly && longForm.starts_with(match) && !listedIn(first, flag)) {
        result.candidates.push_back(longForm + "\t" + flag->usage);
      }
      // The negation once the word has begun it ("--n"), so that "--"
      // lists each flag once.
      if (match.size() > 2 && flags::FlagTable::negates(*flag, command::grammarOf(k))) {
        const std::string negated = "--no-" + flag->name;
        if (negated.starts_with(match)) result.candidates.push_back(negated + "\t" + flag->usage);
      }
      if (flag->shorthandShown()) {
        const std::string shortForm = "-" + flag->shorthand;
        if (shortForm.starts_with(match)) {
          result.candidates.push_back(shortForm + "\t" + flag->usage);
        }
      }
    }
  }
  const bool single = result.candidates.size() == 1 && !result.candidates[0].empty() &&
                      result.candidates[0].back() == '=';
  result.directive = single ? ShellCompDirectiveNoSpace : ShellCompDirectiveNoFileComp;
}

/// The files a word "@PATH" may name, each written "@PATH" (a folder with
/// its "/" and no space after it): the shell's file names would miss the "@".
///   "@"      -> "@a.txt", "@docs/"      (dot files only after "@.")
///   "@docs/r" -> "@docs/readme"
void answerResponseFiles(platform::System& system, std::string_view word, Completions& result) {
  const std::string_view path = word.substr(1);
  const std::size_t slash = path.find_last_of('/');
  const std::string_view folder = slash == std::string_view::npos ? "" : path.substr(0, slash + 1);
  const std::string_view start = path.substr(folder.size());
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry :
       system.listDirectory(folder.empty() ? std::string_view(".") : folder)) {
    if (!entry.name.starts_with(start) || (entry.name.starts_with('.') && !start.starts_with('.')))
      continue;
    names.push_back("@" + std::string(folder) + entry.name + (entry.directory ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  const bool folderOnly = names.size() == 1 && names[0].ends_with('/');
  result.candidates = std::move(names);
  result.directive = ShellCompDirectiveNoFileComp |
                     (folderOnly ? ShellCompDirectiveNoSpace : ShellCompDirectiveDefault);
}

/// Where the request writes its answer text as it goes: the children's lines
/// go straight into it, without a string of their own each (a listing of
/// 10,000 children otherwise spends most of its time allocating them).
struct Listing {
  std::string* out;
  bool descriptions;
  bool activeHelp;
};

/// A printable ASCII byte: neither blank nor the start of a Unicode blank.
bool plainEdge(char c) { return c > ' ' && c < '\x7f'; }

/// Whether no byte is a control character (a tab or a newline among them).
/// Eight bytes at a time: a byte below 0x20 is the only one whose subtraction
/// of 0x20 borrows into its top bit while that bit was clear.
///   "name\tx"  -> false      "plain words" -> true      "caf\xc3\xa9" -> true
bool noControls(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t tops = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (((word - ones * 0x20) & ~word & tops) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20) return false;
  }
  return true;
}

/// Appends one candidate as an answer line (see renderAnswer).
void appendAnswerLine(std::string& out, std::string_view line, bool descriptions, bool activeHelp) {
  if (!activeHelp && line.starts_with(kActiveHelpMarker)) return;
  if (!descriptions) line = line.substr(0, line.find('\t'));
  line = line.substr(0, line.find('\n'));
  // Most lines begin and end with a printable ASCII byte: nothing to trim.
  if (line.empty() || !plainEdge(line.front()) || !plainEdge(line.back())) {
    line = core::trimSpace(line);
  }
  out.append(line);
  out += '\n';
}

/// The children whose names start with match, as appendChildCandidates lists
/// them, written as answer lines; whether any child is listable.
bool writeChildLines(Command& parent, std::string_view match, const Listing& listing) {
  std::string& out = *listing.out;
  if (match.empty())
    out.reserve(out.size() + parent.children().size() * 40);  // a name, a short line
  std::string line;  // for the lines that need more than the plain form
  return command::forEachListedChild(
      parent, match, [&](std::string_view name, std::string_view description) {
        // The plain form: printable ASCII at both ends, no control byte inside, not the
        // marker's first byte; the line is then exactly what appendAnswerLine would make of it.
        const bool plain =
            !name.empty() && plainEdge(name.front()) && plainEdge(name.back()) &&
            noControls(name) && name[0] != kActiveHelpMarker[0] &&
            (!listing.descriptions ||
             (!description.empty() && plainEdge(description.back()) && noControls(description)));
        if (plain) {
          out.append(name);
          if (listing.descriptions) out.append(1, '\t').append(description);
          out += '\n';
          return;
        }
        line.assign(name).append(1, '\t').append(description);
        appendAnswerLine(out, line, listing.descriptions, listing.activeHelp);
      });
}

/// The root's aliases and external commands that start with match.
void answerRunTimeCommands(Command& root, const std::string& match, Completions& result) {
  const auto [aliases, externals] = command::listRunTimeCommands(root);
  for (const auto* entries : {&aliases, &externals}) {
    for (const command::RunTimeEntry& entry : *entries) {
      if (!entry.name.starts_with(match)) continue;
      result.candidates.push_back(
          entry.description.empty() ? entry.name : entry.name + "\t" + entry.description);
    }
  }
}

/// An answer in the request's own form, "candidate lines, then :directive":
/// its candidates and directive, or nothing when the text is no answer.
std::optional<Completions> parseAnswer(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  const std::size_t start = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
  const std::string_view last = text.substr(start);
  if (last.size() < 2 || last.size() > 12 || last[0] != ':') return std::nullopt;
  unsigned long directive = 0;
  for (const char c : last.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    directive = directive * 10 + static_cast<unsigned long>(c - '0');
  }
  Completions answer;
  answer.directive = static_cast<CompletionDirective>(directive);
  std::string_view lines = text.substr(0, start);
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    answer.candidates.emplace_back(lines.substr(0, end));
    lines.remove_prefix(end + 1);
  }
  return answer;
}

/// An external command is completed by its program, asked as the scripts
/// ask this one (its own words, then the word being completed); a program
/// that gives no answer in that form gets file names.
void askExternalCommand(Command& root, const command::ExternalCommand& external,
                        const Words& typed, const std::string& toComplete, Completions& result) {
  result.directive = ShellCompDirectiveDefault;
  if (!external.executable) return;
  Words words = command::wordsAfterCommandWord(root, typed);
  words.insert(words.begin(), std::string(kRequestCommand));
  words.push_back(toComplete);
  const platform::ProgramExit ran =
      root.system().runProgram(external.path, words, platform::ProgramStreams::CaptureOutput,
                               root.settings().runTimeCommands.completionTimeLimit);
  // One that does not answer in time gets nothing, not even file names: a
  // shell waiting on a hung program is the worse of the two.
  if (ran.outcome == platform::ProgramExit::Outcome::TimedOut) {
    result.directive = ShellCompDirectiveNoFileComp;
    return;
  }
  if (ran.outcome != platform::ProgramExit::Outcome::Exited || ran.code != 0) return;
  if (std::optional<Completions> answer = parseAnswer(ran.output)) result = std::move(*answer);
}

/// The children, while no argument and no local flag was given: as
/// candidates, or as lines of the answer text when a listing is given.
void answerChildren(Command& k, const Words& args, const std::string& match, Completions& result,
                    const Listing* listing) {
  bool localGiven = false;
  const flags::FlagTable local = command::localNonPersistentFlags(k);
  for (const auto& flag : local.definitions()) {
    localGiven = localGiven || flag->changed;
  }
  if (args.empty() && !localGiven) {
    // Any listable child makes the directive, whether it matches or not.
    const bool listable = listing != nullptr
                              ? writeChildLines(k, match, *listing)
                              : command::appendChildCandidates(k, match, result.candidates);
    if (listable) result.directive = ShellCompDirectiveNoFileComp;
    if (k.parent() == nullptr && command::runTimeCommandsOn(k)) {
      answerRunTimeCommands(k, match, result);
    }
  }
}

/// Adds the answer's candidates to the result; its directive replaces the one so far.
void adopt(Completions answer, Completions& result) {
  result.candidates.insert(result.candidates.end(),
                           std::make_move_iterator(answer.candidates.begin()),
                           std::make_move_iterator(answer.candidates.end()));
  result.directive = answer.directive;
}

/// What the flag's definition says its value at this position is: its
/// completer's answer, else a choice's values, else nothing (the
/// directive so far).
///   Files {"toml"}          -> "toml", directive 8 (no extensions: directive 0)
///   Directories             -> nothing, directive 16
///   Values {"a\tx", "b"}, "a" -> "a\tx", directive 4
///   a choice {json: "JSON"}  -> "json\tJSON" when it starts with match, directive 4
void answerFlagValue(Command& k, const flags::Flag& flag, const Words& args,
                     const std::string& match, Completions& result, std::size_t position) {
  if (const Completer& completer = flag.completerAt(position); completer.chosen()) {
    adopt(completer.ask(k, args, match), result);
    return;
  }
  const std::vector<flags::Choice>* choices = flag.value ? flag.value->choices() : nullptr;
  if (choices == nullptr) {
    // A number, a duration, ...: no file names either.
    if (flag.value && !flag.value->completesFiles()) {
      result.directive = ShellCompDirectiveNoFileComp;
    }
    return;
  }
  for (const flags::Choice& choice : *choices) {
    if (!choice.value.starts_with(match)) continue;
    result.candidates.push_back(
        choice.description.empty() ? choice.value : choice.value + "\t" + choice.description);
  }
  result.directive = ShellCompDirectiveNoFileComp;
}

/// The value flag's completer (at the value's position), else the
/// command's for its positional words: their candidates are added and
/// their directive replaces the one so far.
void askCompleter(Command& k, const flags::Flag* valueFlag, bool afterFlags, const Words& args,
                  const std::string& match, Completions& result, std::size_t position = 0) {
  if (valueFlag != nullptr && !afterFlags) {
    answerFlagValue(k, *valueFlag, args, match, result, position);
  } else if (k.argumentCompleter.chosen()) {
    adopt(k.argumentCompleter.ask(k, args, match), result);
  }
}

/// Whether a flag's value is a list whose items a delimiter (a comma) parts.
bool isListFlag(const flags::Flag& flag) {
  return flag.value && flag.value->repeatable() && flag.value->typeName() != "count" &&
         flag.value->itemDelimiter() != 0;
}

/// A list flag's value being typed, parted at its last comma:
///   "admin,us" -> prefix "admin,", item "us", given {admin}
///   "us"       -> prefix "", item "us", given {}
/// The items of earlier occurrences of the flag are given too.
struct ListItem {
  std::string prefix;
  std::string item;
  std::vector<std::string> given;
};

ListItem partListValue(const flags::Flag& flag, const std::string& match) {
  ListItem part;
  const char delimiter = flag.value->itemDelimiter();
  const std::size_t comma = match.rfind(delimiter);
  if (comma != std::string::npos) {
    part.prefix = match.substr(0, comma + 1);
    part.item = match.substr(comma + 1);
  } else {
    part.item = match;
  }
  for (std::string_view piece :
       flags::detail::splitList(std::string_view(part.prefix)
                                    .substr(0, part.prefix.empty() ? 0 : part.prefix.size() - 1),
                                delimiter)) {
    part.given.emplace_back(piece);
  }
  if (flag.changed) {
    // "[a,b]": the text of the items given before this word.
    const std::string text = flag.value->text();
    if (text.size() > 2) {
      for (std::string_view piece :
           flags::detail::splitList(std::string_view(text).substr(1, text.size() - 2))) {
        part.given.emplace_back(piece);
      }
    }
  }
  return part;
}

/// The candidates from `from` on as whole values of the list: those not
/// given yet, each after the items typed before it.
void completeListItems(const ListItem& part, std::size_t from, Completions& result) {
  std::vector<std::string>& candidates = result.candidates;
  std::size_t kept = from;
  for (std::size_t i = from; i < candidates.size(); ++i) {
    const std::string_view value =
        std::string_view(candidates[i]).substr(0, candidates[i].find('\t'));
    if (std::find(part.given.begin(), part.given.end(), value) != part.given.end()) continue;
    candidates[kept++] = part.prefix + candidates[i];
  }
  candidates.resize(kept);
}

/// What writeRequiredFlags put at the front of the answer.
struct RequiredLines {
  std::size_t lines = 0;
  std::size_t start = 0;  ///< where they begin in the listing's text, when there is one
  std::size_t bytes = 0;
};

/// Puts "--name\tusage" of each missing required flag at the front: as
/// lines of the listing's text, else as candidates.
RequiredLines writeRequiredFlags(Command& k, Completions& result, const Listing* listing) {
  RequiredLines written;
  if (listing != nullptr) written.start = listing->out->size();
  for (const flags::Flag* flag : missingRequired(k)) {
    const std::string line = "--" + flag->name + "\t" + flag->usage;
    if (listing != nullptr) {
      appendAnswerLine(*listing->out, line, listing->descriptions, listing->activeHelp);
    } else {
      result.candidates.push_back(line);
    }
    ++written.lines;
  }
  if (listing != nullptr) written.bytes = listing->out->size() - written.start;
  return written;
}

/// The answer to the request's words; with a listing, the children's lines
/// are written to it rather than kept as candidates.
Answer computeAnswer(Command& requestCommand, const Words& words, const Listing* listing) {
  Answer answer;
  RequiredLines required;
  // No words at all asks for the same as one empty word: what follows the program name.
  const std::string toComplete = words.empty() ? std::string() : words.back();
  const Words typed(words.begin(), words.empty() ? words.end() : words.end() - 1);

  // The aliases expanded and an external command attached, as a run would.
  Command& root = requestCommand.root();
  std::optional<Words> expanded;
  if (command::runTimeCommandsOn(root)) {
    if (command::applyRunTimeCommands(root, typed, expanded).failed()) {
      answer.error = core::messages::requestNoCommand(typed);
      return answer;
    }
  }
  const Words& typedWords = expanded ? *expanded : typed;
  const std::optional<command::Resolution> resolution =
      resolveTyped(requestCommand, typedWords, answer);
  if (!resolution) return answer;
  Command& k = *resolution->command;
  if (const command::ExternalCommand* external = command::externalCommandOf(k)) {
    askExternalCommand(root, *external, typedWords, toComplete, answer.completions);
    return answer;
  }
  if (!command::extrasOf(k).noFlagParsing) command::addHelpFlag(k);

  ValueTarget target = findValueFlag(k, resolution->rest, toComplete);
  const std::optional<bool> afterFlags = parseFlags(k, target.parseWords, answer);
  if (!afterFlags) return answer;
  // The candidate functions see the values the action would; a variable
  // that holds no valid value is the action's error to report, not the TAB's.
  (void)command::applyEnvironmentDefaults(k);
  if (!target.error.empty()) {
    if (!*afterFlags) {
      answer.error = std::move(target.error);
      return answer;
    }
    target.flag = nullptr;
  }

  Completions& result = answer.completions;
  if (helpGiven(k)) {
    result.directive = ShellCompDirectiveNoFileComp;
    return answer;
  }
  if (k.settings().grammar.responseFiles && target.flag == nullptr && !*afterFlags &&
      toComplete.starts_with('@')) {
    answerResponseFiles(k.system(), toComplete, result);
    return answer;
  }

  const Words args =
      command::extrasOf(k).noFlagParsing ? target.parseWords : k.flagTable().positional();
  const std::string& match = target.match;
  if (target.flag == nullptr && match.starts_with("-") && match.find('=') == std::string::npos &&
      !*afterFlags) {
    answerFlagNames(k, match, result);
    if (!command::extrasOf(k).noFlagParsing) return answer;
  } else {
    result.directive = defaultDirective(k);
    if (target.flag == nullptr) {
      // An empty word offers the missing required flags before anything else.
      if (match.empty() && !*afterFlags && !command::extrasOf(k).noFlagParsing) {
        required = writeRequiredFlags(k, result, listing);
      }
      answerChildren(k, args, match, result, listing);
      // Reached as its parent's default: the parent's children as well,
      // before the default's own arguments.
      if (resolution->byDefault && args.empty())
        answerChildren(*k.parent(), args, match, result, listing);
    }
  }
  const bool precise = command::reportsMistakesWhereTheyAre(k);
  const std::optional<std::size_t> most = k.argumentCheck.most();
  if (precise && target.flag == nullptr && most && args.size() >= *most) {
    // The check takes no more: an argument offered could only be refused.
    // The children and required flags listed so far stay.
    result.directive = ShellCompDirectiveNoFileComp;
    return answer;
  }
  // A mode flag given takes its count of arguments ("--list" none, "--get"
  // one): past them nothing is offered, no file names either.
  if (target.flag == nullptr && !command::extrasOf(k).argumentModes.empty()) {
    const std::optional<std::size_t> count = command::modeArgumentCount(k);
    if (count && args.size() >= *count) {
      result.directive = completion::ShellCompDirectiveNoFileComp;
      return answer;
    }
  }
  // After a comma, a list flag's values are offered again in every tree:
  // no program relies on the whole word being matched against them.
  if (target.flag != nullptr && !*afterFlags && isListFlag(*target.flag) &&
      !target.flag->takesSeveral()) {
    const ListItem part = partListValue(*target.flag, match);
    const std::size_t from = result.candidates.size();
    // An item before the comma that the flag refuses makes every word
    // offered one the run would refuse: offer none. The trial set changes
    // only this request's state, which ends with the answer.
    const std::string_view before = std::string_view(part.prefix).substr(
        0, part.prefix.empty() ? 0 : part.prefix.size() - 1);
    // An empty text is an empty list to set(); before a comma it is an item.
    if (!part.prefix.empty() && (before.empty() ? target.flag->value->addItem(before)
                                                : target.flag->value->set(before))) {
      result.directive = ShellCompDirectiveNoFileComp;
      return answer;
    }
    askCompleter(k, target.flag, false, args, part.item, result);
    // Files and folders are the shell's to list; their directive says so.
    if ((result.directive & (ShellCompDirectiveFilterFileExt | ShellCompDirectiveFilterDirs)) ==
        0) {
      completeListItems(part, from, result);
    }
    return answer;
  }
  askCompleter(k, target.flag, *afterFlags, args, match, result, target.position);
  // Extensions or a directory: every candidate line is read as one, so the
  // flag names go again.
  if (required.lines != 0 &&
      (result.directive & (ShellCompDirectiveFilterFileExt | ShellCompDirectiveFilterDirs)) != 0) {
    if (listing != nullptr) {
      listing->out->erase(required.start, required.bytes);
    } else {
      result.candidates.erase(
          result.candidates.begin(),
          result.candidates.begin() + static_cast<std::ptrdiff_t>(required.lines));
    }
  }
  return answer;
}

}  // namespace

Answer computeCompletions(Command& requestCommand, const Words& words) {
  return computeAnswer(requestCommand, words, nullptr);
}

std::string directiveNames(unsigned directive) { return core::messages::directiveNames(directive); }

bool descriptionsWanted(Command& requestCommand) {
  if (requestCommand.calledAs() == kRequestCommandNoDescriptions) return false;
  platform::System& system = requestCommand.system();
  const std::string_view program = requestCommand.root().name();
  std::optional<std::string> value =
      system.getEnv(programEnvName(program, "COMPLETION_DESCRIPTIONS"));
  if (!value || value->empty()) {
    value = system.getEnv(kToolWideDescriptions);
  }
  if (!value) return true;
  const std::optional<bool> parsed = flags::parseBool(*value);
  return parsed.value_or(true);
}

bool activeHelpWanted(Command& requestCommand) {
  platform::System& system = requestCommand.system();
  const std::optional<std::string> toolWide = system.getEnv(kToolWideActiveHelp);
  if (toolWide && *toolWide == "0") return false;
  const std::optional<std::string> own =
      system.getEnv(programEnvName(requestCommand.root().name(), "ACTIVE_HELP"));
  return !(own && *own == "0");
}

namespace {

/// Appends the candidate lines and the directive line to out.
void renderAnswerInto(std::string& out, const Completions& completions, bool descriptions,
                      bool activeHelp) {
  for (const std::string& candidate : completions.candidates) {
    appendAnswerLine(out, candidate, descriptions, activeHelp);
  }
  out += ':';
  out += std::to_string(static_cast<unsigned>(completions.directive));
  out += '\n';
}

}  // namespace

std::string renderAnswer(const Completions& completions, bool descriptions, bool activeHelp) {
  std::string out;
  std::size_t most = 16;
  for (const std::string& candidate : completions.candidates) most += candidate.size() + 1;
  out.reserve(most);
  renderAnswerInto(out, completions, descriptions, activeHelp);
  return out;
}

namespace {

/// Appends an error line to the debug file (when one is named) and writes
/// it to standard error. A debug file that takes no write is told on
/// standard error only: the answer still follows, with its own status.
void reportCompletionError(Command& requestCommand, const std::string& message) {
  const std::string line = core::messages::requestDebugErrorLine(message);
  platform::System& system = requestCommand.system();
  const std::optional<std::string> path = system.getEnv("BASH_COMP_DEBUG_FILE");
  std::optional<Status> written;
  if (path && !path->empty()) written = system.appendToFile(*path, line);
  errorPrint(requestCommand, line);
  if (written && written->failed()) {
    errorPrint(requestCommand,
               core::messages::requestDebugFileFailedLine(*path, written->error().message()));
  }
}

}  // namespace

Command* attachRequestCommand(Command& root) {
  auto request = std::make_unique<Command>(
      std::string(kRequestCommand) + " [command-line]",
      "Request shell completion choices for the specified command-line",
      std::string(kRequestCommand) +
          " is a special command that is used by the shell completion logic\n"
          "to request completion choices for the specified command-line.");
  request->aliases.emplace_back(kRequestCommandNoDescriptions);
  request->hidden = true;
  request->extras().noFlagParsing = true;
  request->extras().noFlagsInUseLine = true;
  request->argumentCheck = command::minimumArguments(1);
  request->action = [](Command& self, const Words& args) -> Status {
    // Decided first: completing the request command's own words resolves
    // them again and may record another called-as word on it.
    const bool descriptions = descriptionsWanted(self);
    const bool activeHelp = activeHelpWanted(self);
    std::string text;
    const Listing listing{&text, descriptions, activeHelp};
    const Answer answer = computeAnswer(self, args, &listing);
    // The words reached commands whose definitions (their definers, their
    // merged flags) hold a fault: the run ends with it, and no answer.
    if (Status fault = command::detail::reportDefinitionFault(self); fault.failed()) return fault;
    if (!answer.error.empty()) reportCompletionError(self, answer.error);
    // The children's lines are in the text already; the other candidates follow them.
    renderAnswerInto(text, answer.completions, descriptions, activeHelp);
    // A fast script says which shell asks: the answer takes that shell's form.
    if (self.root().settings().completionOptions.fastScripts) {
      const std::optional<std::string> shell =
          self.system().getEnv(fastShellVariable(self.root().name()));
      const std::optional<FastRequest> request = shell ? parseFastRequest(*shell) : std::nullopt;
      if (request) {
        text = renderFastAnswer(text, args.empty() ? std::string_view() : args.back(), *request);
      }
    }
    // The answer is all a script reads; a failed write leaves nothing to say.
    (void)self.helpOutput().write(text);
    errorPrint(self,
               core::messages::requestEndedLine(directiveNames(answer.completions.directive)));
    return {};
  };
  Command& attached = command::detail::adoptForInvocation(root, std::move(request));
  command::addChild(root, attached);
  return &attached;
}

}  // namespace argot::completion
