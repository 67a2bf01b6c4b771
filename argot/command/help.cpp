#include <argot/command/help.hpp>

#include <algorithm>

#include <argot/command/detail/definition_errors.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>

namespace argot::command {

namespace {

constexpr std::size_t kMinimumNamePadding = 11;

bool hasVisible(const flags::FlagTable& table) {
  const auto& defs = table.definitions();
  return std::any_of(defs.begin(), defs.end(), [](const auto& f) { return !f->hidden; });
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

void addHelpFlag(Command& command) {
  flags::FlagTable& table = mergedFlags(command);
  // Every run of a command, the help command's and a completion request's
  // included, readies its flags here, after all definitions and the merge:
  // the point to report the faults that the tables it reads keep.
  detail::reportFlagDefinitionErrors(command);
  if (table.lookup("help") == nullptr) {
    const std::string usage = core::messages::helpFlagUsage(command.name());
    // A program that took -h for itself keeps it; its help flag is long-only.
    const std::string shorthand = table.lookupShorthand("h") == nullptr ? "h" : "";
    const std::size_t before = table.size();
    table.defineBool(nullptr, "help", shorthand, false, usage);
    (void)table.annotate("help", std::string(flags::kBuiltInFlagAnnotation), {"true"});
    table.markAddedByInvocation(before);
  }
  if (command.parent() == nullptr && !command.version.empty()) addVersionFlag(command);
}

void addVersionFlag(Command& root) {
  flags::FlagTable& table = mergedFlags(root);
  // A program's own "version" flag stays; it is then not the built-in one.
  if (table.lookup("version") != nullptr) return;
  const std::string& wanted = root.versionShorthand;
  const std::string shorthand =
      wanted.size() == 1 && table.lookupShorthand(wanted) == nullptr ? wanted : "";
  const std::size_t before = table.size();
  table.defineBool(nullptr, "version", shorthand, false,
                   core::messages::versionFlagUsage(root.name()));
  (void)table.annotate("version", std::string(flags::kBuiltInFlagAnnotation), {"true"});
  table.markAddedByInvocation(before);
}

bool versionRequested(Command& command) {
  if (command.parent() != nullptr || command.version.empty()) return false;
  const flags::Flag* flag = command.flagTable().lookup("version");
  return flag != nullptr && flag->changed && flag->value->text() == "true" &&
         flag->annotation(flags::kBuiltInFlagAnnotation) != nullptr;
}

std::string usageLine(Command& command) {
  command.ensureDefined();
  std::string line = command.useLine;
  if (command.parent() != nullptr) line = command.parent()->commandPath() + " " + line;
  if (!command.noFlagsInUseLine) {
    if (hasVisible(mergedFlags(command)) && line.find("[flags]") == std::string::npos) {
      line += " [flags]";
    }
  }
  return line;
}

// Rows line up three blanks after the longest left column:
//   "  -h, --help     help for kelvane-cli"
//   "  -t, --toggle   Help message for toggle"
//   "      --no-descriptions   disable completion descriptions"
// The type is the value's helpTypeName() (none for a bool or a counter),
// the default only where the value's showsDefault() says it tells
// something, then the environment variable and the required mark:
//   "  -j, --jobs uint     parallel jobs (default 4) (env LARDER_JOBS)"
//   "      --url string    repository address (required)"
//   "  -v, --verbose       more output"                  (a counter)
std::string flagUsages(const flags::FlagTable& table) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::size_t longest = 0;
  for (const flags::Flag* flag : table.listing()) {
    if (flag->hidden) continue;
    std::string left = flag->shorthand.empty() ? "      --" + flag->name
                                               : "  -" + flag->shorthand + ", --" + flag->name;
    const std::string_view type = flag->value->helpTypeName();
    if (!type.empty()) {
      left.append(" ").append(type);
      if (!flag->noValueText.empty()) left.append("[=\"").append(flag->noValueText).append("\"]");
    }
    std::string description = flag->usage;
    if (flag->value->showsDefault(flag->defaultText)) {
      description += core::messages::flagDefaultNote(flag->defaultText);
    }
    if (!flag->envVar.empty()) description += core::messages::flagEnvNote(flag->envVar);
    if (flag->required) description += core::messages::flagRequiredNote();
    longest = std::max(longest, left.size());
    rows.emplace_back(std::move(left), std::move(description));
  }
  std::size_t size = 0;
  for (const auto& [left, description] : rows) size += longest + 4 + description.size();
  std::string out;
  out.reserve(size);
  std::string continuation(longest + 4, ' ');
  continuation[0] = '\n';
  for (const auto& [left, description] : rows) {
    out += left;
    out.append(longest - left.size() + 3, ' ');
    // A line at a time: the continuation lines start under the first.
    std::string_view rest = description;
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      out.append(rest.substr(0, end)).append(continuation);
      rest.remove_prefix(end + 1);
    }
    out.append(rest);
    out += '\n';
  }
  return out;
}

std::string renderUsage(Command& command) {
  command.ensureDefined();
  std::string text = "Usage:";
  const bool listsChildren = command.hasAvailableChild();
  if (command.hasAction()) text += "\n  " + usageLine(command);
  if (listsChildren) text += "\n  " + command.commandPath() + " [command]";
  if (!command.aliases.empty()) {
    text += "\n\nAliases:\n  ";
    text += command.name();
    for (const std::string& alias : command.aliases) text += ", " + alias;
  }
  if (listsChildren) {
    text += "\n\nAvailable Commands:";
    const std::size_t padding = std::max(command.longestChildName(), kMinimumNamePadding);
    command.sortChildren();
    for (std::size_t i = 0; i < command.childCount(); ++i) {
      const std::string_view name = command.childName(i);
      if (!command.childIsAvailable(i) && name != "help") continue;
      text += "\n  " + padRight(name, padding) + " ";
      text += command.childShortDescription(i);
    }
  }
  const flags::FlagTable local = localFlags(command);
  if (hasVisible(local)) {
    text += "\n\nFlags:\n";
    text += core::trimRightSpace(flagUsages(local));
  }
  const flags::FlagTable inherited = inheritedFlags(command);
  if (hasVisible(inherited)) {
    text += "\n\nGlobal Flags:\n";
    text += core::trimRightSpace(flagUsages(inherited));
  }
  if (listsChildren) {
    text += "\n\nUse \"" + command.commandPath() +
            " [command] --help\" for more information about a command.";
  }
  text += "\n";
  return text;
}

std::string renderHelp(Command& command) {
  command.ensureDefined();
  const std::string& description =
      command.longDescription.empty() ? command.shortDescription : command.longDescription;
  const std::string_view trimmed = core::trimRightSpace(description);
  std::string text;
  if (!trimmed.empty()) {
    text.append(trimmed);
    text += "\n\n";
  }
  if (command.hasAction() || command.hasChildren()) text += renderUsage(command);
  return text;
}

void writeHelp(Command& command) { (void)command.helpOutput().write(renderHelp(command)); }

Command& helpCommandOf(Command& root) {
  if (root.helpCommand != nullptr) return *root.helpCommand;
  auto help = std::make_unique<Command>(
      "help [command]", "Help about any command",
      "Help provides help for any command in the application.\nSimply type " +
          std::string(root.name()) + " help [path to command] for full details.");
  help->action = [](Command& self, const Words& args) {
    Command& top = self.root();
    Resolution resolution = resolveCommand(top, args);
    if (resolution.status.failed()) {
      self.print(core::messages::unknownHelpTopic(args));
      top.print(renderUsage(top));
      return;
    }
    addHelpFlag(*resolution.command);
    writeHelp(*resolution.command);
  };
  help->candidates = helpCompletion;
  if (reportsMistakesWhereTheyAre(root)) {
    // A topic that names no command is a mistake like an unknown command:
    // an error, with the nearest names and the usage on standard error.
    help->failingAction = [](Command& self, const Words& args) -> Status {
      Command& top = self.root();
      Resolution resolution = resolveTopic(top, args);
      if (resolution.status.ok()) {
        addHelpFlag(*resolution.command);
        writeHelp(*resolution.command);
        return {};
      }
      Command& at = *resolution.command;
      const std::string& message = resolution.status.error().message();
      const Words words = commandWords(at, resolution.rest);
      // Another mistake (a stray flag) is reported as it is.
      if (words.empty() ||
          !message.starts_with(core::messages::unknownCommand(words.front(), at.commandPath()))) {
        return resolution.status;
      }
      return Error{core::messages::unknownHelpTopicFor(words.front(), at.commandPath()) +
                   suggestCommands(at, words.front())};
    };
  }
  root.helpCommand = &root.adoptForInvocation(std::move(help));
  return *root.helpCommand;
}

completion::Completions helpCompletion(Command& help, const Words& args,
                                       std::string_view toComplete) {
  completion::Completions result;
  result.directive = completion::ShellCompDirectiveNoFileComp;
  Command& top = help.root();
  Resolution resolution = resolveTopic(top, args);
  if (resolution.status.failed()) return result;
  (void)appendChildCandidates(*resolution.command, toComplete, result.candidates);
  return result;
}

bool appendChildCandidates(Command& parent, std::string_view prefix,
                           std::vector<std::string>& candidates) {
  if (prefix.empty()) candidates.reserve(candidates.size() + parent.childCount());
  return forEachListedChild(parent, prefix,
                            [&](std::string_view name, std::string_view description) {
                              std::string& candidate = candidates.emplace_back();
                              candidate.reserve(name.size() + 1 + description.size());
                              candidate.append(name).append(1, '\t').append(description);
                            });
}

}  // namespace argot::command
