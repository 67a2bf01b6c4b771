// A tree whose every flag a configuration file can set: ten commands of
// twenty flags each (integers, texts, durations, lists), configuration files
// turned on with a --config flag. bench/config times it with no file and
// with a file that sets all 200 keys.
//
//   argot_bench_config_program [--config FILE] c05 [flags]
//   argot_bench_config_program write FILE        (writes the 200-key file)
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/config/config.hpp>

namespace {

constexpr int kCommands = 10;
constexpr int kFlags = 20;

std::string commandName(int c) { return "c" + std::string(c < 10 ? "0" : "") + std::to_string(c); }
std::string flagName(int f) { return "flag" + std::string(f < 10 ? "0" : "") + std::to_string(f); }

/// The file: every key of every command.
std::string fileText() {
  std::string out = "# every key of the tree\n";
  for (int c = 0; c < kCommands; ++c) {
    out += "\n[" + commandName(c) + "]\n";
    for (int f = 0; f < kFlags; ++f) {
      out += flagName(f) + " = ";
      switch (f % 4) {
        case 0: out += std::to_string(f * 7) + "\n"; break;
        case 1: out += "\"text " + std::to_string(f) + "\"\n"; break;
        case 2: out += "\"" + std::to_string(f) + "s\"\n"; break;
        default: out += "[\"a\", \"b\", \"c\"]\n"; break;
      }
    }
  }
  return out;
}

void defineCommand(argot::Cmd& c) {
  std::vector<argot::Handle<int>> numbers;
  for (int f = 0; f < kFlags; ++f) {
    const std::string name = flagName(f);
    switch (f % 4) {
      case 0: numbers.push_back(c.flag<int>({.name = name, .usage = "a number"})); break;
      case 1: c.flag<std::string>({.name = name, .usage = "a text"}); break;
      case 2: c.flag<std::chrono::milliseconds>({.name = name, .usage = "a duration"}); break;
      default: c.flag<std::vector<std::string>>({.name = name, .usage = "a list"}); break;
    }
  }
  c.run([numbers](argot::Context& x) {
    long long sum = 0;
    for (const auto& n : numbers) sum += *n;
    x.out("sum=" + std::to_string(sum));
  });
}

void defineRoot(argot::Cmd& c) {
  c.persistent<std::string>({.name = "config", .usage = "the configuration file"});
  argot::config::enable(c.command(), {.flag = "config"});
  for (int i = 0; i < kCommands; ++i) c.sub(commandName(i), "A command", defineCommand);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "write") {
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) return 1;
    const std::string text = fileText();
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok ? 0 : 1;
  }
  static argot::Tree tree{"bench-config", "A tree of 200 settable flags", defineRoot};
  return argot::execute(tree.command(), argc, argv);
}
