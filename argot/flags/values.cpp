#include <argot/flags/values.hpp>

#include <charconv>
#include <iterator>
#include <limits>
#include <cstdint>
#include <system_error>

#include <argot/core/detail/float_chars.hpp>
#include <argot/core/detail/messages.hpp>

#if !ARGOT_FLOAT_FROM_CHARS
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#endif

namespace argot::flags {

namespace messages = core::messages;

namespace detail {

namespace {

// The digits from_chars() is given: a leading '+' is taken off, but not one
// before a sign ("+-1" stays invalid). Empty when nothing is left.
//   "+12" -> "12"   "12" -> "12"   "+-1" -> ""   "+" -> ""
std::string_view withoutPlus(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return {};
  }
  return text;
}

}  // namespace

std::optional<std::string> parseInteger(std::string_view text, long long& out, long long min,
                                        long long max) {
  const std::string_view digits = withoutPlus(text);
  long long parsed = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // On overflow from_chars() still consumes the whole run of digits, so the end test must come
  // before the range test: "99999999999999999999x" is a syntax failure, and the same text without
  // the "x" a range failure.
  if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size()) {
    return messages::parseIntSyntax(text);
  }
  // The bounds let one parser serve narrower types: with -128 and 127, "300" parses as a long long
  // and is refused here.
  if (ec == std::errc::result_out_of_range || parsed < min || parsed > max) {
    return messages::parseIntRange(text);
  }
  out = parsed;
  return std::nullopt;
}

std::optional<std::string> parseUnsigned(std::string_view text, unsigned long long& out,
                                         unsigned long long max) {
  const std::string_view digits = withoutPlus(text);
  unsigned long long parsed = 0;
  // from_chars() takes no sign for an unsigned type: "-1" is invalid syntax.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size()) {
    return messages::parseUintSyntax(text);
  }
  if (ec == std::errc::result_out_of_range || parsed > max) {
    return messages::parseUintRange(text);
  }
  out = parsed;
  return std::nullopt;
}

namespace {

#if ARGOT_FLOAT_FROM_CHARS
template <class F>
std::optional<std::string> parseFloating(std::string_view text, F& out) {
  std::string_view digits = withoutPlus(text);
  // Only numbers: from_chars() would also take "inf", "nan" and "infinity".
  const std::string_view magnitude =
      !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
  const bool numeric =
      !magnitude.empty() &&
      ((magnitude.front() >= '0' && magnitude.front() <= '9') || magnitude.front() == '.');
  F parsed{};
  const char* last = digits.data() + digits.size();
  const auto [end, ec] =
      numeric ? std::from_chars(digits.data(), last, parsed, std::chars_format::general)
              : std::from_chars_result{digits.data(), std::errc::invalid_argument};
  if (!numeric || ec == std::errc::invalid_argument || end != last) {
    return messages::parseFloatSyntax(text);
  }
  if (ec == std::errc::result_out_of_range) return messages::parseFloatRange(text);
  out = parsed;
  return std::nullopt;
}
#else
// Whether the text is what from_chars() takes in its general format, signs
// aside: digits with at most one point, at least one digit, then an
// optional exponent with digits.
//   "1.5" "1." ".5" "1e-3" "2E+8" -> yes    "." "1e" "1e+" "1.2.3" "0x1" "inf" -> no
bool generalFloatSyntax(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissa = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++mantissa;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissa == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != 'e' && text[i] != 'E') return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

template <class F>
F readWithC(const char* text, char** end) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, end);
  } else if constexpr (std::is_same_v<F, double>) {
    return std::strtod(text, end);
  } else {
    return std::strtold(text, end);
  }
}

// Where the library has no from_chars() of floating types (libc++ 14): the
// C reader, given only what from_chars() would take, with the point the C
// locale reads, and a range error where from_chars() gives one (a result
// that overflowed or fell to zero, not a subnormal one).
template <class F>
std::optional<std::string> parseFloating(std::string_view text, F& out) {
  const std::string_view digits = withoutPlus(text);
  const std::string_view magnitude =
      !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
  if (!generalFloatSyntax(magnitude)) return messages::parseFloatSyntax(text);
  const std::string_view point = std::localeconv()->decimal_point;
  std::string c;
  c.reserve(digits.size() + point.size());
  for (char d : digits) {
    if (d == '.') {
      c += point;
    } else {
      c += d;
    }
  }
  char* end = nullptr;
  errno = 0;
  const F value = readWithC<F>(c.c_str(), &end);
  if (end != c.c_str() + c.size()) return messages::parseFloatSyntax(text);
  if (errno == ERANGE && (std::isinf(value) || value == F{})) {
    return messages::parseFloatRange(text);
  }
  out = value;
  return std::nullopt;
}
#endif

// Without a precision, to_chars() writes the fewest digits that read back to the same value of
// type F.
template <class F>
std::string shortestText(F value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return {};
  return std::string(buffer, end);
}

}  // namespace

std::optional<std::string> parseDouble(std::string_view text, double& out) {
  return parseFloating(text, out);
}
std::optional<std::string> parseFloat(std::string_view text, float& out) {
  return parseFloating(text, out);
}
std::optional<std::string> parseLongDouble(std::string_view text, long double& out) {
  return parseFloating(text, out);
}
std::string floatText(double value) { return shortestText(value); }
// The float overload matters: widened to double first, 0.1f would be written as
// 0.10000000149011612 instead of 0.1.
std::string floatText(float value) { return shortestText(value); }
std::string floatText(long double value) { return shortestText(value); }

std::string durationRangeFailure(std::string_view text) {
  return messages::parseDurationRange(text);
}

std::string durationResolutionFailure(std::string_view text, std::chrono::nanoseconds tick) {
  // The tick is itself written as a duration, so a tick of one minute reads "1m0s".
  return messages::parseDurationResolution(text, durationText(tick));
}

std::string counterLimitFailure(std::string_view largest) { return messages::countLimit(largest); }

std::string counterNegativeFailure(std::string_view text) { return messages::countNegative(text); }

namespace {

/// The unit's factor as a power: base 1024 or 1000 to the exponent, or
/// nothing for no unit of sizes.
struct SizeUnit {
  unsigned base = 1;
  unsigned exponent = 0;
};

std::optional<SizeUnit> sizeUnit(std::string_view unit) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (unit.empty() || (unit.size() == 1 && lower(unit[0]) == 'b')) return SizeUnit{};
  constexpr std::string_view kLetters = "kmgtpe";
  const std::size_t letter = kLetters.find(lower(unit[0]));
  if (letter == std::string_view::npos) return std::nullopt;
  const auto exponent = static_cast<unsigned>(letter + 1);
  const std::string_view rest = unit.substr(1);
  if (rest.empty()) return SizeUnit{1024, exponent};
  if (rest.size() == 1 && lower(rest[0]) == 'b') return SizeUnit{1000, exponent};
  if (rest.size() == 2 && lower(rest[0]) == 'i' && lower(rest[1]) == 'b') {
    return SizeUnit{1024, exponent};
  }
  return std::nullopt;
}

// a * b, or nothing when it does not fit.
std::optional<std::uint64_t> times(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) return std::nullopt;
  return a * b;
}

}  // namespace

// Empty pieces are kept, "a,,b" giving "a", "" and "b", and "a," giving "a" and ""; just the empty
// text gives no piece at all. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> splitList(std::string_view text) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  for (;;) {
    const std::size_t comma = text.find(',');
    pieces.push_back(text.substr(0, comma));
    // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be taken off
    // and the loop would never end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return pieces;
}

std::string listText(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i];
  }
  out += ']';
  return out;
}

}  // namespace detail

namespace {

constexpr std::uint64_t kMicrosecond = 1000;
constexpr std::uint64_t kMillisecond = 1000 * kMicrosecond;
constexpr std::uint64_t kSecond = 1000 * kMillisecond;
constexpr std::uint64_t kMinute = 60 * kSecond;
constexpr std::uint64_t kHour = 60 * kMinute;

// The units, in nanoseconds:
//   "ns" -> 1   "us" "µs" "μs" -> 1000   "ms" -> 1e6   "s" -> 1e9   "m" -> 6e10
//   "h" -> 3.6e12   anything else -> 0
std::uint64_t unitLength(std::string_view unit) {
  if (unit == "ns") return 1;
  // Two characters that look alike are accepted, the micro sign U+00B5 and the Greek letter mu
  // U+03BC, each given by its UTF-8 bytes.
  if (unit == "us" || unit == "\xc2\xb5s" || unit == "\xce\xbcs") return kMicrosecond;
  if (unit == "ms") return kMillisecond;
  if (unit == "s") return kSecond;
  if (unit == "m") return kMinute;
  if (unit == "h") return kHour;
  return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The fraction's share of one unit, rounded down to whole nanoseconds,
// exact for any number of digits: from the last digit to the first,
// share = (digit * unit + share) / 10.
// Whether it is exact: a step that leaves a remainder leaves a part of a
// nanosecond that no later step gives back.
//   "5", 3600e9 (h) -> 1800e9   "25", 1e6 (ms) -> 250000   "0000000001", 1e9 -> 0, inexact
std::uint64_t fractionShare(std::string_view digits, std::uint64_t unit, bool& exact) {
  std::uint64_t share = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    // The share stays below one unit, so a step is below ten units and cannot overflow. For "25"
    // of a millisecond: 5000000 / 10 = 500000, then 2500000 / 10 = 250000.
    const std::uint64_t step = static_cast<std::uint64_t>(digits[i] - '0') * unit + share;
    // The mark is never set back to true, so one variable gathers the result over all the terms of
    // a duration.
    if (step % 10 != 0) exact = false;
    share = step / 10;
  }
  return share;
}

}  // namespace

std::optional<std::string> parseDuration(std::string_view text, std::chrono::nanoseconds& out) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // Zero is the one number that needs no unit, with or without a sign; "00" and "5" go on to the
  // missing-unit failure.
  if (rest == "0") {
    out = std::chrono::nanoseconds{0};
    return std::nullopt;
  }
  if (rest.empty()) return messages::parseDurationSyntax(text);
  // The magnitude may reach 2^63 only when negative.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t total = 0;
  bool outOfRange = false;
  bool exact = true;
  // Each pass takes one number with its unit and adds it: "1h30m" is 3600e9 + 1800e9. Units may
  // come in any order and repeat, so "1s1s" is two seconds.
  while (!rest.empty()) {
    std::size_t i = 0;
    while (i < rest.size() && isDigit(rest[i])) ++i;
    const std::string_view whole = rest.substr(0, i);
    std::string_view fraction;
    if (i < rest.size() && rest[i] == '.') {
      const std::size_t start = ++i;
      while (i < rest.size() && isDigit(rest[i])) ++i;
      fraction = rest.substr(start, i - start);
    }
    // One side of the point may be empty, as in "1.s" and ".5s", but not both.
    if (whole.empty() && fraction.empty()) return messages::parseDurationSyntax(text);
    rest.remove_prefix(i);
    std::size_t unitEnd = 0;
    while (unitEnd < rest.size() && rest[unitEnd] != '.' && !isDigit(rest[unitEnd])) ++unitEnd;
    // The unit runs up to the next digit or point, so a sign inside the text ends up in it:
    // "1h-5m" fails with the unknown unit "h-".
    const std::string_view unitText = rest.substr(0, unitEnd);
    if (unitText.empty()) return messages::parseDurationMissingUnit(text);
    const std::uint64_t unit = unitLength(unitText);
    // Zero has to be turned away here also because the limit is divided by the unit below.
    if (unit == 0) return messages::parseDurationUnknownUnit(text, unitText);
    rest.remove_prefix(unitEnd);
    if (outOfRange) continue;  // the rest is still checked for its syntax
    std::uint64_t count = 0;
    for (char c : whole) {
      const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
      // This is count * 10 + digit > limit, rearranged so that nothing overflows. With a limit of
      // 127, a count of 12 and the digit 8: (127 - 8) / 10 is 11, so 128 is refused.
      if (count > (limit - digit) / 10) {
        outOfRange = true;
        break;
      }
      count = count * 10 + digit;
    }
    if (outOfRange || count > limit / unit) {
      outOfRange = true;
      continue;
    }
    // The product is at most 2^63 and the fraction adds less than one unit, so the sum cannot wrap
    // in 64 bits, though it may pass the limit.
    const std::uint64_t part = count * unit + fractionShare(fraction, unit, exact);
    // The total never exceeds the limit, so the subtraction cannot wrap; adding first and
    // comparing afterwards is not needed.
    if (part > limit - total) {
      outOfRange = true;
      continue;
    }
    total += part;
  }
  if (outOfRange) return messages::parseDurationRange(text);
  // Below a nanosecond nothing is held: a part of one is not dropped in
  // silence, as a coarser type's remainder is not.
  if (!exact) return messages::parseDurationResolution(text, "1ns");
  // -2^63 is written as its two's complement: the unsigned negation.
  const std::int64_t count =
      negative ? static_cast<std::int64_t>(0 - total) : static_cast<std::int64_t>(total);
  out = std::chrono::nanoseconds{count};
  return std::nullopt;
}

namespace {

// A whole count and the fraction's nanoseconds below one unit, with the
// trailing zeros of the fraction dropped:
//   1, 500, 1000 (us) -> "1.5"   12, 0, 1e9 -> "12"   0, 5, 1000 -> "0.005"
void appendUnitCount(std::string& out, std::uint64_t whole, std::uint64_t fraction,
                     std::uint64_t unit) {
  out += std::to_string(whole);
  if (fraction == 0) return;
  std::string digits;
  // Starts at the highest decimal place so that leading zeros are kept: 5 of 1000 gives "0", "0",
  // "5". This relies on the unit being a power of ten, as each caller's is.
  for (std::uint64_t scale = unit / 10; scale > 0; scale /= 10) {
    digits += static_cast<char>('0' + (fraction / scale) % 10);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  out += '.';
  out += digits;
}

}  // namespace

// Below one second a single unit carries the value, 1500000 giving "1.5ms"; from there on hours,
// minutes and seconds are used, 5400e9 giving "1h30m0s". parseDuration() reads each result back to
// the same count.
std::string durationText(std::chrono::nanoseconds value) {
  const std::int64_t count = value.count();
  if (count == 0) return "0s";
  std::string out;
  std::uint64_t left = static_cast<std::uint64_t>(count);
  if (count < 0) {
    out += '-';
    // Negated as unsigned, because the lowest count, -2^63, has no positive counterpart in the
    // signed type.
    left = 0 - left;
  }
  if (left < kSecond) {
    const std::uint64_t unit = left < kMicrosecond   ? 1
                               : left < kMillisecond ? kMicrosecond
                                                     : kMillisecond;
    appendUnitCount(out, left / unit, left % unit, unit);
    out += unit == 1 ? "ns" : unit == kMicrosecond ? "us" : "ms";
    return out;
  }
  const std::uint64_t hours = left / kHour;
  const std::uint64_t minutes = left % kHour / kMinute;
  const std::uint64_t nanos = left % kMinute;
  if (hours > 0) out += std::to_string(hours) + "h";
  // Zero minutes are written once there are hours, so 3605 seconds read "1h0m5s".
  if (hours > 0 || minutes > 0) out += std::to_string(minutes) + "m";
  appendUnitCount(out, nanos / kSecond, nanos % kSecond, kSecond);
  out += 's';
  return out;
}

ChoiceValue::ChoiceValue(std::string* target, std::vector<Choice> choices)
    : target_(target), choices_(std::move(choices)) {
  // The parameter has been moved from by now, so the loop reads the member. Choices "json" and
  // "text" give the help type name "json|text".
  for (const Choice& choice : choices_) {
    if (!helpTypeName_.empty()) helpTypeName_ += '|';
    helpTypeName_ += choice.value;
  }
}

// The match is exact, including letter case. On a failure the target keeps its value, and the
// message is formed from all the choices in their given order.
std::optional<std::string> ChoiceValue::set(std::string_view text) {
  for (const Choice& choice : choices_) {
    if (choice.value == text) {
      target_->assign(text);
      return std::nullopt;
    }
  }
  std::vector<std::string_view> values;
  values.reserve(choices_.size());
  for (const Choice& choice : choices_) values.push_back(choice.value);
  return messages::notOneOf(values);
}

// The number's digits without the point (trailing zeros of the fraction
// dropped) and the count after it, then the unit's factor applied exactly:
// a fraction must leave whole bytes.
std::optional<std::string> parseByteSize(std::string_view text, ByteSize& out) {
  const auto digitsFrom = [&](std::size_t from) {
    std::size_t to = from;
    while (to < text.size() && text[to] >= '0' && text[to] <= '9') ++to;
    return to;
  };
  const std::size_t wholeEnd = digitsFrom(0);
  std::string_view fraction;
  std::size_t end = wholeEnd;
  if (end < text.size() && text[end] == '.') {
    end = digitsFrom(wholeEnd + 1);
    fraction = text.substr(wholeEnd + 1, end - wholeEnd - 1);
  }
  const std::optional<detail::SizeUnit> unit = detail::sizeUnit(text.substr(end));
  if ((wholeEnd == 0 && fraction.empty()) || !unit) return messages::sizeSyntax(text);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  std::uint64_t value = 0;
  for (const std::string_view part : {text.substr(0, wholeEnd), fraction}) {
    for (const char c : part) {
      const std::optional<std::uint64_t> shifted = detail::times(value, 10);
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (!shifted || *shifted > std::numeric_limits<std::uint64_t>::max() - digit) {
        return messages::sizeRange(text);
      }
      value = *shifted + digit;
    }
  }
  std::size_t decimals = fraction.size();
  for (unsigned i = 0; i < unit->exponent; ++i) {
    // Dividing first where that is exact keeps "0.5E" within range.
    while (decimals != 0 && value % 10 == 0) {
      value /= 10;
      --decimals;
    }
    const std::optional<std::uint64_t> scaled = detail::times(value, unit->base);
    if (!scaled) return messages::sizeRange(text);
    value = *scaled;
  }
  for (; decimals != 0; --decimals) {
    if (value % 10 != 0) return messages::sizeFraction(text);
    value /= 10;
  }
  out.bytes = value;
  return std::nullopt;
}

std::string byteSizeText(ByteSize size) {
  constexpr std::string_view kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  if (size.bytes == 0) return "0";
  std::uint64_t value = size.bytes;
  std::size_t unit = 0;
  while (unit < std::size(kUnits) && value % 1024 == 0) {
    value /= 1024;
    ++unit;
  }
  std::string text = std::to_string(value);
  if (unit != 0) text += kUnits[unit - 1];
  return text;
}

}  // namespace argot::flags
