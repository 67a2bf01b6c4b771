// Typed positional arguments, hooks and printing.
// Run here in the process, as a test would.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
argot::Tree tree{
    "kv", "A key-value client", [](argot::Cmd& c) {
      // Every command below: a check first, a line after.
      auto server = c.persistent<std::string>({.name = "server", .defaultValue = "local"});
      c.before([=](argot::Context&) -> argot::Status {
        if (server->empty()) return argot::Error("--server must not be empty");
        return {};
      });
      c.after([](argot::Context& x) { x.err("done"); });

      // One key, then at least one value: "set KEY VALUE..." in the usage.
      c.sub("set", "Set a key", [](argot::Cmd& set) {
        auto key = set.arg<std::string>(
            {.name = "KEY", .usage = "the key", .complete = argot::complete::values({"a", "b"})});
        auto values = set.arg<std::vector<int>>({.name = "VALUE", .usage = "its values", .min = 1});
        set.run([=](argot::Context& x) {
          x.out(*key + " has " + std::to_string(values->size()) + " values");
        });
      });
      // An optional argument; an action that can fail.
      c.sub("get", "Get a key", [](argot::Cmd& get) {
        auto key = get.arg<std::optional<std::string>>({.name = "KEY"});
        get.run([=](argot::Context& x) -> argot::Status {
          if (!*key) return argot::Error("which key?");
          x.out("value of " + **key);
          return {};
        });
      });
    }};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;
    std::string out, err;  // standard output, the first line of standard error
    int status;
  } cases[] = {
      {{"set", "a", "1", "2"}, "a has 2 values\n", "done\n", 0},
      {{"set", "a"}, "", "Error: requires at least 2 arg(s), only received 1\n", 1},
      {{"set", "a", "x"},
       "",
       "Error: invalid argument \"x\" for VALUE: parseInt: parsing \"x\": invalid syntax\n",
       1},
      {{"get"}, "", "Error: which key?\n", 1},
      {{"get", "b", "--server="}, "", "Error: --server must not be empty\n", 1},
      {{"get", "b"}, "value of b\n", "done\n", 0},
      // Completion: the first argument's values, then nothing past a full get.
      {{"__complete", "set", ""},
       "a\nb\n:4\n",
       "Completion ended with directive: ShellCompDirectiveNoFileComp\n",
       0},
      {{"__complete", "get", "b", ""},
       ":4\n",
       "Completion ended with directive: ShellCompDirectiveNoFileComp\n",
       0},
  };
  for (const auto& c : cases) {
    const argot::testing::RunResult result = argot::testing::run(tree, c.words);
    const std::string err = result.err.substr(0, result.err.find('\n') + 1);
    if (result.out != c.out || err != c.err || result.status != c.status) {
      std::fprintf(stderr, "unexpected: %s%s", result.out.c_str(), result.err.c_str());
      return 1;
    }
  }
  // Help lists the described arguments.
  const std::string help = argot::testing::run(tree, {"set", "--help"}).out;
  if (help.find("Arguments:\n  KEY        the key\n  VALUE...   its values\n") ==
      std::string::npos) {
    std::fprintf(stderr, "%s", help.c_str());
    return 1;
  }
  return 0;
}
