// Ready-made argument checks for Command::argumentCheck.
#pragma once

#include <cstddef>

#include <argot/command/command.hpp>

namespace argot::command {

/// Fails on any positional word: "unknown command %q for %q".
Status noArguments(Command& command, const Words& args);
/// "requires at least %d arg(s), only received %d"
ArgumentCheck minimumArguments(std::size_t n);
/// "accepts at most %d arg(s), received %d"
ArgumentCheck maximumArguments(std::size_t n);
/// "accepts %d arg(s), received %d"
ArgumentCheck exactArguments(std::size_t n);
/// "accepts between %d and %d arg(s), received %d"
ArgumentCheck rangeArguments(std::size_t min, std::size_t max);

}  // namespace argot::command
