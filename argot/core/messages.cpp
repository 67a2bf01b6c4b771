#include <argot/core/messages.hpp>

#include <argot/core/text.hpp>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

// --- flags -------------------------------------------------------------------

// --- the command tree --------------------------------------------------------

// --- completion requests -----------------------------------------------------

}  // namespace argot::core::messages
