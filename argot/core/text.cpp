/*
 * Decodes, measures, wraps, lowercases, trims and quotes byte strings that may hold invalid UTF-8.
 * Most loops share one walk: decodeUtf8 reads a step at a position and the loop advances by its
 * length, which is at least 1, so the walk ends and an invalid byte costs a single step. Character
 * classes come from range tables, with ASCII answered before they are searched. unquote() decodes
 * loosely and then compares with what quote() writes, so a change to the escapes has to be made on
 * both sides. The functions keep no state between calls.
 */
#include <argot/core/text.hpp>

#include <algorithm>
#include <cstdint>
#include <span>

#include <argot/core/detail/unicode_data.hpp>

namespace argot::core {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kByteOrderMark = 0xFEFF;

// Needs the ranges sorted and disjoint, since the binary search orders them by last. With {10..20,
// 30..40}, 25 lands on 30..40 and fails the first <= cp test.
bool inRanges(std::span<const detail::CodeRange> ranges, char32_t cp) {
  // The first range that ends at or after cp is the only one that can hold it.
  auto it = std::lower_bound(ranges.begin(), ranges.end(), cp,
                             [](const detail::CodeRange& r, char32_t c) { return r.last < c; });
  return it != ranges.end() && it->first <= cp;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Writes exactly the given number of digits, highest first: 0x7F with 2 digits shifts by 4 for
// '7', then by 0 for 'f'. Higher bits are dropped, so the caller picks a count that fits.
void appendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out += kDigits[(value >> shift) & 0xF];
  }
}

// The escaped or plain form of one decoding step, without the quotes.
void appendQuotedStep(std::string& out, std::string_view text, const Decoded& d, std::size_t pos,
                      char quoteMark) {
  // Valid characters use \x only below 0x20 and for 0x7F, so an \x escape of 80 or above stands
  // for a raw invalid byte. decodeBody relies on this when it turns \x back into one byte.
  if (!d.valid) {
    out += "\\x";
    appendHex(out, d.codePoint, 2);
    return;
  }
  char32_t cp = d.codePoint;
  // Only the mark in use is escaped: quote() leaves ' plain and quoteChar() leaves " plain.
  if (cp == static_cast<char32_t>(quoteMark) || cp == U'\\') {
    out += '\\';
    out += static_cast<char>(cp);
    return;
  }
  switch (cp) {
    case U'\a':
      out += "\\a";
      return;
    case U'\b':
      out += "\\b";
      return;
    case U'\f':
      out += "\\f";
      return;
    case U'\n':
      out += "\\n";
      return;
    case U'\r':
      out += "\\r";
      return;
    case U'\t':
      out += "\\t";
      return;
    case U'\v':
      out += "\\v";
      return;
    default:
      break;
  }
  if (cp < 0x20 || cp == 0x7F) {
    out += "\\x";
    appendHex(out, cp, 2);
  } else if (isPrintable(cp)) {
    // Copies the source bytes instead of encoding the code point again; for a valid step both are
    // the same.
    out.append(text.substr(pos, d.length));
  } else if (cp < 0x10000) {
    out += "\\u";
    appendHex(out, cp, 4);
  } else {
    out += "\\U";
    appendHex(out, cp, 8);
  }
}

std::string quoteWith(std::string_view text, char quoteMark) {
  std::string out;
  out.reserve(text.size() + 2);
  out += quoteMark;
  for (std::size_t pos = 0; pos < text.size();) {
    Decoded d = decodeUtf8(text, pos);
    appendQuotedStep(out, text, d, pos, quoteMark);
    pos += d.length;
  }
  out += quoteMark;
  return out;
}

// An empty word passes and is listed as two backquotes. The backquoted form has no escapes, so one
// character that would need one sends the whole word to quote().
bool canBackquote(std::string_view word) {
  for (std::size_t pos = 0; pos < word.size();) {
    Decoded d = decodeUtf8(word, pos);
    if (!d.valid || d.codePoint == U'`' || d.codePoint == kByteOrderMark || d.codePoint == 0x7F ||
        (d.codePoint < 0x20 && d.codePoint != U'\t')) {
      return false;
    }
    pos += d.length;
  }
  return true;
}

// Eight digits fill the 32 bits exactly; a longer input would lose its top digits. decodeBody
// passes 2, 4 or 8.
std::optional<std::uint32_t> parseHex(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;  // quote() writes lowercase digits only
    }
  }
  return value;
}

// Reads the escapes of a quoted body; accepts more spellings than quote()
// writes, which unquote() then rules out by quoting the result again.
std::optional<std::string> decodeBody(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size();) {
    char c = body[i];
    // A bare quote would have ended the quoted form, so inside the body it must come escaped.
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    // A lone backslash at the end has no escape letter to read.
    if (i + 1 >= body.size()) return std::nullopt;
    char e = body[i + 1];
    i += 2;
    switch (e) {
      case 'a':
        out += '\a';
        continue;
      case 'b':
        out += '\b';
        continue;
      case 'f':
        out += '\f';
        continue;
      case 'n':
        out += '\n';
        continue;
      case 'r':
        out += '\r';
        continue;
      case 't':
        out += '\t';
        continue;
      case 'v':
        out += '\v';
        continue;
      case '"':
        out += '"';
        continue;
      case '\\':
        out += '\\';
        continue;
      default:
        break;
    }
    std::size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : e == 'U' ? 8 : 0;
    // Zero digits means an unknown escape letter. i is at most body.size() here, so the
    // subtraction cannot wrap.
    if (digits == 0 || body.size() - i < digits) return std::nullopt;
    std::optional<std::uint32_t> value = parseHex(body.substr(i, digits));
    if (!value) return std::nullopt;
    i += digits;
    if (e == 'x') {
      // Adds one byte, not a code point: \xc3\xa9 becomes the two bytes of é. unquote() then
      // refuses that spelling, because quote() writes é plainly.
      out += static_cast<char>(*value);
    } else {
      // Refused here because appendUtf8 would quietly replace such a value with U+FFFD.
      if (*value > kMaxCodePoint || (*value >= 0xD800 && *value <= 0xDFFF)) return std::nullopt;
      appendUtf8(out, static_cast<char32_t>(*value));
    }
  }
  return out;
}

}  // namespace

// The lead byte fixes the length and the top bits, and each continuation byte adds six more: E2 82
// AC goes 0x2, 0x82, 0x20AC. On failure only the lead byte is consumed, so the bytes after it are
// decoded afresh.
Decoded decodeUtf8(std::string_view text, std::size_t pos) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(pos);
  const Decoded invalid{lead, 1, false};
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length;
  char32_t cp;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return invalid;  // continuation byte, C0/C1 (always overlong) or F5..FF
  }
  // pos < text.size() keeps this subtraction from wrapping and this check keeps the loop inside
  // the text.
  if (text.size() - pos < length) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char b = byteAt(pos + i);
    if (!isContinuation(b)) return invalid;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the minimum 0x800, and
  // F4 90 80 80 to 0x110000, above the maximum.
  if (cp < minimum || cp > kMaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid;
  return {cp, length, true};
}

void appendUtf8(std::string& out, char32_t cp) {
  // Values no UTF-8 text can hold become U+FFFD REPLACEMENT CHARACTER.
  if (cp > kMaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isPrintable(char32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F;
  return inRanges(detail::printableRanges(), cp);
}

bool isWhiteSpace(char32_t cp) {
  if (cp < 0x80) return cp == U' ' || (cp >= 0x09 && cp <= 0x0D);
  return inRanges(detail::whiteSpaceRanges(), cp);
}

std::size_t columnWidth(char32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F ? 1 : 0;
  if (cp < 0xA0) return 0;  // C1 controls
  // Asked before the wide table, so a character in both tables takes no column.
  if (inRanges(detail::zeroWidthRanges(), cp)) return 0;
  return inRanges(detail::wideRanges(), cp) ? 2 : 1;
}

std::size_t displayWidth(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeUtf8(text, pos);
    columns += d.valid ? columnWidth(d.codePoint) : 1;
    pos += d.length;
  }
  return columns;
}

std::size_t columnAfter(std::string_view text, std::size_t column) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeUtf8(text, pos);
    if (d.valid && d.codePoint == U'\t') {
      // A TAB at a stop still moves on: column 8 goes to 16.
      column = (column / 8 + 1) * 8;
    } else {
      column += d.valid ? columnWidth(d.codePoint) : 1;
    }
    pos += d.length;
  }
  return column;
}

// The outer loop takes one source line per pass, the inner one a word at a time, with column
// following the output. For ("one two three", 9, 0, 2) the words reach columns 3 and 7; "three"
// would reach 13, so it goes to a new line after 2 blanks and ends at column 7.
std::string wrapText(std::string_view text, std::size_t width, std::size_t start,
                     std::size_t indent) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t column = start;
  bool firstLine = true;
  for (;;) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Blanks are written only before a word, so no line ends in blanks.
    std::size_t lead = 0;
    while (lead < line.size() && line[lead] == ' ') ++lead;
    line.remove_prefix(lead);
    const std::size_t hang = indent + lead;
    if (!firstLine) {
      out += '\n';
      column = 0;
    }
    bool wordOnLine = false;
    // These blanks wait for the first word. The first line leaves out indent, as the caller has
    // already written up to start.
    std::size_t blanks = firstLine ? lead : indent + lead;
    // A line indented by a TAB is a command to copy: broken, it would no
    // longer run.
    const bool whole = !line.empty() && line.front() == '\t';
    while (!line.empty()) {
      std::size_t gap = 0;
      while (gap < line.size() && line[gap] == ' ') ++gap;
      if (gap == line.size()) break;
      line.remove_prefix(gap);
      const std::string_view word = line.substr(0, line.find(' '));
      line.remove_prefix(word.size());
      // The first word keeps the line's indentation; later words keep the gap found before them in
      // the source.
      if (wordOnLine) blanks = gap;
      // A TAB reaches the next multiple of 8 columns, as a terminal shows it.
      if (width != 0 && wordOnLine && !whole && columnAfter(word, column + blanks) > width) {
        out += '\n';
        column = 0;
        blanks = hang;
      }
      out.append(blanks, ' ');
      out.append(word);
      column = columnAfter(word, column + blanks);
      wordOnLine = true;
    }
    firstLine = false;
    if (end == std::string_view::npos) break;
    // After a final newline one more pass runs on empty text and writes that newline, so it is
    // kept.
    text.remove_prefix(end + 1);
  }
  return out;
}

// A run covers first to last in steps of stride, all shifted by delta. With first 0x100, stride 2
// and delta 1, 0x102 becomes 0x103 while 0x101 is off the stride and stays. The signed 64-bit sum
// allows a negative delta.
char32_t toLowerSimple(char32_t cp) {
  if (cp < 0x80) return (cp >= U'A' && cp <= U'Z') ? cp + 32 : cp;
  std::span<const detail::LowercaseRun> runs = detail::lowercaseRuns();
  auto it = std::lower_bound(runs.begin(), runs.end(), cp,
                             [](const detail::LowercaseRun& r, char32_t c) { return r.last < c; });
  if (it == runs.end() || it->first > cp || (cp - it->first) % it->stride != 0) return cp;
  return static_cast<char32_t>(static_cast<std::int64_t>(cp) + it->delta);
}

std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    Decoded d = decodeUtf8(text, pos);
    if (d.valid) {
      appendUtf8(out, toLowerSimple(d.codePoint));
    } else {
      // Copies the raw byte; appendUtf8 would encode 0xFF as the two bytes of U+00FF.
      out += text[pos];
    }
    pos += d.length;
  }
  return out;
}

std::string_view trimRightSpace(std::string_view text) {
  // An ASCII byte is a character of its own whatever comes before it, so
  // ASCII white space comes off the end directly, and a text that then ends
  // in ASCII (most do) is done without decoding.
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80 &&
         isWhiteSpace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  if (text.empty() || static_cast<unsigned char>(text.back()) < 0x80) return text;
  // Decoding forwards keeps every cut on a character boundary, and an invalid
  // byte that happens to look like the tail of a space is never removed.
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    Decoded d = decodeUtf8(text, pos);
    pos += d.length;
    // end moves past each character to keep, so white space between words survives and a text of
    // white space alone gives an empty view.
    if (!d.valid || !isWhiteSpace(d.codePoint)) end = pos;
  }
  return text.substr(0, end);
}

// Returns a view into the caller's bytes, which must outlive it. An invalid byte counts as content
// and stops the trimming.
std::string_view trimSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    Decoded d = decodeUtf8(text, start);
    if (!d.valid || !isWhiteSpace(d.codePoint)) break;
    start += d.length;
  }
  return trimRightSpace(text.substr(start));
}

std::string quote(std::string_view text) { return quoteWith(text, '"'); }

std::string quoteChar(std::string_view character) { return quoteWith(character, '\''); }

std::string quoteListBackquoted(const std::vector<std::string>& words) {
  std::string out = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    if (canBackquote(words[i])) {
      out += '`';
      out += words[i];
      out += '`';
    } else {
      out += quote(words[i]);
    }
  }
  out += ']';
  return out;
}

std::optional<std::string> unquote(std::string_view quoted) {
  // The size check refuses a lone quote, which would otherwise be both the front and the back.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::optional<std::string> text = decodeBody(quoted.substr(1, quoted.size() - 2));
  // Only the exact form quote() writes counts, so the two are inverse both ways.
  if (!text || quote(*text) != quoted) return std::nullopt;
  return text;
}

}  // namespace argot::core
