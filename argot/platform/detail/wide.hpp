// Conversions between the UTF-8 bytes the framework works in and the UTF-16
// code units of the Windows interfaces. Kept free of Windows headers so that
// they are tested on every platform.
#pragma once

#include <string>
#include <string_view>

namespace argot::platform::detail {

/// UTF-8 to UTF-16; each byte that is not part of a valid UTF-8 sequence
/// becomes one U+FFFD:  "a\xffb" -> u"a\uFFFDb",  "😀" -> u"\xD83D\xDE00".
std::u16string utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD:
///   u"\xD83D\xDE00" -> "😀",  u"\xD83Dx" -> "\uFFFDx",  u"\xDE00" -> "\uFFFD".
std::string utf16ToUtf8(std::u16string_view text);

/// The UTF-16 text up to its first NUL (all of it when there is none).
std::u16string_view untilNul(std::u16string_view text);

}  // namespace argot::platform::detail
