// The rules a command's flags obey beyond their types: environment
// defaults, required flags and flag groups.
#pragma once

#include <argot/command/command.hpp>
#include <argot/core/error.hpp>

namespace argot::command {

/// Sets the flags of the command's merged table that were not given from
/// their environment variables, where those are set and not empty.
Status applyEnvironmentDefaults(Command& command);

/// Checks the required flags and the command's flag groups against what
/// was given.
Status checkFlagRules(Command& command);

}  // namespace argot::command
