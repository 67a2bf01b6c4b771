// The rules a command's flags obey beyond their types: environment
// defaults, required flags and flag groups.
#pragma once

#include <string>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/core/error.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// Sets the flags of the command's merged table that were not given from
/// their environment variables, where those are set and not empty: the
/// command line wins over the environment, and it over the built-in
/// default. Such a flag gets setFromEnvironment; changed stays false. A flag
/// whose mutually exclusive partner (a group that applies) was given on
/// the command line is left alone, so that the command line wins there too.
/// A value the flag's type rejects is an error naming the variable. Then
/// the root's value source, when it has one, sets what is still not given
/// (ValueSource::apply), and its failure is returned.
Status applyEnvironmentDefaults(Command& command);

/// Sets each flag of a default-if relation that applies to the command to
/// its text where its condition flag was given (command line, environment
/// or value source) and the flag itself was not; the first relation of a
/// flag that applies wins. applyEnvironmentDefaults ends with it.
void applyConditionalDefaults(Command& command);

/// What help and the pages add to a flag's description for the relations
/// that apply to the command and begin with it:
///   " (requires --user)", " (default 5m with --manifest)", or "".
std::string relationNotes(Command& command, const flags::Flag& flag);

/// The flags that a given flag requires and that were not given, in the
/// order of the relations: completion offers them first.
std::vector<const flags::Flag*> neededNotGiven(Command& command);

/// Whether a mutually exclusive group that applies to the command lists the
/// flag with another one that the command line gave or the environment set:
/// a value source then leaves the flag alone.
bool givesWayToPartner(Command& command, const flags::Flag& flag);

/// Checks the required flags of the merged table (in order of definition),
/// then the flag groups that apply to it (forEachFlagGroup), against what was given: a
/// flag counts as given when changed, set from its environment variable or
/// set by the root's value source.
/// Group names that match no flag are skipped. Returns the first violation.
Status checkFlagRules(Command& command);

/// Whether every flag the group names is a persistent flag of the command.
bool namesOnlyPersistentFlags(Command& command, const FlagGroup& group);

/// Calls f on every flag group that applies to the command: its own, and
/// those of its ancestors that name only their persistent flags (which
/// reach it), nearest first.
template <class F>
void forEachFlagGroup(Command& command, F&& f) {
  for (const FlagGroup& group : command.flagGroups) f(group);
  for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
    for (const FlagGroup& group : a->flagGroups) {
      if (namesOnlyPersistentFlags(*a, group)) f(group);
    }
  }
}

}  // namespace argot::command

#pragma GCC visibility pop
