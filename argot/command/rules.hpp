// The rules a command's flags obey beyond their types: environment
// defaults, required flags and flag groups.
#pragma once

#include <argot/command/command.hpp>
#include <argot/core/error.hpp>

namespace argot::command {

/// Sets the flags of the command's merged table that were not given from
/// their environment variables, where those are set and not empty: the
/// command line wins over the environment, and it over the built-in
/// default. Such a flag gets setFromEnvironment; changed stays false. A flag
/// whose mutually exclusive partner (a group of the command) was given on
/// the command line is left alone, so that the command line wins there too.
/// A value the flag's type rejects is an error naming the variable.
Status applyEnvironmentDefaults(Command& command);

/// Checks the required flags of the merged table (in order of definition),
/// then the command's flag groups (in order), against what was given: a
/// flag counts as given when changed or set from its environment variable.
/// Group names that match no flag are skipped. Returns the first violation.
Status checkFlagRules(Command& command);

}  // namespace argot::command
