#include <argot/command/pipeline.hpp>

#include <argot/command/args.hpp>
#include <argot/command/detail/asking.hpp>
#include <argot/command/detail/definition_errors.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/external.hpp>
#include <argot/command/help.hpp>
#include <argot/command/rules.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/detail/lexer.hpp>
#include <argot/platform/detail/guard.hpp>

namespace argot::command {

namespace {

/// The one place that makes the errors of the stages before the action
/// usage errors: how the program was called is what failed there. Help
/// requests stay what they are.
Status markedAsUsage(Status status) {
  if (!status.failed() || status.error().isHelpRequested() || status.error().isUsage()) {
    return status;
  }
  Error error = status.error();
  return std::move(error).asUsage();
}

/// The child a command word names, exactly or, where the tree asks, by a
/// prefix of the name or an alias of one visible child:
///   "install"                 -> install (exact, whatever the switch)
///   "inst" (prefixes on)      -> install, named "install"
///   "uni"  (prefixes on)      -> remove, named by its alias "uninstall"
///   "re"   (prefixes on)      -> none; several: remove, repo
///   "zz", or "inst" (off)     -> none
struct ChildMatch {
  std::size_t index;      ///< childCount(): none
  std::string_view word;  ///< the name or alias it stands for
  std::vector<std::string_view> several;  ///< the children it begins, sorted
};

ChildMatch matchChild(const Command& command, std::string_view word) {
  const std::size_t count = command.childCount();
  const std::size_t exact = command.findChildIndex(word);
  if (exact != count || !command.root().commandPrefixes || word.empty()) return {exact, word, {}};
  ChildMatch match{count, {}, {}};
  for (std::size_t i = 0; i < count; ++i) {
    if (command.childIsHidden(i)) continue;
    const std::string_view named = command.childWordWithPrefix(i, word);
    if (named.empty()) continue;
    if (match.index == count) match = {i, named, {}};
    match.several.push_back(named);
  }
  if (match.several.size() == 1) {
    match.several.clear();
  } else if (!match.several.empty()) {
    std::sort(match.several.begin(), match.several.end());
    match.index = count;
  }
  return match;
}

/// Whether the framework adds a flag of this long name, taking no value, to
/// the command when it runs: the help flag everywhere, the version flag on
/// a root with a version. Asked of a name the command's table lacks.
bool builtInLongNoValue(const Command& command, std::string_view name) {
  if (name == "help") return true;
  return command.parent() == nullptr && !command.version.empty() && name == "version";
}

/// The same for a shorthand: "h" while no flag took it, the version's.
bool builtInShorthandNoValue(const Command& command, std::string_view ch) {
  if (ch == "h") return true;
  return command.parent() == nullptr && !command.version.empty() &&
         command.versionShorthand.size() == 1 && ch == command.versionShorthand;
}

/// Resolution's answers to the lexer's question, from what the command's
/// flags are known to need:
///   "--name"  (a known no-value flag)       -> alone
///   "--name"  (any other, unknown included) -> takes the next word
///   "-c"      (c a known no-value shorthand) -> alone
///   "-c"      (any other ASCII c but "=")   -> takes the next word
///   "-abc", "-é", "-="                      -> alone
/// In a tree that reports mistakes where they are, the built-in help and
/// version flags are known no-value flags, and an unknown flag before a
/// word that names a child takes no value: the child is what was meant.
///   "--help", "-h", "--version", "-V" (not the program's) -> alone
///   "--bogus install" (install a child)                   -> alone
///   "--bogus 3"                                           -> takes "3"
class CommandWordQuestion final : public flags::NextWordQuestion {
 public:
  CommandWordQuestion(Command& command, const Words& words)
      : command_(command), words_(words), precise_(reportsMistakesWhereTheyAre(command)) {}
  bool takesNextWord(const flags::Token& flag) override {
    if (flag.kind == flags::TokenKind::LongFlag) {
      const flags::LongMatch match = mergedFlags(command_).findLong(flag.text, grammarOf(command_));
      const flags::Flag* f = match.flag;
      if (match.negated || !match.candidates.empty()) return false;  // no value, or an error
      if (f != nullptr && f->takesSeveral()) {
        taken_ = flag.hasValue ? 1 : 0;
        several_ = f;
        return !flag.hasValue && wantsMore(flag.index + 1);
      }
      if (f != nullptr || !precise_) return f == nullptr || f->noValueText.empty();
      return !builtInLongNoValue(command_, flag.text) && !nextNamesChild(flag.index);
    }
    const std::string_view letters = flag.text;
    if (letters.size() != 1 || static_cast<unsigned char>(letters[0]) >= 0x80 || letters[0] == '=')
      return false;
    const flags::Flag* f = mergedFlags(command_).lookupShorthand(letters);
    if (f != nullptr && f->takesSeveral()) {
      taken_ = 0;
      several_ = f;
      return wantsMore(flag.index + 1);
    }
    if (f != nullptr || !precise_) return f == nullptr || f->noValueText.empty();
    return !builtInShorthandNoValue(command_, letters) && !nextNamesChild(flag.index);
  }
  // The further values of a flag of several values, counted as its parse
  // counts them (FlagTable's Pending).
  bool takesAnotherWord(const flags::Token& flag, std::size_t next) override {
    if (several_ == nullptr) return false;
    if (flag.kind == flags::TokenKind::LongFlag && flag.hasValue && taken_ == 0) taken_ = 1;
    else ++taken_;
    if (wantsMore(next)) return true;
    several_ = nullptr;
    return false;
  }

 private:
  bool wantsMore(std::size_t next) const {
    if (taken_ >= several_->valueNames.size()) return false;
    if (taken_ < several_->leastValues()) return true;
    return next < words_.size() && (words_[next].size() < 2 || words_[next][0] != '-');
  }
  bool nextNamesChild(std::size_t index) const {
    return index + 1 < words_.size() &&
           matchChild(command_, words_[index + 1]).index != command_.childCount();
  }

  Command& command_;
  const Words& words_;
  bool precise_;
  const flags::Flag* several_ = nullptr;  // the flag of several values taking them
  std::size_t taken_ = 0;
};

/// The lexer of a command's words, as resolution reads them. A number
/// ("-5") is no command word: it stays a shorthand here, which the command
/// reached may know ("-1 tune") or read as an argument.
struct CommandWordLexer {
  CommandWordLexer(Command& command, const Words& words, std::size_t from)
      : question(command, words), lexer(words, question, from) {}
  CommandWordQuestion question;
  flags::Lexer lexer;
};

/// The child a match names, marked as reached by that word.
Command* findChild(Command& command, const ChildMatch& match) {
  // By index: of pending entries, only the match is built.
  if (match.index == command.childCount()) return nullptr;
  Command& child = command.child(match.index);
  detail::Invocations::touch(child);
  child.calledAs = std::string(match.word);
  return &child;
}

/// The index of the next word from `from` on that could name a command, or
/// words.size() when none does: the one walk that commandWords, withoutWord
/// and resolution share. Nothing after "--" names a command, nor do flags,
/// their values, "" or "-".
std::size_t nextCommandWord(Command& command, const Words& words, std::size_t from) {
  CommandWordLexer words_(command, words, from);
  flags::Lexer& lexer = words_.lexer;
  while (const std::optional<flags::Token> token = lexer.next()) {
    if (token->kind == flags::TokenKind::Terminator) break;
    if (token->kind != flags::TokenKind::Positional) continue;
    if (token->word.empty() || token->word == "-") continue;
    return token->index;
  }
  return words.size();
}

/// The first command word, or nothing.
const std::string* firstCommandWord(Command& command, const Words& words) {
  const std::size_t i = nextCommandWord(command, words, 0);
  return i < words.size() ? &words[i] : nullptr;
}

void reportResolutionError(Command& reached, const Error& error) {
  // Resolution read the flags of the path; a program fault in them comes
  // first, as it would have ended the program before it got here.
  detail::reportFlagDefinitionErrors(reached);
  const TextStyle style = textStyleFor(reached, platform::StandardStream::Error);
  reached.errorPrint(renderErrorLine(error.message(), style));
  reached.errorPrint(core::messages::runForUsage(reached.commandPath()));
}

/// Whether the command or one above it has the switch on.
bool switchedOn(const Command& command, bool Command::*field) {
  for (const Command* c = &command; c != nullptr; c = c->parent()) {
    if (c->*field) return true;
  }
  return false;
}

void reportExecutionError(Command& root, Command& reached, const Error& error) {
  const TextStyle style = textStyleFor(reached, platform::StandardStream::Error);
  if (!switchedOn(reached, &Command::silenceErrors)) {
    root.errorPrint(renderErrorLine(error.message(), style));
  }
  // The usage goes where print() writes: standard error unless overridden.
  if (!switchedOn(reached, &Command::silenceUsage)) root.print(renderUsage(reached, style) + "\n");
}

Status runAction(Command& command, const Words& args) {
  return command.failingAction ? command.failingAction(command, args)
                               : command.action(command, args);
}

/// The action between the persistent hooks: the before ones from the root
/// down, the after ones from the command up once the action succeeded.
Status runWithHooks(Command& command, const Words& args) {
  bool hooked = false;
  for (const Command* c = &command; c != nullptr && !hooked; c = c->parent()) {
    hooked = !c->persistentBefore.empty() || !c->persistentAfter.empty();
  }
  // A tree without hooks pays nothing for them.
  if (!hooked) return runAction(command, args);
  std::vector<Command*> path;
  for (Command* c = &command; c != nullptr; c = c->parent()) path.push_back(c);
  for (auto c = path.rbegin(); c != path.rend(); ++c) {
    for (const FailingAction& hook : (*c)->persistentBefore) {
      if (Status status = hook(command, args); status.failed()) return status;
    }
  }
  if (Status status = runAction(command, args); status.failed()) return status;
  for (Command* c : path) {
    for (auto hook = c->persistentAfter.rbegin(); hook != c->persistentAfter.rend(); ++hook) {
      if (Status status = (*hook)(command, args); status.failed()) return status;
    }
  }
  return {};
}

/// One line on standard error for each deprecated thing the invocation
/// used: the commands on the path as named (a deprecated alias among
/// them), root first, then the flags given on the command line.
void warnDeprecations(Command& command) {
  std::vector<const Command*> path;
  for (const Command* c = &command; c->parent() != nullptr; c = c->parent()) path.push_back(c);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const Command& c = **it;
    if (!c.deprecated.empty()) {
      command.errorPrint(core::messages::deprecatedCommand(c.name(), c.deprecated));
      continue;
    }
    for (const DeprecatedAlias& alias : c.deprecatedAliases) {
      if (alias.alias == c.calledAs) {
        command.errorPrint(core::messages::deprecatedCommand(alias.alias, alias.message));
      }
    }
  }
  // In definition order: no sorted listing for the common run that has none.
  for (const auto& flag : mergedFlags(command).definitions()) {
    // A value from the value source (a configuration file) is given as well.
    if ((!flag->changed || flag->setFromEnvironment) && flag->sourceKey.empty()) continue;
    if (!flag->deprecated.empty()) {
      command.errorPrint(core::messages::deprecatedFlag(flag->name, flag->deprecated));
    } else if (flag->shorthandGiven && !flag->shorthandDeprecated.empty()) {
      command.errorPrint(
          core::messages::deprecatedShorthand(flag->shorthand, flag->shorthandDeprecated));
    }
  }
}

}  // namespace

Words commandWords(Command& command, const Words& words) {
  Words out;
  for (std::size_t i = nextCommandWord(command, words, 0); i < words.size();
       i = nextCommandWord(command, words, i + 1)) {
    out.push_back(words[i]);
  }
  return out;
}

std::size_t commandWordIndex(Command& command, const Words& words) {
  return nextCommandWord(command, words, 0);
}

Words withoutWord(Command& command, const Words& words, std::string_view word) {
  for (std::size_t i = nextCommandWord(command, words, 0); i < words.size();
       i = nextCommandWord(command, words, i + 1)) {
    if (words[i] != word) continue;
    Words out;
    out.reserve(words.size() - 1);
    out.insert(out.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
    out.insert(out.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
    return out;
  }
  return words;
}

namespace {

/// A flag met before a command word that the command there does not know.
struct StrayFlag {
  Command* at;
  std::string word;  ///< the whole word, "--verbos" or "-n"
  std::string text;  ///< the name or the one letter
  bool shorthand = false;
};

/// What stood before the command word at `end` (words.size(): none) of a
/// command: its unknown long flags and single shorthands, and whether it
/// is the root and its built-in version flag was given.
bool scanBeforeCommandWord(Command& command, const Words& words, std::size_t end,
                           std::vector<StrayFlag>& strays) {
  bool version = false;
  CommandWordLexer scan(command, words, 0);
  flags::FlagTable& table = mergedFlags(command);
  while (const std::optional<flags::Token> token = scan.lexer.next()) {
    if (token->index >= end || token->kind == flags::TokenKind::Terminator) break;
    if (token->kind == flags::TokenKind::LongFlag && !token->malformed) {
      const std::string_view name = token->text;
      if (table.lookup(name) != nullptr) continue;
      if (const flags::Grammar* grammar = grammarOf(command)) {
        const flags::LongMatch match = table.findLong(name, grammar);
        if (match.flag != nullptr || !match.candidates.empty()) continue;  // the parse says
      }
      if (builtInLongNoValue(command, name)) {
        version = version || (name == "version" && (!token->hasValue || token->value == "true"));
        continue;
      }
      strays.push_back({&command, std::string(token->word), std::string(name), false});
    } else if (token->kind == flags::TokenKind::Shorthands && token->text.size() == 1) {
      const std::string_view ch = token->text;
      if (table.lookupShorthand(ch) != nullptr) continue;
      if (builtInShorthandNoValue(command, ch)) {
        version = version || ch != "h";
        continue;
      }
      strays.push_back({&command, std::string(token->word), std::string(ch), true});
    }
  }
  return version;
}

/// Whether the reached command knows the flag: then it only stood early.
bool knows(Command& reached, const StrayFlag& stray) {
  flags::FlagTable& table = mergedFlags(reached);
  if (stray.shorthand) {
    return table.lookupShorthand(stray.text) != nullptr ||
           builtInShorthandNoValue(reached, stray.text);
  }
  const flags::LongMatch match = table.findLong(stray.text, grammarOf(reached));
  return match.flag != nullptr || !match.candidates.empty() ||
         builtInLongNoValue(reached, stray.text);
}

Error strayFlagError(const StrayFlag& stray) {
  if (stray.shorthand) return Error{core::messages::unknownShorthandShown(stray.text, stray.text)};
  std::string message = core::messages::unknownFlagShown(stray.text);
  if (stray.at->root().suggestFlags && !message.ends_with('"'))
    message += suggestFlags(*stray.at, stray.text);
  return Error{std::move(message)};
}

}  // namespace

namespace {

Resolution resolve(Command& start, const Words& words, bool reportStrays) {
  Command* current = &start;
  Words rest = words;
  const bool precise = reportsMistakesWhereTheyAre(start);
  std::vector<StrayFlag> strays;
  bool versionAtRoot = false;
  std::optional<Error> ambiguous;  // a prefix of several children
  for (;;) {
    const std::size_t i = nextCommandWord(*current, rest, 0);
    if (precise) {
      const bool version = scanBeforeCommandWord(*current, rest, i, strays);
      // The root's version flag answers before any command word: the
      // version is what was asked for.
      if (version && i < rest.size()) {
        versionAtRoot = true;
        break;
      }
    }
    if (i >= rest.size()) break;
    const std::string word = rest[i];
    const ChildMatch match = matchChild(*current, word);
    if (!match.several.empty()) {
      ambiguous = Error{core::messages::ambiguousCommand(
          word, current->commandPath(), {match.several.begin(), match.several.end()})};
      break;
    }
    Command* child = findChild(*current, match);
    if (child == nullptr) break;
    rest = withoutWord(*current, rest, word);
    current = child;
  }
  current->ensureDefined();  // reached: what follows reads its contents
  // The root always treats a word it cannot place as an unknown command;
  // below it only a command with nothing else to do with the word, and
  // only when the program asks for it (unknownCommandErrors, or
  // preciseErrors itself), then whatever check of its arguments such a
  // command has: there is nothing they could be given to.
  std::optional<Error> unknownCommand = std::move(ambiguous);
  const Command& root = current->root();
  const bool below = (root.unknownCommandErrors || root.preciseErrors) && !current->hasAction();
  if (!unknownCommand && !versionAtRoot && current->hasChildren() &&
      ((!current->argumentCheck && (current->parent() == nullptr || below)) ||
       (precise && below))) {
    if (const std::string* word = firstCommandWord(*current, rest)) {
      unknownCommand = Error{core::messages::unknownCommand(*word, current->commandPath()) +
                             suggestCommands(*current, *word)};
    }
  }
  // A flag that stood before a command word and that the command reached
  // does not know either is the mistake, reported where it stood; also
  // before an unknown command, whose word it may have taken as its value.
  if (precise && reportStrays && !current->disableFlagParsing) {
    for (const StrayFlag& stray : strays) {
      if ((stray.at == current && !unknownCommand) || knows(*current, stray)) continue;
      return {stray.at, std::move(rest), strayFlagError(stray)};
    }
  }
  if (unknownCommand) return {current, std::move(rest), std::move(*unknownCommand)};
  return {current, std::move(rest), {}};
}

}  // namespace

Resolution resolveCommand(Command& start, const Words& words) {
  Resolution resolution = resolve(start, words, true);
  resolution.status = markedAsUsage(std::move(resolution.status));
  return resolution;
}

Resolution resolveTopic(Command& start, const Words& words) {
  Resolution resolution = resolve(start, words, false);
  resolution.status = markedAsUsage(std::move(resolution.status));
  return resolution;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the table at a time: row[j] is the distance between the
  // first i bytes of a and the first j bytes of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

namespace {

/// The rule by which a name is near a typed word, for commands and flags:
/// at most the command's distance apart (0 or less: 2), or the word a
/// prefix of the name, both lowercased.
class Nearness {
 public:
  Nearness(const Command& command, std::string_view word)
      : distance_(static_cast<std::size_t>(
            command.minimumSuggestionDistance <= 0 ? 2 : command.minimumSuggestionDistance)),
        lowerWord_(core::toLower(word)) {}
  bool near(std::string_view name) const {
    const std::string lowerName = core::toLower(name);
    return editDistance(lowerWord_, lowerName) <= distance_ || lowerName.starts_with(lowerWord_);
  }

 private:
  std::size_t distance_;
  std::string lowerWord_;
};

}  // namespace

std::string suggestCommands(Command& command, std::string_view word, bool withTopics) {
  if (command.suggestionsOff) return {};
  const Nearness nearness(command, word);
  std::string text;
  for (std::size_t i = 0; i < command.childCount(); ++i) {
    const std::string_view name = command.childName(i);
    if (!nearness.near(name)) continue;
    // Asked only of a near name: it may build a pending entry. A deprecated
    // command is not suggested: help does not show it either.
    if (!command.childIsAvailable(i) && !(withTopics && isHelpTopic(command.child(i)))) continue;
    const Command* built = command.builtChild(i);
    if (built == nullptr || !deprecationHides(*built)) core::messages::appendSuggestion(text, name);
  }
  return core::messages::suggestions(text);
}

std::string suggestFlags(Command& command, std::string_view name) {
  if (command.suggestionsOff) return {};
  const Nearness nearness(command, name);
  std::string text;
  for (const flags::Flag* flag : mergedFlags(command).listing()) {
    if (!flag->leftOut() && nearness.near(flag->name))
      core::messages::appendFlagSuggestion(text, flag->name);
  }
  return core::messages::suggestions(text);
}

namespace {

/// The parse's error, with the nearest flags after an unknown long flag
/// when the program asks for them.
Error withFlagSuggestions(Command& command, Error error) {
  if (!command.root().suggestFlags) return error;
  const std::optional<std::string_view> name = core::messages::unknownFlagName(error.message());
  if (!name) return error;
  std::string tail = suggestFlags(command, *name);
  if (tail.empty()) return error;
  return Error{error.message() + tail};
}

/// What comes before the action: parse, help, version, the help of a
/// command with nothing to run, environment defaults, flag rules, argument
/// check. Help and version win over every rule of the flags; `answered`
/// says the version was written and nothing is left to run.
Status checkBeforeAction(Command& command, const Words& words, bool& answered,
                         detail::Settling& settling) {
  addHelpFlag(command);
  if (!command.disableFlagParsing) {
    mergedFlags(command).setPreciseErrors(reportsMistakesWhereTheyAre(command));
    mergedFlags(command).setGrammar(grammarOf(command));
    Status parsed = mergedFlags(command).parse(words);
    if (parsed.failed()) {
      if (parsed.error().isHelpRequested()) return parsed;
      return withFlagSuggestions(command, parsed.error());
    }
  }
  const Result<bool> help = command.flagTable().getBool("help");
  if (!help.ok()) return help.error();
  if (help.value()) return Error::helpRequested();
  if (versionRequested(command)) {
    (void)command.helpOutput().write(
        core::messages::versionLine(command.versionTemplate, command.name(), command.version));
    answered = true;
    return {};
  }
  if (!command.hasAction()) return Error::helpRequested();
  // The program's flag rules are for the program's commands: a built-in
  // (help, completion, the request) answers whatever the flags it
  // inherits want, and an invalid variable does not break it. Unparsed
  // words give no flags, so no rule could be met and no default be told
  // from a given value.
  // Flags that ask or open (a tree of the short definitions that has them)
  // are settled after the environment and before the rules, so that an
  // answer counts as given; the rest of the settling waits for the checks.
  if (!command.disableFlagParsing && !detail::Invocations::adoptedByInvocation(command)) {
    if (Status env = applyEnvironmentDefaults(command); env.failed()) return env;
    if (command.root().settlers) {
      if (Status s = detail::settleFlags(command, detail::Settle::Parse, settling); s.failed())
        return s;
    }
    if (Status rules = checkFlagRules(command); rules.failed()) return rules;
  }
  const Words& args = command.disableFlagParsing ? words : command.flagTable().positional();
  if (command.argumentCheck) {
    Status checked = command.argumentCheck(command, args);
    if (checked.failed()) return checked;
  } else if (!command.disableFlagParsing && !detail::Invocations::adoptedByInvocation(command)) {
    // Without a check of its own, the count the use line states holds (of
    // positional words: unparsed words hold flags as well).
    Status checked = checkUseLineArguments(command.useLine, args);
    if (checked.failed()) return checked;
  }
  return {};
}

}  // namespace

// Run order: the checks before the action (their errors usage errors),
// the deprecation warnings, the hooks around the action.
Status runCommand(Command& command, const Words& words) {
  command.ensureDefined();
  bool answered = false;
  detail::Settling settling;
  if (Status checked = checkBeforeAction(command, words, answered, settling); checked.failed()) {
    return markedAsUsage(std::move(checked));
  }
  if (answered) return {};
  const Words& args = command.disableFlagParsing ? words : command.flagTable().positional();
  warnDeprecations(command);
  if (command.root().settlers && !command.disableFlagParsing &&
      !detail::Invocations::adoptedByInvocation(command)) {
    for (const detail::Settle stage : {detail::Settle::Confirm, detail::Settle::Action}) {
      if (Status s = detail::settleFlags(command, stage, settling); s.failed()) return s;
    }
  }
  // The built-in commands run without the program's hooks.
  const bool hooks = !detail::Invocations::adoptedByInvocation(command) &&
                     &command != command.root().helpCommand && !command.withoutHooks;
  Status ran = hooks ? runWithHooks(command, args) : runAction(command, args);
  // A flag the action asked for by a name that no flag has (flagTable().flag)
  // is the program's fault: it ends the run as any definition error.
  if (detail::reportFlagDefinitionErrors(command) && ran.ok()) {
    return Error{core::messages::definitionErrorReported()};
  }
  return ran;
}

namespace {

/// Runs the invocation on the given system and, on every way out, closes
/// it and puts back the system set before: nothing keeps pointing at a
/// system that may end with the call.
struct OpenInvocation {
  OpenInvocation(Command& root, platform::System& system) : root(root) {
    detail::Invocations::begin(root);
    previous = root.setSystem(&system);
  }
  ~OpenInvocation() {
    detail::Invocations::end(root);
    root.setSystem(previous);
  }
  OpenInvocation(const OpenInvocation&) = delete;
  OpenInvocation& operator=(const OpenInvocation&) = delete;
  Command& root;
  platform::System* previous = nullptr;
};

}  // namespace

InvocationResult runInvocation(Command& root, platform::System& system, const Words& args,
                               const BuiltIns& builtIns) {
  const OpenInvocation invocation(root, system);
  root.ensureDefined();
  // The tree's texts in the program's words, where its catalogue gives them.
  const core::ActiveCatalogue texts(root.catalogue.get());
  if (root.catalogue) {
    for (const std::string& problem : root.catalogue->problems()) root.addDefinitionFault(problem);
  }
  platform::explorerGuard(system, root.printOutput());
  detail::reportFlagDefinitionErrors(root);

  if (root.hasChildren()) {
    Command& help = helpCommandOf(root);
    removeChild(root, {&help});
    addChild(root, help);
  }

  if (builtIns.attachRequestCommand) {
    Command* request = builtIns.attachRequestCommand(root);
    const Resolution trial = resolveCommand(root, args);
    if (trial.status.failed() || trial.command->name() != request->name()) {
      removeChild(root, {request});
    }
  }
  if (builtIns.addCompletionCommand) builtIns.addCompletionCommand(root, args);

  // A program's aliases stand for their words before anything is resolved;
  // a first word that still names nothing may be a program on the path.
  std::optional<Words> expanded;
  if (root.runTime != nullptr) {
    if (Status status = applyRunTimeCommands(root, args, expanded); status.failed()) {
      reportResolutionError(root, status.error());
      return {&root, markedAsUsage(std::move(status))};
    }
  }
  const Words& words = expanded ? *expanded : args;

  Resolution resolution = resolveCommand(root, words);
  Command& reached = *resolution.command;
  if (resolution.status.failed()) {
    reportResolutionError(reached, resolution.status.error());
    return {&reached, resolution.status};
  }
  detail::Invocations::touch(reached);
  reached.called = true;
  if (reached.calledAs.empty()) reached.calledAs = std::string(reached.name());
  if (detail::checkReachedDefinitions(reached)) {
    return {&reached, Error{core::messages::definitionErrorReported()}};
  }

  Status status = runCommand(reached, resolution.rest);
  if (status.failed() && status.error().isHelpRequested()) {
    writeHelp(reached);
    return {&reached, {}};
  }
  // A definition error has written its line and ended the process.
  if (status.failed() && !status.error().isReported() &&
      !detail::Invocations::definitionErrorReported(root)) {
    reportExecutionError(root, reached, status.error());
  }
  return {&reached, status};
}

int exitStatus(const InvocationResult& result) {
  if (result.status.ok() || result.status.error().isHelpRequested()) return 0;
  const Error& error = result.status.error();
  if (const std::optional<int> own = error.exitStatus()) return *own;
  if (error.isUsage() && result.reached != nullptr) {
    if (const std::optional<int> usage = result.reached->root().usageErrorStatus) return *usage;
  }
  return 1;
}

}  // namespace argot::command
