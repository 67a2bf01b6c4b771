// The flag grammar's words and what they are: the one reading of a word list
// that the table's parser and command resolution share. Which flags take the
// next word is not the lexer's to know; it asks its caller.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace argot::flags {

/// What one word (or the word a flag consumes) is.
enum class TokenKind : unsigned char {
  LongFlag,    ///< "--name" or "--name=value"
  Shorthands,  ///< the letters after one "-"
  Terminator,  ///< "--": every later word is positional
  Positional,  ///< any other word, "" and "-" included
  Value,       ///< the word after a flag that takes it as its value
};

/// One token; the views point into the lexed words.
struct Token {
  TokenKind kind = TokenKind::Positional;
  std::size_t index = 0;  ///< of the word in the word list
  std::string_view word;  ///< the whole word
  /// LongFlag: the name (up to "="); Shorthands: the letters; else the word.
  std::string_view text;
  std::string_view value;  ///< LongFlag: after "=" when hasValue
  bool hasValue = false;   ///< LongFlag: "=" given
  bool malformed = false;  ///< LongFlag: "---x" or "--=1", bad syntax
};

/// The lexer's question to its caller: does this flag take the next word as
/// its value? Asked of a LongFlag without "=" and of every Shorthands group,
/// once, when the word after it is due (also when there is none), so the
/// caller has already seen the flag token and may answer from what it did.
class NextWordQuestion {
 public:
  virtual bool takesNextWord(const Token& flag) = 0;
  /// Asked after each value a flag took (its "=" value too): does it take
  /// the word at `next` as a further value? Only a flag of several values
  /// does; the default says no.
  virtual bool takesAnotherWord(const Token& flag, std::size_t next) {
    (void)flag;
    (void)next;
    return false;
  }
  /// Asked of the name in a word "/name", "/name:v" or "/name=v" where the
  /// lexer reads slashes: the long name of the flag it names (a view that
  /// outlives the lexer), or empty when it names none and is a word.
  virtual std::string_view slashFlag(std::string_view name) {
    (void)name;
    return {};
  }

 protected:
  ~NextWordQuestion() = default;
};

/// Turns words into tokens one at a time, without allocating.
///   word          tokens
///   "a"           Positional "a"
///   "", "-"       Positional
///   "--"          Terminator; every later word Positional
///   "--name"      LongFlag name; asks; yes: the next word is a Value
///   "--name=v"    LongFlag name, value "v"; asks for another value
///   "--p 1 2"     LongFlag p; asks; yes: Value "1"; asks again: yes: Value "2"
///   "--name="     LongFlag name, value ""
///   "---x"        LongFlag "-x", malformed; asks
///   "--=1"        LongFlag "", value "1", malformed
///   "-abc"        Shorthands "abc"; asks; yes: the next word is a Value
///   "-é"          Shorthands "é" (the caller decodes the letters)
///   "--str --"    LongFlag str, and when it takes a value: Value "--"
///   "-5", "-.5"   Shorthands, or Positional after numbersArePositional()
///   "/j:8"        after slashFlags(): LongFlag jobs (as slashFlag names it), value "8"
class Lexer {
 public:
  /// Lexes words from index `from` on; `question` must outlive the lexer.
  Lexer(std::span<const std::string> words, NextWordQuestion& question, std::size_t from = 0)
      : words_(words), question_(&question), pos_(from) {}

  /// The next token, or nothing after the last word (or after a flag that
  /// takes a value that is missing).
  std::optional<Token> next();

  /// Makes a word that begins with "-" and a digit ("-5", "-1.5", "-1s") or
  /// with "-." and a digit a Positional, for a caller with no digit shorthand.
  void numbersArePositional() { numbers_ = true; }
  /// Reads "/name", "/name:v" and "/name=v" before "--" as the long flag
  /// the question's slashFlag() names ("/?" among them); a word it names no
  /// flag for stays a Positional ("/tmp").
  void slashFlags() { slashes_ = true; }

  /// The index of the "--" that ended the flags, if one was lexed.
  std::optional<std::size_t> terminator() const { return terminator_; }

 private:
  std::span<const std::string> words_;
  NextWordQuestion* question_;
  std::size_t pos_;
  std::optional<std::size_t> terminator_;
  // The question due about the last flag token: none, its first value or a further one.
  enum class Ask : unsigned char { None, First, Another };
  Ask asking_ = Ask::None;
  bool numbers_ = false;
  bool slashes_ = false;
  Token last_;
};

}  // namespace argot::flags
