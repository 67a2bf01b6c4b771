#include <argot/core/messages.hpp>

#include <argot/core/text.hpp>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

// --- flags -------------------------------------------------------------------

// --- the command tree --------------------------------------------------------

std::string factoryNeedsItsOwnCommand(std::string_view entryName) {
  return "child table error: the factory of " + quote(entryName) +
         " asked for the command it is creating";
}

// --- completion requests -----------------------------------------------------

}  // namespace argot::core::messages
