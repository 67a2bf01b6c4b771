// The quoted forms of flags/text.hpp: "%q" of a text and of a character,
// and the backquoted list form.
//
// Properties: unquote(quote(x)) == x for every byte string x; quote() writes
// only printable, valid UTF-8 between two double quotes; an input that
// unquote() accepts is exactly quote() of the result; the character form is
// the text form of one character with the other quote escaped; the list form
// is each word backquoted when it can be, else in its "%q" form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <argot/core/text.hpp>
#include "fuzz_support.hpp"

namespace {

using argot::fuzz::fail;
namespace text = argot::core;

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const text::Decoded d = text::decodeUtf8(s, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

/// What may be written between backquotes: valid UTF-8 without a backquote,
/// a byte below 0x20 but tab, DEL, or a byte order mark.
bool backquotable(std::string_view s) {
  if (!validUtf8(s)) return false;
  for (std::size_t i = 0; i < s.size();) {
    const text::Decoded d = text::decodeUtf8(s, i);
    if (d.codePoint == U'`' || d.codePoint == 0x7f || d.codePoint == 0xfeff) return false;
    if (d.codePoint < 0x20 && d.codePoint != U'\t') return false;
    i += d.length;
  }
  return true;
}

/// The body of a double-quoted form turned into the body of a
/// single-quoted one: \" becomes ", ' becomes \'.
std::string toCharacterBody(std::string_view body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\\' && i + 1 < body.size()) {
      if (body[i + 1] == '"') {
        out += '"';
      } else {
        out += body.substr(i, 2);
      }
      ++i;
    } else if (body[i] == '\'') {
      out += "\\'";
    } else {
      out += body[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string quoted = text::quote(input);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    fail("quote() is between double quotes", input);
  if (!validUtf8(quoted)) fail("quote() writes valid UTF-8", input);
  for (std::size_t i = 0; i < quoted.size();) {
    const text::Decoded d = text::decodeUtf8(quoted, i);
    if (!text::isPrintable(d.codePoint)) fail("quote() writes printable characters only", input);
    i += d.length;
  }
  const std::optional<std::string> back = text::unquote(quoted);
  if (!back || *back != input) fail("unquote(quote(x)) == x", input);

  // Any text unquote() accepts is a quoted form.
  if (const std::optional<std::string> parsed = text::unquote(input)) {
    if (text::quote(*parsed) != input) fail("quote(unquote(q)) == q", input);
  }

  // The character form of the first character.
  if (!input.empty()) {
    const text::Decoded first = text::decodeUtf8(input, 0);
    const std::string character = input.substr(0, first.length);
    const std::string single = text::quoteChar(character);
    const std::string body = text::quote(character);
    const std::string expected =
        "'" + toCharacterBody(std::string_view(body).substr(1, body.size() - 2)) + "'";
    if (single != expected)
      fail("quoteChar() is quote() with the other quote escaped", input + "\n" + single);
  }

  // The list form of the input's fields.
  const std::vector<std::string> words = argot::fuzz::splitFields(data, size, 32);
  std::string list = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += ' ';
    list += backquotable(words[i]) ? "`" + words[i] + "`" : text::quote(words[i]);
  }
  list += "]";
  if (text::quoteListBackquoted(words) != list)
    fail("the list form", input + "\n" + text::quoteListBackquoted(words));
  return 0;
}
