#include <argot/command/pipeline.hpp>

#include <argot/command/detail/definition_errors.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/help.hpp>
#include <argot/command/rules.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/detail/lexer.hpp>
#include <argot/platform/detail/guard.hpp>

namespace argot::command {

namespace {

/// Resolution's answers to the lexer's question, from what the command's
/// flags are known to need:
///   "--name"  (a known no-value flag)       -> alone
///   "--name"  (any other, unknown included) -> takes the next word
///   "-c"      (c a known no-value shorthand) -> alone
///   "-c"      (any other ASCII c but "=")   -> takes the next word
///   "-abc", "-é", "-="                      -> alone
class CommandWordQuestion final : public flags::NextWordQuestion {
 public:
  explicit CommandWordQuestion(Command& command) : command_(command) {}
  bool takesNextWord(const flags::Token& flag) override {
    if (flag.kind == flags::TokenKind::LongFlag) return !longFlagTakesNoValue(command_, flag.text);
    const std::string_view letters = flag.text;
    return letters.size() == 1 && static_cast<unsigned char>(letters[0]) < 0x80 &&
           letters[0] != '=' && !shorthandTakesNoValue(command_, letters);
  }

 private:
  Command& command_;
};

Command* findChild(Command& command, std::string_view word) {
  // By index: of pending entries, only the match is built.
  const std::size_t i = command.findChildIndex(word);
  if (i == command.childCount()) return nullptr;
  Command& child = command.child(i);
  detail::Invocations::touch(child);
  child.calledAs = std::string(word);
  return &child;
}

/// The index of the next word from `from` on that could name a command, or
/// words.size() when none does: the one walk that commandWords, withoutWord
/// and resolution share. Nothing after "--" names a command, nor do flags,
/// their values, "" or "-".
std::size_t nextCommandWord(Command& command, const Words& words, std::size_t from) {
  CommandWordQuestion question(command);
  flags::Lexer lexer(words, question, from);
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
  reached.errorPrint(core::messages::errorLine(error.message()));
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
  if (!switchedOn(reached, &Command::silenceErrors)) {
    root.errorPrint(core::messages::errorLine(error.message()));
  }
  if (!switchedOn(reached, &Command::silenceUsage)) root.print(renderUsage(reached) + "\n");
}

/// The action between the persistent hooks: the before ones from the root
/// down, the after ones from the command up once the action succeeded.
Status runWithHooks(Command& command, const Words& args) {
  bool hooked = false;
  for (const Command* c = &command; c != nullptr && !hooked; c = c->parent()) {
    hooked = !c->persistentBefore.empty() || !c->persistentAfter.empty();
  }
  // A tree without hooks pays nothing for them.
  if (!hooked) {
    if (command.failingAction) return command.failingAction(command, args);
    command.action(command, args);
    return {};
  }
  std::vector<Command*> path;
  for (Command* c = &command; c != nullptr; c = c->parent()) path.push_back(c);
  for (auto c = path.rbegin(); c != path.rend(); ++c) {
    for (const FailingAction& hook : (*c)->persistentBefore) {
      if (Status status = hook(command, args); status.failed()) return status;
    }
  }
  if (command.failingAction) {
    if (Status status = command.failingAction(command, args); status.failed()) return status;
  } else {
    command.action(command, args);
  }
  for (Command* c : path) {
    for (auto hook = c->persistentAfter.rbegin(); hook != c->persistentAfter.rend(); ++hook) {
      if (Status status = (*hook)(command, args); status.failed()) return status;
    }
  }
  return {};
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

Resolution resolveCommand(Command& start, const Words& words) {
  Command* current = &start;
  Words rest = words;
  for (;;) {
    const std::string* word = firstCommandWord(*current, rest);
    if (word == nullptr) break;
    Command* child = findChild(*current, *word);
    if (child == nullptr) break;
    rest = withoutWord(*current, rest, *word);
    current = child;
  }
  current->ensureDefined();  // reached: what follows reads its contents
  // The root always treats a word it cannot place as an unknown command;
  // below it only a command with nothing else to do with the word, and
  // only when the program asks for it.
  if (!current->argumentCheck && current->hasChildren() &&
      (current->parent() == nullptr ||
       (current->root().unknownCommandErrors && !current->hasAction()))) {
    if (const std::string* word = firstCommandWord(*current, rest)) {
      Error error{core::messages::unknownCommand(*word, current->commandPath()) +
                  suggestCommands(*current, *word)};
      return {current, std::move(rest), std::move(error)};
    }
  }
  return {current, std::move(rest), {}};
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

std::string suggestCommands(Command& command, std::string_view word) {
  if (command.suggestionsOff) return {};
  const Nearness nearness(command, word);
  std::string text;
  for (std::size_t i = 0; i < command.childCount(); ++i) {
    const std::string_view name = command.childName(i);
    if (!nearness.near(name)) continue;
    // Asked only of a near name: it may build a pending entry.
    if (command.childIsAvailable(i)) core::messages::appendSuggestion(text, name);
  }
  return core::messages::suggestions(text);
}

std::string suggestFlags(Command& command, std::string_view name) {
  if (command.suggestionsOff) return {};
  const Nearness nearness(command, name);
  std::string text;
  for (const flags::Flag* flag : mergedFlags(command).listing()) {
    if (!flag->hidden && nearness.near(flag->name))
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

}  // namespace

// Run order: parse, help, version, the help of a command with nothing to
// run, environment defaults, flag rules, argument check, action. Help and
// version win over every rule of the flags.
Status runCommand(Command& command, const Words& words) {
  command.ensureDefined();
  addHelpFlag(command);
  if (!command.disableFlagParsing) {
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
    return {};
  }
  if (!command.hasAction()) return Error::helpRequested();
  // The program's flag rules are for the program's commands: a built-in
  // (help, completion, the request) answers whatever the flags it
  // inherits want, and an invalid variable does not break it. Unparsed
  // words give no flags, so no rule could be met and no default be told
  // from a given value.
  if (!command.disableFlagParsing && !detail::Invocations::adoptedByInvocation(command)) {
    if (Status env = applyEnvironmentDefaults(command); env.failed()) return env;
    if (Status rules = checkFlagRules(command); rules.failed()) return rules;
  }
  const Words& args = command.disableFlagParsing ? words : command.flagTable().positional();
  if (command.argumentCheck) {
    Status checked = command.argumentCheck(command, args);
    if (checked.failed()) return checked;
  }
  // The built-in commands run without the program's hooks.
  if (!detail::Invocations::adoptedByInvocation(command) &&
      &command != command.root().helpCommand) {
    return runWithHooks(command, args);
  }
  if (command.failingAction) return command.failingAction(command, args);
  command.action(command, args);
  return {};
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

  Resolution resolution = resolveCommand(root, args);
  Command& reached = *resolution.command;
  if (resolution.status.failed()) {
    reportResolutionError(reached, resolution.status.error());
    return {&reached, resolution.status};
  }
  detail::Invocations::touch(reached);
  reached.called = true;
  if (reached.calledAs.empty()) reached.calledAs = std::string(reached.name());

  Status status = runCommand(reached, resolution.rest);
  if (status.failed() && status.error().isHelpRequested()) {
    writeHelp(reached);
    return {&reached, {}};
  }
  if (status.failed()) reportExecutionError(root, reached, status.error());
  return {&reached, status};
}

}  // namespace argot::command
