// Every exact text that the framework forms for a user: each message is made
// by one function here, so the code that reports it and the tests that pin
// it share one source. The texts take their operands as plain text; the
// quoting (%q) is applied here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

// --- flags -------------------------------------------------------------------

// --- the command tree --------------------------------------------------------

// --- completion requests -----------------------------------------------------

/// "unable to find a command for arguments: [a b]"
std::string requestNoCommand(const std::vector<std::string>& words);
/// "Error while parsing flags from args [a b]: <failure>"
std::string requestFlagParseFailed(const std::vector<std::string>& words,
                                   std::string_view failure);
/// "Subcommand '<command>' does not support flag '<flag>'"
std::string requestUnsupportedFlag(std::string_view command, std::string_view flag);
/// "[Debug] [Error] <message>\n": a line of the debug file and of standard error.
std::string requestDebugErrorLine(std::string_view message);
/// "Completion ended with directive: <names>\n"
std::string requestEndedLine(std::string_view directiveNames);

}  // namespace argot::core::messages
