#include <argot/command/detail/definition_faults.hpp>

#include <algorithm>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/value_source.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/flags/detail/faulty_tables.hpp>
#include <argot/flags/flag_table.hpp>

namespace argot::command::detail {

namespace messages = core::messages;

namespace {

// The first fault of this tree or of a table of no command: another tree's
// (a test's deliberately broken one, say) is not this program's.
std::string firstFault(const Command& root) {
  for (const flags::FlagTable* table : flags::detail::definitionErrorTables()) {
    const auto* owner = static_cast<const Command*>(table->owner());
    if (owner == nullptr || &owner->root() == &root) return table->definitionError();
  }
  if (definitionFaultCommands() == nullptr) return {};
  for (const Command* command : *definitionFaultCommands()) {
    if (&command->root() != &root) continue;
    return messages::commandDefinitionErrorLine(command->commandPath(),
                                                command->definitionFaults().front());
  }
  return {};
}

}  // namespace

bool reportFlagDefinitionErrors(Command& command) {
  // Only a running invocation reports: a query between runs must not end
  // the process. The first fault ends it; a test double's exit returns, and
  // one report an invocation keeps its standard error as a process's.
  Command& root = command.root();
  bool& reported = Invocations::definitionErrorReported(root);
  if (!root.inInvocation() || reported) return reported;
  // The common case, a correct program: two empty lists.
  if (flags::detail::definitionErrorTables().empty() && definitionFaultCommands() == nullptr) {
    return false;
  }
  const std::string line = firstFault(root);
  if (line.empty()) return false;
  reported = true;
  platform::System& system = command.system();
  (void)system.standardError().write(line);
  system.exit(1);
  return true;
}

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
  for (const flags::FlagTable* table : owner.existingTables()) {
    if (table != nullptr && table->lookup(name) != nullptr) return true;
  }
  return false;
}

// settingFaults() without forming a message: what every run asks.
bool anySettingFault(const Command& c) {
  if (c.action && c.failingAction) return true;
  if (const Command* d = extrasOf(c).defaultSubcommand; d != nullptr && d->parent() != &c) return true;
  return c.parent() == nullptr && c.settings().valueSource &&
         !c.settings().valueSource->definitionFault(const_cast<Command&>(c)).empty();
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

bool checkReachedDefinitions(Command& reached) {
  bool found = false;
  for (Command* c = &reached; c != nullptr; c = c->parent()) {
    if (anySettingFault(*c)) {
      for (std::string& fault : settingFaults(*c)) c->addDefinitionFault(std::move(fault));
      found = true;
    }
    if (c->flagGroups.empty()) continue;
    const flags::FlagTable& merged = mergedFlags(reached);
    for (const FlagGroup& group : c->flagGroups) {
      for (const std::string& name : group.flags) {
        if (groupNameKnown(*c, merged, name)) continue;
        c->addDefinitionFault(messages::groupFlagUnknown(groupKindText(group.kind), name));
        found = true;
      }
      const flags::Flag* target = group.flags.empty() ? nullptr : merged.lookup(group.flags.front());
      if (std::string fault = relationFault(group, target); !fault.empty()) {
        c->addDefinitionFault(std::move(fault));
        found = true;
      }
    }
  }
  return found && reportFlagDefinitionErrors(reached);
}

}  // namespace argot::command::detail
