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
        case 0:
          out += std::to_string(f * 7) + "\n";
          break;
        case 1:
          out += "\"text " + std::to_string(f) + "\"\n";
          break;
        case 2:
          out += "\"" + std::to_string(f) + "s\"\n";
          break;
        default:
          out += "[\"a\", \"b\", \"c\"]\n";
          break;
      }
    }
  }
  return out;
}

// The values, bound through the flag table: generated names are not the
// literals the short definitions take.
int numbers[kCommands][kFlags];
std::string texts[kCommands][kFlags];
std::chrono::milliseconds durations[kCommands][kFlags];
std::vector<std::string> lists[kCommands][kFlags];

void defineCommand(argot::Cmd& c, int i) {
  argot::flags::FlagTable& table = c.command().flagTable();
  for (int f = 0; f < kFlags; ++f) {
    const std::string name = flagName(f);
    switch (f % 4) {
      case 0:
        table.define(&numbers[i][f], name, "", 0, "a number");
        break;
      case 1:
        table.define(&texts[i][f], name, "", std::string(), "a text");
        break;
      case 2:
        table.define(&durations[i][f], name, "", std::chrono::milliseconds{0}, "a duration");
        break;
      default:
        table.define(&lists[i][f], name, "", {}, "a list");
        break;
    }
  }
  c.run([i](argot::Context& x) {
    long long sum = 0;
    for (int f = 0; f < kFlags; f += 4) sum += numbers[i][f];
    x.out("sum=" + std::to_string(sum));
  });
}

void defineRoot(argot::Cmd& c) {
  c.persistent<std::string>({.name = "config", .usage = "the configuration file"});
  for (int i = 0; i < kCommands; ++i) {
    c.sub(commandName(i), "A command", [i](argot::Cmd& c) { defineCommand(c, i); });
  }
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
  static argot::Tree tree{"bench-config",
                          "A tree of 200 settable flags",
                          {.valueSource = argot::config::file({.flag = "config"})},
                          defineRoot};
  return argot::execute(tree.command(), argc, argv);
}
