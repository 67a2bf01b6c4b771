/*
 * Converts text between UTF-8 and UTF-16 and cuts UTF-16 text at its first NUL. Malformed input
 * does not stop a conversion but becomes U+FFFD, so such text does not survive a round trip.
 */
#include <argot/platform/detail/wide.hpp>

#include <argot/core/text.hpp>

namespace argot::platform::detail {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const core::Decoded step = core::decodeUtf8(text, pos);
    const char32_t cp = step.valid ? step.codePoint : kReplacement;
    if (cp >= 0x10000) {
      // For U+1F600, v is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten, 0x200, give
      // 0xDE00.
      const char32_t v = cp - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    pos += step.length;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t cp = unit;
    if (isHighSurrogate(unit)) {
      // When no low half follows, i stays put, so the next unit is still converted on its own.
      if (i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
        cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
             (static_cast<char32_t>(text[i + 1]) - 0xDC00);
        ++i;
      } else {
        cp = kReplacement;
      }
    } else if (isLowSurrogate(unit)) {
      cp = kReplacement;
    }
    core::appendUtf8(out, cp);
  }
  return out;
}

// The result points into the caller's buffer and must not outlive it.
std::u16string_view untilNul(std::u16string_view text) {
  const std::size_t nul = text.find(u'\0');
  return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

}  // namespace argot::platform::detail
