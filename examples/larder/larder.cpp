// larder's tree: the root with its persistent flags, and every subcommand
// defined on first use (Command::define), so that an invocation pays only
// for the commands it reaches.
#include "larder.hpp"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/args.hpp>
#include <argot/command/command.hpp>
#include <argot/completion/candidates.hpp>
#include <argot/flags/values.hpp>

#include "semver.hpp"

namespace larder {

using argot::command::Command;
using argot::command::Words;
using argot::completion::Completions;
using std::chrono::milliseconds;

namespace {

// --- what the actions print ---

std::string joined(const Words& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + words[i];
  return out;
}

std::string listText(const std::vector<std::string>& items) { return "[" + joined(items) + "]"; }

std::string listText(const std::vector<int>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + std::to_string(items[i]);
  return out + "]";
}

// The shortest text that reads back as the same double: 0 -> "0", 2.5 -> "2.5".
std::string numberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string boolText(bool value) { return value ? "true" : "false"; }

void emit(Command& command, const std::string& line) {
  (void)command.system().standardOutput().write(line + "\n");
}

// --- the settings, one record per command; flags are bound to them ---

struct {
  std::string root;
  int verbose = 0;
  std::string color;
  std::string config;
} globals;

struct {
  unsigned jobs = 0;
  milliseconds timeout{};
  std::vector<std::string> exclude;
  std::vector<int> weights;
  std::string format;
  std::string manifest;
  std::string dest;
  double rate = 0;
  Semver min;
  bool latest = false;
  bool dryRun = false;
} installOptions;

struct {
  bool purge = false;
  bool keepConfig = false;
} removeOptions;

struct {
  std::uint16_t limit = 0;
  std::string sort;
} searchOptions;

struct {
  std::string url;
  std::string user;
  std::string password;
  std::int8_t priority = 0;
} repoAddOptions;

struct {
  std::string token;
  std::string tokenFile;
} publishOptions;

// The persistent settings, printed first by every action.
void emitGlobals(Command& command) {
  emit(command, "larder: root=" + globals.root + " verbose=" + std::to_string(globals.verbose) +
                    " color=" + globals.color + " config=" + globals.config);
}

// --- completion's fixed candidates ---

// The packages of the store's catalogue, for install and remove.
const std::vector<std::string> kCatalogue = {
    "acorn\tsmall file synchroniser", "bracken\tlog viewer", "cinder\tbuild cache",
    "dapple\timage thumbnails",       "ember\ttask runner",
};

// The configuration keys, for config get and config set.
const std::vector<std::string> kConfigKeys = {
    "color\twhen to colour the output",
    "repo.default\tthe repository searched first",
    "store.jobs\tparallel downloads by default",
    "store.path\twhere the packages are kept",
};

bool isConfigKey(std::string_view key) {
  for (const std::string& entry : kConfigKeys) {
    if (std::string_view(entry).substr(0, entry.find('\t')) == key) return true;
  }
  return false;
}

argot::Status checkConfigKey(const std::string& key) {
  if (isConfigKey(key)) return {};
  return argot::Error("unknown configuration key \"" + key + "\"");
}

// --- the actions ---

void runInstall(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command,
       "install: packages=" + joined(args) + " jobs=" + std::to_string(installOptions.jobs) +
           " timeout=" + durationText(installOptions.timeout) + " exclude=" +
           listText(installOptions.exclude) + " weights=" + listText(installOptions.weights) +
           " format=" + installOptions.format + " manifest=" + installOptions.manifest +
           " dest=" + installOptions.dest + " rate=" + numberText(installOptions.rate) +
           " min=" + semverText(installOptions.min) + " latest=" + boolText(installOptions.latest) +
           " dry-run=" + boolText(installOptions.dryRun));
}

void runRemove(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, "remove: packages=" + joined(args) + " purge=" + boolText(removeOptions.purge) +
                    " keep-config=" + boolText(removeOptions.keepConfig));
}

void runSearch(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, "search: query=" + args.at(0) + " limit=" + std::to_string(searchOptions.limit) +
                    " sort=" + searchOptions.sort);
}

void runRepoAdd(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, "repo add: name=" + args.at(0) + " url=" + repoAddOptions.url +
                    " user=" + repoAddOptions.user +
                    " password=" + std::string(repoAddOptions.password.empty() ? "" : "***") +
                    " priority=" + std::to_string(int{repoAddOptions.priority}));
}

void runRepoRemove(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, "repo remove: name=" + args.at(0));
}

void runPublish(Command& command, const Words& args) {
  emitGlobals(command);
  emit(command, "publish: dir=" + args.at(0) +
                    " token=" + std::string(publishOptions.token.empty() ? "" : "***") +
                    " token-file=" + publishOptions.tokenFile);
}

argot::Status runConfigGet(Command& command, const Words& args) {
  if (argot::Status status = checkConfigKey(args.at(0)); status.failed()) return status;
  emitGlobals(command);
  emit(command, "config get: key=" + args.at(0));
  return {};
}

argot::Status runConfigSet(Command& command, const Words& args) {
  if (argot::Status status = checkConfigKey(args.at(0)); status.failed()) return status;
  emitGlobals(command);
  emit(command, "config set: key=" + args.at(0) + " value=" + args.at(1));
  return {};
}

// --- the tree ---

Command rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", {}, runInstall};
Command removeCmd{"remove PACKAGE...", "Remove installed packages", {}, runRemove};
Command searchCmd{"search QUERY", "Search the catalogue", {}, runSearch};
Command repoCmd{"repo", "Manage the repositories packages come from"};
Command repoAddCmd{"add NAME", "Add a repository", {}, runRepoAdd};
Command repoRemoveCmd{"remove NAME", "Remove a repository", {}, runRepoRemove};
Command publishCmd{"publish DIR", "Publish the package built in a folder", {}, runPublish};
Command configCmd{"config", "Read and change larder's configuration"};
Command configGetCmd{"get KEY", "Show a configuration value"};
Command configSetCmd{"set KEY VALUE", "Change a configuration value"};

void defineInstall(Command& self) {
  self.longDescription =
      "Installs packages and what they depend on into the store, downloading several at a time.";
  argot::flags::FlagTable& table = self.flagTable();
  table.define(&installOptions.jobs, "jobs", "j", 4u, "parallel downloads").withEnv("LARDER_JOBS");
  table.define(&installOptions.timeout, "timeout", "", milliseconds{30'000},
               "give up on a download after this long");
  table.define(&installOptions.exclude, "exclude", "x", std::vector<std::string>{},
               "parts to leave out (docs, tests, ...)");
  table.define(&installOptions.weights, "weights", "", std::vector<int>{},
               "download order weights, one per package");
  table.defineChoice(
      &installOptions.format, "format", "f", "text",
      {{"text", "one line a package"}, {"json", "one JSON object"}, {"yaml", "a YAML document"}},
      "report format");
  table
      .defineString(&installOptions.manifest, "manifest", "", "",
                    "install what this manifest lists")
      .completeFiles({"toml", "lock"});
  table
      .defineString(&installOptions.dest, "dest", "", "",
                    "install into this folder instead of the store")
      .completeDirectories();
  table.define(&installOptions.rate, "rate", "", 0.0,
               "the most MiB/s to download at, 0 for no limit");
  table.define(&installOptions.min, "min", "", Semver{}, "the lowest version to accept");
  table.defineBool(&installOptions.latest, "latest", "", false, "take the newest version");
  table.defineBool(&installOptions.dryRun, "dry-run", "n", false, "show what would be installed");
  argot::command::markMutuallyExclusive(self, {"latest", "min"});
  self.argumentCheck = argot::command::minimumArguments(1);
  self.candidates = argot::completion::fixedValues(kCatalogue);
}

void defineRemove(Command& self) {
  self.longDescription = "Removes installed packages from the store.";
  argot::flags::FlagTable& table = self.flagTable();
  table.defineBool(&removeOptions.purge, "purge", "", false,
                   "also delete the packages' configuration");
  table.defineBool(&removeOptions.keepConfig, "keep-config", "", false,
                   "keep the packages' configuration");
  argot::command::markMutuallyExclusive(self, {"purge", "keep-config"});
  self.argumentCheck = argot::command::minimumArguments(1);
  self.candidates = argot::completion::fixedValues(kCatalogue);
}

void defineSearch(Command& self) {
  self.longDescription =
      "Searches the catalogue for packages whose name or description has the query.";
  argot::flags::FlagTable& table = self.flagTable();
  table.define(&searchOptions.limit, "limit", "", std::uint16_t{20}, "show at most this many");
  table.defineChoice(
      &searchOptions.sort, "sort", "", "name",
      {{"name", "by name"}, {"downloads", "most downloaded first"}, {"updated", "newest first"}},
      "order of the results");
  self.argumentCheck = argot::command::exactArguments(1);
}

void defineRepoAdd(Command& self) {
  self.longDescription = "Adds a repository that packages can be installed from.";
  argot::flags::FlagTable& table = self.flagTable();
  table.defineString(&repoAddOptions.url, "url", "", "", "where the repository is").markRequired();
  table.defineString(&repoAddOptions.user, "user", "", "", "user name for the repository");
  table.defineString(&repoAddOptions.password, "password", "", "", "password for the repository");
  table.define(&repoAddOptions.priority, "priority", "", std::int8_t{0},
               "searched before repositories of lower priority");
  argot::command::markRequiredTogether(self, {"user", "password"});
  self.argumentCheck = argot::command::exactArguments(1);
}

void defineRepoRemove(Command& self) {
  self.longDescription = "Removes a repository; its installed packages stay.";
  self.argumentValues = {"main\tthe main repository", "extra\tpackages outside the main set"};
  self.argumentCheck = argot::command::exactArguments(1);
}

void defineRepo(Command& self) {
  self.longDescription = "Lists, adds and removes the repositories that packages come from.";
  argot::command::addChild(self, {&repoAddCmd, &repoRemoveCmd});
  repoAddCmd.define(defineRepoAdd);
  repoRemoveCmd.define(defineRepoRemove);
}

void definePublish(Command& self) {
  self.longDescription = "Publishes the package built in DIR to the main repository.";
  argot::flags::FlagTable& table = self.flagTable();
  table.defineString(&publishOptions.token, "token", "", "", "the access token");
  table.defineString(&publishOptions.tokenFile, "token-file", "", "",
                     "read the access token from this file");
  argot::command::markOneRequired(self, {"token", "token-file"});
  argot::command::markMutuallyExclusive(self, {"token", "token-file"});
  self.argumentCheck = argot::command::exactArguments(1);
  self.candidates = argot::completion::directories();
}

void defineConfigGet(Command& self) {
  self.longDescription = "Shows the value of one configuration key.";
  self.argumentValues = kConfigKeys;
  self.argumentCheck = argot::command::exactArguments(1);
}

void defineConfigSet(Command& self) {
  self.longDescription = "Sets one configuration key to a value.";
  self.argumentCheck = argot::command::exactArguments(2);
  // The key comes from the list; the value is the user's own.
  self.candidates = [keys = argot::completion::fixedValues(kConfigKeys)](
                        Command& command, const Words& args,
                        std::string_view toComplete) -> Completions {
    if (args.empty()) return keys(command, args, toComplete);
    return {{}, argot::completion::ShellCompDirectiveNoFileComp};
  };
}

void defineConfig(Command& self) {
  self.longDescription = "Reads and changes the settings in larder's configuration file.";
  argot::command::addChild(self, {&configGetCmd, &configSetCmd});
  configGetCmd.define(defineConfigGet);
  configSetCmd.define(defineConfigSet);
}

void buildTree() {
  rootCmd.longDescription =
      "larder installs, removes and publishes packages of a local package store, from the "
      "repositories it is given.";
  rootCmd.version = std::string(kVersion);
  rootCmd.versionShorthand = "V";
  rootCmd.suggestFlags = true;
  rootCmd.unknownCommandErrors = true;
  rootCmd.completionOptions.nushell = true;
  rootCmd.completionOptions.elvish = true;

  argot::flags::FlagTable& persistent = rootCmd.persistentTable();
  persistent.defineString(&globals.root, "root", "", "/var/lib/larder", "the package store")
      .completeDirectories();
  persistent.defineCounter(&globals.verbose, "verbose", "v", "more output (repeat for more)");
  persistent.defineChoice(
      &globals.color, "color", "", "auto",
      {{"auto", "when writing to a terminal"}, {"always", "always"}, {"never", "never"}},
      "when to colour the output");
  persistent.defineString(&globals.config, "config", "", "", "the configuration file")
      .completeFiles({"toml"});

  // The actions of config get and set can fail (an unknown key): given up
  // front, like the others, so that listing needs no definition.
  configGetCmd.failingAction = runConfigGet;
  configSetCmd.failingAction = runConfigSet;

  argot::command::addChild(
      rootCmd, {&installCmd, &removeCmd, &searchCmd, &repoCmd, &publishCmd, &configCmd});
  installCmd.define(defineInstall);
  removeCmd.define(defineRemove);
  searchCmd.define(defineSearch);
  repoCmd.define(defineRepo);
  publishCmd.define(definePublish);
  configCmd.define(defineConfig);
}

}  // namespace

Command& root() {
  static const bool built = (buildTree(), true);
  (void)built;
  return rootCmd;
}

std::string durationText(milliseconds duration) {
  if (duration.count() == 0) return "0s";
  std::string out;
  unsigned long long left = static_cast<unsigned long long>(duration.count());
  if (duration.count() < 0) {
    out = "-";
    left = 0ULL - left;
  }
  struct Unit {
    unsigned long long size;
    std::string_view name;
  };
  for (const Unit unit :
       {Unit{3'600'000, "h"}, Unit{60'000, "m"}, Unit{1'000, "s"}, Unit{1, "ms"}}) {
    if (left >= unit.size) {
      out += std::to_string(left / unit.size);
      out += unit.name;
      left %= unit.size;
    }
  }
  return out;
}

std::optional<std::string> parseSemver(std::string_view text, Semver& out) {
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

std::string semverText(const Semver& value) {
  return std::to_string(value.major) + "." + std::to_string(value.minor) + "." +
         std::to_string(value.patch);
}

}  // namespace larder
