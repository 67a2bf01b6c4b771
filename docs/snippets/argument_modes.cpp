// A mode flag sets how many arguments follow it, as a tool's config
// command reads: --list none, --get one, --set two. Run here in the
// process, as a test would.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

argot::Tree tree{
    "kv", "A key-value store", argot::command::Settings{.usageErrorStatus = 2}, [](argot::Cmd& c) {
      // [modes]
      c.sub("config", "Read and change settings", [](argot::Cmd& config) {
        // The declared arguments take every count a mode sets.
        auto name = config.arg<std::optional<std::string>>({.name = "NAME"});
        auto value = config.arg<std::optional<std::string>>({.name = "VALUE"});
        auto list = config.flag<bool>({.name = "list", .usage = "list all", .arguments = 0});
        auto get = config.flag<bool>({.name = "get", .usage = "show one", .arguments = 1});
        auto set = config.flag<bool>({.name = "set", .usage = "change one", .arguments = 2});
        // One mode at a time: the group refuses two.
        config.exclusive(list, get, set);
        config.run([=](argot::Context& x) {
          if (*list) return x.out("every setting");
          x.out(name->value_or("?") + (*set ? " = " + value->value_or("?") : ""));
        });
      });
      // [/modes]
    }};

int main() {
  const struct {
    std::vector<std::string> words;
    std::string out, firstErrorLine;
    int status;
  } cases[] = {
      {{"config", "--list"}, "every setting\n", "", 0},
      {{"config", "--get", "color"}, "color\n", "", 0},
      {{"config", "--set", "color", "never"}, "color = never\n", "", 0},
      {{"config", "--get", "color", "never"},
       "",
       "Error: accepts 1 arg(s) with --get, received 2",
       2},
      {{"config", "--list", "--get", "color"},
       "",
       "Error: flags cannot be used together: --list, --get",
       2},
      // Completion: nothing after --list, not even file names.
      {{"__complete", "config", "--list", ""},
       ":4\n",
       "Completion ended with directive: "
       "ShellCompDirectiveNoFileComp",
       0},
  };
  for (const auto& c : cases) {
    const argot::testing::RunResult result = argot::testing::run(tree, c.words);
    if (result.out != c.out || result.err.substr(0, result.err.find('\n')) != c.firstErrorLine ||
        result.status != c.status) {
      std::fprintf(stderr, "unexpected: %s%s", result.out.c_str(), result.err.c_str());
      return 1;
    }
  }
  // The usage has a line for each mode.
  const std::string help = argot::testing::run(tree, {"config", "--help"}).out;
  const std::string usage =
      help.substr(help.find("Usage:"), help.find("\n\nFlags:") - help.find("Usage:"));
  if (usage !=
      "Usage:\n"
      "  kv config [NAME] [VALUE] [flags]\n"
      "  kv config --list [flags]\n"
      "  kv config --get NAME [flags]\n"
      "  kv config --set NAME VALUE [flags]") {
    std::fprintf(stderr, "unexpected usage: %s\n", usage.c_str());
    return 1;
  }
  return 0;
}
