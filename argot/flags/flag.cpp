/*
 * Turns flag texts into booleans and integers, and builds the texts that name a flag and its
 * values. Both set() methods parse into a local first and write to the target only on success. A
 * rejected text returns a failure message and leaves the old value.
 */
#include <argot/flags/flag.hpp>

#include <charconv>

#include <argot/core/detail/messages.hpp>

namespace argot::flags {

std::optional<bool> parseBool(std::string_view text) {
  // By length first: a flag's default and every bool word pass through here.
  switch (text.size()) {
    case 1:
      if (text[0] == '1' || text[0] == 't' || text[0] == 'T') return true;
      if (text[0] == '0' || text[0] == 'f' || text[0] == 'F') return false;
      break;
    case 4:
      if (text == "TRUE" || text == "true" || text == "True") return true;
      break;
    case 5:
      if (text == "FALSE" || text == "false" || text == "False") return false;
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string parseBoolFailure(std::string_view text) {
  return core::messages::parseBoolSyntax(text);
}

std::optional<std::string> BoolValue::set(std::string_view text) {
  const std::optional<bool> parsed = parseBool(text);
  if (!parsed) return parseBoolFailure(text);
  *target_ = *parsed;
  return std::nullopt;
}

std::optional<std::string> IntValue::set(std::string_view text) {
  long long parsed = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {
    ++first;  // a leading plus is a valid decimal, but not one before a minus
    // Emptying the range makes "+-5" a syntax error; from_chars would accept the "-5" after the
    // plus.
    if (first != last && *first == '-') first = last;
  }
  const auto [end, ec] = std::from_chars(first, last, parsed);
  // from_chars consumes every digit even on overflow, so "99999999999999999999x" fails here on the
  // x, while the digits alone reach the range error.
  if (text.empty() || ec == std::errc::invalid_argument || end != last || first == last) {
    return core::messages::parseIntSyntax(text);
  }
  if (ec == std::errc::result_out_of_range) {
    return core::messages::parseIntRange(text);
  }
  *target_ = parsed;
  return std::nullopt;
}

// The first entry with the key wins; the pointer leads into annotations, so adding an entry can
// invalidate it.
const std::vector<std::string>* Flag::annotation(std::string_view key) const {
  for (const auto& [k, values] : annotations) {
    if (k == key) return &values;
  }
  return nullptr;
}

std::string Flag::label() const {
  if (shorthand.empty()) return "--" + name;
  return "-" + shorthand + ", --" + name;
}

std::string Flag::valueNamesText() const {
  std::string text;
  for (std::size_t i = 0; i < valueNames.size(); ++i) {
    if (i != 0) text += ' ';
    // Names A, B, C with minValues 1 give "A [B] [C]".
    const bool optional = i >= leastValues();
    text += optional ? "[" + valueNames[i] + "]" : valueNames[i];
  }
  return text;
}

}  // namespace argot::flags
