// larder, the example tool of examples/, written a second time on the peer
// library of the benchmark (bench/larder), as a user of that library would
// write it: the whole tree defined in main(), typed options with validators,
// environment defaults, required options, option groups and the version
// flag, and the same action lines as the argot tool, so that the two can be
// compared invocation by invocation. Its help for people as well: commands
// and options in groups, examples in the footers, the help topic `versions`,
// a deprecated flag and a deprecated alias, and help wrapped to the terminal
// and coloured as --color says.
//
// The library has no shell completion, so the hidden `__complete` request is
// written here by hand: it walks the library's apps and options to answer as
// the argot tool does, one candidate a line ("word\tdescription") and then
// ":<directive>" (4: no file names, 8: these file extensions, 16: folders).
//
// What the library lacks and this file writes by hand (durations, the
// version type, the completion request and its side tables, the help topic,
// the deprecation warnings, help for a terminal) stands between
// a line "// stand-in: WHAT" and a line "// end of stand-in", so that
// bench/count_lines.py can leave it out of the count.
//
// Differences that the library imposes: its help and error texts and exit
// statuses are its own; persistent options are the root's, reached from a
// subcommand by fallthrough, and so not listed in a subcommand's help;
// examples and the list of help topics sit in the footers, and the topic is
// read through a hidden `help` command.
#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// --- values the library does not know: durations and versions ---

// stand-in: durations
// A duration: decimal numbers, fractions allowed, each with a unit.
//   "1h30m" -> 5400000ms   "250ms" -> 250ms   "1.5h" -> 5400000ms   "0" -> 0ms
//   "1x" -> failure        "" -> failure      "h" -> failure
std::optional<std::string> parseDuration(std::string_view text, milliseconds& out) {
  const std::string failure = "invalid duration \"" + std::string(text) + "\"";
  if (text == "0") {
    out = milliseconds{0};
    return std::nullopt;
  }
  if (text.empty()) return failure;
  struct Unit {
    std::string_view name;
    double ms;
  };
  // Longest names first, so that "ms" is not read as "m" and then "s".
  static constexpr Unit kUnits[] = {{"ns", 1e-6}, {"us", 1e-3}, {"\xC2\xB5s", 1e-3}, {"ms", 1.0},
                                    {"s", 1e3},   {"m", 6e4},   {"h", 3.6e6}};
  double total = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t digits = 0;
    bool point = false;
    while (digits < rest.size() &&
           ((rest[digits] >= '0' && rest[digits] <= '9') || (rest[digits] == '.' && !point))) {
      point = point || rest[digits] == '.';
      ++digits;
    }
    if (digits == 0 || rest.substr(0, digits) == ".") return failure;
    double number = 0;
    const auto parsed = std::from_chars(rest.data(), rest.data() + digits, number);
    if (parsed.ec != std::errc{}) return failure;
    rest.remove_prefix(digits);
    const Unit* unit = nullptr;
    for (const Unit& candidate : kUnits) {
      if (rest.starts_with(candidate.name) &&
          (unit == nullptr || candidate.name.size() > unit->name.size())) {
        unit = &candidate;
      }
    }
    if (unit == nullptr) return failure;
    rest.remove_prefix(unit->name.size());
    total += number * unit->ms;
  }
  out = milliseconds{static_cast<long long>(total)};
  return std::nullopt;
}

// end of stand-in

// Largest unit first, zero parts left out, as the argot tool prints it:
//   5400000ms -> "1h30m"   90000ms -> "1m30s"   1500ms -> "1s500ms"   0ms -> "0s"
std::string durationText(milliseconds duration) {
  if (duration.count() == 0) return "0s";
  std::string out;
  unsigned long long left = static_cast<unsigned long long>(duration.count());
  for (const auto& [size, name] : {std::pair<unsigned long long, const char*>{3'600'000, "h"},
                                   {60'000, "m"},
                                   {1'000, "s"},
                                   {1, "ms"}}) {
    if (left >= size) {
      out += std::to_string(left / size) + name;
      left %= size;
    }
  }
  return out;
}

// stand-in: the version type
// MAJOR.MINOR.PATCH, decimal numbers without leading zeros:
//   "1.4.2" -> ok   "1.4" -> failure   "v1.4.2" -> failure   "01.4.2" -> failure
std::optional<std::string> checkSemver(std::string_view text) {
  const std::string failure = "parsing \"" + std::string(text) + "\": want MAJOR.MINOR.PATCH";
  std::string_view rest = text;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (!rest.starts_with('.')) return failure;
      rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0 || (digits > 1 && rest[0] == '0')) return failure;
    unsigned value = 0;
    if (std::from_chars(rest.data(), rest.data() + digits, value).ec != std::errc{}) {
      return failure;
    }
    rest.remove_prefix(digits);
  }
  if (!rest.empty()) return failure;
  return std::nullopt;
}

const CLI::Validator kSemver(
    [](std::string& text) { return checkSemver(text).value_or(std::string()); }, "SEMVER",
    "semver");
// end of stand-in

// stand-in: durations
// The library's validators return the failure text, or "" for a valid value.
const CLI::Validator kDuration(
    [](std::string& text) {
      milliseconds ignored;
      return parseDuration(text, ignored).value_or(std::string());
    },
    "DURATION", "duration");
// end of stand-in

// --- what the actions print ---

template <class T>
std::string listText(const std::vector<T>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    if constexpr (std::is_same_v<T, std::string>) {
      out += items[i];
    } else {
      out += std::to_string(items[i]);
    }
  }
  return out + "]";
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + words[i];
  return out;
}

std::string numberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* boolText(bool value) { return value ? "true" : "false"; }

// --- the settings ---

struct {
  std::string root;
  int verbose = 0;
  std::string color;
  std::string config;
} globals;

struct {
  std::vector<std::string> packages;
  unsigned jobs = 4;
  std::string timeout;
  std::vector<std::string> exclude;
  std::vector<int> weights;
  std::string format;
  std::string manifest;
  std::optional<std::string> dest;
  double rate = 0;
  std::string min;
  bool latest = false;
  bool newest = false;
  bool dryRun = false;
} installOptions;

struct {
  std::vector<std::string> packages;
  bool purge = false;
  bool keepConfig = false;
} removeOptions;

struct {
  std::string query;
  std::uint16_t limit = 20;
  std::string sort;
} searchOptions;

struct {
  std::string name;
  std::string url;
  std::string user;
  std::string password;
  int priority = 0;  // -128..127, checked by a range validator
} repoAddOptions;

std::string repoRemoveName;

struct {
  std::string dir;
  std::string token;
  std::string tokenFile;
} publishOptions;

std::string configKey;
std::string configValue;

void emit(const std::string& line) { std::cout << line << '\n'; }

void emitGlobals() {
  emit("larder: root=" + globals.root + " verbose=" + std::to_string(globals.verbose) +
       " color=" + globals.color + " config=" + globals.config);
}

// The configuration keys, which config get and config set check.
const std::vector<std::string> kConfigKeyNames = {"color", "repo.default", "store.jobs",
                                                  "store.path"};

// stand-in: the completion request and its side tables
// --- completion's side tables: what the library does not hold ---

struct Described {
  std::string value;
  std::string description;
};

const std::vector<Described> kCatalogue = {
    {"acorn", "small file synchroniser"}, {"bracken", "log viewer"}, {"cinder", "build cache"},
    {"dapple", "image thumbnails"},       {"ember", "task runner"},
};
const std::vector<Described> kConfigKeys = {
    {"color", "when to colour the output"},
    {"repo.default", "the repository searched first"},
    {"store.jobs", "parallel downloads by default"},
    {"store.path", "where the packages are kept"},
};
const std::vector<Described> kRepositories = {
    {"main", "the main repository"},
    {"extra", "packages outside the main set"},
};

constexpr unsigned kNoFileComp = 4;
constexpr unsigned kFilterFileExt = 8;
constexpr unsigned kFilterDirs = 16;

// How an option's value or a command's positional words are completed.
struct ValueCompletion {
  std::vector<Described> values;        // fixed candidates, filtered by prefix
  std::vector<std::string> extensions;  // files of these extensions
  bool directories = false;
  // For positional words: how many of them are completed so (the rest: none).
  std::size_t words = static_cast<std::size_t>(-1);
};
std::map<const CLI::Option*, ValueCompletion> optionCompletions;
std::map<const CLI::App*, ValueCompletion> argumentCompletions;

// --- the hidden completion request ---

// Calls fn with each option of the app, those of its option groups (apps
// without a name) included.
template <class Fn>
void forEachOption(const CLI::App* app, Fn fn) {
  for (const CLI::Option* option : app->get_options()) fn(option);
  for (const CLI::App* group :
       app->get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); })) {
    forEachOption(group, fn);
  }
}

// The option of the app (or of the apps it falls through to) that the word
// names: "--jobs", "--jobs=8", "-j", "-j8".
const CLI::Option* findOption(const CLI::App* app, std::string_view word) {
  const std::string name(word.starts_with("--") ? word.substr(0, word.find('='))
                                                : word.substr(0, 2));
  const CLI::Option* found = nullptr;
  for (; app != nullptr && found == nullptr; app = app->get_parent()) {
    forEachOption(app, [&](const CLI::Option* option) {
      if (found == nullptr && option->check_name(name)) found = option;
    });
    if (!app->get_fallthrough()) break;
  }
  return found;
}

// The subcommand (not an option group) that the word names, or null.
const CLI::App* namedSubcommand(const CLI::App* app, std::string_view word) {
  for (const CLI::App* sub : app->get_subcommands([](const CLI::App*) { return true; })) {
    if (!sub->get_name().empty() && sub->check_name(std::string(word))) return sub;
  }
  return nullptr;
}

bool takesValue(const CLI::Option* option) { return option->get_expected_max() > 0; }

// Whether the word gives the option its value within itself ("--jobs=8", "-j8").
bool valueAttached(std::string_view word) {
  return word.starts_with("--") ? word.find('=') != std::string_view::npos : word.size() > 2;
}

void addMatching(std::string& out, const std::vector<Described>& values, std::string_view prefix) {
  for (const Described& d : values) {
    if (!std::string_view(d.value).starts_with(prefix)) continue;
    out += d.value;
    if (!d.description.empty()) out += '\t' + d.description;
    out += '\n';
  }
}

unsigned completeValue(std::string& out, const ValueCompletion* how, std::string_view prefix) {
  if (how == nullptr) return 0;
  if (how->directories) return kFilterDirs;
  if (!how->extensions.empty()) {
    for (const std::string& extension : how->extensions) out += extension + '\n';
    return kFilterFileExt;
  }
  addMatching(out, how->values, prefix);
  return kNoFileComp;
}

template <class Key>
const ValueCompletion* lookup(const std::map<const Key*, ValueCompletion>& table, const Key* key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

// Answers `__complete WORDS... TOCOMPLETE` for the tree of app.
int answerRequest(const CLI::App& app, std::vector<std::string> words) {
  if (words.empty()) words.emplace_back();
  const std::string toComplete = words.back();
  words.pop_back();

  const CLI::App* current = &app;
  const CLI::Option* pending = nullptr;  // an option whose value is the next word
  bool flagsEnded = false;
  std::size_t positional = 0;  // positional words of the current app so far
  for (const std::string& word : words) {
    if (pending != nullptr) {
      pending = nullptr;
    } else if (!flagsEnded && word == "--") {
      flagsEnded = true;
    } else if (!flagsEnded && word.size() > 1 && word[0] == '-') {
      const CLI::Option* option = findOption(current, word);
      if (option != nullptr && takesValue(option) && !valueAttached(word)) pending = option;
    } else if (const CLI::App* sub = positional == 0 ? namedSubcommand(current, word) : nullptr) {
      current = sub;
    } else {
      ++positional;
    }
  }

  std::string out;
  unsigned directive = kNoFileComp;
  if (pending != nullptr) {
    directive = completeValue(out, lookup(optionCompletions, pending), toComplete);
  } else if (!flagsEnded && toComplete.starts_with('-')) {
    // The long names of the options that apply here, with their descriptions.
    for (const CLI::App* app = current; app != nullptr; app = app->get_parent()) {
      forEachOption(app, [&](const CLI::Option* option) {
        if (option->get_group().empty()) return;  // hidden
        for (const std::string& name : option->get_lnames()) {
          const std::string word = "--" + name;
          if (word.starts_with(toComplete)) out += word + '\t' + option->get_description() + '\n';
        }
      });
      if (!app->get_fallthrough()) break;
    }
  } else {
    for (const CLI::App* sub : current->get_subcommands([](const CLI::App*) { return true; })) {
      if (sub->get_name().empty() || sub->get_group().empty() ||
          !sub->get_name().starts_with(toComplete)) {
        continue;  // an option group, a hidden command, or another prefix
      }
      out += sub->get_name() + '\t' + sub->get_description() + '\n';
    }
    const ValueCompletion* how = lookup(argumentCompletions, current);
    if (how != nullptr) {
      directive = positional < how->words ? completeValue(out, how, toComplete) : kNoFileComp;
    } else if (current->get_subcommands({}).empty()) {
      directive = 0;
    }
  }
  out += ':' + std::to_string(directive) + '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fprintf(stderr, "Completion ended with directive: %s\n",
               directive == kNoFileComp      ? "ShellCompDirectiveNoFileComp"
               : directive == kFilterFileExt ? "ShellCompDirectiveFilterFileExt"
               : directive == kFilterDirs    ? "ShellCompDirectiveFilterDirs"
                                             : "ShellCompDirectiveDefault");
  return 0;
}

// end of stand-in

// stand-in: the deprecation warnings
// The deprecated alias: the library lists every alias in help, so the word that
// names the root's subcommand (found by the walk of the completion request) is
// turned into "remove" before the library reads it, and remove warns.
bool calledUninstall = false;

void replaceDeprecatedAlias(const CLI::App& app, int argc, char** argv) {
  static char remove[] = "remove";
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return;
    if (word.size() > 1 && word[0] == '-') {
      const CLI::Option* option = findOption(&app, word);
      if (option != nullptr && takesValue(option) && !valueAttached(word)) ++i;
      continue;
    }
    calledUninstall = word == "uninstall";
    if (calledUninstall) argv[i] = remove;
    return;
  }
}
// end of stand-in

// stand-in: help for a terminal
// Help wrapped to the terminal and coloured, as --color, NO_COLOR and
// CLICOLOR_FORCE say; piped, the library's text as it is.
class TerminalFormatter : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    std::string text = CLI::Formatter::make_help(app, std::move(name), mode);
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    if (const std::size_t width = terminal ? columns() : 0; width >= 40) {
      text = wrapped(text, width);
    }
    return colour(terminal) ? coloured(text) : text;
  }

 private:
  static std::size_t columns() {
    if (const char* env = std::getenv("COLUMNS")) {
      const int value = std::atoi(env);
      if (value >= 1 && value <= 10000) return static_cast<std::size_t>(value);
    }
    winsize size{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  }

  static bool colour(bool terminal) {
    if (globals.color != "auto") return globals.color == "always";
    const char* noColor = std::getenv("NO_COLOR");
    if (noColor != nullptr && *noColor != '\0') return false;
    const char* force = std::getenv("CLICOLOR_FORCE");
    return terminal || (force != nullptr && *force != '\0' && std::string_view(force) != "0");
  }

  // Long lines break at a blank; the rest continues under the line's
  // description (at the name column's end when a name fills it, else after
  // the last run of two blanks), or under its first word.
  std::string wrapped(const std::string& text, std::size_t width) const {
    const std::size_t column = get_column_width();
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      start = end + 1;
      while (line.size() > width) {
        const std::size_t gap = line.rfind("  ", width);
        std::size_t indent = gap == std::string::npos ? line.find_first_not_of(' ') : gap + 2;
        if (line.starts_with("  ") && line[2] != ' ' && line[column - 1] == ' ') indent = column;
        const std::size_t cut = line.rfind(' ', width);
        const std::size_t next = cut == std::string::npos ? cut : line.find_first_not_of(' ', cut);
        if (cut <= indent || next == std::string::npos) break;  // a word wider than the room
        out += line.substr(0, cut) + '\n';
        line = std::string(indent, ' ') + line.substr(next);
      }
      out += line + '\n';
    }
    return out;
  }

  // Headings bold; the names of options and of commands cyan.
  static std::string coloured(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      const std::size_t first = line.find_first_not_of(' ');
      const std::size_t after = first == std::string::npos ? first : line.find(' ', first);
      if (first == 0 && line.back() == ':') {
        out += "\x1b[1m" + line + "\x1b[0m\n";
      } else if (first == 2 && after != std::string::npos &&
                 (line[2] == '-' || line.compare(after, 2, "  ") == 0)) {
        out += line.substr(0, 2) + "\x1b[36m" + line.substr(2, after - 2) + "\x1b[0m" +
               line.substr(after) + '\n';
      } else {
        out += line + '\n';
      }
    }
    return out;
  }
};
// end of stand-in

// --- the tree ---

const std::string kNetwork = "Network Flags";

void defineInstall(CLI::App& root) {
  CLI::App* install = root.add_subcommand("install", "Install packages")->group("Packages");
  install->footer(
      "Installs packages and what they depend on into the store, downloading several at a time.\n"
      "\nExamples:\n  larder install acorn\n  larder install -j 8 --exclude docs acorn beech");
  install->add_option("PACKAGE", installOptions.packages, "the packages to install")->required();
  // stand-in: the completion request and its side tables
  argumentCompletions[install].values = kCatalogue;
  // end of stand-in
  install->add_option("-j,--jobs", installOptions.jobs, "parallel downloads")
      ->default_val(4)
      ->envname("LARDER_JOBS")
      ->check(CLI::Range(1, 64))
      ->group(kNetwork);
  install->add_option("--timeout", installOptions.timeout, "give up on a download after this long")
      ->default_val("30s")
      ->check(kDuration)
      ->group(kNetwork);
  install
      ->add_option("-x,--exclude", installOptions.exclude, "parts to leave out (docs, tests, ...)")
      ->delimiter(',')
      ->check(CLI::IsMember({"docs", "examples", "man", "tests"}));
  install
      ->add_option("--weights", installOptions.weights, "download order weights, one per package")
      ->delimiter(',');
  CLI::Option* format = install->add_option("-f,--format", installOptions.format, "report format")
                            ->default_val("text")
                            ->check(CLI::IsMember({"text", "json", "yaml"}));
  CLI::Option* manifest = install->add_option("--manifest", installOptions.manifest,
                                              "install what this manifest lists");
  CLI::Option* dest = install->add_option("--dest", installOptions.dest,
                                          "install into this folder instead of the store");
  // stand-in: the completion request and its side tables
  optionCompletions[format].values = {
      {"text", "one line a package"}, {"json", "one JSON object"}, {"yaml", "a YAML document"}};
  optionCompletions[manifest].extensions = {"toml", "lock"};
  optionCompletions[dest].directories = true;
  // end of stand-in
  install
      ->add_option("--rate", installOptions.rate, "the most MiB/s to download at, 0 for no limit")
      ->default_val(0)
      ->group(kNetwork);
  CLI::Option* min =
      install->add_option("--min", installOptions.min, "the lowest version to accept")
          ->default_val("0.0.0")
          ->check(kSemver);
  CLI::Option* latest =
      install->add_flag("--latest", installOptions.latest, "take the newest version");
  latest->excludes(min);
  // An empty group hides the old name from help; the completion request skips it too.
  CLI::Option* newest =
      install->add_flag("--newest", installOptions.newest, "take the newest version")->group("");
  // stand-in: the deprecation warnings
  // The library's own deprecate_option writes its notice to standard output, among the results.
  newest->each([](const std::string&) {
    std::cerr << "Flag --newest has been deprecated, use --latest instead\n";
  });
  // end of stand-in
  install->add_flag("-n,--dry-run", installOptions.dryRun, "show what would be installed");
  install->callback([] {
    // stand-in: durations
    milliseconds timeout{};
    (void)parseDuration(installOptions.timeout, timeout);  // checked by the validator
    // end of stand-in
    emitGlobals();
    emit("install: packages=" + joined(installOptions.packages) +
         " jobs=" + std::to_string(installOptions.jobs) + " timeout=" + durationText(timeout) +
         " exclude=" + listText(installOptions.exclude) +
         " weights=" + listText(installOptions.weights) + " format=" + installOptions.format +
         " manifest=" + installOptions.manifest + " dest=" + installOptions.dest.value_or("") +
         " rate=" + numberText(installOptions.rate) + " min=" + installOptions.min +
         " latest=" + boolText(installOptions.latest || installOptions.newest) +
         " dry-run=" + boolText(installOptions.dryRun));
  });
}

void defineRemove(CLI::App& root) {
  CLI::App* remove = root.add_subcommand("remove", "Remove installed packages")->group("Packages");
  remove->footer("Removes installed packages from the store.");
  remove->add_option("PACKAGE", removeOptions.packages, "the packages to remove")->required();
  // stand-in: the completion request and its side tables
  argumentCompletions[remove].values = kCatalogue;
  // end of stand-in
  CLI::Option* purge =
      remove->add_flag("--purge", removeOptions.purge, "also delete the packages' configuration");
  remove->add_flag("--keep-config", removeOptions.keepConfig, "keep the packages' configuration")
      ->excludes(purge);
  remove->callback([] {
    // stand-in: the deprecation warnings
    if (calledUninstall) {
      std::cerr << "Command uninstall has been deprecated, use remove instead\n";
    }
    // end of stand-in
    emitGlobals();
    emit("remove: packages=" + joined(removeOptions.packages) + " purge=" +
         boolText(removeOptions.purge) + " keep-config=" + boolText(removeOptions.keepConfig));
  });
}

void defineSearch(CLI::App& root) {
  CLI::App* search = root.add_subcommand("search", "Search the catalogue")->group("Packages");
  search->footer("Searches the catalogue for packages whose name or description has the query.");
  search->add_option("QUERY", searchOptions.query, "what to look for")->required();
  search->add_option("--limit", searchOptions.limit, "show at most this many")->default_val(20);
  CLI::Option* sort = search->add_option("--sort", searchOptions.sort, "order of the results")
                          ->default_val("name")
                          ->check(CLI::IsMember({"name", "downloads", "updated"}));
  // stand-in: the completion request and its side tables
  optionCompletions[sort].values = {
      {"name", "by name"}, {"downloads", "most downloaded first"}, {"updated", "newest first"}};
  // end of stand-in
  search->callback([] {
    emitGlobals();
    emit("search: query=" + searchOptions.query + " limit=" + std::to_string(searchOptions.limit) +
         " sort=" + searchOptions.sort);
  });
}

void defineRepo(CLI::App& root) {
  CLI::App* repo = root.add_subcommand("repo", "Manage the repositories packages come from")
                       ->group("Configuration");
  repo->footer("Lists, adds and removes the repositories that packages come from.");
  repo->require_subcommand(1);

  CLI::App* add = repo->add_subcommand("add", "Add a repository");
  add->footer("Adds a repository that packages can be installed from.");
  add->add_option("NAME", repoAddOptions.name, "the repository's name")->required();
  add->add_option("--url", repoAddOptions.url, "where the repository is")->required();
  CLI::Option* user =
      add->add_option("--user", repoAddOptions.user, "user name for the repository");
  CLI::Option* password =
      add->add_option("--password", repoAddOptions.password, "password for the repository");
  user->needs(password);
  password->needs(user);
  add->add_option("--priority", repoAddOptions.priority,
                  "searched before repositories of lower priority")
      ->default_val(0)
      ->check(CLI::Range(-128, 127));
  add->callback([] {
    emitGlobals();
    emit("repo add: name=" + repoAddOptions.name + " url=" + repoAddOptions.url + " user=" +
         repoAddOptions.user + " password=" + (repoAddOptions.password.empty() ? "" : "***") +
         " priority=" + std::to_string(repoAddOptions.priority));
  });

  CLI::App* remove = repo->add_subcommand("remove", "Remove a repository");
  remove->footer("Removes a repository; its installed packages stay.");
  remove->add_option("NAME", repoRemoveName, "the repository's name")->required();
  // stand-in: the completion request and its side tables
  argumentCompletions[remove].values = kRepositories;
  // end of stand-in
  remove->callback([] {
    emitGlobals();
    emit("repo remove: name=" + repoRemoveName);
  });
}

void definePublish(CLI::App& root) {
  CLI::App* publish =
      root.add_subcommand("publish", "Publish the package built in a folder")->group("Packages");
  publish->footer(
      "Publishes the package built in DIR to the main repository.\n"
      "\nExamples:\n  larder publish --token-file ~/.larder-token build/acorn");
  publish->add_option("DIR", publishOptions.dir, "the folder of the package")->required();
  // stand-in: the completion request and its side tables
  argumentCompletions[publish].directories = true;
  // end of stand-in
  // Exactly one of the two: a group that requires one option of its own.
  CLI::Option_group* token = publish->add_option_group("token", "how to authenticate");
  token->add_option("--token", publishOptions.token, "the access token");
  token->add_option("--token-file", publishOptions.tokenFile,
                    "read the access token from this file");
  token->require_option(1);
  publish->callback([] {
    emitGlobals();
    emit("publish: dir=" + publishOptions.dir + " token=" +
         (publishOptions.token.empty() ? "" : "***") + " token-file=" + publishOptions.tokenFile);
  });
}

void defineConfig(CLI::App& root) {
  CLI::App* config = root.add_subcommand("config", "Read and change larder's configuration")
                         ->group("Configuration");
  config->footer("Reads and changes the settings in larder's configuration file.");
  config->require_subcommand(1);
  const CLI::IsMember isKey(kConfigKeyNames);

  CLI::App* get = config->add_subcommand("get", "Show a configuration value");
  get->footer("Shows the value of one configuration key.");
  get->add_option("KEY", configKey, "the key")->required()->check(isKey);
  // stand-in: the completion request and its side tables
  argumentCompletions[get].values = kConfigKeys;
  // end of stand-in
  get->callback([] {
    emitGlobals();
    emit("config get: key=" + configKey);
  });

  CLI::App* set = config->add_subcommand("set", "Change a configuration value");
  set->footer("Sets one configuration key to a value.");
  set->add_option("KEY", configKey, "the key")->required()->check(isKey);
  set->add_option("VALUE", configValue, "the value")->required();
  // stand-in: the completion request and its side tables
  argumentCompletions[set] = {kConfigKeys, {}, false, 1};  // the key; the value is the user's
  // end of stand-in
  set->callback([] {
    emitGlobals();
    emit("config set: key=" + configKey + " value=" + configValue);
  });
}

void defineRoot(CLI::App& app) {
  app.footer(
      "larder installs, removes and publishes packages of a local package store, from the "
      "repositories it is given.\n"
      "\nAdditional help topics:\n  larder help versions   How versions are compared");
  // stand-in: help for a terminal
  app.formatter(std::make_shared<TerminalFormatter>());
  // end of stand-in
  app.set_version_flag("-V,--version", "larder version 1.4.2", "version for larder");
  // The root's options hold for every subcommand, given before or after its name.
  app.fallthrough();
  app.require_subcommand(1);
  CLI::Option* root =
      app.add_option("--root", globals.root, "the package store")->default_val("/var/lib/larder");
  app.add_flag("-v,--verbose", globals.verbose, "more output (repeat for more)");
  CLI::Option* color = app.add_option("--color", globals.color, "when to colour the output")
                           ->default_val("auto")
                           ->check(CLI::IsMember({"auto", "always", "never"}));
  CLI::Option* config = app.add_option("--config", globals.config, "the configuration file");
  // stand-in: the completion request and its side tables
  optionCompletions[root].directories = true;
  optionCompletions[color].values = {
      {"auto", "when writing to a terminal"}, {"always", "always"}, {"never", "never"}};
  optionCompletions[config].extensions = {"toml"};
  // end of stand-in

  defineInstall(app);
  defineRemove(app);
  defineSearch(app);
  defineRepo(app);
  definePublish(app);
  defineConfig(app);

  // stand-in: the help topic
  // Hidden (no group): the library has help flags but no help command.
  CLI::App* help = app.add_subcommand("help", "Help topics")->group("");
  static std::string topic;
  help->add_option("TOPIC", topic, "the topic")->required()->check(CLI::IsMember({"versions"}));
  argumentCompletions[help].values = {{"versions", "How versions are compared"}};
  help->callback([] {
    emit(
        "Versions are MAJOR.MINOR.PATCH and compared part by part, as numbers:\n"
        "1.10.0 is newer than 1.9.3. --min takes the lowest version to accept,\n"
        "--latest the newest there is.\n");
  });
  // end of stand-in
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A package manager for a local package store", "larder"};
  defineRoot(app);
  // stand-in: the completion request and its side tables
  if (argc > 1 && std::string_view(argv[1]) == "__complete") {
    return answerRequest(app, std::vector<std::string>(argv + 2, argv + argc));
  }
  // end of stand-in
  // stand-in: the deprecation warnings
  replaceDeprecatedAlias(app, argc, argv);
  // end of stand-in
  CLI11_PARSE(app, argc, argv);
  return 0;
}
