#include <argot/command/pipeline.hpp>

#include <argot/command/args.hpp>
#include <argot/command/detail/asking.hpp>
#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/detail/usage_errors.hpp>
#include <argot/command/external.hpp>
#include <argot/command/help.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/detail/lexer.hpp>
#include <argot/flags/detail/response_files.hpp>
#include <argot/platform/detail/guard.hpp>

namespace argot::command {

namespace {

/// Reports a failed resolution and gives what the invocation ends with.
Status reportResolutionError(Command& reached, Status status) {
  // Resolution read the flags of the path: a program fault in them is
  // what the invocation ends with instead.
  if (Status fault = detail::reportDefinitionFault(reached); fault.failed()) return fault;
  const TextStyle style = textStyleFor(reached, platform::StandardStream::Error);
  errorPrint(reached, renderErrorLine(status.error().message(), style));
  errorPrint(reached, core::messages::runForUsage(reached.commandPath()));
  return status;
}

/// Whether the command or one above it has the switch on.
bool switchedOn(const Command& command, bool CommandExtras::*field) {
  for (const Command* c = &command; c != nullptr; c = c->parent()) {
    if (extrasOf(*c).*field) return true;
  }
  return false;
}

void reportExecutionError(Command& root, Command& reached, const Error& error) {
  const TextStyle style = textStyleFor(reached, platform::StandardStream::Error);
  if (!switchedOn(reached, &CommandExtras::noErrorLine)) {
    errorPrint(root, renderErrorLine(error.message(), style));
  }
  // The usage goes where print() writes: standard error unless overridden.
  // A failed write of the output is no mistake of the call: no usage then.
  if (!switchedOn(reached, &CommandExtras::noUsageOnError) && !error.isOutputFailure())
    print(root, renderUsage(reached, style) + "\n");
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
    const CommandExtras& extras = extrasOf(c);
    if (!extras.deprecated.empty()) {
      errorPrint(command, core::messages::deprecatedCommand(c.name(), extras.deprecated));
      continue;
    }
    for (const DeprecatedAlias& alias : extras.deprecatedAliases) {
      if (alias.alias == c.calledAs()) {
        errorPrint(command, core::messages::deprecatedCommand(alias.alias, alias.message));
      }
    }
  }
  // In definition order: no sorted listing for the common run that has none.
  for (const auto& flag : mergedFlags(command).definitions()) {
    // A value from the value source (a configuration file) is given as well.
    if ((!flag->changed || flag->setFromEnvironment) && flag->sourceKey.empty()) continue;
    if (!flag->deprecated.empty()) {
      errorPrint(command, core::messages::deprecatedFlag(flag->name, flag->deprecated));
    } else if (flag->shorthandGiven && !flag->shorthandDeprecated.empty()) {
      errorPrint(command,
                 core::messages::deprecatedShorthand(flag->shorthand, flag->shorthandDeprecated));
    }
  }
}

}  // namespace

namespace {

/// The parse's error, with the nearest flags after an unknown long flag
/// when the program asks for them.
Error withFlagSuggestions(Command& command, Error error) {
  if (!command.settings().flagSuggestions) return error;
  const std::optional<std::string_view> name = core::messages::unknownFlagName(error.message());
  if (!name) return error;
  std::string tail = suggestFlags(command, *name);
  if (tail.empty()) return error;
  return Error{error.message() + tail};
}

/// How the command line reads with the root's flag before the command word:
///   "-C" of --dir, at "larder install" -> "larder -C DIR install"
std::string beforeCommandExample(const Command& command, const flags::Flag& flag,
                                 std::string_view word) {
  std::string example(command.root().name());
  example.append(" ").append(word.substr(0, word.find('=')));
  if (flag.noValueText.empty()) {
    std::string name = flag.name;
    for (char& ch : name) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    example.append(" ").append(name);
  }
  const std::string path = command.commandPath();
  return example + path.substr(path.find(' '));
}

/// What comes before the action: parse, help, version, the help of a
/// command with nothing to run, environment defaults, flag rules, argument
/// check. Help and version win over every rule of the flags; `answered`
/// says the version was written and nothing is left to run.
Status checkBeforeAction(Command& command, const Words& words, bool& answered,
                         detail::Settling& settling) {
  addHelpFlag(command);
  // Every run of a command readies its flags here, after all definitions
  // and the merge: the faults of the tables it reads end it now.
  if (Status fault = detail::reportDefinitionFault(command); fault.failed()) return fault;
  if (!extrasOf(command).noFlagParsing) {
    mergedFlags(command).setPreciseErrors(reportsMistakesWhereTheyAre(command));
    mergedFlags(command).setGrammar(grammarOf(command));
    Status parsed = mergedFlags(command).parse(words);
    if (parsed.failed()) {
      if (parsed.error().isHelpRequested()) return parsed;
      // A fault of the definitions met while parsing (a no-value text the
      // flag refuses) is the program's, reported as such.
      if (Status fault = detail::reportDefinitionFault(command); fault.failed()) return fault;
      // A root's own flag after the command word: say where it goes.
      if (command.parent() != nullptr) {
        for (const std::string& word : words) {
          if (word == "--") break;
          if (const flags::Flag* flag = misplacedRootFlag(command, word)) {
            return Error{core::messages::flagGoesBeforeCommand(word.substr(0, word.find('=')),
                                                               beforeCommandExample(command, *flag,
                                                                                    word))};
          }
        }
      }
      return withFlagSuggestions(command, parsed.error());
    }
  }
  const Result<bool> help = command.flagTable().getBool("help");
  if (!help.ok() || help.value()) {
    // A program's own help flag, where it asks, is for its action to read;
    // looked for only when a help flag was given or is no yes or no.
    const flags::Flag* helpFlag = command.flagTable().lookup("help");
    if (helpFlag == nullptr || helpFlag->annotation(flags::kOwnHelpAnnotation) == nullptr) {
      if (!help.ok()) return help.error();
      return Error::helpRequested();
    }
  }
  if (versionRequested(command)) {
    Status written = command.helpOutput().write(core::messages::versionLine(
        command.settings().versionTemplate, command.name(), command.settings().version));
    answered = true;
    if (written.failed() && switchedOn(command, &CommandExtras::writeFailuresFail))
      return Error(written.error()).asOutputFailure();
    return {};
  }
  if (!detail::hasAction(command)) return Error::helpRequested();
  // The program's flag rules are for the program's commands: a built-in
  // (help, completion, the request) answers whatever the flags it
  // inherits want, and an invalid variable does not break it. Unparsed
  // words give no flags, so no rule could be met and no default be told
  // from a given value.
  // Flags that ask or open (a tree of the short definitions that has them)
  // are settled after the environment and before the rules, so that an
  // answer counts as given; the rest of the settling waits for the checks.
  if (!extrasOf(command).noFlagParsing && !detail::Invocations::adoptedByInvocation(command)) {
    if (Status env = applyEnvironmentDefaults(command); env.failed()) return env;
    if (detail::Invocations::hasSettlers(command)) {
      if (Status s = detail::settleFlags(command, detail::Settle::Parse, settling); s.failed())
        return s;
    }
    if (Status rules = checkFlagRules(command); rules.failed()) return rules;
  }
  const Words& args = extrasOf(command).noFlagParsing ? words : command.flagTable().positional();
  // A mode flag given sets the count first: its error names the flag.
  if (!extrasOf(command).argumentModes.empty()) {
    if (Status counted = checkArgumentModes(command, args); counted.failed()) return counted;
  }
  if (command.argumentCheck) {
    Status checked = command.argumentCheck(command, args);
    if (checked.failed()) return checked;
  } else if (!extrasOf(command).noFlagParsing && !detail::Invocations::adoptedByInvocation(command)) {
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
  detail::ensureDefined(command);
  bool answered = false;
  detail::Settling settling;
  if (Status checked = checkBeforeAction(command, words, answered, settling); checked.failed()) {
    return detail::markedAsUsage(std::move(checked));
  }
  if (answered) return {};
  const Words& args = extrasOf(command).noFlagParsing ? words : command.flagTable().positional();
  warnDeprecations(command);
  if (detail::Invocations::hasSettlers(command) && !extrasOf(command).noFlagParsing &&
      !detail::Invocations::adoptedByInvocation(command)) {
    for (const detail::Settle stage : {detail::Settle::Confirm, detail::Settle::Action}) {
      if (Status s = detail::settleFlags(command, stage, settling); s.failed()) return s;
    }
  }
  // The built-in commands run without the program's hooks.
  const bool hooks = !detail::Invocations::adoptedByInvocation(command) &&
                     &command != detail::Invocations::helpCommand(command) &&
                     !extrasOf(command).noHooks;
  Status ran = hooks ? runWithHooks(command, args) : runAction(command, args);
  // A flag the action asked for by a name that no flag has (flagTable().flag)
  // is the program's fault: it ends the run as any definition error.
  if (Status fault = detail::reportDefinitionFault(command); fault.failed()) return fault;
  return ran;
}

namespace {

/// Runs the invocation on the given system and, on every way out, closes
/// it and puts back the system set before: nothing keeps pointing at a
/// system that may end with the call.
struct OpenInvocation {
  OpenInvocation(Command& root, platform::System& system)
      : root(root), catalogue(root.settings().catalogue.get()) {
    detail::Invocations::begin(root);
    previous = setSystem(root, &system);
  }
  ~OpenInvocation() {
    detail::Invocations::end(root);
    setSystem(root, previous);
  }
  OpenInvocation(const OpenInvocation&) = delete;
  OpenInvocation& operator=(const OpenInvocation&) = delete;
  Command& root;
  // The program's texts, for everything the invocation prints.
  core::detail::CatalogueScope catalogue;
  platform::System* previous = nullptr;
};

}  // namespace

InvocationResult runInvocation(Command& root, platform::System& system, const Words& given,
                               const BuiltIns& builtIns) {
  const OpenInvocation invocation(root, system);
  detail::ensureDefined(root);
  if (platform::explorerGuard(system, root.printOutput())) {
    return {&root, Error::reported(std::string(platform::kExplorerMessage)).withExitStatus(1)};
  }
  if (Status fault = detail::reportDefinitionFault(root); fault.failed()) return {&root, fault};

  // "@FILE" words are the file's words, where the tree asks; a completion
  // request completes the words as typed.
  Words fromFiles;
  // Copied only when a word names a file: the common run reads as given.
  const bool expand = root.settings().grammar.responseFiles && !given.empty() &&
                      given[0] != "__complete" && given[0] != "__completeNoDesc" &&
                      flags::namesResponseFile(given);
  if (expand) {
    fromFiles = given;
    if (Status status = flags::expandResponseFiles(fromFiles, system); status.failed()) {
      return {&root, reportResolutionError(root, detail::markedAsUsage(std::move(status)))};
    }
  }
  const Words& args = expand ? fromFiles : given;

  if (!root.children().empty()) {
    // Last among the children: a help command kept from before is moved
    // behind those the program added since.
    Command& help = helpCommandOf(root);
    if (help.parent() == nullptr) {
      addChild(root, help);
    } else if (root.children().built(root.children().size() - 1) != &help) {
      removeChild(root, {&help});
      addChild(root, help);
    }
  }

  // Resolution reaches the request command only by one of its names: an
  // invocation that has neither word does not build it to find that out.
  if (builtIns.attachRequestCommand &&
      (builtIns.namesRequestCommand == nullptr || builtIns.namesRequestCommand(args))) {
    Command* request = builtIns.attachRequestCommand(root);
    // Named by the first word, the request is what resolution reaches (the
    // usual case); otherwise resolving says whether it is.
    const std::size_t first = args.empty() ? 0 : root.children().find(args.front());
    if (args.empty() || first == root.children().size() ||
        root.children().built(first) != request) {
      const Resolution trial = resolveCommand(root, args);
      if (trial.status.failed() || trial.command->name() != request->name()) {
        removeChild(root, {request});
      }
    }
  }
  if (builtIns.addCompletionCommand) builtIns.addCompletionCommand(root, args);

  // A program's aliases stand for their words before anything is resolved;
  // a first word that still names nothing may be a program on the path.
  std::optional<Words> expanded;
  if (runTimeCommandsOn(root)) {
    if (Status status = applyRunTimeCommands(root, args, expanded); status.failed()) {
      return {&root, reportResolutionError(root, detail::markedAsUsage(std::move(status)))};
    }
  }
  const Words& words = expanded ? *expanded : args;

  Resolution resolution = resolveCommand(root, words);
  Command& reached = *resolution.command;
  if (resolution.status.failed()) {
    return {&reached, reportResolutionError(reached, resolution.status)};
  }
  detail::Invocations::touch(reached);
  detail::Invocations::markCalled(reached);
  if (reached.calledAs().empty())
    detail::Invocations::calledAs(reached) = std::string(reached.name());
  if (Status fault = detail::checkReachedDefinitions(reached); fault.failed()) {
    return {&reached, fault};
  }
  // The root's own flags that stood before the command word are the root's.
  if (!resolution.rootWords.empty()) {
    detail::Invocations::touch(root);
    mergedFlags(root).setGrammar(grammarOf(root));
    if (Status parsed = mergedFlags(root).parse(resolution.rootWords); parsed.failed()) {
      return {&root, reportResolutionError(root, detail::markedAsUsage(std::move(parsed)))};
    }
  }

  Status status = runCommand(reached, resolution.rest);
  if (status.failed() && status.error().isHelpRequested()) {
    // -h is the short form where the tree has both; --help the long one.
    HelpLength length = HelpLength::Long;
    if (root.settings().shortAndLongHelp) {
      const flags::Flag* help = reached.flagTable().lookup("help");
      if (help != nullptr && help->changed && help->shorthandGiven) length = HelpLength::Short;
    }
    Status written = writeHelpStatus(reached, length);
    // A definition fault the help met (a child's unknown group) ends it.
    if (written.failed() && written.error().isReported()) return {&reached, written};
    if (written.ok() || !switchedOn(reached, &CommandExtras::writeFailuresFail)) return {&reached, {}};
    status = Error(written.error()).asOutputFailure();
  }
  // A reported error (a definition fault among them) has its line written.
  if (status.failed() && !status.error().isReported()) {
    reportExecutionError(root, reached, status.error());
  }
  return {&reached, status};
}

int exitStatus(const InvocationResult& result) {
  if (result.status.ok() || result.status.error().isHelpRequested()) return 0;
  const Error& error = result.status.error();
  if (const std::optional<int> own = error.exitStatus()) return *own;
  if (error.isUsage() && result.reached != nullptr) {
    if (const std::optional<int> usage = result.reached->settings().usageErrorStatus) return *usage;
  }
  return 1;
}

}  // namespace argot::command
