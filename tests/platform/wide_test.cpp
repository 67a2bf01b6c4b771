/*
 * Table-driven checks of the conversions between UTF-8 and UTF-16 and of the cut at the first NUL.
 * Malformed input is expected to give U+FFFD in the result instead of an error, and the tables fix
 * how many replacements each bad sequence yields.
 */
#include <argot/platform/detail/wide.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace argot::platform::detail {
namespace {

struct Utf8Case {
  std::string utf8;
  std::u16string utf16;
};

// Found by googletest through the argument's namespace; PrintToString escapes bytes that would
// garble a failure message.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << ::testing::PrintToString(c.utf8); }

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, Converts) { EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// In the rejected sequences each byte becomes its own U+FFFD: two for C0 AF, four for F4 90 80 80.
// EF BF BD is the valid encoding of U+FFFD itself, so it gives one, not three. The literal "a\xFF"
// is split before "b" because a hex escape would take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToUtf16,
    ::testing::Values(Utf8Case{"", u""}, Utf8Case{"log called\n", u"log called\n"},
                      Utf8Case{"\xC3\xA9", u"\u00E9"},                        // é
                      Utf8Case{"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},  // 日本
                      Utf8Case{"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},          // emoji
                      Utf8Case{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"a\xFF"
                               "b",
                               u"a\uFFFDb"},
                      Utf8Case{"\xC3", u"\uFFFD"},                                // truncated
                      Utf8Case{"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
                      Utf8Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // > U+10FFFF
                      Utf8Case{"\xEF\xBF\xBD", u"\uFFFD"}));

struct Utf16Case {
  std::u16string utf16;
  std::string utf8;
};

void PrintTo(const Utf16Case& c, std::ostream* os) { *os << ::testing::PrintToString(c.utf8); }

class Utf16ToUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8, Converts) { EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8); }

// A pair combines as 0x10000 + (0x3D << 10) + 0x200 = U+1F600 for D83D DE00. In D83D D83D DE00
// only the first high unit is replaced; the second must still pair with the low one. U+FFFF is not
// a surrogate, so it is encoded as it stands.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16ToUtf8,
    ::testing::Values(Utf16Case{u"", ""}, Utf16Case{u"abc", "abc"},
                      Utf16Case{u"\u00E9\u65E5\u672C", "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC"},
                      Utf16Case{u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
                      Utf16Case{u"\xD83D", "\xEF\xBF\xBD"},    // lone high at the end
                      Utf16Case{u"\xD83Dx", "\xEF\xBF\xBDx"},  // high, then no low
                      Utf16Case{u"\xDE00", "\xEF\xBF\xBD"},    // lone low
                      Utf16Case{u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // reversed pair
                      Utf16Case{u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                      Utf16Case{u"\uFFFF", "\xEF\xBF\xBF"}));

TEST(UntilNul, StopsAtTheFirstNul) {
  // The explicit length, 12 + 1 + 4 = 17, keeps the NUL and the junk in the view; without it the
  // view would already end at the NUL.
  EXPECT_EQ(untilNul(std::u16string_view(u"explorer.exe\0junk", 17)), u"explorer.exe");
  EXPECT_EQ(untilNul(u"cmd.exe"), u"cmd.exe");
  EXPECT_EQ(untilNul(std::u16string_view(u"\0x", 2)), u"");
}

}  // namespace
}  // namespace argot::platform::detail
