// A stand-in for the larder example (examples/), built only while the
// framework lacks the value types, rules and completion helpers that the
// example uses: the same commands, flags, defaults and action lines, with
// the flag types written here as argot::flags::Value classes, so that
// bench/larder has an argot tool to run. bench/CMakeLists.txt builds the
// example itself as soon as its source and the framework's value types are
// there.
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/args.hpp>
#include <argot/command/command.hpp>

namespace {

using argot::command::Command;
using argot::command::Words;
using argot::completion::Completions;
using argot::flags::Value;
using std::chrono::milliseconds;

// --- flag types ---

class UnsignedValue final : public Value {
 public:
  // target is borrowed, so the variable must outlive this value. max is the largest number set()
  // accepts, and it must fit in unsigned for the cast there to keep the number intact.
  UnsignedValue(unsigned* target, unsigned long long max) : target_(target), max_(max) {}
  std::string_view typeName() const override { return "uint"; }
  std::string text() const override { return std::to_string(*target_); }
  // Returns nullopt on success and the error text on failure. The number goes into a local first,
  // so a rejected text leaves the target as it was.
  std::optional<std::string> set(std::string_view text) override {
    unsigned long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so "12x" would pass as 12 without the
    // check that r.ptr reached the end. It also takes no leading space or plus sign. With max
    // 4294967295, "4294967295" is accepted and "4294967296" is not.
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size() || v > max_) {
      return "strconv.ParseUint: parsing \"" + std::string(text) + "\": invalid syntax";
    }
    *target_ = static_cast<unsigned>(v);
    return std::nullopt;
  }

 private:
  unsigned* target_;
  unsigned long long max_;
};

class DoubleValue final : public Value {
 public:
  explicit DoubleValue(double* target) : target_(target) {}
  std::string_view typeName() const override { return "float"; }
  std::string text() const override {
    // The shortest text that reads back as the same double takes at most 24 characters, so 32 are
    // enough. to_chars writes no terminator, which is why the string is built from the start and
    // end pointers.
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, *target_).ptr);
  }
  // Takes plain and exponent forms, such as "2.5" and "1e3", and requires the whole text to be
  // used: "2.5MB" fails because r.ptr stops at the M.
  std::optional<std::string> set(std::string_view text) override {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) {
      return "strconv.ParseFloat: parsing \"" + std::string(text) + "\": invalid syntax";
    }
    *target_ = v;
    return std::nullopt;
  }

 private:
  double* target_;
};

// "1h30m" -> 5400000ms, "250ms", "1.5h", "0"; text() largest unit first.
std::optional<milliseconds> parseDuration(std::string_view text) {
  // Zero is the one number accepted without a unit; "15" gets as far as the unit search and fails
  // there.
  if (text == "0") return milliseconds{0};
  // Without this, an empty text would skip the loop and come back as a valid zero.
  if (text.empty()) return std::nullopt;
  double total = 0;
  // Each pass takes one number and its unit off the front. "1h30m" adds 1 * 3600000, then 30 *
  // 60000, giving 5400000. Units may come in any order and may repeat, since the parts are simply
  // summed.
  while (!text.empty()) {
    std::size_t n = 0;
    while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.')) ++n;
    double number = 0;
    // n is 0 when the text begins with something other than a digit or a point, so a sign or a
    // bare unit such as "h" is refused here. A lone "." passes the scan but fails in from_chars.
    if (n == 0 || std::from_chars(text.data(), text.data() + n, number).ec != std::errc{}) {
      return std::nullopt;
    }
    text.remove_prefix(n);
    double unit = 0;
    // The first matching name wins, so "ms" has to come before "m": otherwise "250ms" would be
    // read as 250 minutes with a stray "s" left over.
    for (const auto& [name, ms] : {std::pair<std::string_view, double>{"ns", 1e-6},
                                   {"us", 1e-3},
                                   {"ms", 1},
                                   {"s", 1e3},
                                   {"m", 6e4},
                                   {"h", 3.6e6}}) {
      if (text.starts_with(name)) {
        unit = ms;
        text.remove_prefix(name.size());
        break;
      }
    }
    // No unit in the table has the factor 0, so 0 still means that no name matched.
    if (unit == 0) return std::nullopt;
    total += number * unit;
  }
  // The sum is kept as a double so that "1.5h" and parts below a millisecond add up first; the
  // cast then drops the fraction. "1500us" gives 1ms and "1us" gives 0.
  return milliseconds{static_cast<long long>(total)};
}

// Takes as many of each unit as fit and passes the remainder on: 5400000 gives "1h", leaves
// 1800000, and ends as "1h30m". Units with a count of zero are left out, so 3600005 becomes
// "1h5ms". parseDuration reads these texts back.
std::string durationText(milliseconds d) {
  // The loop appends nothing for zero, which would leave the text empty.
  if (d.count() == 0) return "0s";
  std::string out;
  auto left = static_cast<unsigned long long>(d.count());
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

class DurationValue final : public Value {
 public:
  explicit DurationValue(milliseconds* target) : target_(target) {}
  std::string_view typeName() const override { return "duration"; }
  std::string text() const override { return durationText(*target_); }
  // The target changes only once the whole text has parsed.
  std::optional<std::string> set(std::string_view text) override {
    const std::optional<milliseconds> d = parseDuration(text);
    if (!d) return "time: invalid duration \"" + std::string(text) + "\"";
    *target_ = *d;
    return std::nullopt;
  }

 private:
  milliseconds* target_;
};

// A list of texts or integers: each text split at commas; the first given
// replaces the default, later ones append.
template <class T>
class ListValue final : public Value {
 public:
  explicit ListValue(std::vector<T>* target) : target_(target) {}
  std::string_view typeName() const override {
    return std::is_same_v<T, std::string> ? "strings" : "ints";
  }
  // Gives "[docs,tests]" for two items and "[]" for none. showsDefault() compares against that
  // empty form, so the two must change together.
  std::string text() const override {
    std::string out = "[";
    for (std::size_t i = 0; i < target_->size(); ++i) {
      if (i > 0) out += ',';
      if constexpr (std::is_same_v<T, std::string>) {
        out += (*target_)[i];
      } else {
        out += std::to_string((*target_)[i]);
      }
    }
    return out + "]";
  }
  std::optional<std::string> set(std::string_view text) override {
    // Only the first call after construction or reset() drops what the list held. With a default
    // of [a], setting "b,c" and then "d" gives [b,c,d].
    if (!given_) target_->clear();
    given_ = true;
    for (std::size_t start = 0;;) {
      const std::size_t comma = text.find(',', start);
      // For the last item comma is npos, and substr cuts the oversized length to the end of the
      // text. A trailing comma leaves start equal to the size, which substr allows, so "a," yields
      // "a" and an empty item.
      const std::string_view item = text.substr(start, comma - start);
      if constexpr (std::is_same_v<T, std::string>) {
        target_->emplace_back(item);
      } else {
        T v{};
        const auto r = std::from_chars(item.data(), item.data() + item.size(), v);
        // Empty items are refused for integers, so "1,,2" fails, whereas a list of texts keeps
        // them.
        if (item.empty() || r.ec != std::errc{} || r.ptr != item.data() + item.size()) {
          return "strconv.ParseInt: parsing \"" + std::string(item) + "\": invalid syntax";
        }
        target_->push_back(v);
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return std::nullopt;
  }
  // Empties the list whatever default text is passed, and clears given_ so that the next set()
  // counts as the first again.
  void reset(std::string_view) override {
    target_->clear();
    given_ = false;
  }
  bool repeatable() const override { return true; }
  bool showsDefault(std::string_view text) const override { return text != "[]"; }

 private:
  std::vector<T>* target_;
  bool given_ = false;
};

class ChoiceValue final : public Value {
 public:
  // The loop reads choices_, not the parameter, which has been moved from by then. The names are
  // joined once and stored because helpTypeName() returns a view and needs text that lives as long
  // as this object, for example "text|json|yaml".
  ChoiceValue(std::string* target, std::vector<argot::flags::Choice> choices)
      : target_(target), choices_(std::move(choices)) {
    for (const auto& c : choices_) names_ += (names_.empty() ? "" : "|") + c.value;
  }
  std::string_view typeName() const override { return "choice"; }
  std::string_view helpTypeName() const override { return names_; }
  std::string text() const override { return *target_; }
  // Matches a whole value, case included. The list for the error message is built along the way
  // and is complete only if no choice matched: "must be one of text, json, yaml".
  std::optional<std::string> set(std::string_view text) override {
    std::string all;
    for (const auto& c : choices_) {
      if (c.value == text) {
        target_->assign(text);
        return std::nullopt;
      }
      all += (all.empty() ? "" : ", ") + c.value;
    }
    return "must be one of " + all;
  }
  // The pointer leads into this object and is valid only while it lives. choiceCandidates()
  // depends on it being non-null.
  const std::vector<argot::flags::Choice>* choices() const override { return &choices_; }

 private:
  std::string* target_;
  std::vector<argot::flags::Choice> choices_;
  std::string names_;
};

class CounterValue final : public Value {
 public:
  explicit CounterValue(int* target) : target_(target) {}
  std::string_view typeName() const override { return "count"; }
  std::string_view helpTypeName() const override { return {}; }
  std::string text() const override { return std::to_string(*target_); }
  std::optional<std::string> set(std::string_view text) override {
    // "+1" is a step, not a number, and is the same text buildTree() passes to add() as
    // noValueText; keep the two equal. Two steps from 0 give 2, while "5" sets 5 outright. "+2" is
    // an error, since from_chars takes no plus sign.
    if (text == "+1") {
      ++*target_;
      return std::nullopt;
    }
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) {
      return "strconv.ParseInt: parsing \"" + std::string(text) + "\": invalid syntax";
    }
    *target_ = v;
    return std::nullopt;
  }
  void reset(std::string_view) override { *target_ = 0; }
  bool repeatable() const override { return true; }
  bool showsDefault(std::string_view text) const override { return text != "0"; }

 private:
  int* target_;
};

// The default shown for the flag is whatever the bound variable holds at this moment, so callers
// must give the variable its default before calling. The value passes to the flag, and the
// returned reference lets callers go on configuring it.
argot::flags::Flag& add(argot::flags::FlagTable& table, std::unique_ptr<Value> value,
                        std::string name, std::string shorthand, std::string usage,
                        std::string noValueText = {}) {
  auto flag = std::make_shared<argot::flags::Flag>();
  flag->name = std::move(name);
  flag->shorthand = std::move(shorthand);
  flag->usage = std::move(usage);
  // Has to be read before value is moved into the flag below.
  flag->defaultText = value->text();
  flag->noValueText = std::move(noValueText);
  flag->value = std::move(value);
  return table.mustAdd(std::move(flag));
}

// --- the settings and the actions ---

struct {
  std::string root;
  int verbose = 0;
  std::string color;
  std::string config;
} globals;

// The initial values of jobs, timeout, exclude, weights and rate serve as the flag defaults,
// because add() reads them from here. The other flags get theirs in defineInstall().
struct {
  unsigned jobs = 4;
  // Reads "30s" as default text.
  milliseconds timeout{30'000};
  std::vector<std::string> exclude;
  std::vector<int> weights;
  std::string format;
  std::string manifest;
  std::string dest;
  double rate = 0;
  // defineInstall() passes the same default again, so change both together.
  std::string min = "0.0.0";
  bool latest = false;
  bool dryRun = false;
} installOptions;

// Text and newline go out in a single write, whose result is deliberately dropped.
void emit(Command& command, const std::string& line) {
  (void)command.system().standardOutput().write(line + "\n");
}

// Puts the comma before each word but the first, so no words give an empty text and one word
// stands alone.
std::string joined(const Words& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + words[i];
  return out;
}

void emitGlobals(Command& command) {
  emit(command, "larder: root=" + globals.root + " verbose=" + std::to_string(globals.verbose) +
                    " color=" + globals.color + " config=" + globals.config);
}

// Wraps the options in temporary values just to reuse their text() forms, so lists and the rate
// print as they do for flag defaults. The temporaries only read the options.
void runInstall(Command& command, const Words& args) {
  emitGlobals(command);
  const std::string exclude = ListValue<std::string>(&installOptions.exclude).text();
  const std::string weights = ListValue<int>(&installOptions.weights).text();
  const std::string rate = DoubleValue(&installOptions.rate).text();
  emit(command,
       "install: packages=" + joined(args) + " jobs=" + std::to_string(installOptions.jobs) +
           " timeout=" + durationText(installOptions.timeout) + " exclude=" + exclude +
           " weights=" + weights + " format=" + installOptions.format + " manifest=" +
           installOptions.manifest + " dest=" + installOptions.dest + " rate=" + rate +
           " min=" + installOptions.min + " latest=" + (installOptions.latest ? "true" : "false") +
           " dry-run=" + (installOptions.dryRun ? "true" : "false"));
}

// Takes the label from the command itself, so one function serves every command without options of
// its own.
void runOther(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, std::string(command.name()) + ": args=" + joined(args));
}

// The commands have static storage because the tree is linked by their addresses, which must hold
// until execute() returns.
Command rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", {}, runInstall};
Command removeCmd{"remove PACKAGE...", "Remove installed packages", {}, runOther};
Command searchCmd{"search QUERY", "Search the catalogue", {}, runOther};
// A group: it has no action here and gets its children in buildTree().
Command repoCmd{"repo", "Manage the repositories packages come from"};
Command repoAddCmd{"add NAME", "Add a repository", {}, runOther};
Command repoRemoveCmd{"remove NAME", "Remove a repository", {}, runOther};
Command publishCmd{"publish DIR", "Publish the package built in a folder", {}, runOther};
Command configCmd{"config", "Read and change larder's configuration"};
Command configGetCmd{"get KEY", "Show a configuration value", {}, runOther};
Command configSetCmd{"set KEY VALUE", "Change a configuration value", {}, runOther};

// Each entry is a name, a tab and a description, the same form choiceCandidates() builds.
const std::vector<std::string> kCatalogue = {
    "acorn\tsmall file synchroniser", "bracken\tlog viewer", "cinder\tbuild cache",
    "dapple\timage thumbnails",       "ember\ttask runner",
};

// The flag's value must offer choices, since choices() is dereferenced unchecked. For the report
// formats, the prefix "j" yields "json", a tab and "one JSON object"; an empty prefix yields all
// three.
Completions choiceCandidates(const argot::flags::Flag& flag, std::string_view prefix) {
  Completions result;
  for (const auto& c : *flag.value->choices()) {
    if (c.value.starts_with(prefix)) result.candidates.push_back(c.value + "\t" + c.description);
  }
  // Tells the shell not to fall back to file names, even when nothing matched.
  result.directive = argot::completion::ShellCompDirectiveNoFileComp;
  return result;
}

void defineInstall(Command& self) {
  self.longDescription =
      "Installs packages and what they depend on into the store, downloading several at a time.";
  argot::flags::FlagTable& t = self.flagTable();
  // The limit is the largest 32-bit unsigned number, so a value that passes it survives the
  // narrowing in set().
  add(t, std::make_unique<UnsignedValue>(&installOptions.jobs, 0xffffffffULL), "jobs", "j",
      "parallel downloads")
      .withEnv("LARDER_JOBS");
  add(t, std::make_unique<DurationValue>(&installOptions.timeout), "timeout", "",
      "give up on a download after this long");
  add(t, std::make_unique<ListValue<std::string>>(&installOptions.exclude), "exclude", "x",
      "parts to leave out (docs, tests, ...)");
  add(t, std::make_unique<ListValue<int>>(&installOptions.weights), "weights", "",
      "download order weights, one per package");
  // Must come before add(), which copies the current text as the default.
  installOptions.format = "text";
  const argot::flags::Flag& format = add(
      t,
      std::make_unique<ChoiceValue>(
          &installOptions.format, std::vector<argot::flags::Choice>{{"text", "one line a package"},
                                                                    {"json", "one JSON object"},
                                                                    {"yaml", "a YAML document"}}),
      "format", "f", "report format");
  // The lambda keeps a reference to the flag itself, so the flag must stay at its address for as
  // long as completion can be asked for.
  self.registerFlagCandidates(format, [&format](Command&, const Words&, std::string_view p) {
    return choiceCandidates(format, p);
  });
  t.defineString(&installOptions.manifest, "manifest", "", "", "install what this manifest lists");
  t.defineString(&installOptions.dest, "dest", "", "",
                 "install into this folder instead of the store");
  add(t, std::make_unique<DoubleValue>(&installOptions.rate), "rate", "",
      "the most MiB/s to download at, 0 for no limit");
  t.defineString(&installOptions.min, "min", "", "0.0.0", "the lowest version to accept");
  t.defineBool(&installOptions.latest, "latest", "", false, "take the newest version");
  t.defineBool(&installOptions.dryRun, "dry-run", "n", false, "show what would be installed");
  argot::command::markMutuallyExclusive(self, {"latest", "min"});
  self.argumentCheck = argot::command::minimumArguments(1);
  // The prefix is compared with the whole entry, but the name comes first, so "b" finds bracken.
  // Words already given are ignored, and a package named once is offered again.
  self.candidates = [](Command&, const Words&, std::string_view prefix) {
    Completions result;
    for (const std::string& c : kCatalogue) {
      if (c.starts_with(prefix)) result.candidates.push_back(c);
    }
    result.directive = argot::completion::ShellCompDirectiveNoFileComp;
    return result;
  };
}

// Must run once, before execute(), as the root has no children or flags until then.
void buildTree() {
  rootCmd.longDescription =
      "larder installs, removes and publishes packages of a local package store, from the "
      "repositories it is given.";
  rootCmd.version = "1.4.2";
  rootCmd.versionShorthand = "V";
  rootCmd.suggestFlags = true;
  rootCmd.unknownCommandErrors = true;
  argot::flags::FlagTable& p = rootCmd.persistentTable();
  p.defineString(&globals.root, "root", "", "/var/lib/larder", "the package store");
  // The last argument is the text CounterValue::set() treats as one step up.
  add(p, std::make_unique<CounterValue>(&globals.verbose), "verbose", "v",
      "more output (repeat for more)", "+1");
  // Set ahead of add() for the same reason as the report format.
  globals.color = "auto";
  add(p,
      std::make_unique<ChoiceValue>(
          &globals.color,
          std::vector<argot::flags::Choice>{
              {"auto", "when writing to a terminal"}, {"always", "always"}, {"never", "never"}}),
      "color", "", "when to colour the output");
  p.defineString(&globals.config, "config", "", "", "the configuration file");

  argot::command::addChild(
      rootCmd, {&installCmd, &removeCmd, &searchCmd, &repoCmd, &publishCmd, &configCmd});
  // Hands over a function instead of calling it, so the install flags are made only when that
  // command is reached. The two groups below attach their children the same way.
  installCmd.define(defineInstall);
  repoCmd.define([](Command& self) {
    argot::command::addChild(self, {&repoAddCmd, &repoRemoveCmd});
  });
  configCmd.define([](Command& self) {
    argot::command::addChild(self, {&configGetCmd, &configSetCmd});
  });
}

}  // namespace

// The result of execute() becomes the exit status of the process.
int main(int argc, char** argv) {
  buildTree();
  return argot::execute(rootCmd, argc, argv);
}
