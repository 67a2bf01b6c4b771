/*
 * Turns program names into identifiers: one function decodes UTF-8 into an upper-case ASCII name,
 * the other swaps two separators bytewise.
 */
#include <argot/completion/detail/names.hpp>

#include <argot/core/text.hpp>

namespace argot::completion {

std::string programEnvName(std::string_view program, std::string_view suffix) {
  std::string joined;
  joined.reserve(program.size() + 1 + suffix.size());
  joined.append(program).append("_").append(suffix);
  std::string name;
  name.reserve(joined.size());
  for (std::size_t pos = 0; pos < joined.size();) {
    // Each decoded character gives one output byte, so a two-byte "é" becomes a single "_".
    const core::Decoded d = core::decodeUtf8(joined, pos);
    pos += d.length;
    // U+FFFD fails the keep test below, so malformed input also ends as "_".
    char32_t c = d.valid ? d.codePoint : U'\uFFFD';
    // The only characters whose upper-case form is an ASCII letter besides a-z.
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    if (c == U'\u0131') c = U'I';
    if (c == U'\u017F') c = U'S';
    const bool keep = (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    name.push_back(keep ? static_cast<char>(c) : '_');
  }
  return name;
}

std::string variableSafeName(std::string_view program) {
  std::string name(program);
  for (char& c : name) {
    // Case and other bytes pass through: "My.app-x" gives "My.app_x".
    if (c == '-' || c == ':') c = '_';
  }
  return name;
}

}  // namespace argot::completion
