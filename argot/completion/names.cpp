#include <argot/completion/detail/names.hpp>

#include <argot/core/text.hpp>

namespace argot::completion {

namespace {

/// Writes the part of a variable name that `text` gives at `out`: ASCII
/// letters upper-cased, digits and "_" kept, everything else one "_" a
/// character. Returns the end; never more bytes than `text` has.
char* writeVariablePart(char* out, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      ++pos;  // a program name is nearly always ASCII: no decoding for it
    } else {
      const core::Decoded d = core::decodeUtf8(text, pos);
      pos += d.length;
      c = d.valid ? d.codePoint : U'\uFFFD';
    }
    // The only characters whose upper-case form is an ASCII letter besides a-z.
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    if (c == U'\u0131') c = U'I';
    if (c == U'\u017F') c = U'S';
    const bool keep = (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    *out++ = keep ? static_cast<char>(c) : '_';
  }
  return out;
}

}  // namespace

std::string programEnvName(std::string_view program, std::string_view suffix) {
  std::string name(program.size() + 1 + suffix.size(), '\0');
  char* end = writeVariablePart(name.data(), program);
  *end++ = '_';
  end = writeVariablePart(end, suffix);
  name.resize(static_cast<std::size_t>(end - name.data()));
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
