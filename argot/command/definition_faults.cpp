#include <argot/command/detail/definition_faults.hpp>

#include <algorithm>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/help.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/value_source.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/flags/detail/faulty_tables.hpp>
#include <argot/flags/flag_table.hpp>

namespace argot::command::detail {

namespace messages = core::messages;

namespace {

// Calls each(line) for the tree's faults in order, until it returns false.
// Another tree's fault (a test's deliberately broken one, say) is not this
// program's; a table of no command is every tree's.
template <class Each>
void forEachFaultLine(const Command& root, Each each) {
  for (const flags::FlagTable* table : flags::detail::definitionErrorTables()) {
    const auto* owner = static_cast<const Command*>(table->owner());
    if ((owner == nullptr || &owner->root() == &root) && !each(table->definitionError())) return;
  }
  if (commandFaults() == nullptr) return;
  for (const CommandFault& fault : *commandFaults()) {
    if (&fault.command->root() != &root) continue;
    if (!each(fault.ownLine ? fault.message + "\n"
                            : messages::commandDefinitionErrorLine(fault.command->commandPath(),
                                                                   fault.message))) {
      return;
    }
  }
}

}  // namespace

std::vector<std::string> definitionFaultLines(const Command& root) {
  std::vector<std::string> lines;
  forEachFaultLine(root, [&](std::string line) {
    lines.push_back(std::move(line));
    return true;
  });
  return lines;
}

Status reportDefinitionFault(Command& command) {
  // The common case, a correct program: two empty lists.
  if (flags::detail::definitionErrorTables().empty() && commandFaults() == nullptr) return {};
  Command& root = command.root();
  if (!detail::inInvocation(root)) return {};
  std::string line;
  forEachFaultLine(root, [&](std::string first) {
    line = std::move(first);
    return false;
  });
  if (line.empty()) return {};
  // One report an invocation: a step that meets the fault again (the help
  // command's action, then the run after it) ends with it silently.
  bool& reported = Invocations::definitionErrorReported(root);
  if (!reported) {
    reported = true;
    (void)command.system().standardError().write(line);
  }
  line.pop_back();
  // Status 1 whatever the tree's usage status: the program is at fault,
  // not the words it was given.
  return Error::reported(std::move(line)).withExitStatus(1);
}

namespace {

// The command a template's path names, by the names help matches it by
// (not aliases); null when none does.
const Command* templateTarget(const Command& root, std::string_view path) {
  const Command* at = &root;
  while (!path.empty()) {
    const std::size_t blank = path.find(' ');
    const std::string_view word = path.substr(0, blank);
    path = blank == std::string_view::npos ? std::string_view() : path.substr(blank + 1);
    const ChildList& children = at->children();
    std::size_t i = 0;
    while (i < children.size() && children.name(i) != word) ++i;
    if (i == children.size()) return nullptr;
    at = &children.at(i);
  }
  return at;
}

// Whether a flag heading of the command, or of a descendant the template
// reaches, is the name.
bool namesFlagHeading(Command& command, std::string_view name, bool descendants) {
  for (const flags::Flag* flag : mergedFlags(command).listing()) {
    if (flag->heading == name) return true;
  }
  if (!descendants) return false;
  for (Command* child : command.children()) {
    if (namesFlagHeading(*child, name, true)) return true;
  }
  return false;
}

bool isHelpPiece(std::string_view name) {
  for (std::string_view piece :
       {helpPiece::kDescription, helpPiece::kUsage, helpPiece::kAliases, helpPiece::kExamples,
        helpPiece::kCommands, helpPiece::kCommandAliases, helpPiece::kExternalCommands,
        helpPiece::kArguments, helpPiece::kFlags, helpPiece::kGlobalFlags, helpPiece::kTopics,
        helpPiece::kFooter}) {
    if (piece == name) return true;
  }
  return false;
}

// A template whose path names no command, or whose order names nothing
// help could show, would silently lay out nothing the program meant.
void templateFaults(const Command& root, std::vector<std::string>& faults) {
  for (const HelpTemplate& layout : root.settings().helpTemplates) {
    const Command* target = templateTarget(root, layout.command);
    if (target == nullptr) {
      faults.push_back(messages::helpTemplateNoCommand(layout.command));
      continue;
    }
    for (const std::string& name : layout.order) {
      if (isHelpPiece(name)) continue;
      if (std::any_of(layout.sections.begin(), layout.sections.end(),
                      [&name](const HelpSection& s) { return s.name == name; })) {
        continue;
      }
      if (namesFlagHeading(const_cast<Command&>(*target), name, layout.inherited)) continue;
      faults.push_back(messages::helpTemplateNoPiece(layout.command, name));
    }
  }
}

}  // namespace

std::vector<std::string> settingFaults(const Command& command) {
  std::vector<std::string> faults;
  if (command.action && command.failingAction) faults.push_back(messages::bothActions());
  if (const Command* d = extrasOf(command).defaultSubcommand; d != nullptr && d->parent() != &command) {
    faults.push_back(messages::defaultSubcommandNotAChild(d->name()));
  }
  if (command.parent() == nullptr && command.settings().valueSource) {
    std::string fault =
        command.settings().valueSource->definitionFault(const_cast<Command&>(command));
    if (!fault.empty()) faults.push_back(std::move(fault));
  }
  if (command.parent() == nullptr && command.settings().catalogue) {
    for (const std::string& problem : command.settings().catalogue->problems()) {
      faults.push_back(problem);
    }
  }
  if (command.parent() == nullptr && !command.settings().helpTemplates.empty()) {
    templateFaults(command, faults);
  }
  return faults;
}

std::string_view groupKindText(FlagGroup::Kind kind) {
  switch (kind) {
    case FlagGroup::Kind::MutuallyExclusive:
      return "mutually exclusive";
    case FlagGroup::Kind::RequiredTogether:
      return "required together";
    case FlagGroup::Kind::OneRequired:
      return "one required";
    case FlagGroup::Kind::Requires:
      return "requires";
    case FlagGroup::Kind::DefaultIf:
      return "default-if";
  }
  return "flag";
}

namespace {

// Whether a group's name is a flag the run can see: one of the merged
// table (the reached command's own, persistent and inherited flags), one
// of the group's own command, or a built-in.
bool groupNameKnown(Command& owner, const flags::FlagTable& merged, const std::string& name) {
  if (name == "help" || merged.lookup(name) != nullptr) return true;
  if (name == "version" && owner.parent() == nullptr && !owner.settings().version.empty()) {
    return true;
  }
  for (const flags::FlagTable* table : detail::existingTables(owner)) {
    if (table != nullptr && table->lookup(name) != nullptr) return true;
  }
  return false;
}

// settingFaults() without forming a message: what every run asks.
bool anySettingFault(const Command& c) {
  if (c.action && c.failingAction) return true;
  if (const Command* d = extrasOf(c).defaultSubcommand; d != nullptr && d->parent() != &c) return true;
  if (c.parent() != nullptr) return false;
  const Settings& settings = c.settings();
  if (settings.catalogue && !settings.catalogue->problems().empty()) return true;
  if (!settings.helpTemplates.empty()) {
    std::vector<std::string> faults;
    templateFaults(c, faults);
    if (!faults.empty()) return true;
  }
  return settings.valueSource &&
         !settings.valueSource->definitionFault(const_cast<Command&>(c)).empty();
}

}  // namespace

std::string relationFault(const FlagGroup& group, const flags::Flag* target) {
  const bool relation =
      group.kind == FlagGroup::Kind::Requires || group.kind == FlagGroup::Kind::DefaultIf;
  if (!relation || group.flags.empty()) return {};
  const std::string_view kind = groupKindText(group.kind);
  if (group.flags.size() < 2) return messages::relationNamesNoFlag(kind, group.flags.front());
  if (group.kind != FlagGroup::Kind::DefaultIf) return {};
  if (target == nullptr) return {};  // the unknown name is the fault reported
  const std::optional<std::string> failure = target->value->set(group.value);
  target->value->reset(target->defaultText);
  if (!failure) return {};
  return messages::relationDefaultRefused(group.value, target->name, *failure);
}

Status checkReachedDefinitions(Command& reached) {
  for (Command* c = &reached; c != nullptr; c = c->parent()) {
    if (anySettingFault(*c)) {
      for (std::string& fault : settingFaults(*c)) c->addDefinitionFault(std::move(fault));
    }
    if (c->flagGroups.empty()) continue;
    const flags::FlagTable& merged = mergedFlags(reached);
    for (const FlagGroup& group : c->flagGroups) {
      for (const std::string& name : group.flags) {
        if (groupNameKnown(*c, merged, name)) continue;
        c->addDefinitionFault(messages::groupFlagUnknown(groupKindText(group.kind), name));
      }
      const flags::Flag* target = group.flags.empty() ? nullptr : merged.lookup(group.flags.front());
      if (std::string fault = relationFault(group, target); !fault.empty()) {
        c->addDefinitionFault(std::move(fault));
      }
    }
  }
  // Faults met before (a definer that resolution ran) count as well.
  return reportDefinitionFault(reached);
}

}  // namespace argot::command::detail
