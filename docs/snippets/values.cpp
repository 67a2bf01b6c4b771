// Flags of every value type: sized and unsigned integers, floating point,
// durations, lists, a counter, a choice and a type of the program's own.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;
using namespace std::chrono_literals;

// A type of the program's own: "MAJOR.MINOR".
struct Version {
  unsigned major = 0;
  unsigned minor = 0;
};

// Three members tell argot how to read, write and name it.
template <>
struct argot::flags::ValueTraits<Version> {
  static constexpr std::string_view typeName = "version";
  // nullopt, or what is wrong: the error names the flag and the text given.
  static std::optional<std::string> parse(std::string_view text, Version& out) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return "want MAJOR.MINOR";
    // The framework's own integer traits do the digits.
    if (auto failure = ValueTraits<unsigned>::parse(text.substr(0, dot), out.major)) return failure;
    return ValueTraits<unsigned>::parse(text.substr(dot + 1), out.minor);
  }
  static std::string text(const Version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor);
  }
};

unsigned jobs = 0;
std::int8_t priority = 0;
double rate = 0;
std::chrono::milliseconds timeout{};
std::vector<std::string> exclude;
std::vector<int> weights;
int verbose = 0;
std::string format;
Version minimum;

Command rootCmd{"pack", "Packs files"};

int main() {
  argot::flags::FlagTable& flags = rootCmd.flagTable();
  // The type comes from the variable: unsigned is "uint", std::int8_t "int8".
  flags.define(&jobs, "jobs", "j", 4, "parallel jobs");
  flags.define(&priority, "priority", "", 0, "order among others");
  flags.define(&rate, "rate", "", 0, "MiB/s, 0 for no limit");
  // "1h30m", "250ms", "1.5s"; shown as "1m30s", "250ms", "1.5s".
  flags.define(&timeout, "timeout", "", 30s, "give up after");
  // Repeatable, and split at commas: -x a -x b,c is [a,b,c].
  flags.define(&exclude, "exclude", "x", {}, "leave these out");
  flags.define(&weights, "weights", "", {1, 2}, "one per file");
  // -vvv, --verbose --verbose, --verbose=3.
  flags.defineCounter(&verbose, "verbose", "v", "say more");
  flags.defineChoice(&format, "format", "f", "text",
                     {{"json", "one JSON object"}, {"text", "aligned lines"}}, "output format");
  flags.define(&minimum, "min", "", Version{1, 0}, "oldest version to accept");

  rootCmd.action = [](Command& self, const Words&) {
    std::string line = "jobs=" + std::to_string(jobs) + " verbose=" + std::to_string(verbose);
    line += " timeout=" + self.flagTable().lookup("timeout")->value->text();
    line += " exclude=" + self.flagTable().lookup("exclude")->value->text();
    line += " weights=" + self.flagTable().lookup("weights")->value->text();
    line += " format=" + format + " min=" + std::to_string(minimum.major) + "." +
            std::to_string(minimum.minor) + "\n";
    (void)self.system().standardOutput().write(line);
  };

  const auto run = [](const Words& words) {
    argot::testing::FakeSystem system;
    (void)argot::command::runInvocation(rootCmd, system, words, argot::completion::builtIns());
    return system.out.text + system.err.text;
  };

  const std::string given = run({"-j", "8", "-vv", "--timeout", "1m30s", "-x", "docs", "-x",
                                 "tests,cache", "--weights", "5", "-f", "json", "--min", "2.1"});
  // Every invocation starts from the definitions again.
  const std::string defaults = run({});
  const std::string wrong = run({"--format", "xml"});
  const std::string help = run({"--help"});

  const bool ok =
      given ==
          "jobs=8 verbose=2 timeout=1m30s exclude=[docs,tests,cache] weights=[5] format=json "
          "min=2.1\n" &&
      defaults == "jobs=4 verbose=0 timeout=30s exclude=[] weights=[1,2] format=text min=1.0\n" &&
      wrong.starts_with(
          "Error: invalid argument \"xml\" for \"-f, --format\" flag: must be one of json, "
          "text\n") &&
      help.find("  -f, --format json|text   output format (default text)\n") != std::string::npos &&
      help.find("  -x, --exclude strings    leave these out\n") != std::string::npos &&
      help.find("  -v, --verbose            say more\n") != std::string::npos &&
      help.find("      --timeout duration   give up after (default 30s)\n") != std::string::npos &&
      help.find("      --min version        oldest version to accept (default 1.0)\n") !=
          std::string::npos;
  if (!ok) {
    std::fprintf(stderr, "unexpected:\n%s%s%s%s", given.c_str(), defaults.c_str(), wrong.c_str(),
                 help.c_str());
    return 1;
  }
  return 0;
}
