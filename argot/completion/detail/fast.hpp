// The answers of the fast completion scripts: the plain answer (candidate
// lines and the directive line) turned into the form one shell consumes
// as it is, so that the script does a fixed amount of work per TAB.
//
// A fast script names its shell, and what the answer depends on, in the
// program's COMPLETION_SHELL variable (see fastShellVariable):
//   bash WIDTH TYPE BREAKS WORD   WIDTH = COLUMNS, TYPE = COMP_TYPE ("-" unset),
//                                 BREAKS = which of ":" "=" COMP_WORDBREAKS holds
//                                 ("-" none), WORD = the word under the cursor as
//                                 typed (everything after the fourth blank)
//   zsh
//   fish N TEXT                   TEXT = the flag prefix (its first N bytes), then
//                                 the token as typed
//   powershell MODE FULL WORD     MODE = what TAB is bound to, FULL = 1 in full
//                                 language mode, WORD = the last typed piece
//   nushell
//   elvish
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace argot::completion {

/// The shells that have a fast script.
enum class FastShell { Bash, Zsh, Fish, Powershell, Nushell, Elvish };

/// What a fast script says about its request.
struct FastRequest {
  FastShell shell = FastShell::Bash;
  std::size_t width = 0;      ///< bash: the terminal's columns
  std::string mode;           ///< bash: COMP_TYPE ("" unset); PowerShell: the TAB binding
  bool breakColon = false;    ///< bash: ":" splits words
  bool breakEquals = false;   ///< bash: "=" splits words
  bool fullLanguage = true;   ///< PowerShell: results as objects, not bare texts
  std::string word;           ///< bash, fish, PowerShell: the word as typed
  std::string flagPrefix;     ///< fish: "--flag=" that the candidates carry
};

/// The variable a fast script sets: ("kelvane-cli") -> KELVANE_CLI_COMPLETION_SHELL.
std::string fastShellVariable(std::string_view program);

/// The request in the variable's text, or nothing when it names no shell
/// with a fast script or is malformed (the plain answer is given then):
///   "bash 80 9 := a:b" -> Bash, width 80, mode "9", both breaks, word "a:b"
///   "zsh"              -> Zsh
///   "fish 7 --mode=--mode=f" -> Fish, flag prefix "--mode=", word "--mode=f"
std::optional<FastRequest> parseFastRequest(std::string_view text);

/// The fast answer for the shell, from the plain answer (as the request
/// command writes it: candidate lines, then ":" and the directive) and the
/// word being completed as the program received it. The last line always
/// counts the lines before it, so that a script can tell an answer cut short.
std::string renderFastAnswer(std::string_view plainAnswer, std::string_view typed,
                             const FastRequest& request);

namespace detail {

/// Whether every byte is below 0x80 (each its own character).
bool isAscii(std::string_view text);

/// bash's printf %q in a UTF-8 locale:
///   ""      -> ''            a b     -> a\ b          ~x, a:~ -> \~x, a:\~
///   #x      -> \#x           a,b     -> a\,b          été     -> été
///   a\tb    -> $'a\tb'       0x01'   -> $'\001\''     0xff    -> $'\377'
std::string bashQuote(std::string_view text);

/// A backtick before each blank and each of # @ $ ; , ' { } ( ) " ` | < > &:
///   a b,c -> a` b`,c
std::string powershellEscape(std::string_view text);

/// The word nushell inserts for a value:
///   plain-1.2 -> plain-1.2     a b -> 'a b'     it's -> `it's`
///   a'b`c     -> r#'a'b`c'#    ""  -> ''
std::string nushellQuote(std::string_view text);

}  // namespace detail

}  // namespace argot::completion
