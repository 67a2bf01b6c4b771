// larder's tree: the root with its persistent flags, and every subcommand
// defined on first use, so that an invocation pays only for the commands it
// reaches. Each command's flags, arguments, rules and action sit together.
#include "larder.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/external.hpp>
#include <argot/config/config.hpp>

#include "grammar.hpp"
#include "semver.hpp"

namespace larder {

using argot::Cmd;
using argot::command::Command;
using argot::Context;
using argot::complete::values;
using std::chrono::milliseconds;
using Strings = std::vector<std::string>;

namespace {

// --- what the actions print ---

std::string joined(const Strings& words) {
  // The separator depends on what has been gathered so far, not on the word's position: {"acorn",
  // "ember"} gives "acorn,ember", and no words give an empty string.
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ",") + word;
  return out;
}

// Shows whether a secret was given without its text or its length: an empty value stays empty,
// anything else prints as three asterisks.
std::string secret(const std::string& value) { return value.empty() ? "" : "***"; }

// --- completion's fixed candidates ---

// The packages of the store's catalogue, for install and remove.
const Strings kCatalogue = {
    "acorn\tsmall file synchroniser", "bracken\tlog viewer", "cinder\tbuild cache",
    "dapple\timage thumbnails",       "ember\ttask runner",
};

// The configuration keys, for config get and config set.
const Strings kConfigKeys = {
    "color\twhen to colour the output",
    "repo.default\tthe repository searched first",
    "store.jobs\tparallel downloads by default",
    "store.path\twhere the packages are kept",
};

// --- the commands ---

const std::string kNetwork = "Network Flags:";

// Declares install's flags and rules, then hands over the action. Each c.arg or c.flag call
// returns a handle, not a value: the handles serve to state the rules here, and are dereferenced
// only once the action runs.
void defineInstall(Cmd& c) {
  c.about(
      "Installs packages and what they depend on into the store, downloading several at a time.");
  c.example("larder install acorn\nlarder install -j 8 --exclude docs acorn beech");
  // The catalogue feeds completion only. No check is attached, so a package outside it, such as
  // beech in the example above, is still a valid word. At least one package has to be named.
  auto packages = c.arg<Strings>({.name = "PACKAGE", .min = 1, .complete = values(kCatalogue)});
  // The lower bound is what refuses 0, which the unsigned type alone would let through.
  auto jobs = c.flag<unsigned>({.name = "jobs",
                                .shorthand = 'j',
                                .usage = "parallel downloads",
                                .defaultValue = 4,
                                .env = "LARDER_JOBS",
                                .check = argot::between(1, 64),
                                .heading = kNetwork,
                                .longUsage = "how many packages to download at the same time, from "
                                             "1 to 64; each download is one connection"});
  // Zero has to pass the check because it is the value that means no limit; only negative
  // durations are refused.
  auto timeout = c.flag<milliseconds>({.name = "timeout",
                                       .usage = "give up on a download after this long",
                                       .defaultValue = milliseconds{30'000},
                                       .check = argot::atLeast(milliseconds{0}),
                                       .heading = kNetwork,
                                       .longUsage = "give up on a download that has not ended "
                                                    "after this long (1m30s, 500ms); 0s waits "
                                                    "for ever"});
  // With the comma as delimiter, "-x docs,tests" gives two parts. In each candidate the word to
  // type stands before the tab and its description after it.
  auto exclude = c.flag<Strings>({.name = "exclude",
                                  .shorthand = 'x',
                                  .usage = "parts to leave out (docs, tests, ...)",
                                  .check = argot::oneOf({"docs\tthe documentation",
                                                         "examples\tthe example programs",
                                                         "man\tthe manual pages",
                                                         "tests\tthe test suite"}),
                                  .delimiter = ','});
  auto weights = c.flag<std::vector<int>>({.name = "weights",
                                           .usage = "download order weights, one per package",
                                           .delimiter = ','});
  auto format = c.flag<std::string>({.name = "format",
                                     .shorthand = 'f',
                                     .usage = "report format",
                                     .defaultValue = "text",
                                     .choices = {{"text", "one line a package"},
                                                 {"json", "one JSON object"},
                                                 {"yaml", "a YAML document"}}});
  // Opened while the command line is read: a manifest that cannot be read
  // stops the run before anything is installed.
  auto manifest = c.flag<argot::File>({.name = "manifest",
                                       .usage = "install what this manifest lists",
                                       .complete = argot::complete::files({"toml", "lock"}),
                                       .longUsage = "install the packages this manifest lists (a "
                                                    ".toml or .lock file), besides those named"});
  // The optional keeps a flag that was not given apart from one given an empty path; the action's
  // line prints both as an empty dest.
  auto dest =
      c.flag<std::optional<std::string>>({.name = "dest",
                                          .usage = "install into this folder instead of the store",
                                          .complete = argot::complete::directories()});
  auto rate = c.flag<double>({.name = "rate",
                              .usage = "the most MiB/s to download at, 0 for no limit",
                              .heading = kNetwork});
  // Semver can be a flag type because semver.hpp specialises ValueTraits for it: parse reads the
  // word and text writes it back. "1.4" is refused, as all three parts are needed.
  auto min = c.flag<Semver>({.name = "min", .usage = "the lowest version to accept"});
  auto latest = c.flag<bool>({.name = "latest", .usage = "take the newest version"});
  auto newest = c.flag<bool>({.name = "newest",
                              .usage = "take the newest version",
                              .deprecated = "use --latest instead"});
  auto dryRun = c.flag<bool>({.name = "dry-run",
                              .shorthand = 'n',
                              .usage = "show what would be installed",
                              .negatable = true});
  // Adds further definitions to this command and returns a callable, which the action must invoke
  // with its own context after printing its line.
  auto grammar = defineInstallGrammar(c);
  c.exclusive(latest, min);
  c.exclusive(newest, min);  // the deprecated stand-in keeps --latest's groups
  // The duration is written as text, in the form a user would type it; as five minutes it is
  // printed as "5m" by durationText.
  c.defaultIf(timeout, "5m", manifest);  // a manifest lists many: give each longer
  // The handles are captured by copy because they are locals of defineInstall, which has returned
  // by the time the action runs. Capturing them by reference would leave them dangling.
  c.run([=](Context& x) {
    // The deprecated --newest is folded into latest, so either spelling prints latest=true. The
    // order of the fields is fixed because tests compare this output as text.
    x.out("install: packages=" + joined(*packages) + " jobs=" + jobs.text() +
          " timeout=" + durationText(*timeout) + " exclude=" + exclude.text() +
          " weights=" + weights.text() + " format=" + *format + " manifest=" + manifest->path() +
          " dest=" + dest->value_or("") + " rate=" + rate.text() + " min=" + min.text() +
          " latest=" + (*latest || *newest ? "true" : "false") + " dry-run=" + dryRun.text());
    grammar(x);
  });
}

// Declares remove, whose action is reached only after a yes to the question or with --yes.
// Breaking the rule on --purge and --keep-config is reported before the question is asked.
void defineRemove(Cmd& c) {
  c.about("Removes installed packages from the store.");
  auto packages = c.arg<Strings>({.name = "PACKAGE", .min = 1, .complete = values(kCatalogue)});
  auto purge = c.flag<bool>({.name = "purge", .usage = "also delete the packages' configuration"});
  auto keep = c.flag<bool>({.name = "keep-config", .usage = "keep the packages' configuration"});
  auto yes = c.flag<bool>({.name = "yes", .shorthand = 'y', .usage = "remove without asking"});
  c.exclusive(purge, keep);
  // Giving --yes skips the question. Without it, and without a terminal to ask on, the run ends in
  // an error and nothing is taken for granted. The question is built by a callable because the
  // number of packages is known only after the command line is read.
  c.confirm(yes, [=](Context&) {
    // One package asks "Remove 1 package?", two ask "Remove 2 packages?".
    const std::size_t n = packages->size();
    return "Remove " + std::to_string(n) + (n == 1 ? " package?" : " packages?");
  });
  c.run([=](Context& x) {
    x.out("remove: packages=" + joined(*packages) + " purge=" + purge.text() +
          " keep-config=" + keep.text());
  });
}

// Declares search: the first word is the query, and those after it are gathered in WORDS, which
// may be empty.
void defineSearch(Cmd& c) {
  c.about("Searches the catalogue for packages whose name or description has the query.");
  auto query = c.arg<std::string>({.name = "QUERY"});
  // More words, told apart by where they stood: "search acorn -- -x y".
  auto words = c.arg<Strings>({.name = "WORDS", .complete = argot::complete::nothing()});
  // The 16-bit type caps the limit at 65535; no check is attached, so 0 is a valid limit as well.
  auto limit =
      c.flag<std::uint16_t>(
          {.name = "limit", .usage = "show at most this many", .defaultValue = 20, .digits = true});
  auto sort = c.flag<std::string>({.name = "sort",
                                   .usage = "order of the results",
                                   .defaultValue = "name",
                                   .choices = {{"name", "by name"},
                                               {"downloads", "most downloaded first"},
                                               {"updated", "newest first"}}});
  c.run([=](Context& x) {
    x.out("search: query=" + *query + " limit=" + limit.text() + " sort=" + *sort);
    // A search with a query alone ends here with one line. This also holds for "search -- acorn",
    // where the only word after the terminator is the query itself.
    if (words->empty()) return;
    // WORDS holds the extra words from both sides of "--", and this span only those after it.
    // "search acorn b -- -x" prints words=[b,-x] after=[-x]; the braces below copy the span into
    // the vector that joined takes.
    const std::span<const std::string> after = x.afterTerminator();
    x.out("search: words=[" + joined(*words) + "] after=[" + joined({after.begin(), after.end()}) +
          "]");
  });
}

// Declares only the parent and its two subcommands, with no action of its own. The inner functions
// run when their subcommand is first reached, and their parameter c hides the outer one, so flags
// declared inside belong to the subcommand.
void defineRepo(Cmd& c) {
  c.about("Lists, adds and removes the repositories that packages come from.");
  c.sub("add NAME", "Add a repository", [](Cmd& c) {
    c.about("Adds a repository that packages can be installed from.");
    auto name = c.arg<std::string>({.name = "NAME"});
    // On a terminal a missing URL is asked for. Without a terminal, or when the input ends before
    // an answer, the run fails with the usual error for a required flag.
    auto url = c.flag<std::string>(
        {.name = "url", .usage = "where the repository is", .required = true, .prompt = "URL"});
    auto user = c.flag<std::string>({.name = "user", .usage = "user name for the repository"});
    auto password =
        c.flag<std::string>({.name = "password", .usage = "password for the repository", .secret = true});
    // The type limits priorities to -128 through 127. Where the flag is not given, the action
    // prints 0.
    auto priority = c.flag<std::int8_t>(
        {.name = "priority", .usage = "searched before repositories of lower priority"});
    c.needs(password, user);  // one way: a user name alone is fine
    auto grammar = defineRepoAddGrammar(c);
    c.run([=](Context& x) {
      // Dereferencing the password's handle yields the real text, so it must go through secret()
      // before it is printed. The priority is printed with text() because int8_t is a character
      // type and is wanted as a number.
      x.out("repo add: name=" + *name + " url=" + *url + " user=" + *user +
            " password=" + secret(*password) + " priority=" + priority.text());
      grammar(x);
    });
  });
  c.sub("remove NAME", "Remove a repository", [](Cmd& c) {
    c.about("Removes a repository; its installed packages stay.");
    // These two names are offered as completions only; with no check attached, other repository
    // names are accepted too.
    auto name = c.arg<std::string>({.name = "NAME",
                                    .complete = values({"main\tthe main repository",
                                                        "extra\tpackages outside the main set"})});
    c.run([=](Context& x) { x.out("repo remove: name=" + *name); });
  });
}

// Declares publish, which needs a token from exactly one source: typed at the prompt, given by
// --token, or read from the file that --token-file names.
void definePublish(Cmd& c) {
  c.about("Publishes the package built in DIR to the main repository.");
  c.example("larder publish --token-file ~/.larder-token build/acorn");
  auto dir = c.arg<std::string>({.name = "DIR", .complete = argot::complete::directories()});
  // Asked without echo where neither token flag was given.
  auto token = c.flag<std::string>(
      {.name = "token", .usage = "the access token", .prompt = "Token", .hideInput = true,
       .secret = true});
  auto tokenFile =
      c.flag<std::string>({.name = "token-file", .usage = "read the access token from this file"});
  // Together these two rules mean exactly one of the flags. This one also drives the prompt: an
  // empty answer is asked again, the end of the input is an error, and a given --token-file means
  // no question at all.
  c.oneRequired(token, tokenFile);
  c.exclusive(token, tokenFile);
  auto grammar = definePublishGrammar(c);
  c.run([=](Context& x) {
    // The token is masked, while the token file is printed as given, since it is only a path.
    x.out("publish: dir=" + *dir + " token=" + secret(*token) + " token-file=" + *tokenFile);
    grammar(x);
  });
}

// Declares three ways to the settings: get, set, and edit, which covers both and more by mode. The
// handle that c.sub returns for get is passed to defaultSub, which lets the word get be left out.
void defineConfig(Cmd& c) {
  c.about("Reads and changes the settings in larder's configuration file.");
  // "larder config color" is "larder config get color".
  c.defaultSub(c.sub("get KEY", "Show a configuration value", [](Cmd& c) {
    c.about("Shows the value of one configuration key.");
    // The same list serves get, set and edit, so a new key is added once, in kConfigKeys. Keep it
    // different from the subcommand names, since the first word after config may be either a
    // subcommand or a key.
    auto key = c.arg<std::string>({.name = "KEY", .check = argot::oneOf(kConfigKeys)});
    c.run([=](Context& x) { x.out("config get: key=" + *key); });
  }));
  c.sub("set KEY VALUE", "Change a configuration value", [](Cmd& c) {
    c.about("Sets one configuration key to a value.");
    auto key = c.arg<std::string>({.name = "KEY", .check = argot::oneOf(kConfigKeys)});
    // The value is the user's own: nothing to offer.
    auto value = c.arg<std::string>({.name = "VALUE", .complete = argot::complete::nothing()});
    c.run([=](Context& x) { x.out("config set: key=" + *key + " value=" + *value); });
  });
  // The same by mode, in one command: the mode flag says how many words follow.
  c.sub("edit [KEY] [VALUE]", "Read or change configuration values by mode", [](Cmd& c) {
    c.about(
        "Lists, shows, changes or removes configuration values, as the mode flag given says. "
        "Without one, KEY alone shows its value and KEY VALUE changes it.");
    c.example("larder config edit --list\nlarder config edit --get color\n"
              "larder config edit --set color never");
    // Both words are optional because the number needed depends on the mode: none for --list, one
    // for --get and --unset, two for --set. The .arguments setting of each mode flag states that
    // number.
    auto key = c.arg<std::optional<std::string>>({.name = "KEY", .check = argot::oneOf(kConfigKeys)});
    auto value = c.arg<std::optional<std::string>>(
        {.name = "VALUE", .complete = argot::complete::nothing()});
    auto list = c.flag<bool>(
        {.name = "list", .shorthand = 'l', .usage = "list every value", .arguments = 0});
    auto get = c.flag<bool>({.name = "get", .usage = "show the value of KEY", .arguments = 1});
    auto set = c.flag<bool>({.name = "set", .usage = "set KEY to VALUE", .arguments = 2});
    auto unset = c.flag<bool>({.name = "unset", .usage = "remove KEY", .arguments = 1});
    // At most one mode may be given, so the order in which the action tests the four flags does
    // not affect the result.
    c.exclusive(list, get, set, unset);
    c.run([=](Context& x) {
      // The flags come first, then the words decide. VALUE must be tested before KEY, because a
      // given VALUE comes with a KEY: "edit color never" is set, "edit color" is get, and "edit"
      // alone is list. An optional is tested for presence, so an empty VALUE still counts as
      // given.
      const std::string mode = *list    ? "list"
                               : *get   ? "get"
                               : *set   ? "set"
                               : *unset ? "unset"
                               : *value ? "set"
                               : *key   ? "get"
                                        : "list";
      // The first star reads the handle and the second the optional, so the second is reached only
      // where the word was given. "edit color never" prints "config edit: set key=color
      // value=never".
      x.out("config edit: " + mode + (*key ? " key=" + **key : "") +
            (*value ? " value=" + **value : ""));
    });
  });
}

// The user's own command names, read from LARDER_ALIASES when larder runs:
// "ci=install -j 8;quiet=--color never" (words split at blanks).
std::vector<argot::command::RunTimeAlias> aliases(Command& root) {
  // For the text above the result is two aliases: ci with the words install, -j and 8, and quiet
  // with --color and never.
  std::vector<argot::command::RunTimeAlias> found;
  // Asks the root's own system instead of the process environment directly, so a system put in its
  // place supplies the variable too.
  const std::optional<std::string> text = root.system().getEnv("LARDER_ALIASES");
  if (!text) return found;
  // The views below point into text, which has to stay alive through the loop. Names and words are
  // copied into strings before they are returned.
  std::string_view rest = *text;
  while (!rest.empty()) {
    // Without a further semicolon find returns npos, and substr then takes all that is left.
    const std::string_view entry = rest.substr(0, rest.find(';'));
    // Drops the entry and its semicolon. The last entry may have none, and removing more than the
    // view holds is undefined behaviour, hence the min: with "a=b" left, 3 characters go, not 4.
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    const std::size_t eq = entry.find('=');
    // Skips entries without an equals sign or without a name, which also covers the empty ones
    // that doubled semicolons leave.
    if (eq == std::string_view::npos || eq == 0) continue;
    argot::command::RunTimeAlias& alias = found.emplace_back();
    alias.name = std::string(entry.substr(0, eq));
    const std::string_view words = entry.substr(eq + 1);
    for (std::size_t start = 0; start < words.size();) {
      // The last word has no blank after it, so npos is brought down to the size.
      const std::size_t end = std::min(words.find(' ', start), words.size());
      // Blanks in a row give empty stretches, which are not added as words. There is no quoting,
      // so an alias word cannot contain a blank.
      if (end > start) alias.words.emplace_back(words.substr(start, end - start));
      // After the last word this is one past the size, which ends the loop.
      start = end + 1;
    }
  }
  return found;
}

// Becomes the Environment section of the root's help. The names are repeated here by hand and must
// match those the code reads, such as the .env of --jobs.
constexpr const char* kEnvironmentHelp =
    "  LARDER_JOBS      parallel downloads of install, as --jobs\n"
    "  LARDER_ALIASES   commands of your own: \"ci=install -j 8;up=ci -n\"\n"
    "  LARDER_MESSAGES  a file of argot's texts in your words, \"key = text\" a line\n"
    "  NO_COLOR         no colour unless --color=always";

// The texts of argot in the words of the file LARDER_MESSAGES names, if
// any: "key = text" a line ("\n" a line break in the text), "#" a comment.
// A line argot refuses is a definition error; an unreadable file, none.
std::shared_ptr<const argot::Catalogue> messages() {
  // Reads the process environment directly, because this runs while the tree's options are being
  // built and there is no root to ask yet. A null result means that no texts are replaced.
  const char* path = std::getenv("LARDER_MESSAGES");
  if (path == nullptr || *path == '\0') return nullptr;
  std::ifstream file(path);
  if (!file) return nullptr;
  auto catalogue = std::make_shared<argot::Catalogue>();
  for (std::string line; std::getline(file, line);) {
    // A comment needs its # in the first column; after leading blanks the line is read as an
    // entry.
    if (line.empty() || line.front() == '#') continue;
    // Only the first separator splits the line, so the text may hold others: "a = b = c" gives the
    // key "a" and the text "b = c".
    const std::size_t equals = line.find(" = ");
    // Without a separator the whole line becomes the key, with an empty text, and is still passed
    // to the catalogue.
    const std::string key = line.substr(0, equals);
    std::string text = equals == std::string::npos ? "" : line.substr(equals + 3);
    // Each two-character sequence shrinks to one line break, so the search goes on at the next
    // position, just after the break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
      text.replace(at, 2, "\n");
    catalogue->set(key, std::move(text));
  }
  return catalogue;
}

// Declares what the whole tree shares: the persistent flags, the line printed before each action,
// the subcommands with their groups, and the help topic. The subcommands' own functions are only
// passed on here, not called.
void defineRoot(Cmd& c) {
  c.about(
      "larder installs, removes and publishes packages of a local package store, from the "
      "repositories it is given.");
  auto store = c.persistent<std::string>({.name = "root",
                                          .usage = "the package store",
                                          .defaultValue = "/var/lib/larder",
                                          .complete = argot::complete::directories()});
  auto verbose = c.persistentCounter(
      {.name = "verbose", .shorthand = 'v', .usage = "more output (repeat for more)"});
  // The tree's colorFlag option in root() refers to this flag by name, so the two must change
  // together.
  auto color = c.persistent<std::string>(
      {.name = "color",
       .usage = "when to colour the output",
       .defaultValue = "auto",
       .choices = {
           {"auto", "when writing to a terminal"}, {"always", "always"}, {"never", "never"}}});
  // The tree's valueSource option finds this flag by its name. It has no default: left empty, the
  // search falls back to the user's configuration folder.
  auto config = c.persistent<std::string>({.name = "config",
                                           .usage = "the configuration file",
                                           .complete = argot::complete::files({"toml"})});
  // The root's alone, before the command word: "larder -C /srv install acorn".
  auto dir = c.flag<std::string>({.name = "dir",
                                  .shorthand = 'C',
                                  .usage = "run as if started in this folder",
                                  .complete = argot::complete::directories(),
                                  .beforeCommand = true});
  // Every action's first line: the persistent settings (and -C where given).
  c.before([=](Context& x) {
    // The folder is added only where -C was given, so the usual line ends at config= and stays the
    // same for whoever compares it.
    x.out("larder: root=" + *store + " verbose=" + verbose.text() + " color=" + *color +
          " config=" + *config + (dir->empty() ? "" : " dir=" + *dir));
  });
  // The handles are kept so that the groups below can list the commands.
  auto install = c.sub("install PACKAGE...", "Install packages", defineInstall);
  auto remove =
      c.sub("remove PACKAGE...", "Remove installed packages",
            {.aliases = {"uninstall"}, .deprecatedAliases = {{"uninstall", "use remove instead"}}},
            defineRemove);
  auto search = c.sub("search QUERY [WORDS...]", "Search the catalogue", defineSearch);
  auto repo = c.sub("repo", "Manage the repositories packages come from", defineRepo);
  auto publish = c.sub("publish DIR", "Publish the package built in a folder", definePublish);
  auto configuration = c.sub("config", "Read and change larder's configuration", defineConfig);
  // A command belongs to a group only by being listed here, so a new subcommand needs its handle
  // added. The settings command added last is in neither group.
  c.group("packages", "Packages:", install, remove, search, publish);
  c.group("config", "Configuration:", repo, configuration);
  c.topic("versions", "How versions are compared",
          "Versions are MAJOR.MINOR.PATCH and compared part by part, as numbers:\n"
          "1.10.0 is newer than 1.9.3. --min takes the lowest version to accept,\n"
          "--latest the newest there is.");
  // larder's own "config" commands edit its settings by key; the helper
  // that writes and shows the whole file takes another name.
  argot::config::addCommand(c, "settings");
}

}  // namespace

// Builds the tree on the first call and returns the same one afterwards. The options are evaluated
// only then, so a later change of LARDER_MESSAGES has no effect, whereas aliases is passed as a
// function to be called later.
argot::command::Command& root() {
  static argot::Tree tree{
      "larder",
      "A package manager for a local package store",
      {.version = std::string(kVersion),
       .versionShorthand = "V",
       .flagSuggestions = true,
       .unknownCommandErrors = true,
       .commandPrefixes = true,
       // a mistake in the call, told apart from a failure
       .usageErrorStatus = 2,
       // wrapped and coloured on a terminal, as --color says
       .wrapToTerminal = true,
       .color = true,
       .colorFlag = "color",
       // Completion scripts whose TAB costs the shell the same for
       // any number of candidates.
       .completionOptions = {.nushell = true, .elvish = true, .fastScripts = true},
       // Every flag can come from a TOML file: the one --config
       // names, else $XDG_CONFIG_HOME/larder/config.toml when it
       // exists.
       .valueSource = argot::config::file({.flag = "config"}),
       .grammar = rootGrammar(),
       // -h is the short help, --help and "help CMD" the long one.
       .shortAndLongHelp = true,
       // The root's help in larder's own order, with the
       // variables it reads.
       .helpTemplates = {{.order = {"description", "usage", "commands", "command-aliases",
                                    "external-commands", "flags", "environment", "topics",
                                    "footer"},
                          .sections = {{"environment", "Environment:", kEnvironmentHelp}},
                          .inherited = false}},
       // Any larder-WORD on PATH is "larder WORD"; the user's
       // aliases are commands too.
       .runTimeCommands = {.external = true, .aliases = aliases},
       // argot's texts in the user's words, where a file gives them.
       .catalogue = messages()},
      defineRoot};
  // The tree is static, so the reference stays valid after the return.
  return tree.command();
}

// Splits the duration into hours, minutes, seconds and milliseconds, and joins the parts that are
// not zero. Hours are the largest unit, so a day and an hour print as "25h"; a negative duration
// has one leading minus, as in "-1s500ms".
std::string durationText(milliseconds duration) {
  // Zero needs its own answer, because the loop would skip each unit and leave the string empty.
  if (duration.count() == 0) return "0s";
  std::string out = duration.count() < 0 ? "-" : "";
  auto left = static_cast<unsigned long long>(duration.count());
  // The magnitude is taken in unsigned arithmetic, which wraps around by definition. Negating the
  // signed count would overflow for the lowest value, which has no positive counterpart.
  if (duration.count() < 0) left = 0ULL - left;
  // The units must run from largest to smallest, as each takes its share of what the one before
  // left; the last has size 1 and leaves nothing. The first pair spells out its type so that the
  // shorter ones can follow it.
  for (const auto& [size, unit] : {std::pair<unsigned long long, const char*>{3'600'000, "h"},
                                   {60'000, "m"},
                                   {1'000, "s"},
                                   {1, "ms"}}) {
    // For 5400000 the hour takes 3600000 and adds "1h", the remaining 1800000 adds "30m", and the
    // units after that find 0 and add nothing.
    if (left >= size) out += std::to_string(left / size) + unit;
    left %= size;
  }
  return out;
}

}  // namespace larder
