// The value types beyond bool, string and int: sized and unsigned integers,
// floating point, durations, lists, counters, choices, and a program's own
// types through ValueTraits.
#pragma once

#include <chrono>
#include <ratio>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <argot/flags/flag.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::flags {

/// How a flag type is read from a text and written back. A program gives
/// its own type one of these:
///
///   template <> struct argot::flags::ValueTraits<Semver> {
///     static constexpr std::string_view typeName = "semver";   // shown in help
///     // nullopt on success; else the failure text, which the error that
///     // names the flag and the given text ends with
///     static std::optional<std::string> parse(std::string_view text, Semver& out);
///     static std::string text(const Semver& value);            // the default in help
///   };
///
/// parse() may leave `out` as it likes on failure: the bound variable is
/// only assigned after a success. The framework's own numbers and durations
/// are given in the same form.
template <class T>
struct ValueTraits;

/// A type that ValueTraits describes.
template <class T>
concept HasValueTraits = requires(std::string_view text, T& out, const T& value) {
  { ValueTraits<T>::typeName } -> std::convertible_to<std::string_view>;
  { ValueTraits<T>::parse(text, out) } -> std::same_as<std::optional<std::string>>;
  { ValueTraits<T>::text(value) } -> std::same_as<std::string>;
};

namespace detail {
/// ValueTraits<T>::completesFiles when the traits say (a type of paths may),
/// else false: a value of one's own type is rarely a file name.
template <class T>
constexpr bool traitsCompleteFiles() {
  if constexpr (requires { ValueTraits<T>::completesFiles; }) {
    return static_cast<bool>(ValueTraits<T>::completesFiles);
  } else {
    return false;
  }
}
}  // namespace detail

namespace detail {

template <class T>
struct IsDuration : std::false_type {};
template <class Rep, class Period>
struct IsDuration<std::chrono::duration<Rep, Period>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// The character types: a variable of one is a character, not a number, so
/// no flag binds to it as an integer (a one-letter flag is a string flag,
/// or a type of one's own).
template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;

/// The integers a flag can bind to: every integral type but bool and the
/// character types (int8_t and uint8_t are signed and unsigned char, which
/// stay numbers).
template <class T>
concept FlagInteger = std::integral<T> && !std::same_as<T, bool> && !CharacterType<T>;

/// What the default of a number flag may be given as: an integer or a
/// floating-point number, checked against the flag's type.
template <class T>
concept NumberDefault = FlagInteger<T> || std::floating_point<T>;

/// The flag types whose default is given as a value of the type itself:
/// all but the numbers (see NumberDefault) and the characters.
template <class T>
concept ExactDefaultType = !FlagInteger<T> && !std::floating_point<T> && !CharacterType<T>;

// The integer grammar, the same for every width (a leading '+', no blanks,
// decimal only), range-checked against the bound type:
//   int8   "12" -> 12    "+12" -> 12   "300" -> out of range   "1x" -> invalid syntax
//   uint8  "255" -> 255  "-1" -> invalid syntax   "256" -> out of range
//   any    "" " 1" "+-1" "0x10" -> invalid syntax
std::optional<std::string> parseInteger(std::string_view text, long long& out, long long min,
                                        long long max);
std::optional<std::string> parseUnsigned(std::string_view text, unsigned long long& out,
                                         unsigned long long max);

// Floating point: decimal with an optional fraction and exponent, and an
// optional leading '+'; no infinities, no NaN, no hexadecimal:
//   "1.5" -> 1.5   ".5" -> 0.5   "+2e3" -> 2000   "1e999" -> out of range
//   "inf" "nan" "0x1p3" "1,5" "" -> invalid syntax
std::optional<std::string> parseDouble(std::string_view text, double& out);
std::optional<std::string> parseFloat(std::string_view text, float& out);
std::optional<std::string> parseLongDouble(std::string_view text, long double& out);
/// The shortest text that reads back as the same value: 1.5 -> "1.5", 0 -> "0".
std::string floatText(double value);
std::string floatText(float value);
std::string floatText(long double value);

}  // namespace detail

/// Durations, as a count of nanoseconds in 64 bits (about 292 years each way).
///
/// The form read: an optional sign, then one or more decimal numbers, each
/// with an optional fraction and a unit: ns, us, µs (U+00B5 or U+03BC), ms,
/// s, m, h. A lone "0" needs no unit. A part of a nanosecond is an error,
/// as a part of a coarser type's tick is.
///   "1h30m" -> 90m     "250ms" -> 250ms   "1.5h" -> 90m   "0" -> 0
///   "-2s" -> -2s       "1m0.5s" -> 60.5s  "3us" == "3µs"
///   "" "h" "." "+-1s" -> invalid syntax   "1" "1.5.3s" -> missing unit
///   "1d" -> unknown unit "d"
///   "3000000h" -> value out of range   "0.9ns" "1.0000000001s" -> not a whole multiple of 1ns
std::optional<std::string> parseDuration(std::string_view text, std::chrono::nanoseconds& out);

/// The one text form of a duration, which parseDuration() reads back:
/// zero is "0s"; under a second, one unit with the fraction it needs
/// ("12ns", "1.5us", "250ms"); from a second on, hours and minutes when
/// they are not zero, or when a larger unit is shown, then seconds with the
/// fraction they need ("1.5s", "1m30s", "1h0m5s", "1h30m0s"). A negative
/// duration has a leading "-". Only ASCII, so "us", not "µs".
std::string durationText(std::chrono::nanoseconds value);

// --- the traits of the framework's own scalar types --------------------------

namespace detail {
/// An integer type's name in help, by width and signedness:
///   int8_t -> "int8"   int16_t -> "int16"   int, long, int64_t -> "int"
///   uint8_t -> "uint8" uint16_t -> "uint16" unsigned, uint64_t -> "uint"
template <class T>
constexpr std::string_view integerTypeName() {
  if constexpr (sizeof(T) == 1) {
    return std::is_signed_v<T> ? "int8" : "uint8";
  } else if constexpr (sizeof(T) == 2) {
    return std::is_signed_v<T> ? "int16" : "uint16";
  } else {
    return std::is_signed_v<T> ? "int" : "uint";
  }
}
}  // namespace detail

/// Integers of every width and signedness: "int", "int8", "int16", "uint",
/// "uint8", "uint16" (32 and 64 bits are "int" and "uint").
template <detail::FlagInteger T>
struct ValueTraits<T> {
  /// "int", "int8", ..., "uint16", by the width and sign of T.
  static constexpr std::string_view typeName = detail::integerTypeName<T>();
  /// A decimal integer within T's range; the failure text otherwise.
  static std::optional<std::string> parse(std::string_view text, T& out) {
    if constexpr (std::is_signed_v<T>) {
      long long parsed = 0;
      auto failure = detail::parseInteger(text, parsed, std::numeric_limits<T>::min(),
                                          std::numeric_limits<T>::max());
      if (!failure) out = static_cast<T>(parsed);
      return failure;
    } else {
      unsigned long long parsed = 0;
      auto failure = detail::parseUnsigned(text, parsed, std::numeric_limits<T>::max());
      if (!failure) out = static_cast<T>(parsed);
      return failure;
    }
  }
  /// The decimal form.
  static std::string text(const T& value) {
    if constexpr (std::is_signed_v<T>) {
      return std::to_string(static_cast<long long>(value));
    } else {
      return std::to_string(static_cast<unsigned long long>(value));
    }
  }
};

/// float, double and long double, all shown as "float".
template <std::floating_point T>
struct ValueTraits<T> {
  /// "float", for every floating-point type.
  static constexpr std::string_view typeName = "float";
  /// A decimal number ("1.5", "2e3"), not "inf" nor "nan"; the failure text otherwise.
  static std::optional<std::string> parse(std::string_view text, T& out) {
    if constexpr (std::same_as<T, float>) {
      return detail::parseFloat(text, out);
    } else if constexpr (std::same_as<T, double>) {
      return detail::parseDouble(text, out);
    } else {
      return detail::parseLongDouble(text, out);
    }
  }
  /// The shortest text that reads back as the same value.
  static std::string text(const T& value) { return detail::floatText(value); }
};

namespace detail {
/// The failure of a duration that the bound type cannot hold exactly.
std::string durationRangeFailure(std::string_view text);
std::string durationResolutionFailure(std::string_view text, std::chrono::nanoseconds tick);
}  // namespace detail

/// Every std::chrono::duration, shown as "duration". A bound type coarser
/// than a nanosecond takes only whole multiples of its tick ("250ms" for
/// std::chrono::seconds is an error, not 0s); a floating-point one takes
/// every value.
template <class Rep, class Period>
struct ValueTraits<std::chrono::duration<Rep, Period>> {
  /// The bound type.
  using Duration = std::chrono::duration<Rep, Period>;
  /// What a text is read into before it is fitted to the bound type.
  using Wide = std::chrono::duration<long double, std::nano>;
  /// "duration", for every duration type.
  static constexpr std::string_view typeName = "duration";
  /// A duration such as "1h30m", "250ms" or "1.5s"; the failure text otherwise.
  static std::optional<std::string> parse(std::string_view text, Duration& out) {
    std::chrono::nanoseconds ns{};
    if (auto failure = parseDuration(text, ns)) {
      // A part of a nanosecond is a part of this type's coarser tick too:
      // the tick the value misses is the type's.
      if constexpr (!std::is_floating_point_v<Rep> && std::ratio_greater_v<Period, std::nano>) {
        if (*failure == detail::durationResolutionFailure(text, std::chrono::nanoseconds(1))) {
          return detail::durationResolutionFailure(
              text, std::chrono::duration_cast<std::chrono::nanoseconds>(Duration(1)));
        }
      }
      return failure;
    }
    if constexpr (std::is_floating_point_v<Rep>) {
      out = std::chrono::duration_cast<Duration>(ns);
    } else {
      const long double wide = Wide(ns).count();
      if (wide > Wide(Duration::max()).count() || wide < Wide(Duration::min()).count()) {
        return detail::durationRangeFailure(text);
      }
      const Duration converted = std::chrono::duration_cast<Duration>(ns);
      if (std::chrono::duration_cast<std::chrono::nanoseconds>(converted) != ns) {
        return detail::durationResolutionFailure(
            text, std::chrono::duration_cast<std::chrono::nanoseconds>(Duration(1)));
      }
      out = converted;
    }
    return std::nullopt;
  }
  /// The duration in the same form ("1h30m0s").
  static std::string text(const Duration& value) {
    // A bound value beyond what 64-bit nanoseconds hold shows as the limit.
    const long double wide = Wide(value).count();
    constexpr auto kMax = std::chrono::nanoseconds::max();
    constexpr auto kMin = std::chrono::nanoseconds::min();
    if (wide >= Wide(kMax).count()) return durationText(kMax);
    if (wide <= Wide(kMin).count()) return durationText(kMin);
    if constexpr (std::is_floating_point_v<Rep>) {
      // The nearest nanosecond: 2.005981923s as a double lies a hair below
      // its text, and cutting would show 2.005981922s.
      return durationText(std::chrono::round<std::chrono::nanoseconds>(value));
    } else {
      return durationText(std::chrono::duration_cast<std::chrono::nanoseconds>(value));
    }
  }
};

/// A number of bytes, the value of a size flag ("--cache 64MiB").
struct ByteSize {
  /// The number of bytes.
  std::uint64_t bytes = 0;
  /// Sizes compare as their numbers of bytes.
  friend auto operator<=>(const ByteSize&, const ByteSize&) = default;
};

/// Sizes, shown as "size". The form read: a whole or decimal number, then
/// a unit; the units do not care for case, and "k" is 1024:
///   "512" "512B"            -> 512
///   "10k" "10K" "10KiB"     -> 10240        (k M G T P E, alone or with "iB": powers of 1024)
///   "10kB" "10KB"           -> 10000        (with "B": powers of 1000)
///   "64MiB"                 -> 67108864     "1.5G" -> 1610612736
///   "" "-1k" "1 k" "1x" "k" -> invalid size  "1.5" "0.3k" -> not a whole number of bytes
///   "16E" "99999999999999999999" -> too large
/// Its text is the largest binary unit that holds it whole, else bytes:
///   67108864 -> "64MiB"   2048 -> "2KiB"   1536 -> "1536"   0 -> "0"
std::optional<std::string> parseByteSize(std::string_view text, ByteSize& out);
std::string byteSizeText(ByteSize size);

template <>
/// Sizes, read and written by parseByteSize() and byteSizeText().
struct ValueTraits<ByteSize> {
  /// "size".
  static constexpr std::string_view typeName = "size";
  /// As parseByteSize().
  static std::optional<std::string> parse(std::string_view text, ByteSize& out) {
    return parseByteSize(text, out);
  }
  /// As byteSizeText().
  static std::string text(const ByteSize& value) { return byteSizeText(value); }
};

// --- values ------------------------------------------------------------------

/// A scalar bound to a variable owned by the caller, read and written by
/// ValueTraits<T>. reset() puts back the variable's value of the
/// construction when the initial text is still its text, so a value whose
/// text does not read back (a NaN default, a duration finer than its text)
/// starts every invocation exactly as defined.
template <HasValueTraits T>
class TraitsValue final : public Value {
 public:
  /// A value in *target, which must outlive it; its value now is the default.
  explicit TraitsValue(T* target) : target_(target), initial_(*target) {}
  std::string_view typeName() const override { return ValueTraits<T>::typeName; }
  std::string text() const override { return ValueTraits<T>::text(*target_); }
  std::optional<std::string> set(std::string_view text) override {
    T parsed = *target_;
    if (auto failure = ValueTraits<T>::parse(text, parsed)) return failure;
    *target_ = std::move(parsed);
    return std::nullopt;
  }
  void reset(std::string_view initialText) override {
    if (initialText == ValueTraits<T>::text(initial_)) {
      *target_ = initial_;
    } else {
      (void)set(initialText);
    }
  }
  bool completesFiles() const override { return detail::traitsCompleteFiles<T>(); }

 private:
  T* target_;
  T initial_;
};

/// The name of a list type in help: "strings", "ints", "uints"; for other
/// element types the element's name with an "s" ("floats", "semvers").
template <class T>
constexpr std::string_view listTypeName() {
  if constexpr (std::same_as<T, std::string>) {
    return "strings";
  } else if constexpr (detail::FlagInteger<T>) {
    return std::is_signed_v<T> ? "ints" : "uints";
  } else if constexpr (std::floating_point<T>) {
    return "floats";
  } else if constexpr (detail::IsDuration<T>::value) {
    return "durations";
  } else {
    return {};
  }
}

namespace detail {
/// The pieces of one given list text, split at every delimiter (0: none,
/// the text is one piece):
///   "a,b" -> {a, b}   "a" -> {a}   "a,,b" -> {a, "", b}   "" -> {}
///   "a,b" with 0 -> {"a,b"}
std::vector<std::string_view> splitList(std::string_view text, char delimiter = ',');
/// The text form of a list's items: {} -> "[]", {a, b} -> "[a,b]".
std::string listText(const std::vector<std::string>& items);
}  // namespace detail

/// A list bound to a vector owned by the caller. The flag may be given more
/// than once, and each text is split at commas (or at the delimiter set,
/// or not at all): the first text given in an invocation replaces the
/// default, later ones append ("--x a --x b,c" -> [a,b,c]); an empty text
/// adds nothing ("--x=" -> []). reset() puts the default back.
template <class T>
requires std::same_as<T, std::string> || HasValueTraits<T>
class ListValue final : public Value {
 public:
  /// A list in *target, which must outlive it; its items now are the default.
  explicit ListValue(std::vector<T>* target) : target_(target), default_(*target) {
    if constexpr (listTypeName<T>().empty()) {
      typeName_ = std::string(ValueTraits<T>::typeName) + "s";
    } else {
      typeName_ = listTypeName<T>();
    }
  }
  std::string_view typeName() const override { return typeName_; }
  std::string text() const override {
    std::vector<std::string> items;
    items.reserve(target_->size());
    for (const T& item : *target_) {
      if constexpr (std::same_as<T, std::string>) {
        items.push_back(item);
      } else {
        items.push_back(ValueTraits<T>::text(item));
      }
    }
    return detail::listText(items);
  }
  /// The character texts are split at; 0 keeps each text one item
  /// ("--note 'Hello, world'" is one note).
  void setDelimiter(char delimiter) { delimiter_ = delimiter; }
  char itemDelimiter() const override { return delimiter_; }
  std::optional<std::string> set(std::string_view text) override {
    std::vector<T> parsed;
    for (std::string_view piece : detail::splitList(text, delimiter_)) {
      if constexpr (std::same_as<T, std::string>) {
        parsed.emplace_back(piece);
      } else {
        T item{};
        if (auto failure = ValueTraits<T>::parse(piece, item)) return failure;
        parsed.push_back(std::move(item));
      }
    }
    if (!given_) target_->clear();
    given_ = true;
    for (T& item : parsed) target_->push_back(std::move(item));
    return std::nullopt;
  }
  void reset(std::string_view) override {
    *target_ = default_;
    given_ = false;
  }
  std::optional<std::string> addItem(std::string_view text) override {
    T item{};
    if constexpr (std::same_as<T, std::string>) {
      item.assign(text);
    } else {
      if (auto failure = ValueTraits<T>::parse(text, item)) return failure;
    }
    if (!given_) target_->clear();
    given_ = true;
    target_->push_back(std::move(item));
    return std::nullopt;
  }
  bool repeatable() const override { return true; }
  bool showsDefault(std::string_view defaultText) const override { return defaultText != "[]"; }
  /// A list of texts may hold file names; a list of numbers may not.
  bool completesFiles() const override {
    if constexpr (std::same_as<T, std::string>) {
      return true;
    } else {
      return detail::traitsCompleteFiles<T>();
    }
  }

 private:
  std::vector<T>* target_;
  std::vector<T> default_;
  std::string typeName_;
  bool given_ = false;
  char delimiter_ = ',';
};

namespace detail {
/// The failure of a counter at the largest value of its type, counted once more.
std::string counterLimitFailure(std::string_view largest);
/// The failure of a counter set to a number below zero.
std::string counterNegativeFailure(std::string_view text);
}  // namespace detail

/// A count of how often the flag was given: "-vvv" and "-v -v -v" are 3;
/// "--verbose=3" (and "-v=3") sets 3. Its no-value text is "+1", which
/// adds one; every other text is an integer of the bound type, not below
/// zero ("--verbose=-3" is an error). No type name
/// and no zero default in help. reset() puts back the count of the definition.
template <detail::FlagInteger T>
class CounterValue final : public Value {
 public:
  /// What the flag is set from when given without a value.
  static constexpr std::string_view kIncrement = "+1";

  /// A counter in *target, which must outlive it; its value now is the default.
  explicit CounterValue(T* target) : target_(target), initial_(*target) {}
  std::string_view typeName() const override { return "count"; }
  std::string text() const override { return ValueTraits<T>::text(*target_); }
  std::optional<std::string> set(std::string_view text) override {
    if (text == kIncrement) {
      if (*target_ == std::numeric_limits<T>::max()) {
        return detail::counterLimitFailure(ValueTraits<T>::text(*target_));
      }
      ++*target_;
      return std::nullopt;
    }
    T parsed{};
    if (auto failure = ValueTraits<T>::parse(text, parsed)) return failure;
    if constexpr (std::is_signed_v<T>) {
      if (parsed < 0) return detail::counterNegativeFailure(text);
    }
    *target_ = parsed;
    return std::nullopt;
  }
  void reset(std::string_view) override { *target_ = initial_; }
  bool repeatable() const override { return true; }
  std::string_view helpTypeName() const override { return {}; }
  bool showsDefault(std::string_view defaultText) const override { return defaultText != "0"; }

 private:
  T* target_;
  T initial_;
};

/// One of a fixed set of texts, bound to a string owned by the caller. Help
/// shows the values joined by "|" as its type ("json|text|yaml"); a text
/// outside the set is rejected with the allowed values. An empty default
/// stands for "none given"; only the set's texts can be given.
class ChoiceValue final : public Value {
 public:
  /// A choice in *target among the choices, in the order help shows them.
  ChoiceValue(std::string* target, std::vector<Choice> choices);
  std::string_view typeName() const override { return "choice"; }
  std::string_view helpTypeName() const override { return helpTypeName_; }
  std::string text() const override { return *target_; }
  std::optional<std::string> set(std::string_view text) override;
  /// Back to the default, which need not be one of the choices (the empty
  /// text of "none given").
  void reset(std::string_view initialText) override { target_->assign(initialText); }
  const std::vector<Choice>* choices() const override { return &choices_; }

 private:
  std::string* target_;
  std::vector<Choice> choices_;
  std::string helpTypeName_;
};

/// The value a FlagTable::define<T>() binds to a variable of type T (after
/// storing the default there): the types listed at FlagTable::define.
template <class T>
std::unique_ptr<Value> makeValue(T* target) {
  if constexpr (detail::IsVector<T>::value) {
    return std::make_unique<ListValue<typename T::value_type>>(target);
  } else {
    static_assert(HasValueTraits<T>,
                  "a flag type needs a ValueTraits<T> of its own (see values.hpp)");
    return std::make_unique<TraitsValue<T>>(target);
  }
}

}  // namespace argot::flags

#pragma GCC visibility pop
