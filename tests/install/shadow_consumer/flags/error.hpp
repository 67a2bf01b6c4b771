// The consumer's own error type, under the name argot once used.
#pragma once

namespace shadow {
struct Error {
  int code = 0;
};
}  // namespace shadow
