// The framework's texts in a program's own words: a catalogue replaces any
// of them, or all, each checked against the placeholders of the built-in
// text it replaces.
//
//   auto german = std::make_shared<argot::Catalogue>(argot::Catalogue{
//       {"usageHeading", "Aufruf:"},
//       {"unknownCommand", "unbekannter Befehl {word} für {path}"},
//   });
//   argot::Tree tree{"app", "...", {.catalogue = german}, define};
//
// A text the catalogue does not give is the built-in one; a program that
// sets none pays nothing.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::core {

/// A replacement of the framework's texts, whole or in part. A text may use
/// the placeholders of the built-in text of its key ("{word}", "{path}"),
/// each as often as it likes, in any order; it must use every one of them
/// and no other. A text that does not is refused, and the refusal is a
/// definition error of the tree that uses the catalogue (checkDefinitions
/// lists it; a run reports it and ends with status 1).
class Catalogue {
 public:
  /// One text as the framework has it: its key and its built-in text.
  struct Entry {
    /// The key: "unknownCommand".
    std::string_view key;
    /// The text, its placeholders in braces: "unknown command {word} for {path}".
    std::string_view text;
  };

  /// Every key with its built-in text: what a whole replacement gives.
  static std::span<const Entry> builtIn();

  /// What is wrong with the text as the key's replacement, or nothing: an
  /// unknown key, a placeholder left out, a placeholder the key has not.
  static std::optional<std::string> check(std::string_view key, std::string_view text);

  /// An empty catalogue: every text is the built-in one.
  Catalogue() = default;
  /// A catalogue of the texts given, each set() in turn.
  Catalogue(std::initializer_list<std::pair<std::string_view, std::string_view>> texts);

  /// Gives the key's text; a text check() refuses is kept as a problem
  /// instead, and the key keeps its built-in text.
  Catalogue& set(std::string_view key, std::string text);

  /// The program's text of the key by its index in builtIn(), or null.
  const std::string* find(std::size_t index) const;
  /// The keys it gives no text for: empty for a whole replacement.
  std::vector<std::string_view> missing() const;
  /// What set() refused, one line each.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::optional<std::string>> texts_;
  std::vector<std::string> problems_;
};

}  // namespace argot::core

namespace argot {
/// The framework's texts in a program's words (core/catalogue.hpp).
using core::Catalogue;
}  // namespace argot

#pragma GCC visibility pop
