#include <argot/core/catalogue.hpp>

#include <algorithm>
#include <set>

namespace argot::core {

namespace {

// The placeholder names of a text, each once: "{a} and {b} or {a}" -> {a, b}.
// A "{" that starts no name ("{ x", "{}") is text.
std::set<std::string_view> placeholders(std::string_view text) {
  std::set<std::string_view> names;
  for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    const std::size_t end = text.find('}', i);
    if (end == std::string_view::npos) break;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        })) {
      names.insert(name);
    }
  }
  return names;
}

std::string joined(const std::set<std::string_view>& names) {
  std::string out;
  for (std::string_view name : names) out.append(out.empty() ? "{" : ", {").append(name) += '}';
  return out;
}

const Catalogue* active = nullptr;

}  // namespace

const std::vector<Catalogue::Entry>& Catalogue::builtIn() {
  // In the order of TextKey; each text as core::messages forms it, its
  // operands as placeholders (already quoted where the text quotes them).
  static const std::vector<Entry> entries = {
      {"errorLabel", "Error:"},
      {"runForUsage", "Run '{path} --help' for usage."},
      {"unknownCommand", "unknown command {word} for {path}"},
      {"didYouMean", "Did you mean this?"},
      {"unknownFlag", "unknown flag: {flag}"},
      {"unknownShorthand", "unknown shorthand flag: {letter} in {word}"},
      {"needsArgument", "flag needs an argument: {flag}"},
      {"needsArgumentShorthand", "flag needs an argument: {letter} in {word}"},
      {"invalidArgument", "invalid argument {value} for {flag} flag: {reason}"},
      {"invalidArgumentFor", "invalid argument {value} for {name}: {reason}"},
      {"requiredFlagNotSet", "required flag not set: {flags}"},
      {"requiredFlagsNotSet", "required flags not set: {flags}"},
      {"flagsExclusive", "flags cannot be used together: {flags}"},
      {"flagsTogether", "flags must be used together: {flags} (missing {missing})"},
      {"flagsOneRequired", "at least one of the flags is required: {flags}"},
      {"requiresAtLeast", "requires at least {count} arg(s), only received {received}"},
      {"acceptsAtMost", "accepts at most {count} arg(s), received {received}"},
      {"acceptsExactly", "accepts {count} arg(s), received {received}"},
      {"acceptsBetween", "accepts between {min} and {max} arg(s), received {received}"},
      {"mustBeAtLeast", "must be at least {bound}"},
      {"mustBeAtMost", "must be at most {bound}"},
      {"mustBeBetween", "must be between {low} and {high}"},
      {"mustBeOneOf", "must be one of {values}"},
      {"mustNameFile", "must name an existing file"},
      {"mustNameDirectory", "must name an existing directory"},
      {"parseIntSyntax", "parseInt: parsing {text}: invalid syntax"},
      {"parseIntRange", "parseInt: parsing {text}: value out of range"},
      {"parseUintSyntax", "parseUint: parsing {text}: invalid syntax"},
      {"parseUintRange", "parseUint: parsing {text}: value out of range"},
      {"unknownHelpTopicFor", "unknown help topic {word} for {path}"},
      {"cannotOpen", "{name}: cannot open {path}: {reason}"},
      {"usageHeading", "Usage:"},
      {"aliasesHeading", "Aliases:"},
      {"examplesHeading", "Examples:"},
      {"availableCommandsHeading", "Available Commands:"},
      {"additionalCommandsHeading", "Additional Commands:"},
      {"flagsHeading", "Flags:"},
      {"globalFlagsHeading", "Global Flags:"},
      {"argumentsHeading", "Arguments:"},
      {"helpTopicsHeading", "Additional help topics:"},
      {"moreInformation", "Use \"{path} [command] --help\" for more information about a command."},
      {"flagsPlaceholder", "[flags]"},
      {"commandPlaceholder", "[command]"},
      {"defaultNote", " (default {value})"},
      {"envNote", " (env {variable})"},
      {"requiredNote", " (required)"},
      {"helpFlagUsage", "help for {name}"},
      {"versionFlagUsage", "version for {name}"},
      {"helpCommandShort", "Help about any command"},
      {"helpCommandLong",
       "Help provides help for any command in the application.\n"
       "Simply type {path} help [path to command] for full details."},
      {"completionCommandShort", "Generate the autocompletion script for the specified shell"},
      {"prompt", "{text}: "},
      {"promptWithDefault", "{text} [{default}]: "},
      {"confirmation", "{question} [y/N]: "},
      {"confirmationDeclined", "aborted"},
  };
  return entries;
}

std::optional<TextKey> Catalogue::keyOf(std::string_view name) {
  const std::vector<Entry>& entries = builtIn();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return static_cast<TextKey>(i);
  }
  return std::nullopt;
}

std::optional<std::string> Catalogue::set(std::string_view name, std::string text) {
  const std::optional<TextKey> key = keyOf(name);
  std::optional<std::string> problem;
  if (!key) {
    problem = "the catalogue names the text \"" + std::string(name) + "\", which argot does not have";
  } else {
    const std::set<std::string_view> wanted = placeholders(builtIn()[static_cast<std::size_t>(*key)].text);
    const std::set<std::string_view> found = placeholders(text);
    std::set<std::string_view> missing;
    std::set<std::string_view> unknown;
    std::set_difference(wanted.begin(), wanted.end(), found.begin(), found.end(),
                        std::inserter(missing, missing.begin()));
    std::set_difference(found.begin(), found.end(), wanted.begin(), wanted.end(),
                        std::inserter(unknown, unknown.begin()));
    if (!missing.empty()) {
      problem = "the catalogue's text \"" + std::string(name) + "\" leaves out " + joined(missing);
    } else if (!unknown.empty()) {
      problem = "the catalogue's text \"" + std::string(name) + "\" names " + joined(unknown) +
                ", which it does not have (it has " + (wanted.empty() ? "none" : joined(wanted)) +
                ")";
    }
  }
  if (problem) {
    problems_.push_back(*problem);
    return problem;
  }
  const std::size_t i = static_cast<std::size_t>(*key);
  if (texts_.empty()) {
    texts_.resize(builtIn().size());
    given_.resize(builtIn().size());
  }
  texts_[i] = std::move(text);
  given_[i] = true;
  return std::nullopt;
}

void Catalogue::set(const std::vector<std::pair<std::string, std::string>>& texts) {
  for (const auto& [name, text] : texts) (void)set(name, text);
}

std::vector<std::string_view> Catalogue::missing() const {
  std::vector<std::string_view> names;
  const std::vector<Entry>& entries = builtIn();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (find(static_cast<TextKey>(i)) == nullptr) names.push_back(entries[i].name);
  }
  return names;
}

const Catalogue* activeCatalogue() { return active; }

ActiveCatalogue::ActiveCatalogue(const Catalogue* catalogue) : previous_(active) {
  active = catalogue;
}

ActiveCatalogue::~ActiveCatalogue() { active = previous_; }

std::optional<std::string> given(
    TextKey key, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  if (active == nullptr) return std::nullopt;
  const std::string* text = active->find(key);
  if (text == nullptr) return std::nullopt;
  std::string out;
  out.reserve(text->size());
  const std::string_view t = *text;
  for (std::size_t i = 0; i < t.size();) {
    bool filled = false;
    if (t[i] == '{') {
      for (const auto& [name, value] : values) {
        if (t.substr(i + 1).starts_with(name) && i + 1 + name.size() < t.size() &&
            t[i + 1 + name.size()] == '}') {
          out.append(value);
          i += name.size() + 2;
          filled = true;
          break;
        }
      }
    }
    if (!filled) out += t[i++];
  }
  return out;
}

}  // namespace argot::core
