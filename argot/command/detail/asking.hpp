// Asking a person at the terminal: the values of flags and arguments that
// were not given, and the confirmations of commands.
#pragma once

#include <vector>

#include <argot/command/builder.hpp>

namespace argot::command::detail {

/// The given words and, after them, the answers to the prompts of the
/// trailing arguments that got no word, in order, as long as each has a
/// prompt and standard input is a terminal; empty when nothing was asked.
Words askForArguments(Command& command, const std::vector<ArgumentSlot>& slots, const Words& given);

/// Runs the settling point on every flag of the command (see Settle).
Status settleFlags(Command& command, Settle stage, Settling& settling);

}  // namespace argot::command::detail
