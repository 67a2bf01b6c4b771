// One line of a byte stream, read a byte at a time so that nothing after
// the line is taken from whoever reads next.
#pragma once

#include <optional>
#include <string>

namespace argot::platform::detail {

/// The bytes up to the next line feed, without it (and without a carriage
/// return before it); nothing at the end of the stream before any byte. A
/// last line without a line end is a line. next() gives a byte, or nothing
/// at the end (or on a failure).
template <class Next>
std::optional<std::string> readByteLine(Next&& next) {
  std::string line;
  for (;;) {
    const std::optional<char> c = next();
    if (!c) {
      if (line.empty()) return std::nullopt;
      break;
    }
    if (*c == '\n') break;
    line += *c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace argot::platform::detail
