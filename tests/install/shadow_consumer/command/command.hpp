// The consumer's own command record.
#pragma once

namespace shadow {
struct Command {
  const char* name = "own";
};
}  // namespace shadow
