#include <argot/command/external.hpp>

#include <algorithm>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace detail {
/// What the root holds for its run-time commands: the tree's settings of
/// them and the external command the running invocation attached.
struct RunTimeState {
  RunTimeCommands commands;
  ExternalCommand attached;
};
}  // namespace detail

namespace {

/// The root's state of its run-time commands, made the first time a tree
/// that asks for them needs it; null for a tree that does not.
detail::RunTimeState* stateOf(const Command& command) {
  Command& root = const_cast<Command&>(command.root());
  const detail::TreeState* existing = detail::Invocations::existingTree(root);
  if (existing == nullptr || existing->runTime == nullptr) {
    if (!runTimeCommandsOn(root)) return nullptr;
    std::shared_ptr<detail::RunTimeState>& made = detail::Invocations::tree(root).runTime;
    made = std::make_shared<detail::RunTimeState>();
    made->commands = root.settings().runTimeCommands;
  }
  return detail::Invocations::tree(root).runTime.get();
}

std::string prefixOf(const detail::RunTimeState& state, const Command& root) {
  return (state.commands.prefix.empty() ? std::string(root.name()) : state.commands.prefix) + "-";
}

const RunTimeAlias* findAlias(const std::vector<RunTimeAlias>& aliases, std::string_view name) {
  for (const RunTimeAlias& alias : aliases) {
    if (alias.name == name) return &alias;
  }
  return nullptr;
}

bool namesCommand(const Command& root, std::string_view word) {
  return root.children().find(word) != root.children().size();
}

/// Whether a word could name a program: not empty, no path in it, not a
/// flag, no hidden or built-in name.
bool programWord(std::string_view word) {
  return !word.empty() && word.front() != '-' && word.front() != '.' && !word.starts_with("__") &&
         word.find_first_of("/\\:") == std::string_view::npos;
}

/// The error line, in the style of the invocation's standard error, and the
/// exit status, as a shell tells a program that did not run.
Status endWith(Command& command, std::string_view message, int status) {
  errorPrint(command,
             renderErrorLine(message, textStyleFor(command, platform::StandardStream::Error)));
  return Error::reported(std::string(message)).withExitStatus(status);
}

}  // namespace

void addRunTimeCommands(Root& root, RunTimeCommands commands) {
  root.settings().runTimeCommands = std::move(commands);
  detail::Invocations::tree(root).runTime =
      nullptr;  // made again from the settings when first needed
}

namespace {

/// Expands the alias at `at`, and those its expansion begins with.
Status expandAliases(Command& root, const detail::RunTimeState& state, const Words& words,
                     std::size_t& at, std::optional<Words>& expanded) {
  const std::vector<RunTimeAlias> aliases = state.commands.aliases(root);
  std::vector<std::string> chain;
  for (;;) {
    const Words& current = expanded ? *expanded : words;
    if (at >= current.size() || namesCommand(root, current[at])) break;
    const RunTimeAlias* alias = findAlias(aliases, current[at]);
    if (alias == nullptr) break;
    const bool loop = std::find(chain.begin(), chain.end(), alias->name) != chain.end();
    chain.push_back(alias->name);
    if (loop) return Error{core::messages::aliasLoop(chain)};
    if (alias->words.empty()) return Error{core::messages::aliasEmpty(alias->name)};
    if (!expanded) expanded = words;
    expanded->erase(expanded->begin() + static_cast<std::ptrdiff_t>(at));
    expanded->insert(expanded->begin() + static_cast<std::ptrdiff_t>(at), alias->words.begin(),
                     alias->words.end());
    at = commandWordIndex(root, *expanded);
  }
  return {};
}

/// The command that runs the program for the word at `at`, when there is one.
void attachExternalCommand(Command& root, detail::RunTimeState& state, const Words& words,
                           std::size_t at) {
  if (at >= words.size() || !programWord(words[at]) || namesCommand(root, words[at])) return;
  const std::string& word = words[at];
  const std::optional<platform::FoundProgram> found =
      root.system().findProgram(prefixOf(state, root) + word);
  if (!found) return;
  auto command = std::make_unique<Command>(word, std::string());
  command->hidden = true;
  // Its words are the program's, flags included.
  command->extras().noFlagParsing = true;
  command->extras().noFlagsInUseLine = true;
  const Words before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(at));
  Words after(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
  command->action = [before, after = std::move(after), word, found = *found](
                        Command& self, const Words&) -> Status {
    // The words before it are the root's flags, read as the root reads them.
    Command& top = self.root();
    if (!before.empty()) {
      addHelpFlag(top);
      if (Status parsed = mergedFlags(top).parse(before); parsed.failed()) {
        Error error = parsed.error();
        return std::move(error).asUsage();
      }
    }
    Words given = after;
    const flags::Flag* help = mergedFlags(top).lookup("help");
    if (help != nullptr && help->changed) given.insert(given.begin(), "--help");
    if (!found.executable) {
      return endWith(self, core::messages::externalNotExecutable(word, found.path), 126);
    }
    const platform::ProgramExit ran =
        self.system().runProgram(found.path, given, platform::ProgramStreams::Inherit);
    switch (ran.outcome) {
      case platform::ProgramExit::Outcome::Exited:
        // The program's own status, 0 too, and nothing of ours after it
        // (no hook after the action): as reported.
        return Error::reported({}).withExitStatus(ran.code);
      case platform::ProgramExit::Outcome::Signalled:
        return endWith(self, core::messages::externalSignalled(word, ran.code, ran.reason),
                       128 + ran.code);
      case platform::ProgramExit::Outcome::NotStarted:
      case platform::ProgramExit::Outcome::TimedOut:  // no limit here: never
        break;
    }
    return endWith(self, core::messages::externalNotStarted(word, found.path, ran.reason), 127);
  };
  Command& attached = detail::adoptForInvocation(root, std::move(command));
  addChild(root, attached);
  state.attached = {&attached, found->path, found->executable};
}

}  // namespace

Status applyRunTimeCommands(Command& root, const Words& words, std::optional<Words>& expanded) {
  detail::RunTimeState* state = stateOf(root);
  if (state == nullptr) return {};
  state->attached = {};
  std::size_t at = commandWordIndex(root, words);
  // The common case: a command of the tree's own.
  if (at >= words.size() || namesCommand(root, words[at])) return {};
  if (state->commands.aliases) {
    if (Status status = expandAliases(root, *state, words, at, expanded); status.failed()) {
      return status;
    }
  }
  if (state->commands.external)
    attachExternalCommand(root, *state, expanded ? *expanded : words, at);
  return {};
}

Words wordsAfterCommandWord(Command& root, const Words& words) {
  const std::size_t at = commandWordIndex(root, words);
  if (at >= words.size()) return {};
  return Words(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
}

const ExternalCommand* externalCommandOf(const Command& command) {
  const detail::RunTimeState* state = stateOf(command);
  if (state == nullptr || state->attached.command != &command) return nullptr;
  return &state->attached;
}

std::pair<std::vector<RunTimeEntry>, std::vector<RunTimeEntry>> listRunTimeCommands(Command& root) {
  std::pair<std::vector<RunTimeEntry>, std::vector<RunTimeEntry>> listed;
  detail::RunTimeState* state = stateOf(root);
  if (state == nullptr) return listed;
  if (state->commands.aliases) {
    for (const RunTimeAlias& alias : state->commands.aliases(root)) {
      if (namesCommand(root, alias.name)) continue;
      if (std::any_of(listed.first.begin(), listed.first.end(),
                      [&](const RunTimeEntry& e) { return e.name == alias.name; })) {
        continue;
      }
      listed.first.push_back({alias.name, core::messages::aliasDescription(alias.words)});
    }
    std::sort(listed.first.begin(), listed.first.end(),
              [](const RunTimeEntry& a, const RunTimeEntry& b) { return a.name < b.name; });
  }
  if (state->commands.external) {
    for (auto& [word, path] : root.system().programsStartingWith(prefixOf(*state, root))) {
      if (!programWord(word) || namesCommand(root, word)) continue;
      // An alias of the name is what the word runs.
      // A structured binding is no variable a lambda may capture (clang).
      const std::string& name = word;
      if (std::any_of(listed.first.begin(), listed.first.end(),
                      [&name](const RunTimeEntry& e) { return e.name == name; })) {
        continue;
      }
      std::string description = state->commands.describe
                                    ? state->commands.describe(word, path)
                                    : core::messages::externalDescription();
      listed.second.push_back({std::move(word), std::move(description)});
    }
  }
  return listed;
}

}  // namespace argot::command
