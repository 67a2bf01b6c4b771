// Text helpers shared by every message of the framework: the quoted forms
// used in messages, Unicode-aware lowercasing and trimming. Arguments are
// bytes; nothing here assumes they are valid UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::core {

/// One step of UTF-8 decoding. An invalid or truncated sequence decodes as
/// one invalid byte (valid == false, length == 1, codePoint == that byte).
struct Decoded {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};

/// Decodes the character that starts at pos (pos < text.size()). Overlong
/// forms, surrogates and values above U+10FFFF are invalid.
Decoded decodeUtf8(std::string_view text, std::size_t pos);

/// Appends the UTF-8 form of a code point; surrogates and values above
/// U+10FFFF, which UTF-8 cannot hold, append U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

/// Letters, marks, numbers, punctuation, symbols and the ASCII space.
bool isPrintable(char32_t codePoint);
/// The Unicode White_Space property.
bool isWhiteSpace(char32_t codePoint);
/// Unicode simple lowercase mapping (the character itself when it has none).
char32_t toLowerSimple(char32_t codePoint);

/// The columns a character takes on a terminal: 0 for control characters,
/// combining marks and format characters, 2 for East Asian wide and
/// fullwidth ones (CJK, most emoji), 1 for the rest.
std::size_t columnWidth(char32_t codePoint);
/// The columns of a text: the sum over its characters, an invalid byte
/// counting as one.
std::size_t displayWidth(std::string_view text);

/// The column a terminal is at after the text, written from `column`: a TAB
/// goes on to the next multiple of 8, every other character as displayWidth.
///   ("\tab", 0) -> 10    ("ab\t", 3) -> 8
std::size_t columnAfter(std::string_view text, std::size_t column);

/// Breaks a text into lines of at most `width` columns, at blanks between
/// words, for a caller that has already written `start` columns of the
/// first line. Every line after the first begins with `indent` blanks and
/// then its line's own leading blanks, on the lines the text breaks itself
/// ("\n") and on those wrapped from them alike. Blanks at a
/// break are dropped, as are those that end a line; a word wider than the
/// room left is written whole on a line of its own. A TAB counts to the next
/// multiple of 8 columns; a line that begins with one (a command to copy)
/// is never broken. Width 0 breaks nothing.
///   ("one two three", 9, 0, 2)  -> "one two\n  three"
///   ("a verylongword b", 6, 0, 0) -> "a\nverylongword\nb"
std::string wrapText(std::string_view text, std::size_t width, std::size_t start,
                     std::size_t indent);

/// Lowercases every valid character; invalid bytes pass unchanged.
std::string toLower(std::string_view text);
/// Removes trailing White_Space characters.
std::string_view trimRightSpace(std::string_view text);
/// Removes White_Space characters from both ends.
std::string_view trimSpace(std::string_view text);

/// The double-quoted form of a text ("%q"):
///   abc        -> "abc"
///   a"b\c      -> "a\"b\\c"
///   tab, LF    -> "\t", "\n" (likewise \a \b \f \r \v)
///   0x01, DEL  -> "\x01", "\x7f"
///   byte 0xff  -> "\xff" (each byte that is not valid UTF-8)
///   U+00A0     -> "\u00a0" (non-printable; \U0001xxxx from U+10000 up)
///   é, 日本    -> unchanged
std::string quote(std::string_view text);

/// The single-quoted form of one character ("%q" of a character), given as
/// the bytes of one decoded step: 't' -> 't', '\'' -> '\'', 0xff -> '\xff'.
std::string quoteChar(std::string_view character);

/// The list form of "%#q": "[", each word backquoted when it can be (valid
/// UTF-8, no backquote, no control character but tab, no U+FEFF), else in
/// its "%q" form, separated by single blanks, then "]".
std::string quoteListBackquoted(const std::vector<std::string>& words);

/// Inverse of quote(): the original bytes, or nothing when the text is not
/// a well-formed quoted form. Only the exact form quote() writes is accepted
/// (lowercase hex, no needless escapes), so quote(*unquote(q)) == q.
std::optional<std::string> unquote(std::string_view quoted);

}  // namespace argot::core

#pragma GCC visibility pop
