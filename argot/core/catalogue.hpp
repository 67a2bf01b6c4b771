// The framework's texts in a program's own words: a catalogue replaces any
// of them, or all, each checked against the built-in text's placeholders.
//
//   auto german = std::make_shared<argot::Catalogue>();
//   german->set("usage", "Aufruf:");
//   german->set("unknownCommand", "unbekannter Befehl {word} für {path}");
//   tree.command().catalogue = german;   // the tree's texts come from it
//
// A text the catalogue does not give is the built-in one; a program that
// sets none pays nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::core {

/// The keys of the texts a catalogue can replace, in the order of
/// Catalogue::builtIn().
enum class TextKey : unsigned short {
  // errors and their hints
  errorLabel,
  runForUsage,
  unknownCommand,
  didYouMean,
  unknownFlag,
  unknownShorthand,
  needsArgument,
  needsArgumentShorthand,
  invalidArgument,
  invalidArgumentFor,
  requiredFlagNotSet,
  requiredFlagsNotSet,
  flagsExclusive,
  flagsTogether,
  flagsOneRequired,
  requiresAtLeast,
  acceptsAtMost,
  acceptsExactly,
  acceptsBetween,
  mustBeAtLeast,
  mustBeAtMost,
  mustBeBetween,
  mustBeOneOf,
  mustNameFile,
  mustNameDirectory,
  parseIntSyntax,
  parseIntRange,
  parseUintSyntax,
  parseUintRange,
  unknownHelpTopicFor,
  cannotOpen,
  // help
  usageHeading,
  aliasesHeading,
  examplesHeading,
  availableCommandsHeading,
  additionalCommandsHeading,
  flagsHeading,
  globalFlagsHeading,
  argumentsHeading,
  helpTopicsHeading,
  moreInformation,
  flagsPlaceholder,
  commandPlaceholder,
  defaultNote,
  envNote,
  requiredNote,
  helpFlagUsage,
  versionFlagUsage,
  helpCommandShort,
  helpCommandLong,
  completionCommandShort,
  // prompts
  prompt,
  promptWithDefault,
  confirmation,
  confirmationDeclined,
  count_,
};

/// A replacement of the framework's texts, whole or in part. Each text may
/// use the placeholders of its built-in text ("{word}", "{path}"), each as
/// often as it likes and in any order, and no others; a text that leaves
/// one out or names another is refused.
class Catalogue {
 public:
  /// One text as the framework has it: its key's name, and the text with
  /// its placeholders.
  struct Entry {
    std::string_view name;
    std::string_view text;
  };
  /// Every key's built-in text, in the order of TextKey.
  static const std::vector<Entry>& builtIn();
  /// The key of a name ("unknownCommand"), or nothing.
  static std::optional<TextKey> keyOf(std::string_view name);

  /// Gives the text of the key in the program's words. Nothing on success;
  /// else the problem (an unknown key, a placeholder left out or unknown),
  /// which is also kept (problems()) and is a definition error of a tree
  /// that uses the catalogue.
  std::optional<std::string> set(std::string_view name, std::string text);
  /// The same for several: {{"usage", "Aufruf:"}, ...}.
  void set(const std::vector<std::pair<std::string, std::string>>& texts);

  /// The program's text of the key, or null for the built-in one.
  const std::string* find(TextKey key) const {
    const std::size_t i = static_cast<std::size_t>(key);
    return i < texts_.size() && given_[i] ? &texts_[i] : nullptr;
  }
  /// The names of the keys it does not give: empty for a whole replacement.
  std::vector<std::string_view> missing() const;
  /// What set() refused, one line each.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> texts_;
  std::vector<bool> given_;
  std::vector<std::string> problems_;
};

/// The catalogue the running invocation takes its texts from, or null.
const Catalogue* activeCatalogue();

/// Makes the catalogue the active one while it lives (null: the built-in
/// texts), and puts the one before back.
class [[nodiscard]] ActiveCatalogue {
 public:
  explicit ActiveCatalogue(const Catalogue* catalogue);
  ~ActiveCatalogue();
  ActiveCatalogue(const ActiveCatalogue&) = delete;
  ActiveCatalogue& operator=(const ActiveCatalogue&) = delete;

 private:
  const Catalogue* previous_;
};

/// The active catalogue's text of the key with its placeholders filled, or
/// nothing when the built-in text applies. Values are given by placeholder
/// name: fill(TextKey::unknownCommand, {{"word", w}, {"path", p}}).
std::optional<std::string> given(
    TextKey key, std::initializer_list<std::pair<std::string_view, std::string_view>> values = {});

}  // namespace argot::core

namespace argot {
using core::Catalogue;
}  // namespace argot

#pragma GCC visibility pop
