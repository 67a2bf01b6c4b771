// How a word is completed: the answer a candidate function gives (the
// candidates and the directive that ends every answer), and the one
// completer type that flags, list items, arguments and commands hold.
//
// Kept below every layer that holds a completer. A candidate function is
// given the command being completed, so the command type is declared here
// and nothing more: this layer passes the reference on and never reads it.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot {

namespace command {
class Command;
}  // namespace command

/// The bit set that ends every completion answer.
enum CompletionDirective : unsigned {
  ShellCompDirectiveDefault = 0,
  ShellCompDirectiveError = 1,
  ShellCompDirectiveNoSpace = 2,
  ShellCompDirectiveNoFileComp = 4,
  ShellCompDirectiveFilterFileExt = 8,
  ShellCompDirectiveFilterDirs = 16,
  ShellCompDirectiveKeepOrder = 32,
};

/// Both directives' bits.
constexpr CompletionDirective operator|(CompletionDirective a, CompletionDirective b) {
  return static_cast<CompletionDirective>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Candidates ("value" or "value\tdescription") and the directive for them.
struct Completions {
  /// The words offered, each "value" or "value\tdescription".
  std::vector<std::string> candidates;
  /// What the shell does with them (bits of CompletionDirective).
  CompletionDirective directive = ShellCompDirectiveDefault;
};

/// Candidates for the word being completed, given the command and its
/// positional words so far.
using CandidateFunction = std::function<Completions(
    command::Command& command, const std::vector<std::string>& args, std::string_view toComplete)>;

/// How a flag's value, a list's item or a command's positional word is
/// completed: one of the forms of complete:: or a candidate function.
/// Left at Default, the holder's own rule applies (a choice's values, file
/// names for a text, nothing for a number).
struct Completer {
  /// The forms: the holder's default, file names, folder names, fixed values, nothing, a function.
  enum class Kind { Default, Files, Directories, Values, Nothing, Function };
  /// Which form.
  Kind kind = Kind::Default;
  /// Files: the extensions ("toml"; a leading dot is dropped); Values: the
  /// candidates, "value" or "value\tdescription".
  std::vector<std::string> values;
  /// Function: what is asked for the candidates.
  CandidateFunction function;

  Completer() = default;
  /// A candidate function, written where a completer is expected; an empty
  /// one (nullptr) leaves the completer at Default.
  template <class F>
  requires std::convertible_to<F, CandidateFunction> &&
      (!std::same_as<std::remove_cvref_t<F>, Completer>)Completer(F&& f)  // NOLINT: as written
      : function(std::forward<F>(f)) {
    if (function) kind = Kind::Function;
  }
  /// A form with its texts (what the functions of complete:: give).
  Completer(Kind how, std::vector<std::string> texts) : kind(how), values(std::move(texts)) {}

  /// Whether a form is chosen (anything but Default).
  bool chosen() const { return kind != Kind::Default; }
  /// The answer for the typed word, given the command being completed and
  /// its positional words:
  ///   Files {"toml", ".lock"}        -> "toml", "lock", directive 8
  ///   Files {}                       -> nothing, directive 0 (every file name)
  ///   Directories                    -> nothing, directive 16
  ///   Values {"a\tx", "b"}, typed "a" -> "a\tx", directive 4
  ///   Nothing                        -> nothing, directive 4
  ///   Function                       -> what it returns
  ///   Default                        -> nothing, directive 0
  Completions ask(command::Command& command, const std::vector<std::string>& args,
                  std::string_view typed) const;
};

/// The forms of Completer, as a program writes them: complete::files({"toml"}).
namespace complete {
/// File names; with extensions ("toml", no dot), only files that have one.
inline Completer files(std::vector<std::string> extensions = {}) {
  return {Completer::Kind::Files, std::move(extensions)};
}
/// Folder names only.
inline Completer directories() { return {Completer::Kind::Directories, {}}; }
/// Fixed candidates, "value" or "value\tdescription", filtered by the typed prefix.
inline Completer values(std::vector<std::string> candidates) {
  return {Completer::Kind::Values, std::move(candidates)};
}
/// Nothing, not even file names: a value that is the user's own.
inline Completer nothing() { return {Completer::Kind::Nothing, {}}; }
}  // namespace complete

}  // namespace argot

#pragma GCC visibility pop
