// A version number as larder's --min flag takes it: the program's own flag
// type, made known to argot through ValueTraits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
std::optional<std::string> parseSemver(std::string_view text, Semver& out);
/// 1.4.2 -> "1.4.2"
std::string semverText(const Semver& value);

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
