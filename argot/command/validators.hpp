// The rules a flag's or an argument's value must keep, written where the
// flag is: argot::between(1, 64), argot::oneOf({...}), argot::existingFile(),
// argot::satisfies(predicate, message), and two of them joined by &&.
#pragma once

#include <algorithm>
#include <chrono>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <argot/flags/values.hpp>
#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

namespace detail {
/// "must be at least BOUND", as core::messages forms it.
std::string mustBeAtLeast(std::string_view bound);
/// "must be at most BOUND".
std::string mustBeAtMost(std::string_view bound);
/// "must be between LOW and HIGH".
std::string mustBeBetween(std::string_view low, std::string_view high);
/// "must be one of a, b, c".
std::string mustBeOneOf(const std::vector<std::string>& values);
/// The problem of a bound the type cannot hold.
std::string boundOutsideType(std::string_view bound, std::string_view typeName);
/// The problem of a set item that is no value of the type.
std::string setItemNotOfType(std::string_view item, std::string_view typeName,
                             std::string_view failure);
/// Whether the path names a file (not a directory).
bool pathIsFile(platform::System& system, const std::string& path);
/// Whether the path names a directory.
bool pathIsDirectory(platform::System& system, const std::string& path);
/// "must name an existing file".
std::string mustBeFile();
/// "must name an existing directory".
std::string mustBeDirectory();
}  // namespace detail

/// A rule on one value of type T: the failure text (which the error naming
/// the flag or argument and the given text ends with), or nothing. A rule
/// that cannot hold for T (a bound outside the type, a set item that is no
/// value of it) carries its problem instead, a definition error.
template <class T>
struct Check {
  std::function<std::optional<std::string>(const T& value, platform::System& system)> test;
  /// A fixed set's values ("value" or "value\tdescription"): completion
  /// offers them where nothing else is said.
  std::vector<std::string> values;
  std::string problem;

  explicit operator bool() const { return static_cast<bool>(test) || !problem.empty(); }
};

/// Both rules, the first one's failure first: atLeast(1) && atMost(64).
template <class T>
Check<T> operator&&(Check<T> a, Check<T> b) {
  Check<T> both;
  both.values = a.values.empty() ? std::move(b.values) : std::move(a.values);
  both.problem = a.problem.empty() ? std::move(b.problem) : std::move(a.problem);
  both.test = [a = std::move(a.test), b = std::move(b.test)](
                  const T& value, platform::System& system) -> std::optional<std::string> {
    if (a) {
      if (auto failure = a(value, system)) return failure;
    }
    if (b) return b(value, system);
    return std::nullopt;
  };
  return both;
}

namespace detail {
template <class T>
concept Duration = flags::detail::IsDuration<T>::value;
/// Which bound types a value type can be compared with: numbers with
/// numbers, durations with durations.
template <class T, class V>
concept Comparable = (std::is_arithmetic_v<T> && !std::same_as<T, bool> &&
                      std::is_arithmetic_v<V> && !std::same_as<V, bool>) ||
                     (Duration<T> && Duration<V>) ||
                     (std::same_as<T, V> && !std::is_arithmetic_v<T> && !Duration<T> &&
                      flags::HasValueTraits<T> && std::totally_ordered<T>);

template <class T, class V>
bool less(const T& a, const V& b) {
  if constexpr (std::integral<T> && std::integral<V>) {
    return std::cmp_less(a, b);
  } else {
    return a < b;
  }
}

/// Whether the bound can be held by T: 300 cannot by an int8_t, -1 by an unsigned.
template <class T, class V>
bool fits(const V& bound) {
  if constexpr (std::integral<T> && std::integral<V>) {
    return std::in_range<T>(bound);
  } else {
    return true;
  }
}

template <class V>
std::string boundText(const V& bound) {
  return flags::ValueTraits<V>::text(bound);
}
}  // namespace detail

/// A range: at least, at most or between two bounds (both included), for
/// numbers, durations and ordered types of their own (a ByteSize). Its
/// failure texts:
///   atLeast(0s)      -> "must be at least 0s"
///   atMost(64)       -> "must be at most 64"
///   between(1, 64)   -> "must be between 1 and 64"
/// On a type it cannot compare with (a text, a bool) it does not compile;
/// a bound the type cannot hold is a definition error.
template <class V>
struct Range {
  static constexpr bool isRule = true;
  std::optional<V> low;
  std::optional<V> high;

  template <class T>
  requires detail::Comparable<T, V>
  operator Check<T>() const {  // NOLINT: converts where a flag's check is written
    Check<T> check;
    for (const std::optional<V>& bound : {low, high}) {
      if (bound && !detail::fits<T>(*bound) && check.problem.empty()) {
        check.problem =
            detail::boundOutsideType(detail::boundText(*bound), flags::ValueTraits<T>::typeName);
      }
    }
    check.test = [low = low, high = high](const T& value,
                                          platform::System&) -> std::optional<std::string> {
      const bool under = low && detail::less(value, *low);
      const bool over = high && detail::less(*high, value);
      if (!under && !over) return std::nullopt;
      if (low && high) {
        return detail::mustBeBetween(detail::boundText(*low), detail::boundText(*high));
      }
      return under ? detail::mustBeAtLeast(detail::boundText(*low))
                   : detail::mustBeAtMost(detail::boundText(*high));
    };
    return check;
  }
};

template <class V>
Range<V> atLeast(V low) {
  return {low, std::nullopt};
}
template <class V>
Range<V> atMost(V high) {
  return {std::nullopt, high};
}
template <class V>
Range<V> between(V low, std::type_identity_t<V> high) {
  return {low, high};
}

/// A fixed set ("value" or "value\tdescription"): a value outside it fails
/// with "must be one of a, b, c", and completion offers the set (a list's
/// items after a comma too). For texts and every type with ValueTraits; a
/// set item that is no value of the type is a definition error.
struct OneOf {
  static constexpr bool isRule = true;
  std::vector<std::string> values;

  template <class T>
  requires std::same_as<T, std::string> ||(flags::HasValueTraits<T>&& std::equality_comparable<T>)
  operator Check<T>() const {  // NOLINT: converts where a flag's check is written
    Check<T> check;
    check.values = values;
    std::vector<std::string> words;
    words.reserve(values.size());
    for (const std::string& value : values) words.push_back(value.substr(0, value.find('\t')));
    if constexpr (std::same_as<T, std::string>) {
      check.test = [words = std::move(words)](const T& value,
                                              platform::System&) -> std::optional<std::string> {
        if (std::find(words.begin(), words.end(), value) != words.end()) return std::nullopt;
        return detail::mustBeOneOf(words);
      };
    } else {
      std::vector<T> items;
      for (const std::string& word : words) {
        T item{};
        if (auto failure = flags::ValueTraits<T>::parse(word, item);
            failure && check.problem.empty()) {
          check.problem = detail::setItemNotOfType(word, flags::ValueTraits<T>::typeName, *failure);
        }
        items.push_back(std::move(item));
      }
      check.test = [items = std::move(items), words = std::move(words)](
                       const T& value, platform::System&) -> std::optional<std::string> {
        if (std::find(items.begin(), items.end(), value) != items.end()) return std::nullopt;
        return detail::mustBeOneOf(words);
      };
    }
    return check;
  }
};

inline OneOf oneOf(std::vector<std::string> values) { return {std::move(values)}; }

/// A path that names an existing file ("must name an existing file") or an
/// existing directory, asked of the invocation's System.
struct ExistingPath {
  static constexpr bool isRule = true;
  bool directory = false;
  template <class T>
  requires std::same_as<T, std::string>
  operator Check<T>() const {  // NOLINT: converts where a flag's check is written
    Check<T> check;
    check.test = [directory = directory](const std::string& path,
                                         platform::System& system) -> std::optional<std::string> {
      if (directory) {
        if (detail::pathIsDirectory(system, path)) return std::nullopt;
        return detail::mustBeDirectory();
      }
      if (detail::pathIsFile(system, path)) return std::nullopt;
      return detail::mustBeFile();
    };
    return check;
  }
};
inline ExistingPath existingFile() { return {false}; }
inline ExistingPath existingDirectory() { return {true}; }

/// A program's own rule: the predicate says whether a value is good, the
/// message is the failure text.
///   satisfies([](int n) { return n % 2 == 0; }, "must be even")
template <class F>
struct Predicate {
  static constexpr bool isRule = true;
  F predicate;
  std::string message;
  template <class T>
  requires std::predicate<const F&, const T&>
  operator Check<T>() const {  // NOLINT: converts where a flag's check is written
    Check<T> check;
    check.test = [predicate = predicate, message = message](
                     const T& value, platform::System&) -> std::optional<std::string> {
      if (std::invoke(predicate, value)) return std::nullopt;
      return message;
    };
    return check;
  }
};
template <class F>
Predicate<std::decay_t<F>> satisfies(F&& predicate, std::string message) {
  return {std::forward<F>(predicate), std::move(message)};
}

namespace detail {
template <class R>
concept Rule = requires {
  std::remove_cvref_t<R>::isRule;
};
}  // namespace detail

/// Two rules on one value, the first one's failure first:
///   argot::atLeast(1) && argot::satisfies(isOdd, "must be odd")
template <class A, class B>
struct Both {
  static constexpr bool isRule = true;
  A a;
  B b;
  template <class T>
  requires std::convertible_to<const A&, Check<T>> && std::convertible_to<const B&, Check<T>>
  operator Check<T>() const {  // NOLINT: converts where a flag's check is written
    return Check<T>(a) && Check<T>(b);
  }
};
template <detail::Rule A, detail::Rule B>
Both<std::remove_cvref_t<A>, std::remove_cvref_t<B>> operator&&(A&& a, B&& b) {
  return {std::forward<A>(a), std::forward<B>(b)};
}

}  // namespace argot::command

namespace argot {
// The rules' names where a program writes them: argot::atLeast, argot::oneOf.
using command::atLeast;
using command::atMost;
using command::between;
using command::Check;
using command::existingDirectory;
using command::existingFile;
using command::oneOf;
using command::satisfies;
}  // namespace argot

#pragma GCC visibility pop
