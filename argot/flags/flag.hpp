// One flag definition and the typed values behind it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/core/completer.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::flags {

/// One allowed value of a choice, with what it means (shown by completion).
struct Choice {
  /// The word a user gives.
  std::string value;
  /// What it means, shown beside it by completion.
  std::string description;
};

/// The typed value behind a flag: it knows its type name, its text form and
/// how to set itself from a text.
class Value {
 public:
  virtual ~Value() = default;
  /// The type's name in help and errors ("int", "duration", "strings").
  virtual std::string_view typeName() const = 0;
  /// The current value as text, in the form set() reads back.
  virtual std::string text() const = 0;
  /// Sets the value from a text. Returns the conversion's failure text when
  /// the text is not a value of this type; the value is then unchanged.
  virtual std::optional<std::string> set(std::string_view text) = 0;
  /// Puts the value back to what it was when its flag was first added to a
  /// table, given as the text it had then: what every invocation starts
  /// from. A value whose set() adds to what it holds (a list, a counter)
  /// overrides this to start afresh instead.
  virtual void reset(std::string_view initialText) { (void)set(initialText); }
  /// Adds one item as given, commas and all: a list's item that arrives on
  /// its own (an element of a configuration file's array), not a text to
  /// split. The default is set().
  virtual std::optional<std::string> addItem(std::string_view item) { return set(item); }

  /// The character at which set() parts a text into a list's items; 0 for
  /// a value that keeps each text whole (every scalar, a list that names
  /// no delimiter).
  virtual char itemDelimiter() const { return 0; }
  /// Whether set() adds to what the value holds (a list, a counter): the flag
  /// may then be given more than once, and completion offers it again.
  virtual bool repeatable() const { return false; }
  /// The type name that help shows after the flag's name; empty shows none
  /// (a boolean, a counter) and no no-value text either.
  virtual std::string_view helpTypeName() const {
    return typeName() == "bool" ? std::string_view{} : typeName();
  }
  /// Whether help shows "(default TEXT)" for this default text: not where it
  /// says nothing (an empty text, false; an empty list, a zero count).
  virtual bool showsDefault(std::string_view defaultText) const {
    return !defaultText.empty() && defaultText != "false";
  }
  /// The values a flag of this type accepts when they are a fixed set (a
  /// choice), for completion and for the error of a value outside it.
  virtual const std::vector<Choice>* choices() const { return nullptr; }
  /// Whether a text of this type may name a file: completion then leaves a
  /// value without candidates to the shell's file names. A number, a
  /// duration or a program's own type says no, and is completed with
  /// nothing instead (a flag's completeFiles() still asks for files).
  virtual bool completesFiles() const { return true; }
};

/// The boolean conversion:
///   "1" "t" "T" "TRUE" "true" "True"  -> true
///   "0" "f" "F" "FALSE" "false" "False" -> false
///   anything else (empty, "yes", "tRUE", " true") -> nothing
std::optional<bool> parseBool(std::string_view text);

/// The failure text of the boolean conversion for a rejected text.
std::string parseBoolFailure(std::string_view text);

/// A boolean stored in a variable owned by the caller, or in the value
/// itself when no variable is given.
class BoolValue final : public Value {
 public:
  /// A boolean in *target, or in the value itself when target is null.
  explicit BoolValue(bool* target = nullptr) : target_(target != nullptr ? target : &own_) {}
  std::string_view typeName() const override { return "bool"; }
  std::string text() const override { return *target_ ? "true" : "false"; }
  std::optional<std::string> set(std::string_view text) override;

 private:
  bool own_ = false;
  bool* target_;
};

/// A text stored in a variable owned by the caller; every text is valid.
class StringValue final : public Value {
 public:
  /// A text in *target, which must outlive the value.
  explicit StringValue(std::string* target) : target_(target) {}
  std::string_view typeName() const override { return "string"; }
  std::string text() const override { return *target_; }
  std::optional<std::string> set(std::string_view text) override {
    target_->assign(text);
    return std::nullopt;
  }

 private:
  std::string* target_;
};

/// A signed decimal integer stored in a variable owned by the caller.
class IntValue final : public Value {
 public:
  /// An integer in *target, which must outlive the value.
  explicit IntValue(long long* target) : target_(target) {}
  std::string_view typeName() const override { return "int"; }
  std::string text() const override { return std::to_string(*target_); }
  std::optional<std::string> set(std::string_view text) override;
  bool completesFiles() const override { return false; }

 private:
  long long* target_;
};

/// The annotation key of the built-in mark that the help flag carries.
inline constexpr std::string_view kBuiltInFlagAnnotation = "argot_annotation_flag_builtin";
/// The annotation key of a flag's long description (one value), which the
/// long help and the manual page show in place of its usage. Kept as an
/// annotation: most flags have none and pay nothing for it.
inline constexpr std::string_view kLongUsageAnnotation = "argot_annotation_flag_long_usage";
/// The annotation key that makes a program's own flag named "help" its
/// own: given, the action runs and reads it; no help is shown for it.
inline constexpr std::string_view kOwnHelpAnnotation = "argot_annotation_flag_own_help";
/// The annotation key of a root's flag that stands before the command word
/// only (see the builder's FlagSpec::beforeCommand).
inline constexpr std::string_view kBeforeCommandAnnotation = "argot_annotation_before_command";

/// One flag definition.
struct Flag {
  std::string name;       ///< long name, written after "--"
  std::string shorthand;  ///< empty, or one ASCII character written after "-"
  /// The one-line description in help.
  std::string usage;
  /// The typed value the flag sets.
  std::unique_ptr<Value> value;
  std::string defaultText;  ///< shown in help as the default; the value's text form when defined
  /// The value's text when the flag was first added to a table, taken then
  /// by the table: what Value::reset() is given before every invocation.
  /// Not for display (that is defaultText, which a program may change).
  std::optional<std::string> initialText;
  std::string noValueText;  ///< used when given without a value; empty: a value is needed
  /// Invocation state: the flag was set in this invocation.
  bool changed = false;
  /// Left out of help and completion, accepted all the same.
  bool hidden = false;
  /// A secret (a password, a token): help shows no default, an error about
  /// a value names the flag without the text, and a configuration helper
  /// writes "***" for it.
  bool secret = false;
  /// Marks keyed by name, read by completion and help (FlagTable::annotate()).
  std::vector<std::pair<std::string, std::vector<std::string>>> annotations;

  /// The environment variable that gives the default: the command line wins
  /// over it, and it over the built-in default. Empty: none.
  std::string envVar;
  /// Whether the command reports an error when the flag is not given (nor
  /// set from its environment variable or a value source).
  bool required = false;
  /// How completion offers the value (a choice offers its values when it
  /// is left at Default, a number nothing, a text file names). A list's
  /// items after a delimiter are completed the same way.
  Completer completer;
  /// Invocation state: the value was set from envVar in this invocation.
  bool setFromEnvironment = false;
  /// Invocation state: the shorthand was given in this invocation.
  bool shorthandGiven = false;

  /// Non-empty: the flag is deprecated. Given, it still works and a line
  /// naming it and this message goes to standard error before the action;
  /// help and completion leave it out unless showDeprecated is set.
  std::string deprecated;
  /// Non-empty: the shorthand alone is deprecated (the long name is not):
  /// given, it warns as above; help shows the flag without it.
  std::string shorthandDeprecated;
  /// Help and completion show the deprecated flag or shorthand all the same.
  bool showDeprecated = false;
  /// Non-empty: help lists the flag under this heading ("Network Flags:")
  /// instead of under "Flags:", the headings in the order first named.
  std::string heading;
  /// Invocation state: the key under which the root's value source (a
  /// configuration file) set the value in this invocation; empty: it did not.
  std::string sourceKey;
  /// "--no-NAME" sets this boolean flag to false; help shows "--[no-]NAME".
  bool negatable = false;
  /// A flag that takes several values in one go ("--point X Y"): their
  /// names in help and usage, one a value. Empty: the flag takes one value
  /// (or none), as every flag by default.
  std::vector<std::string> valueNames;
  /// Of valueNames, how many must be given (0: all of them); the rest are
  /// taken while the next word is no flag.
  std::size_t minValues = 0;
  /// Whether the flag takes several values in one go.
  bool takesSeveral() const { return !valueNames.empty(); }
  /// The number of values it needs at least (at most: valueNames.size()).
  std::size_t leastValues() const { return minValues == 0 ? valueNames.size() : minValues; }
  /// Of a flag of several values: how each value is completed, by its
  /// position; the positions left out, or left at Default, take completer.
  std::vector<Completer> positionCompleters;
  /// Only the shorthand is read from the command line ("-b", never
  /// "--branch"); the long name still names the flag everywhere else (the
  /// environment, a configuration file, the program's own code).
  bool shortOnly = false;
  /// "-<N>" sets this integer flag to N, as its long form does ("-5" is
  /// "--lines=5"); the last one given wins.
  bool digits = false;
  /// Whether the value may be given or left out ("-S", "-Skey" where
  /// shorthands read as getopt does): a no-value text that is not a
  /// boolean's or a counter's.
  bool optionalValue() const {
    return !noValueText.empty() && value != nullptr && value->typeName() != "bool" &&
           value->typeName() != "count";
  }
  /// The values as help names them, those that may be left out in brackets:
  ///   {X, Y} -> "X Y"   {FROM, TO}, minValues 1 -> "FROM [TO]"
  std::string valueNamesText() const;

  // One-line modifiers for a definition: table.define(...).withEnv("X").markRequired();
  /// Sets envVar; for one-line definitions: table.define(...).withEnv("X").markRequired().
  Flag& withEnv(std::string variable) {
    envVar = std::move(variable);
    return *this;
  }
  /// Sets required.
  Flag& markRequired() {
    required = true;
    return *this;
  }
  /// Sets hidden.
  Flag& markHidden() {
    hidden = true;
    return *this;
  }
  /// Sets deprecated to the message.
  Flag& markDeprecated(std::string message) {
    deprecated = std::move(message);
    return *this;
  }
  /// Sets shorthandDeprecated to the message.
  Flag& markShorthandDeprecated(std::string message) {
    shorthandDeprecated = std::move(message);
    return *this;
  }
  /// Sets heading to the title.
  Flag& underHeading(std::string title) {
    heading = std::move(title);
    return *this;
  }
  /// Whether help and completion leave the flag out (hidden, or deprecated
  /// and not shown).
  bool leftOut() const { return hidden || (!deprecated.empty() && !showDeprecated); }
  /// Whether help and completion show the shorthand.
  bool shorthandShown() const {
    return !shorthand.empty() && (shorthandDeprecated.empty() || showDeprecated);
  }
  /// Sets completer: table.define(...).completeWith(complete::files({"toml"})).
  Flag& completeWith(Completer how) {
    completer = std::move(how);
    return *this;
  }
  /// The completer of the value at this position of a flag of several
  /// values (of any other flag: position 0), the flag's own where the
  /// position chooses none.
  const Completer& completerAt(std::size_t position) const {
    return position < positionCompleters.size() && positionCompleters[position].chosen()
               ? positionCompleters[position]
               : completer;
  }

  /// The annotation's values, or nullptr.
  const std::vector<std::string>* annotation(std::string_view key) const;
  /// "-s, --name", or "--name" without shorthand.
  std::string label() const;
};

}  // namespace argot::flags

#pragma GCC visibility pop
