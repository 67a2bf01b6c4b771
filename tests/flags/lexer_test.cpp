#include <argot/flags/detail/lexer.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace argot::flags {
namespace {

// The test's answers: "--str" and a group whose last letter is "s" take the
// next word; every question is recorded by the flag's word.
struct ScriptedQuestion final : NextWordQuestion {
  std::vector<std::string> asked;
  bool takesNextWord(const Token& flag) override {
    asked.emplace_back(flag.word);
    if (flag.kind == TokenKind::LongFlag) return flag.text == "str";
    return flag.text.ends_with('s');
  }
};

// One token as a short text: "long name", "long name=v", "bad long ...",
// "group abc", "--", "pos 'w'", "value 'w'"; each followed by "@index".
std::string show(const Token& t) {
  std::string out;
  switch (t.kind) {
    case TokenKind::LongFlag:
      out = t.malformed ? "bad long " : "long ";
      out += t.text;
      if (t.hasValue) out.append("=").append(t.value);
      break;
    case TokenKind::Shorthands:
      out = "group " + std::string(t.text);
      break;
    case TokenKind::Terminator:
      out = "--";
      break;
    case TokenKind::Positional:
      out = "pos '" + std::string(t.text) + "'";
      break;
    case TokenKind::Value:
      out = "value '" + std::string(t.text) + "'";
      break;
  }
  return out + "@" + std::to_string(t.index);
}

struct LexCase {
  std::vector<std::string> words;
  std::vector<std::string> tokens;
  std::vector<std::string> asked;  // the flags the lexer asked about, in order
  std::optional<std::size_t> terminator;
};

class Lexing : public testing::TestWithParam<LexCase> {};

TEST_P(Lexing, TagsEveryWord) {
  const LexCase& c = GetParam();
  ScriptedQuestion question;
  Lexer lexer(c.words, question);
  std::vector<std::string> tokens;
  while (const std::optional<Token> token = lexer.next()) {
    EXPECT_EQ(token->word, c.words[token->index]);
    tokens.push_back(show(*token));
  }
  EXPECT_FALSE(lexer.next().has_value());
  EXPECT_EQ(tokens, c.tokens);
  EXPECT_EQ(question.asked, c.asked);
  EXPECT_EQ(lexer.terminator(), c.terminator);
}

constexpr std::optional<std::size_t> kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Table, Lexing,
    testing::Values(
        LexCase{{"-t"}, {"group t@0"}, {"-t"}, kNone},
        LexCase{{"--toggle"}, {"long toggle@0"}, {"--toggle"}, kNone},
        LexCase{{"--toggle=false"}, {"long toggle=false@0"}, {}, kNone},
        LexCase{{"--toggle="}, {"long toggle=@0"}, {}, kNone},
        LexCase{{"--name=x=y"}, {"long name=x=y@0"}, {}, kNone},
        LexCase{{"-th"}, {"group th@0"}, {"-th"}, kNone},
        LexCase{{"-t="}, {"group t=@0"}, {"-t="}, kNone},
        LexCase{{"-t=0"}, {"group t=0@0"}, {"-t=0"}, kNone},
        LexCase{{"--"}, {"--@0"}, {}, 0},
        LexCase{{"-"}, {"pos '-'@0"}, {}, kNone},
        LexCase{{""}, {"pos ''@0"}, {}, kNone},
        LexCase{{"a"}, {"pos 'a'@0"}, {}, kNone},
        LexCase{{"---x"}, {"bad long -x@0"}, {"---x"}, kNone},
        LexCase{{"---x=1"}, {"bad long -x=1@0"}, {}, kNone},
        LexCase{{"--=1"}, {"bad long =1@0"}, {}, kNone},
        LexCase{{"-sVALUE", "w"}, {"group sVALUE@0", "pos 'w'@1"}, {"-sVALUE"}, kNone},
        LexCase{{"-s", "V"}, {"group s@0", "value 'V'@1"}, {"-s"}, kNone},
        LexCase{{"-ts", "x", "y"}, {"group ts@0", "value 'x'@1", "pos 'y'@2"}, {"-ts"}, kNone},
        // A flag whose value is missing: asked all the same, then the end.
        LexCase{{"-s"}, {"group s@0"}, {"-s"}, kNone},
        LexCase{{"--str"}, {"long str@0"}, {"--str"}, kNone},
        LexCase{{"-\xc3\xa9"}, {"group \xc3\xa9@0"}, {"-\xc3\xa9"}, kNone},
        LexCase{{"-test.x"}, {"group test.x@0"}, {"-test.x"}, kNone},
        // A consumed "--" is a value, not the end of the flags.
        LexCase{{"--str", "--", "x"}, {"long str@0", "value '--'@1", "pos 'x'@2"}, {"--str"}, kNone},
        LexCase{{"--str=v", "w"}, {"long str=v@0", "pos 'w'@1"}, {}, kNone},
        LexCase{{"--toggle", "w"}, {"long toggle@0", "pos 'w'@1"}, {"--toggle"}, kNone},
        // After "--" every word is positional, flags and "--" alike.
        LexCase{{"a", "--", "-t", "--", "--str", ""},
                {"pos 'a'@0", "--@1", "pos '-t'@2", "pos '--'@3", "pos '--str'@4", "pos ''@5"},
                {},
                1},
        LexCase{{"-t", "--", "-s"}, {"group t@0", "--@1", "pos '-s'@2"}, {"-t"}, 1},
        LexCase{{}, {}, {}, kNone}));

TEST(Lexer, NumbersArePositionalWhenAsked) {
  const std::vector<std::string> words{"-5", "-1.5", "-1s", "-.5", "-.",
                                       "-x", "--5",  "-5",  "--",  "-5"};
  const auto lex = [&](bool numbers) {
    ScriptedQuestion question;
    Lexer lexer(words, question);
    if (numbers) lexer.numbersArePositional();
    std::vector<std::string> tokens;
    while (const std::optional<Token> token = lexer.next()) tokens.push_back(show(*token));
    return tokens;
  };
  EXPECT_EQ(lex(true), (std::vector<std::string>{"pos '-5'@0", "pos '-1.5'@1", "pos '-1s'@2",
                                                 "pos '-.5'@3", "group .@4", "group x@5",
                                                 "long 5@6", "pos '-5'@7", "--@8", "pos '-5'@9"}));
  EXPECT_EQ(lex(false).front(), "group 5@0");
}

TEST(Lexer, StartsAtTheGivenWord) {
  const std::vector<std::string> words{"--str", "a", "-s", "b", "c"};
  ScriptedQuestion question;
  Lexer lexer(words, question, 1);
  std::vector<std::string> tokens;
  while (const std::optional<Token> token = lexer.next()) tokens.push_back(show(*token));
  EXPECT_EQ(tokens, (std::vector<std::string>{"pos 'a'@1", "group s@2", "value 'b'@3", "pos 'c'@4"}));
}

// The question comes when the word after a flag is due, so an answer may
// rest on what the caller did with the flag token.
struct AnswerFromCaller final : NextWordQuestion {
  bool wantsValue = false;
  bool takesNextWord(const Token&) override { return wantsValue; }
};

TEST(Lexer, AsksAfterTheCallerHasSeenTheFlag) {
  const std::vector<std::string> words{"-x", "v", "-y", "w"};
  AnswerFromCaller question;
  Lexer lexer(words, question);
  ASSERT_EQ(lexer.next()->kind, TokenKind::Shorthands);
  question.wantsValue = true;
  EXPECT_EQ(lexer.next()->kind, TokenKind::Value);
  ASSERT_EQ(lexer.next()->kind, TokenKind::Shorthands);
  question.wantsValue = false;
  EXPECT_EQ(lexer.next()->kind, TokenKind::Positional);
}

}  // namespace
}  // namespace argot::flags
