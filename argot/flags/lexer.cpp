/*
 * Splits a word list into tokens one call at a time: positional words, long flags, shorthand
 * groups, flag values and the "--" that ends the flags. Whether a word is the value of the flag
 * before it depends on that flag, so after a flag next() notes a question in asking_ and puts it
 * to question_ at the start of the following call. Kinds are tested in order, and a word that fits
 * none comes back whole as a plain token.
 */
#include <argot/flags/detail/lexer.hpp>

namespace argot::flags {

std::optional<Token> Lexer::next() {
  if (asking_ != Ask::None) {
    const bool first = asking_ == Ask::First;
    asking_ = Ask::None;
    // This comes before all syntax tests, so an accepted value may look like a flag, and a "--"
    // taken here ends nothing. A refusal leaves pos_ alone, and the same word is then read
    // normally.
    if (first ? question_->takesNextWord(last_) : question_->takesAnotherWord(last_, pos_)) {
      if (pos_ >= words_.size()) return std::nullopt;
      const std::string_view word = words_[pos_];
      Token value;
      value.kind = TokenKind::Value;
      value.index = pos_++;
      value.word = value.text = word;
      asking_ = Ask::Another;
      return value;
    }
  }
  if (pos_ >= words_.size()) return std::nullopt;
  const std::size_t index = pos_++;
  const std::string_view word = words_[index];
  Token token;
  token.index = index;
  token.word = token.text = word;
  if (slashes_ && !terminator_ && word.size() > 1 && word[0] == '/') {
    const std::size_t sign = word.find_first_of(":=");
    const std::string_view name = word.substr(1, sign == std::string_view::npos ? sign : sign - 1);
    // A second slash in the name makes the word a path: "/usr/bin" stays positional, while
    // "/out:a/b" asks for "out" and has the value "a/b".
    const std::string_view flag = name.find('/') == std::string_view::npos && !name.empty()
                                      ? question_->slashFlag(name)
                                      : std::string_view();
    if (flag.empty()) return token;
    token.kind = TokenKind::LongFlag;
    token.text = flag;
    token.hasValue = sign != std::string_view::npos;
    if (token.hasValue) token.value = word.substr(sign + 1);
    asking_ = token.hasValue ? Ask::Another : Ask::First;
    last_ = token;
    return token;
  }
  if (terminator_ || word.size() < 2 || word[0] != '-') return token;
  if (numbers_) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // "-5" and "-.5" return as positional words, but "-." goes on as a shorthand group.
    if (digit(word[1]) || (word[1] == '.' && word.size() > 2 && digit(word[2]))) return token;
  }
  if (word == "--") {
    terminator_ = index;
    token.kind = TokenKind::Terminator;
    return token;
  }
  if (word[1] == '-') {
    const std::string_view rest = word.substr(2);
    const std::size_t eq = rest.find('=');
    token.kind = TokenKind::LongFlag;
    token.text = rest.substr(0, eq);
    token.hasValue = eq != std::string_view::npos;
    if (token.hasValue) token.value = rest.substr(eq + 1);
    // rest has at least one character, since "--" itself returned above.
    token.malformed = rest[0] == '-' || rest[0] == '=';
    asking_ = token.hasValue ? Ask::Another : Ask::First;
  } else {
    token.kind = TokenKind::Shorthands;
    token.text = word.substr(1);
    asking_ = Ask::First;
  }
  last_ = token;
  return token;
}

}  // namespace argot::flags
