// The built-in help command: "help [command]" shows the help of the command
// its words name, and completes them as the command words they are.
#include <memory>
#include <string>

#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/help.hpp>
#include <argot/command/resolution.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>

namespace argot::command {

namespace {

// The topic's help, unless the topic's definitions (a definer resolution
// ran, its flags readied) hold a fault: the run ends with that instead. A
// failed write is the help command's error where the tree asks
// (writeFailuresFail), as it is for --help.
Status showHelp(const Command& help, Command& topic) {
  addHelpFlag(topic);
  if (Status fault = detail::reportDefinitionFault(topic); fault.failed()) return fault;
  const Status written = writeHelpStatus(topic);
  if (written.failed() && written.error().isReported()) return written;
  if (written.ok()) return {};
  for (const Command* c = &help; c != nullptr; c = c->parent()) {
    if (extrasOf(*c).writeFailuresFail) return Error(written.error()).asOutputFailure();
  }
  return {};
}

// "help [command]" in the catalogue's word; the literal while none is set,
// so a program without a catalogue builds no text for it.
std::string useLineOfHelp() {
  if (const std::string* own = core::detail::replaced(core::detail::Text::commandPlaceholder)) {
    std::string line;
    line.reserve(5 + own->size());
    return line.append("help ").append(*own);
  }
  return "help [command]";
}

}  // namespace

Command& helpCommandOf(Command& root) {
  Command*& made = detail::Invocations::tree(root).helpCommand;
  if (made != nullptr) return *made;
  using core::detail::Text;
  auto help = std::make_unique<Command>(
      useLineOfHelp(),
      std::string(core::detail::text(Text::helpCommandShort)),
      core::messages::helpCommandLong(root.name()));
  help->action = [](Command& self, const Words& args) -> Status {
    Command& top = self.root();
    Resolution resolution = resolveCommand(top, args);
    if (resolution.status.failed()) {
      print(self, core::messages::unknownHelpTopic(args));
      print(top, renderUsage(top));
      return {};
    }
    return showHelp(self, *resolution.command);
  };
  help->argumentCompleter = helpCompletion;
  if (!root.settings().helpCommandGroupId.empty())
    help->extras().groupId = root.settings().helpCommandGroupId;
  if (reportsMistakesWhereTheyAre(root)) {
    // A topic that names no command is a mistake like an unknown command:
    // an error, with the nearest names and the usage on standard error.
    help->action = [](Command& self, const Words& args) -> Status {
      Command& top = self.root();
      Resolution resolution = resolveTopic(top, args);
      Command& at = *resolution.command;
      if (resolution.status.ok()) {
        // A word left over names no topic, whether or not the command it
        // stopped at could take arguments when run.
        const Words left = commandWords(at, resolution.rest);
        if (!left.empty()) {
          return Error::usage(core::messages::unknownHelpTopicFor(left.front(), at.commandPath()) +
                              suggestCommands(at, left.front(), true));
        }
        return showHelp(self, at);
      }
      const std::string& message = resolution.status.error().message();
      const Words words = commandWords(at, resolution.rest);
      // Another mistake (a stray flag) is reported as it is.
      if (words.empty() ||
          !message.starts_with(core::messages::unknownCommand(words.front(), at.commandPath()))) {
        return resolution.status;
      }
      return Error::usage(core::messages::unknownHelpTopicFor(words.front(), at.commandPath()) +
                          suggestCommands(at, words.front(), true));
    };
  }
  made = &detail::adoptForInvocation(root, std::move(help));
  return *made;
}

Completions helpCompletion(Command& help, const Words& args, std::string_view toComplete) {
  Completions result;
  result.directive = ShellCompDirectiveNoFileComp;
  Command& top = help.root();
  Resolution resolution = resolveTopic(top, args);
  if (resolution.status.failed()) return result;
  Command& parent = *resolution.command;
  (void)appendChildCandidates(parent, toComplete, result.candidates);
  // The help topics, which only help shows.
  for (std::size_t i = 0; i < parent.children().size(); ++i) {
    if (!parent.children().name(i).starts_with(toComplete) || parent.children().isHidden(i) ||
        parent.children().isAvailable(i)) {
      continue;
    }
    Command& child = parent.children().at(i);
    if (isHelpTopic(child)) {
      result.candidates.push_back(std::string(child.name()) + "\t" + child.shortDescription);
    }
  }
  return result;
}

}  // namespace argot::command
