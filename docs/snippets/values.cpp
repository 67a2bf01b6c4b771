// Flags of every kind of value: sized and unsigned integers, floating point,
// durations, lists, a counter, a choice and a type of the program's own.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

using namespace std::chrono_literals;

// [traits]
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
// [/traits]

argot::Tree tree{"pack", "Packs files", [](argot::Cmd& c) {
  auto jobs = c.flag<unsigned>({.name = "jobs", .shorthand = 'j', .usage = "parallel jobs",
                                .defaultValue = 4});
  auto priority = c.flag<std::int8_t>({.name = "priority", .usage = "order among others"});
  auto rate = c.flag<double>({.name = "rate", .usage = "MiB/s, 0 for no limit"});
  // "1h30m", "250ms", "1.5s"; shown as "1m30s", "250ms", "1.5s".
  auto timeout = c.flag<std::chrono::milliseconds>(
      {.name = "timeout", .usage = "give up after", .defaultValue = 30s});
  // Repeatable; with a delimiter "-x a -x b,c" is [a,b,c].
  auto exclude = c.flag<std::vector<std::string>>(
      {.name = "exclude", .shorthand = 'x', .usage = "leave these out", .delimiter = ','});
  auto weights = c.flag<std::vector<int>>(
      {.name = "weights", .usage = "one per file", .defaultValue = {1, 2}, .delimiter = ','});
  auto verbose = c.counter({.name = "verbose", .shorthand = 'v', .usage = "say more"});  // -vvv
  auto format = c.flag<std::string>({.name = "format", .shorthand = 'f', .usage = "output format",
                                     .defaultValue = "text",
                                     .choices = {{"json", "one JSON object"},
                                                 {"text", "aligned lines"}}});
  auto min = c.flag<Version>(
      {.name = "min", .usage = "oldest version to accept", .defaultValue = Version{1, 0}});
  auto owner = c.flag<std::optional<std::string>>({.name = "owner", .usage = "the owner"});
  c.run([=](argot::Context& x) {
    x.out("jobs=" + jobs.text() + " priority=" + priority.text() + " rate=" + rate.text() +
          " verbose=" + verbose.text() + " timeout=" + timeout.text() + " exclude=" +
          exclude.text() + " weights=" + weights.text() + " format=" + *format + " min=" +
          min.text() + " owner=" + owner->value_or("-"));
  });
}};

int main() {
  const auto out = [](std::vector<std::string> words) {
    const argot::testing::RunResult result = argot::testing::run(tree, std::move(words));
    return result.out + result.err;
  };
  const std::string given = out({"-j", "8", "-vv", "--timeout", "1m30s", "-x", "docs", "-x",
                                 "tests,cache", "--weights", "5", "-f", "json", "--min", "2.1",
                                 "--priority", "-3", "--rate", "2.5", "--owner", "ann"});
  const std::string defaults = out({});  // every invocation starts from the definitions again
  const std::string wrong = out({"--format", "xml"});
  const std::string help = out({"--help"});
  const bool ok =
      given ==
          "jobs=8 priority=-3 rate=2.5 verbose=2 timeout=1m30s exclude=[docs,tests,cache] "
          "weights=[5] format=json min=2.1 owner=ann\n" &&
      defaults ==
          "jobs=4 priority=0 rate=0 verbose=0 timeout=30s exclude=[] weights=[1,2] format=text "
          "min=1.0 owner=-\n" &&
      wrong.starts_with("Error: invalid argument \"xml\" for \"-f, --format\" flag: must be one "
                        "of json, text\n") &&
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
