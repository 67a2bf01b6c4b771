// One flag definition and the typed values behind it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace argot::flags {

/// The typed value behind a flag: it knows its type name, its text form and
/// how to set itself from a text.
class Value {
 public:
  virtual ~Value() = default;
  virtual std::string_view typeName() const = 0;
  virtual std::string text() const = 0;
  /// Sets the value from a text. Returns the conversion's failure text when
  /// the text is not a value of this type; the value is then unchanged.
  virtual std::optional<std::string> set(std::string_view text) = 0;
  /// Puts the value back to what it was when its flag was first added to a
  /// table, given as the text it had then: what every invocation starts
  /// from. A value whose set() adds to what it holds (a list, a counter)
  /// overrides this to start afresh instead.
  virtual void reset(std::string_view initialText) { (void)set(initialText); }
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
  explicit IntValue(long long* target) : target_(target) {}
  std::string_view typeName() const override { return "int"; }
  std::string text() const override { return std::to_string(*target_); }
  std::optional<std::string> set(std::string_view text) override;

 private:
  long long* target_;
};

/// The annotation key of the built-in mark that the help flag carries.
inline constexpr std::string_view kBuiltInFlagAnnotation = "argot_annotation_flag_builtin";

/// One flag definition.
struct Flag {
  std::string name;       ///< long name, written after "--"
  std::string shorthand;  ///< empty, or one ASCII character written after "-"
  std::string usage;
  std::unique_ptr<Value> value;
  std::string defaultText;  ///< shown in help as the default; the value's text form when defined
  /// The value's text when the flag was first added to a table, taken then
  /// by the table: what Value::reset() is given before every invocation.
  /// Not for display (that is defaultText, which a program may change).
  std::optional<std::string> initialText;
  std::string noValueText;  ///< used when given without a value; empty: a value is needed
  bool changed = false;
  bool hidden = false;
  std::vector<std::pair<std::string, std::vector<std::string>>> annotations;

  /// The annotation's values, or nullptr.
  const std::vector<std::string>* annotation(std::string_view key) const;
  /// "-s, --name", or "--name" without shorthand.
  std::string label() const;
};

}  // namespace argot::flags
