/*
 * Holds the built-in texts in a constant table and lets a program lay its own texts over them. A
 * replacement passes through check(), which compares its placeholder names with those of the
 * built-in text. An accepted one goes into a slot with the same index as its table entry, a
 * refused one leaves only a problem line. Formatting is separate: fill() puts values into whatever
 * text it is handed.
 */
#include <argot/core/catalogue.hpp>

#include <algorithm>
#include <array>

#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>

namespace argot::core {

namespace detail {

const Catalogue* activeCatalogue = nullptr;

namespace {

// A constant table: nothing is built at start-up for a program that never
// asks for it.
constexpr std::array<Catalogue::Entry, kTextCount> kBuiltIn = {{
#define ARGOT_TEXT_ENTRY(key, text) {#key, text},
    ARGOT_TEXTS(ARGOT_TEXT_ENTRY)
#undef ARGOT_TEXT_ENTRY
}};

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of the placeholder name that starts after the brace at `at`
// ("{word}" -> 4), or 0 when the brace starts none ("{ x", "{}").
std::size_t nameAt(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && isNameChar(text[end])) ++end;
  // The bounds test must come before text[end], since an unclosed "{word" runs to the end of the
  // text.
  if (end == at + 1 || end == text.size() || text[end] != '}') return 0;
  return end - at - 1;
}

// The placeholder names of a text, each once, sorted.
std::vector<std::string_view> placeholders(std::string_view text) {
  std::vector<std::string_view> names;
  // The search resumes one character on, so in "{{word}" the first brace yields nothing and the
  // second is still found.
  for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    if (const std::size_t n = nameAt(text, i); n != 0) names.push_back(text.substr(i + 1, n));
  }
  // Sorted order is needed twice: by unique() here and by set_difference() in check(). The names
  // are views into the text and must not outlive it.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string braced(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view name : names) out.append(out.empty() ? "{" : ", {").append(name) += '}';
  return out;
}

std::optional<std::size_t> indexOf(std::string_view key) {
  for (std::size_t i = 0; i < kBuiltIn.size(); ++i) {
    if (kBuiltIn[i].key == key) return i;
  }
  return std::nullopt;
}

}  // namespace

// The enum value is the table index, with no bounds check.
std::string_view builtInText(Text key) { return kBuiltIn[static_cast<std::size_t>(key)].text; }

std::string fill(std::string_view text, std::initializer_list<Value> values) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    const std::size_t n = nameAt(text, at);
    if (n == 0) continue;
    const std::string_view name = text.substr(at + 1, n);
    const auto value =
        std::find_if(values.begin(), values.end(), [&](const Value& v) { return v.first == name; });
    // A placeholder without a value stays as written: i does not move, so the next append copies
    // it.
    if (value == values.end()) continue;
    out.append(text.substr(i, at - i)).append(value->second);
    // With "unknown {word}!", at is 8 and n is 4, so i becomes 14, just past the closing brace,
    // and the search resumes there. Inserted values are never searched, so braces in them stay
    // literal.
    i = at + n + 2;
    at = i - 1;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace detail

std::span<const Catalogue::Entry> Catalogue::builtIn() { return detail::kBuiltIn; }

std::optional<std::string> Catalogue::check(std::string_view key, std::string_view text) {
  const std::optional<std::size_t> index = detail::indexOf(key);
  if (!index) return messages::catalogueUnknownKey(key);
  const std::vector<std::string_view> wanted = detail::placeholders(detail::kBuiltIn[*index].text);
  const std::vector<std::string_view> found = detail::placeholders(text);
  std::vector<std::string_view> missing;
  std::vector<std::string_view> unknown;
  std::set_difference(wanted.begin(), wanted.end(), found.begin(), found.end(),
                      std::back_inserter(missing));
  std::set_difference(found.begin(), found.end(), wanted.begin(), wanted.end(),
                      std::back_inserter(unknown));
  // Omissions are reported first, so "{wrod}" written for "{word}" is reported as leaving out
  // {word}.
  if (!missing.empty()) return messages::catalogueLeavesOut(key, detail::braced(missing));
  if (!unknown.empty()) {
    return messages::catalogueUnknownPlaceholder(key, detail::braced(unknown),
                                                 detail::braced(wanted));
  }
  return std::nullopt;
}

// When a key is repeated, the last accepted text wins.
Catalogue::Catalogue(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
  for (const auto& [key, text] : texts) set(key, std::string(text));
}

Catalogue& Catalogue::set(std::string_view key, std::string text) {
  if (std::optional<std::string> problem = check(key, text)) {
    problems_.push_back(std::move(*problem));
    return *this;
  }
  // Slots are made at the first accepted text, all at once, so every table index fits from then
  // on.
  if (texts_.empty()) texts_.resize(detail::kTextCount);
  texts_[*detail::indexOf(key)] = std::move(text);
  return *this;
}

// The bounds test also covers a catalogue with no accepted text, whose texts_ is empty. The
// pointer refers into the catalogue.
const std::string* Catalogue::find(std::size_t index) const {
  return index < texts_.size() && texts_[index] ? &*texts_[index] : nullptr;
}

// Keys come in table order; one whose only texts were refused is listed too.
std::vector<std::string_view> Catalogue::missing() const {
  std::vector<std::string_view> keys;
  for (std::size_t i = 0; i < detail::kBuiltIn.size(); ++i) {
    if (find(i) == nullptr) keys.push_back(detail::kBuiltIn[i].key);
  }
  return keys;
}

}  // namespace argot::core
