/*
 * Checks the UTF-8 text helpers against tables of exact bytes, and by sweeping whole ranges of
 * code points and byte pairs. A row goes from a case struct through a parameterized or looping
 * test into one helper, and the result is compared byte for byte. Decoding comes first, since
 * quoting, lowercasing, trimming and width counting are all expected to treat a bad byte as the
 * decoder does: one step of length 1. Texts are mostly `sv` literals, which keep embedded NUL
 * bytes that a plain C string would lose. The `PrintTo` overloads show failing rows through
 * `quote`, so raw bytes stay readable in test output.
 */
#include <argot/core/text.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <argot/core/detail/unicode_data.hpp>

namespace argot::core {
namespace {

using namespace std::string_view_literals;

// `appendUtf8` appends to its argument, so each call starts from an empty string and the result
// holds the bytes of this one code point only.
std::string utf8(char32_t cp) {
  std::string out;
  appendUtf8(out, cp);
  return out;
}

// ---------------------------------------------------------------------------
// decodeUtf8

struct DecodeCase {
  std::string_view text;
  // Byte offset into `text`, not a character index: in "x\xc3\xa9" the second character starts at
  // 1.
  std::size_t pos;
  // For an invalid step this is the raw byte itself, so "\xe2\x82" read at 0 gives 0xE2 and read
  // at 1 gives 0x82.
  char32_t codePoint;
  // Bytes to advance by. An invalid step has length 1 even when several bytes of a sequence were
  // present, so a caller can resume at the next byte.
  std::size_t length;
  // Needed beside `codePoint`, because the value alone is ambiguous: "\xc2\x80" and a lone "\x80"
  // both give 0x80, and only the first is valid.
  bool valid;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing row is shown as a dump of the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << quote(c.text) << " at " << c.pos; }

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesOneStep) {
  const DecodeCase& c = GetParam();
  Decoded d = decodeUtf8(c.text, c.pos);
  EXPECT_EQ(d.codePoint, c.codePoint);
  EXPECT_EQ(d.length, c.length);
  EXPECT_EQ(d.valid, c.valid);
}

// The valid rows sit on the limits of each encoded length: 0x7F is the last one-byte value and
// 0x80 the first of two bytes, 0x7FF and 0x800 part two from three, 0xFFFF and 0x10000 three from
// four. The invalid rows sit just past such limits: "\xe0\x9f\xbf" would carry 0x7FF in three
// bytes, one below the smallest value allowed there. In the last two rows a stray lead byte does
// not swallow the valid pair that follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeTest,
    testing::Values(DecodeCase{"a"sv, 0, U'a', 1, true}, DecodeCase{"\0"sv, 0, 0, 1, true},
                    DecodeCase{"\x7f"sv, 0, 0x7F, 1, true},
                    DecodeCase{"\xc2\x80"sv, 0, 0x80, 2, true},
                    DecodeCase{"\xdf\xbf"sv, 0, 0x7FF, 2, true},
                    DecodeCase{"\xe0\xa0\x80"sv, 0, 0x800, 3, true},
                    DecodeCase{"\xed\x9f\xbf"sv, 0, 0xD7FF, 3, true},
                    DecodeCase{"\xee\x80\x80"sv, 0, 0xE000, 3, true},
                    DecodeCase{"\xef\xbf\xbf"sv, 0, 0xFFFF, 3, true},
                    DecodeCase{"\xf0\x90\x80\x80"sv, 0, 0x10000, 4, true},
                    DecodeCase{"\xf4\x8f\xbf\xbf"sv, 0, 0x10FFFF, 4, true},
                    DecodeCase{"x\xc3\xa9"sv, 1, 0xE9, 2, true},
                    // Each bad byte is one invalid step.
                    DecodeCase{"\x80"sv, 0, 0x80, 1, false},
                    DecodeCase{"\xbf"sv, 0, 0xBF, 1, false},
                    DecodeCase{"\xc0\x80"sv, 0, 0xC0, 1, false},          // overlong NUL
                    DecodeCase{"\xc1\xbf"sv, 0, 0xC1, 1, false},          // overlong
                    DecodeCase{"\xe0\x9f\xbf"sv, 0, 0xE0, 1, false},      // overlong
                    DecodeCase{"\xf0\x8f\xbf\xbf"sv, 0, 0xF0, 1, false},  // overlong
                    DecodeCase{"\xed\xa0\x80"sv, 0, 0xED, 1, false},      // surrogate D800
                    DecodeCase{"\xed\xbf\xbf"sv, 0, 0xED, 1, false},      // surrogate DFFF
                    DecodeCase{"\xf4\x90\x80\x80"sv, 0, 0xF4, 1, false},  // 110000
                    DecodeCase{"\xf5\x80\x80\x80"sv, 0, 0xF5, 1, false},
                    DecodeCase{"\xff"sv, 0, 0xFF, 1, false},
                    DecodeCase{"\xc3"sv, 0, 0xC3, 1, false},       // truncated at end
                    DecodeCase{"\xe2\x82"sv, 0, 0xE2, 1, false},   // truncated at end
                    DecodeCase{"\xe2\x82"sv, 1, 0x82, 1, false},   // resumes at next byte
                    DecodeCase{"\xe2\x82z"sv, 0, 0xE2, 1, false},  // truncated before ASCII
                    DecodeCase{"\xf0\x9f\x98"sv, 0, 0xF0, 1, false},
                    DecodeCase{"\xc3\xc3\xa9"sv, 0, 0xC3, 1, false},
                    DecodeCase{"\xc3\xc3\xa9"sv, 1, 0xE9, 2, true}));

TEST(AppendUtf8, EncodesEveryLength) {
  EXPECT_EQ(utf8(U'a'), "a");
  // The `sv` suffix matters here: compared as a plain C string, "\0" would count as empty and the
  // single NUL byte would not match.
  EXPECT_EQ(utf8(0), "\0"sv);
  EXPECT_EQ(utf8(0xE9), "\xc3\xa9");
  EXPECT_EQ(utf8(0x7FF), "\xdf\xbf");
  EXPECT_EQ(utf8(0x65E5), "\xe6\x97\xa5");
  EXPECT_EQ(utf8(0xFFFF), "\xef\xbf\xbf");
  EXPECT_EQ(utf8(0x1F600), "\xf0\x9f\x98\x80");
  EXPECT_EQ(utf8(0x10FFFF), "\xf4\x8f\xbf\xbf");
}

// Surrogates and values above 0x10FFFF are written as U+FFFD, whose bytes are ef bf bd, so the
// output stays valid UTF-8 for such input too.
TEST(AppendUtf8, ReplacesValuesUtf8CannotHold) {
  EXPECT_EQ(utf8(0xD800), "\xef\xbf\xbd");
  EXPECT_EQ(utf8(0xDFFF), "\xef\xbf\xbd");
  EXPECT_EQ(utf8(0x110000), "\xef\xbf\xbd");
}

TEST(Utf8, EveryScalarValueRoundTrips) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are written as U+FFFD and would come back as 0xFFFD instead of `cp`, so they
    // cannot round trip.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string s = utf8(cp);
    Decoded d = decodeUtf8(s, 0);
    // ASSERT rather than EXPECT ends the sweep at the first bad value; otherwise one mistake could
    // report over a million failures. The cast makes the stream print a number, since `char32_t`
    // is not meant to be streamed as it is.
    ASSERT_TRUE(d.valid) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(d.codePoint, cp);
    // The decoder has to consume the whole encoding; a correct value with a shorter length would
    // leave continuation bytes behind for the next step.
    ASSERT_EQ(d.length, s.size());
  }
}

// ---------------------------------------------------------------------------
// Character properties

TEST(IsPrintable, Table) {
  struct Case {
    char32_t cp;
    bool printable;
  };
  // Many rows come in pairs around the edge of a range, such as 0x2A6DF and 0x2A6E0, or 0x3134A
  // and 0x3134B, where an off-by-one in the table or its search would show. U+0020 is the only
  // space that counts as printable; 0xA0 and 0x3000 do not. The last two rows lie above 0x10FFFF
  // and must give false like any unlisted value.
  const Case cases[] = {
      {U' ', true},     {U'a', true},     {U'~', true},      {0x00, false},     {0x1F, false},
      {0x7F, false},    {0x80, false},    {0x9F, false},     {0xA0, false},     {0xA1, true},
      {0xAD, false},    {0xE9, true},     {0x0301, true},    {0x0378, false},   {0x200B, false},
      {0x2028, false},  {0x3000, false},  {0x4E00, true},    {0x9FFF, true},    {0xAC00, true},
      {0xD7A3, true},   {0xD800, false},  {0xDFFF, false},   {0xE000, false},   {0xF8FF, false},
      {0xFEFF, false},  {0xFFFD, true},   {0xFFFF, false},   {0x1F600, true},   {0x20000, true},
      {0x2A6DF, true},  {0x2A6E0, false}, {0x30000, true},   {0x3134A, true},   {0x3134B, false},
      {0xE0001, false}, {0xF0000, false}, {0x10FFFF, false}, {0x110000, false}, {0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPrintable(c.cp), c.printable) << std::hex << static_cast<unsigned>(c.cp);
  }
}

TEST(IsWhiteSpace, Table) {
  // 0x2000 and 0x200A are the two ends of one run of spaces; the rest are single characters or
  // short runs.
  const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,
                             0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t cp : spaces) EXPECT_TRUE(isWhiteSpace(cp)) << std::hex << static_cast<unsigned>(cp);
  // Mostly direct neighbours of the spaces above: 0x08 and 0x0E enclose the run 0x09 to 0x0D, 0x84
  // and 0x86 enclose 0x85, and 0x200B follows 0x200A. U+200B and U+FEFF have no visible width, yet
  // they are not white space, and trimming relies on that.
  const char32_t others[] = {0x00,   0x08,   0x0E,   0x1F,   U'a',   0x7F,   0x84,    0x86,
                             0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF, 0x3001, 0x110000};
  for (char32_t cp : others)
    EXPECT_FALSE(isWhiteSpace(cp)) << std::hex << static_cast<unsigned>(cp);
}

TEST(ToLowerSimple, Table) {
  struct Case {
    char32_t cp;
    char32_t lower;
  };
  // The mapping is one code point to one code point, so 0x130 becomes a plain 0x69 with no
  // combining dot after it. Input without a lowercase form comes back unchanged, including 0xD7,
  // which lies amid uppercase letters, and 0x110000, which is no code point at all. 0x1C4 and
  // 0x1C5 both map to 0x1C6, so the mapping cannot be reversed.
  const Case cases[] = {
      {U'A', U'a'},     {U'Z', U'z'},         {U'a', U'a'},         {U'@', U'@'},
      {U'[', U'['},     {0xC9, 0xE9},         {0xD7, 0xD7},         {0xDE, 0xFE},
      {0xDF, 0xDF},     {0x100, 0x101},       {0x101, 0x101},       {0x12E, 0x12F},
      {0x130, 0x69},    {0x131, 0x131},       {0x178, 0xFF},        {0x1C4, 0x1C6},
      {0x1C5, 0x1C6},   {0x1C6, 0x1C6},       {0x3A3, 0x3C3},       {0x3C2, 0x3C2},
      {0x42F, 0x44F},   {0x10A0, 0x2D00},     {0x1E9E, 0xDF},       {0x2126, 0x3C9},
      {0x212A, U'k'},   {0xFF21, 0xFF41},     {0x10400, 0x10428},   {0x1E900, 0x1E922},
      {0x65E5, 0x65E5}, {0x10FFFF, 0x10FFFF}, {0x110000, 0x110000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toLowerSimple(c.cp), c.lower) << std::hex << static_cast<unsigned>(c.cp);
  }
}

// The generated tables must be sorted and disjoint for the binary searches.
TEST(UnicodeTables, SortedAndDisjoint) {
  for (auto ranges : {detail::printableRanges(), detail::whiteSpaceRanges()}) {
    // An empty table would skip the loop below and pass without checking anything.
    ASSERT_FALSE(ranges.empty());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_LE(ranges[i].first, ranges[i].last);
      EXPECT_LE(ranges[i].last, 0x10FFFFu);
      // Adjacent ranges are merged by the generator.
      if (i > 0) {
        // A gap of at least one value is required: after a range ending at 0x7E the next may start
        // at 0x80, but not at 0x7F, which belongs in the same range.
        EXPECT_GT(ranges[i].first, ranges[i - 1].last + 1);
      }
    }
  }
  auto runs = detail::lowercaseRuns();
  ASSERT_FALSE(runs.empty());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Stride 1 covers every value in a run. Stride 2 covers every other value, as where uppercase
    // and lowercase letters alternate: 0x100 maps to 0x101, and 0x101 is already lowercase.
    EXPECT_TRUE(runs[i].stride == 1 || runs[i].stride == 2);
    // `last` must itself be a member of the run. From 0x100 to 0x12E with stride 2 the distance is
    // 0x2E, which divides evenly; an end at 0x12F would not.
    EXPECT_EQ((runs[i].last - runs[i].first) % runs[i].stride, 0u);
    if (i > 0) {
      // Unlike the ranges above, runs may touch without a gap, because neighbours can differ in
      // stride or in mapping and so cannot always be merged.
      EXPECT_GT(runs[i].first, runs[i - 1].last);
    }
  }
}

// ---------------------------------------------------------------------------
// quote and unquote

struct QuoteCase {
  std::string_view text;
  // The expected output. The `quoteChar` and `toLower` tables reuse this struct, and there it
  // holds the single-quoted or the lowercased text.
  std::string_view quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << quote(c.text); }

const QuoteCase kQuoteCases[] = {
    {""sv, R"("")"sv},
    {"abc"sv, R"("abc")"sv},
    {" "sv, R"(" ")"sv},
    {"a b~"sv, R"("a b~")"sv},
    {"a\"b\\c"sv, R"("a\"b\\c")"sv},
    {"'"sv, R"("'")"sv},
    {"`"sv, R"("`")"sv},
    {"\a\b\f\n\r\t\v"sv, R"("\a\b\f\n\r\t\v")"sv},
    {"\0"sv, R"("\x00")"sv},
    {"\x01"sv, R"("\x01")"sv},
    {"\x0e\x1b\x1f"sv, R"("\x0e\x1b\x1f")"sv},
    {"\x7f"sv, R"("\x7f")"sv},
    {"a\tb\nc"sv, R"("a\tb\nc")"sv},
    // Invalid UTF-8: every bad byte on its own.
    {"\xff"sv, R"("\xff")"sv},
    {"\xfe"sv, R"("\xfe")"sv},
    {"\x80"sv, R"("\x80")"sv},
    {"a\xbfz"sv, R"("a\xbfz")"sv},
    {"\xc3"sv, R"("\xc3")"sv},
    {"\xe2\x82"sv, R"("\xe2\x82")"sv},
    {"\xe2\x82z"sv, R"("\xe2\x82z")"sv},
    {"\xf0\x9f\x98"sv, R"("\xf0\x9f\x98")"sv},
    {"\xc0\xaf"sv, R"("\xc0\xaf")"sv},
    {"\xc1\x81"sv, R"("\xc1\x81")"sv},
    {"\xe0\x80\xaf"sv, R"("\xe0\x80\xaf")"sv},
    {"\xf0\x80\x80\xaf"sv, R"("\xf0\x80\x80\xaf")"sv},
    {"\xed\xa0\x80"sv, R"("\xed\xa0\x80")"sv},
    {"\xed\xbf\xbf"sv, R"("\xed\xbf\xbf")"sv},
    {"\xf4\x90\x80\x80"sv, R"("\xf4\x90\x80\x80")"sv},
    {"\xf5\x80\x80\x80"sv, R"("\xf5\x80\x80\x80")"sv},
    {"\xc3\xc3\xa9"sv, "\"\\xc3\xc3\xa9\""sv},
    // Non-printable characters above ASCII.
    {"\xc2\x80"sv, R"("\u0080")"sv},
    {"\xc2\x85"sv, R"("\u0085")"sv},
    {"\xc2\x9f"sv, R"("\u009f")"sv},
    {"\xc2\xa0"sv, R"("\u00a0")"sv},
    {"\xc2\xad"sv, R"("\u00ad")"sv},
    {"\xcd\xb8"sv, R"("\u0378")"sv},  // unassigned
    {"\xe2\x80\x8b"sv, R"("\u200b")"sv},
    {"\xe2\x80\xa8"sv, R"("\u2028")"sv},
    {"\xe3\x80\x80"sv, R"("\u3000")"sv},
    {"\xee\x80\x80"sv, R"("\ue000")"sv},  // private use
    {"\xef\xbb\xbf"sv, R"("\ufeff")"sv},
    {"\xef\xbf\xbf"sv, R"("\uffff")"sv},          // noncharacter
    {"\xf0\x9f\xbf\xbe"sv, R"("\U0001fffe")"sv},  // noncharacter
    {"\xf3\xa0\x80\x81"sv, R"("\U000e0001")"sv},  // format
    {"\xf3\xb0\x80\x80"sv, R"("\U000f0000")"sv},  // private use plane
    {"\xf4\x8f\xbf\xbf"sv, R"("\U0010ffff")"sv},
    // Printable characters of any script stay as they are.
    {"\xc3\xa9"sv, "\"\xc3\xa9\""sv},                                  // é
    {"\xc2\xa1\xc2\xa9"sv, "\"\xc2\xa1\xc2\xa9\""sv},                  // ¡©
    {"\xe6\x97\xa5\xe6\x9c\xac"sv, "\"\xe6\x97\xa5\xe6\x9c\xac\""sv},  // 日本
    {"\xea\xb0\x80"sv, "\"\xea\xb0\x80\""sv},                          // Hangul syllable
    {"\xf0\xa0\x80\x80"sv, "\"\xf0\xa0\x80\x80\""sv},                  // CJK extension B
    {"\xf0\x9f\x98\x80"sv, "\"\xf0\x9f\x98\x80\""sv},                  // emoji
    {"e\xcc\x81"sv, "\"e\xcc\x81\""sv},                                // combining acute
    {"\xd8\xa7\xd9\x8b"sv, "\"\xd8\xa7\xd9\x8b\""sv},                  // Arabic with mark
    {"\xef\xbf\xbd"sv, "\"\xef\xbf\xbd\""sv},                          // U+FFFD
    {"5\xe2\x82\xac"sv, "\"5\xe2\x82\xac\""sv},                        // 5€
    // Mixed.
    {"tab\there \xff\xc2\xa0\"\xc3\xa9\""sv, "\"tab\\there \\xff\\u00a0\\\"\xc3\xa9\\\"\""sv},
};

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, Quotes) { EXPECT_EQ(quote(GetParam().text), GetParam().quoted); }

TEST_P(QuoteTest, UnquoteRestoresTheText) {
  std::optional<std::string> text = unquote(GetParam().quoted);
  // Has to end the test on a rejected text, since reading an empty optional on the next line is
  // undefined behaviour.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, QuoteTest, testing::ValuesIn(kQuoteCases));

// Each value is encoded, quoted, checked character by character and unquoted again. Outside the
// sampled planes the step is 1; inside them it is 0x3F, an odd step, so the samples do not keep
// hitting the same low bits.
TEST(Quote, EveryCodePointQuotesToPrintableTextAndBack) {
  // Planes 4 to 13 hold no assigned character; a sample of them is enough.
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp >= 0x40000 && cp < 0xE0000) ? 0x3F : 1) {
    // `utf8` turns all 2048 surrogates into U+FFFD, which the loop tests anyway when it gets
    // there.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string s = utf8(cp);
    std::string q = quote(s);
    // The quoted form is valid UTF-8 with nothing but printable characters.
    for (std::size_t pos = 0; pos < q.size();) {
      Decoded d = decodeUtf8(q, pos);
      ASSERT_TRUE(d.valid && isPrintable(d.codePoint)) << std::hex << static_cast<unsigned>(cp);
      pos += d.length;
    }
    std::optional<std::string> back = unquote(q);
    ASSERT_TRUE(back.has_value()) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(*back, s) << std::hex << static_cast<unsigned>(cp);
  }
}

// Pairs matter because a byte's meaning depends on its neighbour: 0xC3 alone is a bad byte written
// \xc3, but followed by 0xA9 it is a printable character and stays raw. All 256 single bytes and
// all 65536 pairs are tried.
TEST(Quote, EveryOneAndTwoByteTextRoundTrips) {
  for (int a = 0; a < 256; ++a) {
    // The count constructor is used so that the value 0 gives a string of length 1, not an empty
    // one.
    std::string one(1, static_cast<char>(a));
    // Compares an optional with a string: an empty optional equals no string, so a rejected quoted
    // form fails here as well.
    ASSERT_EQ(unquote(quote(one)), one) << a;
    for (int b = 0; b < 256; ++b) {
      std::string two = one + static_cast<char>(b);
      ASSERT_EQ(unquote(quote(two)), two) << a << " " << b;
    }
  }
}

TEST(Unquote, RejectsMalformedAndNonCanonicalForms) {
  // `unquote` takes only the spelling that `quote` would write, so a text cannot have two accepted
  // forms. "\x41" is well formed but refused, because `quote` writes A. "\xc3\xa9" spelled as two
  // escapes is refused too, because together the bytes form a printable character. The first rows
  // break the outer quotes, the middle ones the escapes, and the last ones hold raw bytes that
  // should be escaped or blanks outside the quotes.
  const std::string_view cases[] = {
      ""sv,
      R"(")"sv,
      R"(abc)"sv,
      R"("abc)"sv,
      R"(abc")"sv,
      R"('a')"sv,
      R"("a"b")"sv,
      R"("\")"sv,
      R"("a\")"sv,
      R"("\q")"sv,
      R"("\'")"sv,
      R"("\0")"sv,
      R"("\x4")"sv,
      R"("\x4g")"sv,
      R"("\xFF")"sv,  // quote() writes lowercase hex
      R"("\x41")"sv,  // printable written escaped
      R"("\x0a")"sv,  // \n has its own escape
      R"("\x22")"sv,
      R"("\xc3\xa9")"sv,  // a valid sequence is written as the character
      R"("\u0041")"sv,
      R"("\u00e9")"sv,
      R"("\u00A0")"sv,
      R"("\u007f")"sv,  // DEL is written \x7f
      R"("\u00a")"sv,
      R"("\ud800")"sv,
      R"("\udfff")"sv,
      R"("\U0000ffff")"sv,  // below U+10000 the short form is used
      R"("\u10ffff")"sv,
      R"("\U00110000")"sv,
      R"("\U0010FFFF")"sv,
      R"("\U0001f600")"sv,  // printable emoji
      "\"a\tb\""sv,         // raw control character
      "\"\x7f\""sv,
      "\"\xff\""sv,      // raw invalid byte
      "\"\xc2\xa0\""sv,  // raw non-printable character
      " \"a\""sv,
      "\"a\" "sv,
  };
  for (std::string_view q : cases) {
    EXPECT_FALSE(unquote(q).has_value()) << q;
  }
}

// ---------------------------------------------------------------------------
// quoteChar

TEST(QuoteChar, Table) {
  // Each text is one character or one bad byte. The delimiter decides which quote is escaped: here
  // ' becomes \' and " stays bare, the reverse of `quote`. All other escapes follow the same rules
  // as there.
  const QuoteCase cases[] = {
      {"t"sv, R"('t')"sv},
      {"="sv, R"('=')"sv},
      {" "sv, R"(' ')"sv},
      {"'"sv, R"('\'')"sv},
      {"\""sv, R"('"')"sv},
      {"\\"sv, R"('\\')"sv},
      {"\n"sv, R"('\n')"sv},
      {"\t"sv, R"('\t')"sv},
      {"\0"sv, R"('\x00')"sv},
      {"\x7f"sv, R"('\x7f')"sv},
      {"\xff"sv, R"('\xff')"sv},
      {"\xc3"sv, R"('\xc3')"sv},
      {"\xc3\xa9"sv, "'\xc3\xa9'"sv},
      {"\xc2\xa0"sv, R"('\u00a0')"sv},
      {"\xef\xbb\xbf"sv, R"('\ufeff')"sv},
      {"\xf0\x9f\x98\x80"sv, "'\xf0\x9f\x98\x80'"sv},
      {"\xf4\x8f\xbf\xbf"sv, R"('\U0010ffff')"sv},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(quoteChar(c.text), c.quoted) << c.quoted;
}

// ---------------------------------------------------------------------------
// quoteListBackquoted

TEST(QuoteListBackquoted, Table) {
  struct Case {
    // Owned strings rather than views, since the function under test receives the whole vector.
    std::vector<std::string> words;
    std::string_view listed;
  };
  const Case cases[] = {
      {{}, "[]"sv},
      {{""}, "[``]"sv},
      {{"abc"}, "[`abc`]"sv},
      {{"a", "b", "c"}, "[`a` `b` `c`]"sv},
      {{"a b"}, "[`a b`]"sv},
      {{"a\"b\\c"}, "[`a\"b\\c`]"sv},
      {{"a'b"}, "[`a'b`]"sv},
      {{"a\tb"}, "[`a\tb`]"sv},
      {{"\xc3\xa9\xe6\x97\xa5"}, "[`\xc3\xa9\xe6\x97\xa5`]"sv},
      {{"\xc2\xa0"}, "[`\xc2\xa0`]"sv},  // non-printable, but no control character
      {{"\xc2\x85"}, "[`\xc2\x85`]"sv},  // C1 control: only C0 and DEL are excluded
      {{"\xe2\x80\x8b"}, "[`\xe2\x80\x8b`]"sv},
      {{"a`b"}, R"(["a`b"])"sv},
      {{"`"}, R"(["`"])"sv},
      {{"a\nb"}, R"(["a\nb"])"sv},
      {{"\r"}, R"(["\r"])"sv},
      {{"\x01"}, R"(["\x01"])"sv},
      {{"\x7f"}, R"(["\x7f"])"sv},
      {{"\xff"}, R"(["\xff"])"sv},
      {{"a\xe2\x82"}, R"(["a\xe2\x82"])"sv},
      {{"\xed\xa0\x80"}, R"(["\xed\xa0\x80"])"sv},
      {{"\xef\xbb\xbfx"}, R"(["\ufeffx"])"sv},
      {{"a`\tb\xc2\xa0"}, R"(["a`\tb\u00a0"])"sv},
      {{"ok", "a`b", "", "x\ny", "\t"}, "[`ok` \"a`b\" `` \"x\\ny\" `\t`]"sv},
  };
  for (const Case& c : cases) EXPECT_EQ(quoteListBackquoted(c.words), c.listed) << c.listed;
}

// ---------------------------------------------------------------------------
// toLower

TEST(ToLower, Table) {
  // Output may be shorter than input, so lowering in place byte by byte would not work: the Kelvin
  // sign takes three bytes and its result one. A bad byte is copied unchanged and decoding goes on
  // at the next byte, so in "\xc3Z" the 0xC3 stays and the Z is still lowered.
  const QuoteCase cases[] = {
      {""sv, ""sv},
      {"ABC"sv, "abc"sv},
      {"Hello, World 123!"sv, "hello, world 123!"sv},
      {"already lower"sv, "already lower"sv},
      {"\xc3\x89T\xc3\x89"sv, "\xc3\xa9t\xc3\xa9"sv},                                // ÉTÉ
      {"\xc3\x80\xc3\x96\xc3\x98\xc3\x9e"sv, "\xc3\xa0\xc3\xb6\xc3\xb8\xc3\xbe"sv},  // ÀÖØÞ
      {"\xc3\x97\xc3\x9f"sv, "\xc3\x97\xc3\x9f"sv},                                  // ×ß
      {"\xce\xa3"sv, "\xcf\x83"sv},                                  // Σ -> σ, never final ς
      {"\xce\x9f\xce\xa3"sv, "\xce\xbf\xcf\x83"sv},                  // ΟΣ -> οσ
      {"\xc4\xb0"sv, "i"sv},                                         // İ -> i (no U+0307)
      {"I\xc4\xb1"sv, "i\xc4\xb1"sv},                                // Iı -> iı
      {"\xc4\x80\xc4\x81\xc4\x82"sv, "\xc4\x81\xc4\x81\xc4\x83"sv},  // ĀāĂ
      {"\xc7\x84\xc7\x85"sv, "\xc7\x86\xc7\x86"sv},                  // Ǆǅ -> ǆǆ
      {"\xd0\xaf"sv, "\xd1\x8f"sv},                                  // Я -> я
      {"\xe1\xba\x9e"sv, "\xc3\x9f"sv},                              // ẞ -> ß (shorter)
      {"\xe2\x84\xaa"sv, "k"sv},                                     // Kelvin sign -> k
      {"\xef\xbc\xa1"sv, "\xef\xbd\x81"sv},                          // fullwidth A
      {"\xf0\x90\x90\x80"sv, "\xf0\x90\x90\xa8"sv},                  // Deseret
      {"\xe6\x97\xa5"sv, "\xe6\x97\xa5"sv},                          // 日
      {"\xff"sv, "\xff"sv},
      {"G\xffH"sv, "g\xffh"sv},
      {"\xc3\x89\xc3"sv, "\xc3\xa9\xc3"sv},  // truncated after É
      {"\xc3Z"sv, "\xc3z"sv},
      {"\xed\xa0\x80Z"sv, "\xed\xa0\x80z"sv},
      {"\0A"sv, "\0a"sv},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(toLower(c.text), c.quoted) << quote(c.text);
}

// ---------------------------------------------------------------------------
// trimRightSpace and trimSpace

struct TrimCase {
  std::string_view text;
  // Expected after trimming both ends.
  std::string_view both;
  // Expected after trimming the end only; leading white space has to survive.
  std::string_view right;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << quote(c.text); }

// Both tests below run over every row, so one input checks the two functions side by side.
class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, TrimSpace) { EXPECT_EQ(trimSpace(GetParam().text), GetParam().both); }
TEST_P(TrimTest, TrimRightSpace) { EXPECT_EQ(trimRightSpace(GetParam().text), GetParam().right); }

// Trimming from the right cannot judge the last byte alone: 0x85 ends a white space character in
// "x\xc2\x85" but is a stray byte in "a\x85". In "a\xc2\x85\x85" the final 0x85 is stray and not
// white space, so trimming stops at once and even the real U+0085 before it stays. In "a\xe3\x80
// \t" the TAB and the blank go, then the cut-short e3 80 stops it.
INSTANTIATE_TEST_SUITE_P(
    Table, TrimTest,
    testing::Values(
        TrimCase{""sv, ""sv, ""sv}, TrimCase{"x"sv, "x"sv, "x"sv}, TrimCase{"   "sv, ""sv, ""sv},
        TrimCase{"  a b  "sv, "a b"sv, "  a b"sv},
        TrimCase{"\t\n\v\f\r a \r\n"sv, "a"sv, "\t\n\v\f\r a"sv},
        TrimCase{"\xe3\x80\x80x\xe3\x80\x80"sv, "x"sv, "\xe3\x80\x80x"sv},  // U+3000
        TrimCase{"\xc2\x85x\xc2\x85"sv, "x"sv, "\xc2\x85x"sv},              // U+0085
        TrimCase{"\xc2\xa0x\xc2\xa0"sv, "x"sv, "\xc2\xa0x"sv},              // NBSP
        TrimCase{"\xe1\x9a\x80\xe2\x80\x8a\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\x9fx"sv,
                 "x"sv,
                 "\xe1\x9a\x80\xe2\x80\x8a\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\x9fx"sv},
        TrimCase{"\xe3\x80\x80\xc2\xa0 "sv, ""sv, ""sv},
        // Not white space: ZWSP, BOM, U+180E.
        TrimCase{"\xe2\x80\x8bx\xe2\x80\x8b"sv, "\xe2\x80\x8bx\xe2\x80\x8b"sv,
                 "\xe2\x80\x8bx\xe2\x80\x8b"sv},
        TrimCase{"\xef\xbb\xbfx\xef\xbb\xbf"sv, "\xef\xbb\xbfx\xef\xbb\xbf"sv,
                 "\xef\xbb\xbfx\xef\xbb\xbf"sv},
        TrimCase{"a\xe1\xa0\x8e"sv, "a\xe1\xa0\x8e"sv, "a\xe1\xa0\x8e"sv},
        // Multi-byte characters next to spaces stay whole.
        TrimCase{" \xc3\xa9 "sv, "\xc3\xa9"sv, " \xc3\xa9"sv},
        TrimCase{"\xe3\x80\x80\xe6\x97\xa5\xe3\x80\x80"sv, "\xe6\x97\xa5"sv,
                 "\xe3\x80\x80\xe6\x97\xa5"sv},
        // Invalid bytes are not white space, even when they look like the
        // tail or the head of one.
        TrimCase{"a\x85"sv, "a\x85"sv, "a\x85"sv}, TrimCase{"a\xa0"sv, "a\xa0"sv, "a\xa0"sv},
        TrimCase{"a\xc2"sv, "a\xc2"sv, "a\xc2"sv},
        TrimCase{"a\xe3\x80"sv, "a\xe3\x80"sv, "a\xe3\x80"sv},
        TrimCase{"\x80\x80 a "sv, "\x80\x80 a"sv, "\x80\x80 a"sv},
        TrimCase{"a\xc2\x85\x85"sv, "a\xc2\x85\x85"sv, "a\xc2\x85\x85"sv},
        TrimCase{" \xff "sv, "\xff"sv, " \xff"sv},
        TrimCase{"a\xc0\xa0"sv, "a\xc0\xa0"sv, "a\xc0\xa0"sv},  // overlong space
        TrimCase{"\0 "sv, "\0"sv, "\0"sv},
        // ASCII white space after a cut-short sequence is a character of its
        // own; Unicode white space before ASCII white space goes too.
        TrimCase{"a\xe3\x80 \t"sv, "a\xe3\x80"sv, "a\xe3\x80"sv},
        TrimCase{"a \xe3\x80\x80 \n"sv, "a"sv, "a"sv},
        TrimCase{"a\xc2 \xc2\xa0 "sv, "a\xc2"sv, "a\xc2"sv}));

// ---------------------------------------------------------------------------
// displayWidth and wrapText

struct WidthCase {
  std::string_view text;
  // Terminal columns, which differ from both bytes and characters: 日本 is six bytes, two characters
  // and four columns.
  std::size_t columns;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << quote(c.text); }

class DisplayWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidthTest, CountsColumns) {
  EXPECT_EQ(displayWidth(GetParam().text), GetParam().columns);
}

// Two literals are split in the middle because a \x escape takes as many hex digits as follow:
// without the split, the b after \x8b and the a after \xff would be read as part of the escape. A
// TAB counts 0 here, as other controls do; `columnAfter` is the function that moves it to a tab
// stop.
INSTANTIATE_TEST_SUITE_P(Characters, DisplayWidthTest,
                         testing::Values(WidthCase{""sv, 0}, WidthCase{"abc"sv, 3},
                                         WidthCase{"\xe6\x97\xa5\xe6\x9c\xac"sv, 4},  // 日本: wide
                                         WidthCase{"e\xcc\x81"sv, 1},         // e + combining acute
                                         WidthCase{"\xf0\x9f\x98\x80"sv, 2},  // an emoji
                                         WidthCase{"\xef\xbc\xa1"sv, 2},      // fullwidth A
                                         WidthCase{"a\xe2\x80\x8b"
                                                   "b"sv,
                                                   2},  // zero width space
                                         WidthCase{"\xe1\x84\x80\xe1\x85\xa1"sv,
                                                   2},                // Hangul L + V jamo
                                         WidthCase{"\t\x1b"sv, 0},    // controls
                                         WidthCase{"\xc2\x85"sv, 0},  // a C1 control
                                         WidthCase{"\xff"
                                                   "a"sv,
                                                   2},  // an invalid byte counts 1
                                         WidthCase{"\xc3\xa9t\xc3\xa9"sv, 3}));  // été

struct WrapCase {
  std::string_view text;
  // The limit for the whole line, counting the indent and, on the first line, `start`. A line may
  // fill it exactly; 0 means no limit.
  std::size_t width;
  // Columns already taken on the first line by what the caller wrote. It counts toward the width
  // but adds nothing to the output.
  std::size_t start;
  // Blanks put before each later line that is not empty, whether the break was added or stood in
  // the text.
  std::size_t indent;
  std::string_view wrapped;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << quote(c.text) << " width " << c.width << " start " << c.start;
}

class WrapTextTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksBetweenWords) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrapText(c.text, c.width, c.start, c.indent), c.wrapped);
}

// In the first row "one two" takes 7 columns and adding " three" would make 13, over 9, so the
// break falls there; at width 13 the same text fits. With start and indent 20 and width 41, the
// second line holds 20 + 21 = 41 columns and fits, while at width 40 the "4)" has to move down. In
// the "- item" row, continuation lines get 4 blanks: 2 from `indent` and 2 from the line's own
// lead. A TAB inside a line depends on where its word starts, so a word's width cannot be measured
// apart from its column.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTextTest,
    testing::Values(
        WrapCase{"one two three"sv, 9, 0, 2, "one two\n  three"sv},
        WrapCase{"one two three"sv, 13, 0, 2, "one two three"sv},  // exactly the width
        WrapCase{"one two three"sv, 12, 0, 0, "one two\nthree"sv},
        // Width 0 breaks nothing; the text's own breaks are indented still.
        WrapCase{"one two three"sv, 0, 0, 4, "one two three"sv},
        WrapCase{"one\ntwo"sv, 0, 5, 5, "one\n     two"sv},
        // A word wider than the room is written whole on a line of its own.
        WrapCase{"a verylongword b"sv, 6, 0, 0, "a\nverylongword\nb"sv},
        WrapCase{"verylongword"sv, 4, 2, 2, "verylongword"sv},
        WrapCase{"x verylongword"sv, 8, 4, 4, "x\n    verylongword"sv},
        // The first line continues after what the caller wrote.
        WrapCase{"parallel jobs for downloads (default 4)"sv, 41, 20, 20,
                 "parallel jobs for\n                    downloads (default 4)"sv},
        WrapCase{
            "parallel jobs for downloads (default 4)"sv, 40, 20, 20,
            "parallel jobs for\n                    downloads (default\n                    4)"sv},
        // Blanks at a break and at the end go; inner runs stay.
        WrapCase{"a  b   c  "sv, 4, 0, 0, "a  b\nc"sv},
        WrapCase{"  lead one two"sv, 8, 0, 0, "  lead\n  one\n  two"sv},
        // A text's own lines keep their leading blanks and wrap under them.
        WrapCase{"first\n  - item one two"sv, 10, 0, 2, "first\n    - item\n    one\n    two"sv},
        WrapCase{"a\n\nb"sv, 10, 0, 3, "a\n\n   b"sv},  // an empty line gets no blanks
        // Wide characters take two columns; combining marks none.
        WrapCase{"\xe6\x97\xa5\xe6\x9c\xac \xe6\x97\xa5\xe6\x9c\xac"sv, 8, 0, 0,
                 "\xe6\x97\xa5\xe6\x9c\xac\n\xe6\x97\xa5\xe6\x9c\xac"sv},
        WrapCase{"\xe6\x97\xa5 \xe6\x97\xa5"sv, 5, 0, 0, "\xe6\x97\xa5 \xe6\x97\xa5"sv},
        WrapCase{"e\xcc\x81t\xcc\x81 e\xcc\x81"sv, 4, 0, 0, "e\xcc\x81t\xcc\x81 e\xcc\x81"sv},
        WrapCase{""sv, 10, 0, 0, ""sv}, WrapCase{"   "sv, 10, 0, 0, ""sv},
        // A TAB reaches the next multiple of 8: "x\tab" takes 10 columns.
        WrapCase{"x\tab cd"sv, 12, 0, 0, "x\tab\ncd"sv},
        WrapCase{"x\tab cd"sv, 13, 0, 0, "x\tab cd"sv},
        WrapCase{"one ab\tcd"sv, 9, 0, 0, "one\nab\tcd"sv},  // 10 columns from column 4
        // A line indented by a TAB is a command to copy: never broken.
        WrapCase{"To load:\n\n\tprog completion bash > $(brew --prefix)/etc/x"sv, 30, 0, 0,
                 "To load:\n\n\tprog completion bash > $(brew --prefix)/etc/x"sv},
        WrapCase{"one two\n\tthree four"sv, 6, 0, 2, "one\n  two\n  \tthree four"sv}));

struct ColumnCase {
  std::string_view text;
  // The column where the text starts; it decides how far a TAB reaches.
  std::size_t from;
  // The column reached, not the distance covered: an empty text from 3 gives 3.
  std::size_t after;
};

class ColumnAfterTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnAfterTest, CountsATabToTheNextStop) {
  EXPECT_EQ(columnAfter(GetParam().text, GetParam().from), GetParam().after);
}

// "ab\t" from 3 reaches 5 and then the stop at 8. A TAB that already stands on a stop moves a full
// 8 columns, from 8 to 16. In the last row the wide character goes from 5 to 7 and the TAB to 8,
// so widths and stops are combined.
INSTANTIATE_TEST_SUITE_P(Texts, ColumnAfterTest,
                         testing::Values(ColumnCase{""sv, 3, 3}, ColumnCase{"\tab"sv, 0, 10},
                                         ColumnCase{"ab\t"sv, 3, 8}, ColumnCase{"\t"sv, 8, 16},
                                         ColumnCase{"\t\t"sv, 1, 16},
                                         ColumnCase{"\xe6\x97\xa5\t"sv, 5, 8}));

}  // namespace
}  // namespace argot::core
