// Every exact text that the framework forms for a user: each message is made
// by one function here, so the code that reports it and the tests that pin
// it share one source. The texts take their operands as plain text; the
// quoting (%q) is applied here.
#pragma once

#include <string>
#include <string_view>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

// --- flags -------------------------------------------------------------------

// --- the command tree --------------------------------------------------------

/// A child table's factory asked for the command it was creating:
///   "loop" -> child table error: the factory of "loop" asked for the command it is creating
std::string factoryNeedsItsOwnCommand(std::string_view entryName);

// --- completion requests -----------------------------------------------------

}  // namespace argot::core::messages
