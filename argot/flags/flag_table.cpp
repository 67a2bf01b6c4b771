#include <argot/flags/flag_table.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <argot/core/text.hpp>

namespace argot::flags {

namespace flagErrors {
Error badSyntax(std::string_view word) { return Error{"bad flag syntax: " + std::string(word)}; }
Error unknownFlag(std::string_view name) { return Error{"unknown flag: --" + std::string(name)}; }
Error unknownShorthand(std::string_view ch, std::string_view letters) {
  return Error{"unknown shorthand flag: " + core::quoteChar(ch) + " in -" + std::string(letters)};
}
Error needsArgument(std::string_view name) {
  return Error{"flag needs an argument: --" + std::string(name)};
}
Error needsArgumentShorthand(std::string_view ch, std::string_view letters) {
  return Error{"flag needs an argument: " + core::quoteChar(ch) + " in -" + std::string(letters)};
}
Error invalidArgument(std::string_view text, const Flag& flag, std::string_view failure) {
  return Error{"invalid argument " + core::quote(text) + " for " + core::quote(flag.label()) +
               " flag: " + std::string(failure)};
}
Error noSuchFlag(std::string_view name) { return Error{"no such flag -" + std::string(name)}; }
Error notDefined(std::string_view name) {
  return Error{"flag accessed but not defined: " + std::string(name)};
}
Error wrongType(std::string_view requested, std::string_view actual) {
  return Error{"trying to get " + std::string(requested) + " value of flag of type " +
               std::string(actual)};
}
}  // namespace flagErrors

namespace {

std::shared_ptr<Flag> makeFlag(std::unique_ptr<Value> value, std::string name,
                               std::string shorthand, std::string usage, std::string noValueText) {
  auto flag = std::make_shared<Flag>();
  flag->name = std::move(name);
  flag->shorthand = std::move(shorthand);
  flag->usage = std::move(usage);
  flag->defaultText = value->text();
  flag->value = std::move(value);
  flag->noValueText = std::move(noValueText);
  return flag;
}

}  // namespace

Flag& FlagTable::defineBool(bool* target, std::string name, std::string shorthand,
                            bool defaultValue, std::string usage) {
  auto value = std::make_unique<BoolValue>(target);
  (void)value->set(defaultValue ? "true" : "false");
  return mustAdd(
      makeFlag(std::move(value), std::move(name), std::move(shorthand), std::move(usage), "true"));
}

Flag& FlagTable::defineString(std::string* target, std::string name, std::string shorthand,
                              std::string defaultValue, std::string usage) {
  *target = std::move(defaultValue);
  return mustAdd(makeFlag(std::make_unique<StringValue>(target), std::move(name),
                          std::move(shorthand), std::move(usage), ""));
}

Flag& FlagTable::defineInt(long long* target, std::string name, std::string shorthand,
                           long long defaultValue, std::string usage) {
  *target = defaultValue;
  return mustAdd(makeFlag(std::make_unique<IntValue>(target), std::move(name), std::move(shorthand),
                          std::move(usage), ""));
}

Status FlagTable::add(std::shared_ptr<Flag> flag) {
  if (lookup(flag->name) != nullptr) {
    return Error{"flag redefined: " + flag->name};
  }
  if (flag->shorthand.size() > 1) {
    return Error{"shorthand " + core::quote(flag->shorthand) + " of flag " + flag->name +
                 " is more than one ASCII character"};
  }
  if (!flag->shorthand.empty()) {
    if (static_cast<unsigned char>(flag->shorthand[0]) >= 0x80) {
      return Error{"shorthand " + core::quote(flag->shorthand) + " of flag " + flag->name +
                   " is not an ASCII character"};
    }
    if (const Flag* other = lookupShorthand(flag->shorthand)) {
      return Error{"unable to redefine " + core::quoteChar(flag->shorthand) + " shorthand in " +
                   core::quote(name_) + " flagset: it's already used for " +
                   core::quote(other->name) + " flag"};
    }
  }
  flags_.push_back(std::move(flag));
  return {};
}

Flag& FlagTable::mustAdd(std::shared_ptr<Flag> flag) {
  Flag& added = *flag;
  const Status status = add(std::move(flag));
  if (status.failed()) {
    // A definition error is a fault of the program itself, not of its user.
    const std::string text = "flag definition error in table " + core::quote(name_) + ": " +
                             status.error().message() + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::exit(1);
  }
  return added;
}

Flag* FlagTable::lookup(std::string_view name) const {
  for (const auto& flag : flags_) {
    if (flag->name == name) return flag.get();
  }
  return nullptr;
}

Flag* FlagTable::lookupShorthand(std::string_view ch) const {
  if (ch.empty()) return nullptr;
  for (const auto& flag : flags_) {
    if (flag->shorthand == ch) return flag.get();
  }
  return nullptr;
}

std::shared_ptr<Flag> FlagTable::share(std::string_view name) const {
  for (const auto& flag : flags_) {
    if (flag->name == name) return flag;
  }
  return nullptr;
}

Status FlagTable::setFlag(Flag& flag, std::string_view text) {
  if (std::optional<std::string> failure = flag.value->set(text)) {
    return flagErrors::invalidArgument(text, flag, *failure);
  }
  flag.changed = true;
  return {};
}

Status FlagTable::set(std::string_view name, std::string_view text) {
  Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::noSuchFlag(name);
  return setFlag(*flag, text);
}

Status FlagTable::annotate(std::string_view name, std::string key,
                           std::vector<std::string> values) {
  Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::noSuchFlag(name);
  for (auto& [k, v] : flag->annotations) {
    if (k == key) {
      v = std::move(values);
      return {};
    }
  }
  flag->annotations.emplace_back(std::move(key), std::move(values));
  return {};
}

Result<bool> FlagTable::getBool(std::string_view name) const {
  const Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::notDefined(name);
  if (flag->value->typeName() != "bool") {
    return flagErrors::wrongType("bool", flag->value->typeName());
  }
  return flag->value->text() == "true";
}

std::vector<Flag*> FlagTable::listing() const {
  std::vector<Flag*> out;
  out.reserve(flags_.size());
  for (const auto& flag : flags_) out.push_back(flag.get());
  if (sorted_) {
    std::sort(out.begin(), out.end(),
              [](const Flag* a, const Flag* b) { return a->name < b->name; });
  }
  return out;
}

// Words and what the parse makes of them:
//   "a", "", "-"     -> positional
//   "--"             -> every later word positional
//   "--name=v"       -> name set from "v"
//   "--name"         -> name set from its no-value text, else from the next word
//   "-abc"           -> shorthands a, b, c (see parseShorthands)
Status FlagTable::parse(const std::vector<std::string>& words) {
  parsed_ = true;
  positional_.clear();
  std::size_t i = 0;
  while (i < words.size()) {
    const std::string& word = words[i];
    if (word.empty() || word[0] != '-' || word == "-") {
      positional_.push_back(word);
      ++i;
      continue;
    }
    if (word == "--") {
      positional_.insert(positional_.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         words.end());
      return {};
    }
    Status status = word[1] == '-' ? parseLong(words, i) : parseShorthands(words, i);
    if (status.failed()) return status;
  }
  return {};
}

//   "---x", "--=1" -> bad flag syntax
//   "--tog"        -> unknown flag: --tog
//   "--t=1"        -> value "1"; "--t=" -> value ""
Status FlagTable::parseLong(const std::vector<std::string>& words, std::size_t& i) {
  const std::string& word = words[i];
  ++i;
  const std::string_view rest = std::string_view(word).substr(2);
  if (rest[0] == '-' || rest[0] == '=') return flagErrors::badSyntax(word);
  const std::size_t eq = rest.find('=');
  const std::string_view name = rest.substr(0, eq);
  Flag* flag = lookup(name);
  if (flag == nullptr) {
    if (name == "help") return Error::helpRequested();
    return flagErrors::unknownFlag(name);
  }
  if (eq != std::string_view::npos) return setFlag(*flag, rest.substr(eq + 1));
  if (!flag->noValueText.empty()) return setFlag(*flag, flag->noValueText);
  if (i < words.size()) return setFlag(*flag, words[i++]);
  return flagErrors::needsArgument(name);
}

// The letters after one "-", one character at a time:
//   "-th"      -> t, then h
//   "-t=0"     -> t from "0"
//   "-t="      -> t from its no-value text, then "=" as an unknown shorthand
//   "-sVALUE"  -> s from "VALUE" (a flag that needs a value)
//   "-s V"     -> s from the next word
//   "-test.x"  -> ignored, as are the same letters after a boolean shorthand
Status FlagTable::parseShorthands(const std::vector<std::string>& words, std::size_t& i) {
  const std::string& word = words[i];
  ++i;
  std::string_view letters = std::string_view(word).substr(1);
  while (!letters.empty()) {
    if (letters.substr(0, 5) == "test.") return {};
    const core::Decoded d = core::decodeUtf8(letters, 0);
    const std::string_view ch = letters.substr(0, d.length);
    const std::string_view after = letters.substr(d.length);
    Flag* flag = lookupShorthand(ch);
    if (flag == nullptr) {
      if (ch == "h") return Error::helpRequested();
      return flagErrors::unknownShorthand(ch, letters);
    }
    if (letters.size() > 2 && letters[1] == '=') return setFlag(*flag, letters.substr(2));
    if (!flag->noValueText.empty()) {
      Status status = setFlag(*flag, flag->noValueText);
      if (status.failed()) return status;
      letters = after;
      continue;
    }
    if (!after.empty()) return setFlag(*flag, after);
    if (i < words.size()) return setFlag(*flag, words[i++]);
    return flagErrors::needsArgumentShorthand(ch, letters);
  }
  return {};
}

void FlagTable::restoreDefaults() {
  for (const auto& flag : flags_) {
    // The default text is the value's own text form, so it always sets.
    if (flag->value) (void)flag->value->set(flag->defaultText);
    flag->changed = false;
  }
  parsed_ = false;
  positional_.clear();
}

void FlagTable::keepFirst(std::size_t count) {
  if (count < flags_.size()) flags_.resize(count);
}

}  // namespace argot::flags
