#include <argot/command/detail/rules.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <argot/command/detail/scopes.hpp>
#include <argot/command/value_source.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace {

bool given(const flags::Flag& flag) {
  return flag.changed || flag.setFromEnvironment || !flag.sourceKey.empty();
}

/// Whether a mutually exclusive group of the command lists the flag with
/// another flag that the command line gave (or, with fromEnvironment, that
/// the environment set).
bool partnerGiven(Command& command, const flags::FlagTable& table, const flags::Flag& flag,
                  bool fromEnvironment = false) {
  bool given = false;
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (given || group.kind != FlagGroup::Kind::MutuallyExclusive) return;
    if (std::find(group.flags.begin(), group.flags.end(), flag.name) == group.flags.end()) return;
    for (const std::string& name : group.flags) {
      const flags::Flag* other = table.lookup(name);
      if (other != nullptr && other != &flag &&
          (other->changed || (fromEnvironment && other->setFromEnvironment)))
        given = true;
    }
  });
  return given;
}

std::string dashed(std::string_view name) { return "--" + std::string(name); }

/// The first violation of one group, if any.
std::optional<std::string> checkGroup(Command& command, const flags::FlagTable& table,
                                      const FlagGroup& group) {
  std::vector<std::string> known;
  std::vector<std::string> present;
  std::vector<std::string> missing;
  std::vector<std::string> variables;  // of the present flags the environment set
  std::vector<std::string> keys;       // of the present flags the value source set
  for (const std::string& name : group.flags) {
    const flags::Flag* flag = table.lookup(name);
    if (flag == nullptr) continue;  // a definition fault; checkDefinitions reports it
    known.push_back(dashed(name));
    (given(*flag) ? present : missing).push_back(dashed(name));
    if (flag->setFromEnvironment) variables.push_back(flag->envVar);
    if (!flag->sourceKey.empty()) keys.push_back(flag->sourceKey);
  }
  if (known.empty()) return std::nullopt;
  switch (group.kind) {
    case FlagGroup::Kind::MutuallyExclusive:
      // A variable gives way to a typed partner (applyEnvironmentDefaults), so
      // a clash is either all typed or all from the environment: say which.
      if (present.size() > 1 && variables.size() == present.size())
        return core::messages::flagsExclusiveFromEnvironment(present, variables);
      // The source gives way to the command line and the environment alike.
      if (present.size() > 1 && keys.size() == present.size()) {
        ValueSource* source = command.settings().valueSource.get();
        return core::messages::flagsExclusiveFromSource(
            present, keys, source != nullptr ? source->origin(command) : std::string());
      }
      if (present.size() > 1) return core::messages::flagsExclusive(present);
      break;
    case FlagGroup::Kind::RequiredTogether:
      if (!present.empty() && !missing.empty())
        return core::messages::flagsTogether(known, missing);
      break;
    case FlagGroup::Kind::OneRequired:
      if (present.empty()) return core::messages::flagsOneRequired(known);
      break;
    case FlagGroup::Kind::Requires: {
      // One way: the first given needs the others; they need nothing.
      const flags::Flag* first = table.lookup(group.flags.front());
      if (first == nullptr || !given(*first)) break;
      std::vector<std::string> absent;
      for (std::size_t i = 1; i < group.flags.size(); ++i) {
        const flags::Flag* needed = table.lookup(group.flags[i]);
        if (needed != nullptr && !given(*needed)) absent.push_back(dashed(needed->name));
      }
      if (!absent.empty()) return core::messages::flagRequires(first->name, absent);
      break;
    }
    case FlagGroup::Kind::DefaultIf:
      break;
  }
  return std::nullopt;
}

}  // namespace

Status applyEnvironmentDefaults(Command& command) {
  flags::FlagTable& table = mergedFlags(command);
  for (const auto& flag : table.definitions()) {
    if (flag->envVar.empty() || flag->changed || flag->setFromEnvironment) continue;
    const std::optional<std::string> text = command.system().getEnv(flag->envVar);
    if (!text || text->empty()) continue;
    if (partnerGiven(command, table, *flag)) continue;
    if (std::optional<std::string> failure = flag->value->set(*text)) {
      if (flag->secret) {
        return Error{core::messages::invalidSecretArgument(*text, flag->label(), *failure) +
                     core::messages::fromVariable(flag->envVar)};
      }
      return Error{core::messages::invalidEnvironmentValue(*text, flag->label(), flag->envVar,
                                                           *failure)};
    }
    flag->setFromEnvironment = true;
  }
  if (ValueSource* source = command.settings().valueSource.get()) {
    if (Status applied = source->apply(command); applied.failed()) return applied;
  }
  applyConditionalDefaults(command);
  return {};
}

void applyConditionalDefaults(Command& command) {
  flags::FlagTable& table = mergedFlags(command);
  std::vector<const flags::Flag*> set;  // the first relation that applies wins
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (group.kind != FlagGroup::Kind::DefaultIf || group.flags.size() < 2) return;
    flags::Flag* flag = table.lookup(group.flags[0]);
    const flags::Flag* when = table.lookup(group.flags[1]);
    if (flag == nullptr || when == nullptr || given(*flag) || !given(*when)) return;
    if (std::find(set.begin(), set.end(), flag) != set.end()) return;
    if (group.equals && when->value->text() != *group.equals) return;
    // The definition check tried the text: it is a value of the flag.
    (void)flag->value->set(group.value);
    set.push_back(flag);
  });
}

std::string relationNotes(Command& command, const flags::Flag& flag) {
  std::string notes;
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (group.flags.size() < 2 || group.flags.front() != flag.name) return;
    if (group.kind == FlagGroup::Kind::Requires) {
      std::vector<std::string> needed;
      for (std::size_t i = 1; i < group.flags.size(); ++i) needed.push_back(dashed(group.flags[i]));
      notes += core::messages::flagRequiresNote(needed);
    } else if (group.kind == FlagGroup::Kind::DefaultIf) {
      notes += core::messages::flagDefaultIfNote(group.value, group.flags[1], group.equals);
    }
  });
  return notes;
}

std::vector<const flags::Flag*> neededNotGiven(Command& command) {
  std::vector<const flags::Flag*> needed;
  const flags::FlagTable& table = mergedFlags(command);
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (group.kind != FlagGroup::Kind::Requires || group.flags.size() < 2) return;
    const flags::Flag* first = table.lookup(group.flags.front());
    if (first == nullptr || !given(*first)) return;
    for (std::size_t i = 1; i < group.flags.size(); ++i) {
      const flags::Flag* flag = table.lookup(group.flags[i]);
      if (flag != nullptr && !given(*flag) &&
          std::find(needed.begin(), needed.end(), flag) == needed.end())
        needed.push_back(flag);
    }
  });
  return needed;
}

bool givesWayToPartner(Command& command, const flags::Flag& flag) {
  return partnerGiven(command, mergedFlags(command), flag, true);
}

Status checkFlagRules(Command& command) {
  const flags::FlagTable& table = mergedFlags(command);
  std::vector<std::string> missing;
  for (const auto& flag : table.definitions()) {
    if (flag->required && !given(*flag)) missing.push_back(dashed(flag->name));
  }
  if (!missing.empty()) return Error{core::messages::requiredFlagsNotSet(missing)};
  std::optional<std::string> violation;
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (!violation) violation = checkGroup(command, table, group);
  });
  if (violation) return Error{std::move(*violation)};
  return {};
}

bool namesOnlyPersistentFlags(Command& command, const FlagGroup& group) {
  const flags::FlagTable* persistent = detail::existingTables(command)[1];  // asked, not made
  return persistent != nullptr &&
         std::all_of(group.flags.begin(), group.flags.end(), [&](const std::string& name) {
           return persistent->lookup(name) != nullptr;
         });
}

}  // namespace argot::command
