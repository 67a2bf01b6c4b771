// The fast answers: each shell's form of a plain answer, as exact text, and
// the quoting tables behind them. The bash table is what bash 5.2's
// printf %q prints in a UTF-8 locale.
#include <argot/completion/detail/fast.hpp>

#include <gtest/gtest.h>

#include <string>

namespace argot::completion {
namespace {

// Both fields are C strings, so no case can hold a NUL byte. Bytes outside ASCII are written as
// hex escapes, which keeps the tables independent of the source file's encoding.
struct QuoteCase {
  const char* text;
  const char* quoted;
};

// There are three forms: '' for an empty word, a backslash before each special character, and
// $'...' around the whole word once it holds a control character or a byte that is not valid
// UTF-8.
TEST(FastQuoting, BashPrintfQ) {
  // Some characters are special only by position: # at the start, ~ at the start or after : or =.
  // Inside $'...' just the quote, the backslash and the unprintable bytes are escaped, so \x01"$
  // keeps its " and $ bare. Bytes without a short escape become three octal digits, \xff giving
  // \377. Valid UTF-8 is not enough to stay plain: \xc2\x80 and \xe2\x80\xa8 decode, yet come out
  // in octal.
  const QuoteCase cases[] = {
      {"", "''"},
      {"plain-1.2_x=y:z@%+/", "plain-1.2_x=y:z@%+/"},
      {"a b", "a\\ b"},
      {" !\"$&'()*,;<>?[\\]^`{|}", "\\ \\!\\\"\\$\\&\\'\\(\\)\\*\\,\\;\\<\\>\\?\\[\\\\\\]\\^\\`\\{\\|\\}"},
      {"#a", "\\#a"},
      {"a#", "a#"},
      {"~a", "\\~a"},
      {"a~", "a~"},
      {"a:~b", "a:\\~b"},
      {"a=~", "a=\\~"},
      {"docs,tests", "docs\\,tests"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"a\tb", "$'a\\tb'"},
      {"a\nb", "$'a\\nb'"},
      {"\x01'x", "$'\\001\\'x'"},
      {"\x01\\", "$'\\001\\\\'"},
      {"\x01\"$`!?*~#", "$'\\001\"$`!?*~#'"},
      {"\x1b[0m", "$'\\E[0m'"},
      {"\x7f", "$'\\177'"},
      {"\xff", "$'\\377'"},
      {"\xc3", "$'\\303'"},
      {"\xc2\x80", "$'\\302\\200'"},
      {"\x01\xc3\xa9", "$'\\001\xc3\xa9'"},
      {"\xe2\x80\xa8", "$'\\342\\200\\250'"},
      {"\a\b\v\f\r", "$'\\a\\b\\v\\f\\r'"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(detail::bashQuote(c.text), c.quoted) << c.text;
}

// A backtick goes before each special character, with no quotes around the word. A tab remains a
// real tab behind its backtick, and the no-break space \xc2\xa0 is escaped as a space is, while
// accented letters are left alone.
TEST(FastQuoting, PowershellEscape) {
  // The literal is split before the b because a hex escape takes every hex digit that follows;
  // \xa0b would be read as one number.
  const QuoteCase cases[] = {
      {"plain", "plain"},
      {"a b", "a` b"},
      {"docs,tests", "docs`,tests"},
      {"#@$;,'{}()\"`|<>&", "`#`@`$`;`,`'`{`}`(`)`\"```|`<`>`&"},
      {"a\tb", "a`\tb"},
      {"a\xc2\xa0" "b", "a`\xc2\xa0" "b"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"--x=a", "--x=a"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(detail::powershellEscape(c.text), c.quoted) << c.text;
}

// The quote is chosen by what the text holds: bare if nothing needs quoting, '...' as a rule,
// backticks if there is a single quote, and r#'...'# if there are both. Backslashes are not
// doubled. An accented letter stays bare, but the euro sign is quoted.
TEST(FastQuoting, Nushell) {
  const QuoteCase cases[] = {
      {"", "''"},
      {"plain-1.2_x=y:z@%+/,", "plain-1.2_x=y:z@%+/,"},
      {"a b", "'a b'"},
      {"it's", "`it's`"},
      {"a'b`c", "r#'a'b`c'#"},
      {"$HOME", "'$HOME'"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"\xe2\x82\xac" "5", "'\xe2\x82\xac" "5'"},
      {"a\\b", "'a\\b'"},
      {"x\xff", "'x\xff'"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(detail::nushellQuote(c.text), c.quoted) << c.text;
}

TEST(FastRequest, ParsesEachShellsVariable) {
  // The word is whatever remains after the fixed fields, so it may hold spaces: here a:b c. The
  // field := turns on both breaks.
  std::optional<FastRequest> r = parseFastRequest("bash 80 9 := a:b c");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->shell, FastShell::Bash);
  EXPECT_EQ(r->width, 80u);
  EXPECT_EQ(r->mode, "9");
  EXPECT_TRUE(r->breakColon);
  EXPECT_TRUE(r->breakEquals);
  EXPECT_EQ(r->word, "a:b c");
  // A lone dash stands for an empty field, here the mode and the breaks. The space at the end
  // matters, since an empty word follows it.
  r = parseFastRequest("bash 0 - - ");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode, "");
  EXPECT_FALSE(r->breakColon);
  EXPECT_EQ(r->word, "");
  // The number counts the bytes of the flag prefix at the front of the rest: 7 takes --mode= and
  // leaves --mode=f as the word.
  r = parseFastRequest("fish 7 --mode=--mode=f");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->flagPrefix, "--mode=");
  EXPECT_EQ(r->word, "--mode=f");
  r = parseFastRequest("powershell MenuComplete 0 a,");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode, "MenuComplete");
  EXPECT_FALSE(r->fullLanguage);
  EXPECT_EQ(r->word, "a,");
  for (const char* shell : {"zsh", "nushell", "elvish"}) EXPECT_TRUE(parseFastRequest(shell)) << shell;
  // In turn: nothing, an unknown shell, a width that is no number, missing fields, and a prefix
  // length of 9 where just two bytes follow.
  for (const char* bad : {"", "tcsh", "bash x 9 - a", "bash", "fish 9 ab"}) {
    EXPECT_FALSE(parseFastRequest(bad)) << bad;
  }
}

// plain is the answer to be reshaped: lines of value, tab and description, then a colon and the
// directive number. typed is the text that values are matched against. It is given apart from the
// request because the two can differ, as with a flag: --mode=f in the request, f in typed.
struct AnswerCase {
  const char* name;
  const char* request;
  const char* plain;
  const char* typed;
  const char* fast;
};

void checkAnswers(const AnswerCase* begin, const AnswerCase* end) {
  for (const AnswerCase* c = begin; c != end; ++c) {
    const std::optional<FastRequest> request = parseFastRequest(c->request);
    // An ASSERT leaves only this helper, so a request that does not parse ends the rest of its
    // table. It also guards the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(request) << c->name;
    EXPECT_EQ(renderFastAnswer(c->plain, c->typed, *request), c->fast) << c->name;
  }
}

constexpr const char* kDescribed = "alpha\tfirst\nbeta\tsecond\n:0\n";
// Holds backslash, space, both quotes and non-ASCII letters, in values and in descriptions. The
// \\n is a backslash and an n, not a line break.
constexpr const char* kQuoting =
    "a\\b\tback\\slash\nx y'z\"w\tquo'te \"d\"\n\xc3\xa9t\xc3\xa9 \\n\tnon-ASCII \xc3\xa9\n:4\n";

// The last line gives the directive, the number of values and the number of active help lines,
// which follow the values; empty help is dropped, so :4 2 1 is two values and one help. Several
// matches stay raw with their descriptions. A single match, or any value in mode 37, is quoted and
// loses its description, since it goes onto the command line. A missing directive line counts as
// 0.
TEST(FastAnswer, Bash) {
  // At width 30, longer takes 6 columns, the gap 2 and the parentheses 2, which leaves 20 for the
  // description: 19 characters and the ellipsis. At width 14 aligning to an 8-column value would
  // leave too little, so each line is cut by its own length, and at width 4 the descriptions go
  // altogether. Where bash breaks words at : or =, only the part behind the break is offered, a:b
  // becoming b. Commas stay bare here, although bashQuote escapes them.
  const AnswerCase cases[] = {
      {"aligned to the width", "bash 80 9 - ", kDescribed, "", "alpha  (first)\nbeta   (second)\n:0 2 0\n"},
      {"one match: its value quoted", "bash 80 9 - a", kDescribed, "a", "alpha\n:0 1 0\n"},
      {"no match", "bash 80 9 - z", kDescribed, "z", ":0 0 0\n"},
      {"descriptions cut to the room", "bash 30 9 - ", "short\tok\nlonger\tA description too long\n:4\n",
       "", "short   (ok)\nlonger  (A description too l\xe2\x80\xa6)\n:4 2 0\n"},
      {"too narrow to align", "bash 14 9 - ", "ab\tdescription\nabcdefgh\tx\n:4\n", "",
       "ab  (descrip\xe2\x80\xa6)\nabcdefgh  (x)\n:4 2 0\n"},
      {"no room at all", "bash 4 9 - ", "ab\tdescription\nabc\tx\n:4\n", "", "ab\nabc\n:4 2 0\n"},
      {"quoting: several stay raw", "bash 80 9 - ", kQuoting, "",
       "a\\b      (back\\slash)\nx y'z\"w  (quo'te \"d\")\n\xc3\xa9t\xc3\xa9 \\n   (non-ASCII \xc3\xa9)\n:4 3 0\n"},
      {"quoting: one is quoted", "bash 80 9 - x", kQuoting, "x y", "x\\ y\\'z\\\"w\n:4 1 0\n"},
      {"menu: every value quoted", "bash 80 37 - ", kQuoting, "",
       "a\\\\b\nx\\ y\\'z\\\"w\n\xc3\xa9t\xc3\xa9\\ \\\\n\n:4 3 0\n"},
      {"no descriptions: raw, one quoted", "bash 80 9 - ", "a b\nc d\n:4\n", "", "a b\nc d\n:4 2 0\n"},
      {"no descriptions, one", "bash 80 9 - ", "a b\nc d\n:4\n", "a", "a\\ b\n:4 1 0\n"},
      {"a comma matches unquoted", "bash 80 9 - docs,", "docs,tests\tboth\ndocs,x\tone\n:4\n", "docs,",
       "docs,tests  (both)\ndocs,x      (one)\n:4 2 0\n"},
      {"one list item, its comma bare", "bash 80 9 - docs,t", "docs,tests\tboth\n:4\n", "docs,t",
       "docs,tests\n:4 1 0\n"},
      {"menu: commas bare", "bash 80 37 - ", "a,b c\n:4\n", "", "a,b\\ c\n:4 1 0\n"},
      {"colon: the part after it", "bash 80 9 : a:", "a:b\tx\na:c\ty\nhost:80\ta port\n:4\n", "a:",
       "b  (x)\nc  (y)\n:4 2 0\n"},
      {"colon not a break", "bash 80 9 - a:", "a:b\tx\na:c\ty\n:4\n", "a:", "a:b  (x)\na:c  (y)\n:4 2 0\n"},
      {"flag value with equals", "bash 80 9 = --mode=f", "fast\tquick\nslow\tcareful\n:4\n",
       "--mode=f", "fast\n:4 1 0\n"},
      {"equals inside the value", "bash 80 9 = key=", "key=one\nkey=two\n:4\n", "key=", "one\ntwo\n:4 2 0\n"},
      {"active help apart", "bash 80 9 - ", "_activeHelp_ Pick\n_activeHelp_ \napple\nbanana\n:4\n", "",
       "apple\nbanana\nPick\n:4 2 1\n"},
      {"error: nothing", "bash 80 9 - ", "alpha\n:1\n", "", ":1 0 0\n"},
      {"extensions as they are", "bash 80 9 - ", "yaml\nyml\n:8\n", "", "yaml\nyml\n:8 2 0\n"},
      {"no directive line", "bash 80 9 - ", "alpha\nbeta\n", "", "alpha\nbeta\n:0 2 0\n"},
      {"nothing at all", "bash 80 9 - ", "", "", ":0 0 0\n"},
      {"control bytes quoted", "bash 80 9 - ", "a\x01" "b\tx\n:4\n", "", "$'a\\001b'\n:4 1 0\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

// Colon separates value from description, so a colon within the value gets a backslash,
// backslashes are doubled and tabs turn into colons. Active help doubles its percent signs, 50%
// giving 50%%. With directive 8 the lines are left untouched, *.go keeping its tab.
TEST(FastAnswer, Zsh) {
  const AnswerCase cases[] = {
      {"describe form", "zsh", "a:b\tx\\y\nplain\n:4\n", "", "a\\:b:x\\\\y\nplain\n:4 2 0\n"},
      {"tabs all become colons", "zsh", "a\tb\tc\n:0\n", "", "a:b:c\n:0 1 0\n"},
      {"active help with percent", "zsh", "_activeHelp_ 50% done\n_activeHelp_ \nalpha\n:6\n", "",
       "alpha\n50%% done\n:6 1 1\n"},
      {"files: lines as they are", "zsh", "*.go\ta:b\n:8\n", "", "*.go\ta:b\n:8 1 0\n"},
      {"error", "zsh", "alpha\n:1\n", "", ":1 0 0\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

// The last line is the count and a word for what the script does next. Directives are sums of
// bits: 36 is 32 and 4, hence ordered; 5 contains the error bit 1, hence files. With 0 the values
// are filtered here, so that no match can fall back to files; with 4 all go out and fish filters
// them. Fish adds a space after a sole candidate, so under 2 a lone dir gets the twin dir., which
// dir/ does not need.
TEST(FastAnswer, Fish) {
  const AnswerCase cases[] = {
      {"sorted by fish", "fish 0 ", kDescribed, "", "alpha\tfirst\nbeta\tsecond\n:2 sorted\n"},
      {"default: only the matches", "fish 0 b", kDescribed, "b", "beta\tsecond\n:1 sorted\n"},
      {"default: no match, files", "fish 0 z", kDescribed, "z", ":0 files\n"},
      {"no files: all, fish matches", "fish 0 z", "alpha\n:4\n", "z", "alpha\n:1 sorted\n"},
      {"keep order", "fish 0 ", "zeta\nalpha\n:36\n", "", "zeta\nalpha\n:2 ordered\n"},
      {"no space: a twin", "fish 0 d", "dir\tA directory\nzed\n:2\n", "d", "dir\ndir.\n:2 sorted\n"},
      {"no space: no twin after a slash", "fish 0 d", "dir/\n:2\n", "d", "dir/\n:1 sorted\n"},
      {"flag prefix", "fish 7 --mode=--mode=f", "fast\tquick\nslow\tcareful\n:4\n", "f",
       "--mode=fast\tquick\n--mode=slow\tcareful\n:2 sorted\n"},
      {"error: files", "fish 0 ", "alpha\n:5\n", "", ":0 files\n"},
      {"directories", "fish 0 ", "sub\n:16\n", "", "sub\n:1 dirs\n"},
      {"extensions", "fish 0 ", "txt\nmd\n:12\n", "", "txt\nmd\n:2 ext\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

// Each value takes four lines: the value, the text to insert, the text to list and the tooltip,
// which is a single space when there is no description. In mode Complete with several matches the
// middle two both hold the aligned listing. Matching ignores case, A finding alpha. After a comma
// only the last item is given, docs,tests becoming tests, whereas a flag with = stays in front. A
// carriage return splits a line, so a\rb makes two values.
TEST(FastAnswer, Powershell) {
  const AnswerCase cases[] = {
      {"complete: listed with descriptions", "powershell Complete 1 ", kDescribed, "",
       "alpha\nalpha  (first)\nalpha  (first)\nfirst\nbeta\nbeta   (second)\nbeta   (second)\nsecond\n"
       ":2 sorted\n"},
      {"complete: one, escaped with a space", "powershell Complete 1 x", kQuoting, "x",
       "x y'z\"w\nx` y`'z`\"w \nx y'z\"w\nquo'te \"d\"\n:1 sorted\n"},
      {"menu", "powershell MenuComplete 1 A", kDescribed, "A", "alpha\nalpha \nalpha\nfirst\n:1 sorted\n"},
      {"cycle, no space", "powershell TabCompleteNext 1 ", "a b\n:2\n", "", "a b\na` b\na b\n \n:1 sorted\n"},
      {"flag with a value", "powershell MenuComplete 1 --mode=f", "fast\tquick\n:4\n", "f",
       "--mode=fast\n--mode=fast \n--mode=fast\nquick\n:1 sorted\n"},
      {"list item after a comma: what follows it", "powershell MenuComplete 1 docs,t", "docs,tests\n:4\n",
       "docs,t", "tests\ntests \ntests\n \n:1 sorted\n"},
      {"list item behind a flag", "powershell Complete 1 --x=docs,", "docs,tests\tt\ndocs,x\tx\n:4\n",
       "docs,", "tests\ntests  (t)\ntests  (t)\nt\nx\nx      (x)\nx      (x)\nx\n:2 sorted\n"},
      {"no files and nothing left", "powershell Complete 1 z", "alpha\n:4\n", "z", ":0 empty\n"},
      {"nothing left", "powershell Complete 1 z", "alpha\n:0\n", "z", ":0 sorted\n"},
      {"keep order", "powershell Complete 1 ", "b\na\n:32\n", "", "b\nb\nb\n \na\na\na\n \n:2 ordered\n"},
      {"error", "powershell Complete 1 ", "alpha\n:1\n", "", ":0 none\n"},
      {"directories", "powershell Complete 1 ", "sub\tx\n:16\n", "", "sub\n:1 dirs\n"},
      {"a carriage return ends a line", "powershell MenuComplete 1 ", "a\rb\n:4\n", "",
       "a\na \na\n \nb\nb \nb\n \n:2 sorted\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

// A line is the text to insert, the text to show and, if present, the description, parted by tabs;
// only the first is quoted. A flag is quoted together with its value, as in '--note=a b'. Values
// are sorted unless 32 is set, and 2 drops the space after them. Bytes that are not UTF-8 become
// the replacement character \xef\xbf\xbd in every field. The last line names the action, the count
// and the directive.
TEST(FastAnswer, Nushell) {
  const AnswerCase cases[] = {
      {"records sorted, a space after each", "nushell", "beta\tsecond\nalpha\n:4\n", "",
       "alpha \talpha\nbeta \tbeta\tsecond\n:offer 2 4\n"},
      {"quoted, no space", "nushell", "a b\nit's\n:2\n", "", "'a b'\ta b\n`it's`\tit's\n:offer 2 2\n"},
      {"flag in front, quoted with it", "nushell", "a b\n:36\n", "--note=a",
       "'--note=a b' \t--note=a b\n:offer 1 36\n"},
      {"no match: files", "nushell", "alpha\n:0\n", "z", ":files 0 0\n"},
      {"no match behind a flag: its files", "nushell", "alpha\n:0\n", "--x=z", ":flagfiles 0 0\n"},
      {"no match, no files", "nushell", "alpha\n:4\n", "z", ":nothing 0 4\n"},
      {"a tab in the description stays in it", "nushell", "a\tb\tc\n:4\n", "", "a \ta\tb\tc\n:offer 1 4\n"},
      {"bytes that are not UTF-8", "nushell", "a\x01\xff\tt\xfe\n:4\n", "",
       "'a\x01\xef\xbf\xbd' \ta\x01\xef\xbf\xbd\tt\xef\xbf\xbd\n:offer 1 4\n"},
      {"extensions", "nushell", "yaml\tx\n:8\n", "", "yaml\n:ext 1 8\n"},
      {"error", "nushell", "alpha\n:1\n", "", ":nothing 0 1\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

// The display column repeats the value with its description, two spaces apart and not aligned, and
// is empty without a description. The letter in the last line is n when directive 2 forbids the
// space after a value, otherwise s. For --mode=f the flag is set aside for matching and put back
// in both columns.
TEST(FastAnswer, Elvish) {
  const AnswerCase cases[] = {
      {"value and display", "elvish", kDescribed, "",
       "alpha\talpha  (first)\nbeta\tbeta  (second)\n:2 offer s 0\n"},
      {"prefix, no space", "elvish", "dir/\ndirt\nzed\n:2\n", "di", "dir/\t\ndirt\t\n:2 offer n 2\n"},
      {"flag in front", "elvish", "fast\tquick\n:4\n", "--mode=f",
       "--mode=fast\t--mode=fast  (quick)\n:1 offer s 4\n"},
      {"no match: files", "elvish", "alpha\n:0\n", "z", ":0 files s 0\n"},
      {"no match, no files", "elvish", "alpha\n:4\n", "z", ":0 nothing s 4\n"},
      {"directories", "elvish", "sub\n:16\n", "", "sub\n:1 dirs s 16\n"},
  };
  checkAnswers(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace argot::completion
