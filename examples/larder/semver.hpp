// A version number as larder's --min flag takes it: the program's own flag
// type, made known to argot through ValueTraits.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <argot/flags/values.hpp>

namespace larder {

/// MAJOR.MINOR.PATCH, each a decimal number.
struct Semver {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned patch = 0;
  friend bool operator==(const Semver&, const Semver&) = default;
};

/// The conversion:
///   "1.4.2"   -> 1.4.2
///   "0.10.0"  -> 0.10.0
///   "1.4"     -> failure: parsing "1.4": want MAJOR.MINOR.PATCH
///   "1.x.0"   -> failure: parsing "1.x.0": want MAJOR.MINOR.PATCH
///   "v1.4.2"  -> failure (no prefix, no suffix)
///   "01.4.2"  -> failure (no leading zeros)
inline std::optional<std::string> parseSemver(std::string_view text, Semver& out) {
  const auto failure = [text] {
    return "parsing \"" + std::string(text) + "\": want MAJOR.MINOR.PATCH";
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  Semver parsed;
  unsigned* parts[] = {&parsed.major, &parsed.minor, &parsed.patch};
  std::string_view rest = text;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      if (rest.empty() || rest.front() != '.') return failure();
      rest.remove_prefix(1);
    }
    // A number of digits alone, without a leading zero ("01").
    if (rest.empty() || !digit(rest[0]) || (rest[0] == '0' && rest.size() > 1 && digit(rest[1]))) {
      return failure();
    }
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), *parts[i]);
    if (result.ec != std::errc{}) return failure();
    rest.remove_prefix(static_cast<std::size_t>(result.ptr - rest.data()));
  }
  if (!rest.empty()) return failure();
  out = parsed;
  return std::nullopt;
}

/// 1.4.2 -> "1.4.2"
inline std::string semverText(const Semver& value) {
  return std::to_string(value.major) + "." + std::to_string(value.minor) + "." +
         std::to_string(value.patch);
}

}  // namespace larder

/// Makes Semver a flag type: table.define(&min, "min", "", Semver{}, "...").
template <>
struct argot::flags::ValueTraits<larder::Semver> {
  static constexpr std::string_view typeName = "semver";
  static std::optional<std::string> parse(std::string_view text, larder::Semver& out) {
    return larder::parseSemver(text, out);
  }
  static std::string text(const larder::Semver& value) { return larder::semverText(value); }
};
