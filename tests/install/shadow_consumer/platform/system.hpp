// The consumer's own platform layer: nothing to do with argot's.
#pragma once

#include <string>

namespace shadow {
inline std::string systemName() { return "shadow-system"; }
}  // namespace shadow
