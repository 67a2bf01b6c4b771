// Self test of the case file parser (the process runner has its own, in
// tests/support).
#include "case_file.hpp"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Parses the text as dir/t.case and serves includes from the map instead of the disk. A path
// missing from the map yields nullopt, which is how the tests stand in for an unreadable file.
// Keys must therefore be the resolved path, such as dir/common.blocks.
ParseOutcome parse(std::string_view text, std::map<std::string, std::string> files = {}) {
  return parseCaseFile(text, "dir/t.case",
                       [files](const std::string& p) -> std::optional<std::string> {
                         auto it = files.find(p);
                         if (it == files.end()) return std::nullopt;
                         return it->second;
                       });
}

struct WordsRow {
  const char* line;
  std::vector<std::string> words;
};

class SplitWordsTest : public testing::TestWithParam<WordsRow> {};

// The empty error string is checked along with the words, because splitWords reports success that
// way.
TEST_P(SplitWordsTest, Splits) {
  std::vector<std::string> words;
  EXPECT_EQ(splitWords(GetParam().line, words), "");
  EXPECT_EQ(words, GetParam().words);
}

// An empty line yields no words, while a quoted empty string yields one empty word. Quoted and
// bare parts that touch form a single word, so "a b"c becomes a bc. Single quotes and backticks
// are ordinary characters. The NUL row builds its string with a count, since a plain literal would
// end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitWordsTest,
    testing::Values(WordsRow{"", {}}, WordsRow{"log", {"log"}},
                    WordsRow{"  log   a\tb ", {"log", "a", "b"}}, WordsRow{"\"\"", {""}},
                    WordsRow{"a \"\" b", {"a", "", "b"}}, WordsRow{"\"a\\tb\"", {"a\tb"}},
                    WordsRow{"\"\\xff\"", {"\xff"}}, WordsRow{"\"a b\"c", {"a bc"}},
                    WordsRow{"x\"=\"y", {"x=y"}}, WordsRow{"a`b 'c'", {"a`b", "'c'"}},
                    WordsRow{"\"\\\"\\\\\"", {"\"\\"}}, WordsRow{"\"\\0\"", {std::string(1, '\0')}},
                    WordsRow{"--toggle=", {"--toggle="}}));

TEST(SplitWords, Errors) {
  std::vector<std::string> w;
  EXPECT_EQ(splitWords("a\\b", w), "a backslash outside double quotes: quote the word");
  EXPECT_EQ(splitWords("\"abc", w), "unterminated double quote");
  EXPECT_EQ(splitWords("\"\\q\"", w), "unknown escape \\q");
  EXPECT_EQ(splitWords("\"\\x4\"", w), "\\x needs two hexadecimal digits");
}

// A lone \xc3 starts a two-byte sequence that never finishes, so it is escaped; followed by \xa9
// it is valid and kept. The bytes ed a0 80 would encode the surrogate U+D800, which UTF-8 forbids,
// so all three are escaped.
TEST(Visible, EscapesControlsAndInvalidUtf8) {
  EXPECT_EQ(visible("a\tb\\c\x01\x7f"), "a\\tb\\\\c\\x01\\x7f");
  EXPECT_EQ(visible("\xff\xc3"), "\\xff\\xc3");
  EXPECT_EQ(visible("\xc3\xa9\xe2\x82\xac"), "\xc3\xa9\xe2\x82\xac");
  EXPECT_EQ(visible("\xed\xa0\x80"), "\\xed\\xa0\\x80");
}

TEST(Parse, FullCase) {
  auto r = parse(
      "# topic\n"
      "\n"
      "=== log prints\n"
      "args: log \"\" \"a\\tb\"\n"
      "env: A=1 \"B=x y\"\n"
      "status: 0\n"
      "tags: posix\n"
      "--- stdout\n"
      "log called\n"
      "\tindented\n"
      "\n"
      "--- stderr esc\n"
      "no end\\c\n"
      "=== second\n"
      "status: 1\n");
  // These two checks must stop the test, because the lines below index into the cases.
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.cases.size(), 2u);
  const Case& c = r.cases[0];
  EXPECT_EQ(c.title, "log prints");
  EXPECT_EQ(c.line, 3);
  EXPECT_EQ(c.index, 1);
  EXPECT_EQ(c.args, (std::vector<std::string>{"log", "", "a\tb"}));
  ASSERT_EQ(c.env.size(), 2u);
  EXPECT_EQ(c.env[1].first, "B");
  EXPECT_EQ(c.env[1].second, "x y");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.tags, std::vector<std::string>{"posix"});
  EXPECT_EQ(c.out.bytes, "log called\n\tindented\n\n");
  EXPECT_EQ(c.err.bytes, "no end");
  EXPECT_EQ(r.cases[1].out.bytes, "");
  EXPECT_EQ(r.cases[1].index, 2);
}

// The include is looked up next to the case file, and its head block is used both inside another
// definition and directly in a case.
TEST(Parse, NamedBlocksAndIncludes) {
  auto r = parse(
      "include: common.blocks\n"
      "--- define usage @head\n"
      "  tail\n"
      "=== uses blocks\n"
      "status: 1\n"
      "--- stderr\n"
      "Error: x\n"
      "@{usage}\n"
      "\n"
      "--- stdout @head\n",
      {{"dir/common.blocks", "--- define head\nUsage:\n"}});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.cases.size(), 1u);
  // The definition starts with the bytes of head, "Usage:\n", and its own line follows. In stderr
  // the @{usage} line is replaced by both lines, and the blank line after it stays.
  EXPECT_EQ(r.blocks.at("usage"), "Usage:\n  tail\n");
  EXPECT_EQ(r.cases[0].err.bytes, "Error: x\nUsage:\n  tail\n\n");
  EXPECT_EQ(r.cases[0].out.bytes, "Usage:\n");
}

// The repeat header adds three separate words and the long header adds one word of four copies, in
// header order. Modes are read as octal. The file-mode header comes before the file block it
// applies to.
TEST(Parse, FilesAndModes) {
  auto r = parse(
      "=== debug file\n"
      "args-repeat: 3 a\n"
      "args-long: 4 xy\n"
      "umask: 000\n"
      "file-mode: debug.log 0644\n"
      "stdout-same-as: log\n"
      "stderr: closed\n"
      "status: 0\n"
      "--- setup-file debug.log\n"
      "old\n"
      "--- file debug.log\n"
      "old\n"
      "new\n"
      "--- nofile other\n"
      "--- stdout ignore\n");
  ASSERT_EQ(r.error, "");
  const Case& c = r.cases.at(0);
  EXPECT_EQ(c.args, (std::vector<std::string>{"a", "a", "a", "xyxyxyxy"}));
  EXPECT_EQ(c.umask, 0u);
  EXPECT_EQ(c.stderrMode, StreamMode::closed);
  ASSERT_EQ(c.setupFiles.size(), 1u);
  EXPECT_EQ(c.setupFiles[0].bytes, "old\n");
  ASSERT_EQ(c.checkFiles.size(), 2u);
  EXPECT_EQ(c.checkFiles[0].bytes, "old\nnew\n");
  EXPECT_EQ(c.checkFiles[0].mode, 0644u);
  // A nofile block lands in the same list as the file blocks, told apart only by this flag.
  EXPECT_FALSE(c.checkFiles[1].mustExist);
  EXPECT_TRUE(c.out.ignore);
  EXPECT_EQ(c.stdoutSameAs, std::vector<std::string>{"log"});
}

// The input text and the whole expected message, including path and line.
struct ErrorRow {
  const char* text;
  const char* error;
};

class ParseErrorTest : public testing::TestWithParam<ErrorRow> {};

TEST_P(ParseErrorTest, Reports) { EXPECT_EQ(parse(GetParam().text).error, GetParam().error); }

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseErrorTest,
    testing::Values(
        ErrorRow{"=== a\n", "dir/t.case:1: case \"a\" has no status"},
        ErrorRow{"=== a\nstatus: 0\n--- stdout @nope\n", "dir/t.case:3: unknown block @nope"},
        ErrorRow{"=== a;b\nstatus: 0\n", "dir/t.case:1: a title must not contain ';', '[' or ']'"},
        ErrorRow{"=== a\nstatus: x\n", "dir/t.case:2: bad status"},
        ErrorRow{"=== a\nfrob: 1\n", "dir/t.case:2: unknown header: frob"},
        ErrorRow{"=== a\nstatus: 0\n--- stdout\n--- stdout\n", "dir/t.case:4: two stdout blocks"},
        ErrorRow{"stray\n",
                 "dir/t.case:1: expected \"=== title\", \"--- define NAME\" or "
                 "\"include:\", got: stray"},
        ErrorRow{"include: missing\n", "dir/t.case:1: cannot read included file dir/missing"},
        ErrorRow{"=== a\nstdout: closed\nstatus: 0\n--- stdout\nx\n",
                 "dir/t.case:4: stdout is not captured in this case, so it has no block"}));

}  // namespace
}  // namespace e2e
