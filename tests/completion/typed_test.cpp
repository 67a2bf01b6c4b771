// Completion that reads the flag definitions: a choice's values, files of
// some extensions, directories, fixed values, argumentValues, repeatable
// flags offered again, exclusive partners hidden, missing required flags
// first, and one parse per request. Every case is the exact answer.
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/candidates.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/completion/request.hpp>
#include <argot/flags/flag.hpp>
#include <argot/flags/values.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>

// Two types of the test's own: a version (never a file name) and a path
// type whose traits say it may be one.
namespace typed_test {
struct Version {
  int major = 0;
};
struct Path {
  std::string text;
};
}  // namespace typed_test

template <>
struct argot::flags::ValueTraits<typed_test::Version> {
  static constexpr std::string_view typeName = "version";
  static std::optional<std::string> parse(std::string_view, typed_test::Version&) {
    return std::nullopt;
  }
  static std::string text(const typed_test::Version& v) { return std::to_string(v.major); }
};
template <>
struct argot::flags::ValueTraits<typed_test::Path> {
  static constexpr std::string_view typeName = "path";
  static constexpr bool completesFiles = true;
  static std::optional<std::string> parse(std::string_view text, typed_test::Path& out) {
    out.text = text;
    return std::nullopt;
  }
  static std::string text(const typed_test::Path& p) { return p.text; }
};

namespace argot::completion {
namespace {

using command::Command;
using command::Words;

// --- values of the kinds the request looks at, kept small on purpose ---

/// One of a fixed set of texts.
class ChoiceValue final : public flags::Value {
 public:
  ChoiceValue(std::string initial, std::vector<flags::Choice> choices)
      : value_(std::move(initial)), choices_(std::move(choices)) {}
  std::string_view typeName() const override { return "choice"; }
  std::string text() const override { return value_; }
  std::optional<std::string> set(std::string_view text) override {
    for (const flags::Choice& c : choices_) {
      if (c.value == text) {
        value_ = std::string(text);
        return std::nullopt;
      }
    }
    return "not a choice";
  }
  const std::vector<flags::Choice>* choices() const override { return &choices_; }

 private:
  std::string value_;
  std::vector<flags::Choice> choices_;
};

/// A count: "+1" adds one, a number sets it.
class CountValue final : public flags::Value {
 public:
  std::string_view typeName() const override { return "count"; }
  std::string text() const override { return std::to_string(count_); }
  std::optional<std::string> set(std::string_view text) override {
    if (text == "+1") {
      ++count_;
      return std::nullopt;
    }
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size()) return "not a count";
    count_ = count;
    return std::nullopt;
  }
  void reset(std::string_view) override { count_ = 0; }
  bool repeatable() const override { return true; }

 private:
  int count_ = 0;
};

/// A list: the first text given replaces the default, later ones append;
/// each text is split at commas.
class ListValue final : public flags::Value {
 public:
  explicit ListValue(std::vector<std::string> initial)
      : initial_(initial), items_(std::move(initial)) {}
  std::string_view typeName() const override { return "strings"; }
  std::string text() const override {
    std::string out = "[";
    for (std::size_t i = 0; i < items_.size(); ++i) out += (i ? "," : "") + items_[i];
    return out + "]";
  }
  std::optional<std::string> set(std::string_view text) override {
    if (!given_) items_.clear();
    given_ = true;
    std::size_t from = 0;
    for (;;) {
      const std::size_t comma = text.find(',', from);
      items_.emplace_back(text.substr(from, comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    return std::nullopt;
  }
  void reset(std::string_view) override {
    items_ = initial_;
    given_ = false;
  }
  bool repeatable() const override { return true; }

 private:
  std::vector<std::string> initial_;
  std::vector<std::string> items_;
  bool given_ = false;
};

// The test's own value types, defined as a program defines its own.
flags::Flag& addFlag(flags::FlagTable& table, std::unique_ptr<flags::Value> value, std::string name,
                     std::string shorthand, std::string usage, std::string noValueText = {}) {
  return table.defineValue(std::move(value), std::move(name), std::move(shorthand),
                           std::move(usage), std::move(noValueText));
}

/// The text of a flag's value, for the probes.
std::string valueText(Command& command, std::string_view name) {
  const flags::Flag* flag = command::mergedFlags(command).lookup(name);
  return flag == nullptr ? "?" : flag->value->text();
}

// --- the tree ---

struct TypedTree {
  Command root{"app", "An app"};
  Command install{"install [package]...", "Install packages", "", [](Command&, const Words&) {}};
  Command publish{"publish DIR", "Publish a directory", "", [](Command&, const Words&) {}};
  Command pick{"pick COLOUR", "Pick a colour", "", [](Command&, const Words&) {}};
  Command probe{"probe", "Show what the flags hold", "", [](Command&, const Words&) {}};
  std::string manifest, anyFile, dest, level, min, url, token, cfg, out, empty, shade, token2;
  bool latest = false;
  testing::FakeSystem system;

  TypedTree() {
    command::addChild(root, {&install, &publish, &pick, &probe});
    addFlag(root.persistentTable(), std::make_unique<CountValue>(), "verbose", "v", "say more",
            "+1")
        .withEnv("APP_VERBOSE");
    addFlag(root.persistentTable(), std::make_unique<ListValue>(std::vector<std::string>{"base"}),
            "tag", "", "tags")
        .withEnv("APP_TAGS");

    flags::FlagTable& f = install.flagTable();
    addFlag(
        f,
        std::make_unique<ChoiceValue>("text", std::vector<flags::Choice>{{"json", "JSON output"},
                                                                         {"text", "plain text"},
                                                                         {"yaml", ""}}),
        "format", "f", "output format");
    addFlag(f,
            std::make_unique<ChoiceValue>("light",
                                          std::vector<flags::Choice>{{"light", ""}, {"dim", ""}}),
            "shade", "", "colour shade")
        .completeWith(argot::complete::values({"dark\tthe program's own list"}));
    f.defineString(&manifest, "manifest", "", "", "manifest file")
        .completeWith(argot::complete::files({"toml", ".lock"}));
    f.defineString(&anyFile, "any-file", "", "", "any file")
        .completeWith(argot::complete::files({}));
    f.defineString(&dest, "dest", "", "", "destination")
        .completeWith(argot::complete::directories());
    f.defineString(&level, "level", "", "", "log level")
        .completeWith(argot::complete::values({"low\tquiet", "lowest", "high"}));
    addFlag(f, std::make_unique<ListValue>(std::vector<std::string>{}), "exclude", "x",
            "leave out");
    f.defineBool(&latest, "latest", "", false, "the latest version");
    f.defineString(&min, "min", "", "", "the lowest version");
    command::markMutuallyExclusive(install, {"latest", "min"});
    f.defineString(&url, "url", "u", "", "repository address").markRequired();
    f.defineString(&token, "token", "", "", "access token").markRequired().withEnv("APP_TOKEN");
    install.argumentValues = {"alpha\tfirst", "beta\tsecond", "alps"};

    // A function registered for a choice wins over its values.
    flags::Flag& cfgFlag =
        addFlag(f, std::make_unique<ChoiceValue>("a", std::vector<flags::Choice>{{"a", ""}}), "cfg",
                "", "configuration");
    install.registerFlagCandidates(cfgFlag, files({".ini", "conf"}));

    // Positional words are directories: the required flag goes for "".
    publish.flagTable().defineString(&token2, "token", "", "", "access token").markRequired();
    publish.candidates = directories();
    flags::Flag& outFlag = publish.flagTable().defineString(&out, "out", "", "", "output");
    publish.registerFlagCandidates(outFlag, directories());
    flags::Flag& emptyFlag = publish.flagTable().defineString(&empty, "empty", "", "", "x");
    publish.registerFlagCandidates(emptyFlag, files({}));

    pick.candidates = fixedValues({"red\tthe colour", "rose", "blue"});
    pick.argumentValues = {"never"};  // first, then the function's

    addFlag(probe.flagTable(), std::make_unique<ListValue>(std::vector<std::string>{"d"}),
            "exclude", "x", "leave out");
    probe.candidates = [](Command& c, const Words&, std::string_view) {
      return Completions{{"verbose=" + valueText(c, "verbose"),
                          "exclude=" + valueText(c, "exclude"), "tag=" + valueText(c, "tag")},
                         ShellCompDirectiveNoFileComp};
    };
  }

  std::string answer(const Words& words) {
    system.out.text.clear();
    system.err.text.clear();
    (void)command::runInvocation(root, system, words, builtIns());
    return system.out.text;
  }
};

struct Case {
  const char* name;
  Words words;
  const char* expected;
};

class Typed : public ::testing::TestWithParam<Case> {};

TEST_P(Typed, Answers) {
  TypedTree t;
  Words words{"__complete"};
  words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
  EXPECT_EQ(t.answer(words), GetParam().expected);
  // The same tree answers the same again, as a fresh process would.
  EXPECT_EQ(t.answer(words), GetParam().expected);
}

const char* const kAllInstallFlags =
    "--token\taccess token\n"
    "--url\trepository address\n"
    "--tag\ttags\n"
    "--verbose\tsay more\n"
    "-v\tsay more\n"
    "--any-file\tany file\n"
    "--cfg\tconfiguration\n"
    "--dest\tdestination\n"
    "--exclude\tleave out\n"
    "-x\tleave out\n"
    "--format\toutput format\n"
    "-f\toutput format\n"
    "--help\thelp for install\n"
    "-h\thelp for install\n"
    "--latest\tthe latest version\n"
    "--level\tlog level\n"
    "--manifest\tmanifest file\n"
    "--min\tthe lowest version\n"
    "--shade\tcolour shade\n"
    "-u\trepository address\n"
    ":4\n";

INSTANTIATE_TEST_SUITE_P(
    Table, Typed,
    ::testing::Values(
        // A choice: its values with descriptions, filtered, no file names.
        Case{"ChoiceAll",
             {"install", "--format", ""},
             "json\tJSON output\ntext\tplain text\nyaml\n:4\n"},
        Case{"ChoicePrefix", {"install", "--format=j"}, "json\tJSON output\n:4\n"},
        Case{"ChoiceShorthand", {"install", "-f", "t"}, "text\tplain text\n:4\n"},
        Case{"ChoiceNone", {"install", "-f", "z"}, ":4\n"},
        Case{"ChoiceExplicitListWins",
             {"install", "--shade", ""},
             "dark\tthe program's own list\n:4\n"},
        Case{"ChoiceFunctionWins", {"install", "--cfg", ""}, "ini\nconf\n:8\n"},
        // Files: the extensions, without the dot, unfiltered; none: all files.
        Case{"Files", {"install", "--manifest", ""}, "toml\nlock\n:8\n"},
        Case{"FilesTyped", {"install", "--manifest=sub/x"}, "toml\nlock\n:8\n"},
        Case{"FilesAny", {"install", "--any-file", ""}, ":0\n"},
        // Directories.
        Case{"Directories", {"install", "--dest", "sr"}, ":16\n"},
        // Fixed values, filtered by the typed prefix.
        Case{"Fixed", {"install", "--level", "lo"}, "low\tquiet\nlowest\n:4\n"},
        Case{"FixedNone", {"install", "--level", "z"}, ":4\n"},
        // argumentValues, filtered, at every position, after "--" too.
        Case{"ArgumentValues", {"install", "al"}, "alpha\tfirst\nalps\n:4\n"},
        Case{"ArgumentValuesLater", {"install", "alpha", "b"}, "beta\tsecond\n:4\n"},
        Case{"ArgumentValuesAfterTerminator", {"install", "--", "a"}, "alpha\tfirst\nalps\n:4\n"},
        Case{"ArgumentValuesNoMatch", {"install", "q"}, ":4\n"},
        // The helpers.
        Case{"FixedValuesHelper", {"pick", "r"}, "red\tthe colour\nrose\n:4\n"},
        Case{"FixedValuesHelperAll", {"pick", ""}, "never\nred\tthe colour\nrose\nblue\n:4\n"},
        Case{"DirectoriesHelper", {"publish", "--out", ""}, ":16\n"},
        Case{"FilesHelperNoExtensions", {"publish", "--empty", ""}, ":0\n"},
        // A repeatable flag is offered again; a flag given once is not.
        Case{"ListOfferedAgain", {"install", "-x", "a", "--ex"}, "--exclude\tleave out\n:4\n"},
        Case{"CounterOfferedAgain", {"install", "-vv", "--v"}, "--verbose\tsay more\n:4\n"},
        Case{"GivenNotOffered", {"install", "--level", "low", "--le"}, ":4\n"},
        // Exclusive partners: once one is given, the other goes.
        Case{"ExclusiveBoth",
             {"install", "--m"},
             "--manifest\tmanifest file\n--min\tthe lowest version\n:4\n"},
        Case{"ExclusiveAfterLatest",
             {"install", "--latest", "--m"},
             "--manifest\tmanifest file\n:4\n"},
        Case{"ExclusiveAfterMin", {"install", "--min", "1", "--l"}, "--level\tlog level\n:4\n"},
        // Missing required flags first, for "-" and for "".
        Case{"RequiredFirstDash", {"install", "-"}, kAllInstallFlags},
        Case{"RequiredFirstEmpty",
             {"install", ""},
             "--token\taccess token\n--url\trepository address\n"
             "alpha\tfirst\nbeta\tsecond\nalps\n:4\n"},
        Case{"RequiredOneGiven",
             {"install", "-u", "x", ""},
             "--token\taccess token\nalpha\tfirst\nbeta\tsecond\nalps\n:4\n"},
        Case{"RequiredAllGiven",
             {"install", "--url=x", "--token", "y", ""},
             "alpha\tfirst\nbeta\tsecond\nalps\n:4\n"},
        Case{"RequiredNotForOtherPrefixes", {"install", "--u"}, "--url\trepository address\n:4\n"},
        // A directory answer takes no flag names among its lines.
        Case{"RequiredNotWithDirectories", {"publish", ""}, ":16\n"},
        Case{"RequiredDashWithDirectories",
             {"publish", "-"},
             "--token\taccess token\n--tag\ttags\n--verbose\tsay more\n-v\tsay more\n"
             "--empty\tx\n--help\thelp for publish\n-h\thelp for publish\n--out\toutput\n:4\n"},
        // One parse: a counter given as -vv holds 2, a list the values given once.
        Case{"OneParseCounter", {"probe", "-vv", ""}, "verbose=2\nexclude=[d]\ntag=[base]\n:4\n"},
        // The request command's own words: its flags are not parsed at all.
        Case{"OneParseRequestOwnWords", {"__complete", "probe", "-vv", ""}, ":0\n"},
        Case{"OneParseList",
             {"probe", "-x", "a,b", "--exclude", "c", "--tag", "t", "-v", ""},
             "verbose=1\nexclude=[a,b,c]\ntag=[t]\n:4\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TypedCompletion, RequiredFirstWithoutDescriptions) {
  TypedTree t;
  EXPECT_EQ(t.answer({"__completeNoDesc", "install", "--url", "x", ""}),
            "--token\nalpha\nbeta\nalps\n:4\n");
}

// The kept candidates (no listing written as it goes) put the same lines first.
TEST(TypedCompletion, RequiredFirstAmongTheKeptCandidates) {
  TypedTree t;
  (void)t.answer({"__complete", "install", ""});  // attaches the request command
  Command* request = nullptr;
  for (Command* c : t.root.children()) {
    if (c->name() == kRequestCommand) request = c;
  }
  ASSERT_NE(request, nullptr);
  setSystem(t.root, &t.system);
  const Answer install = computeCompletions(*request, {"install", "-u", "x", ""});
  EXPECT_EQ(
      install.completions.candidates,
      (std::vector<std::string>{"--token\taccess token", "alpha\tfirst", "beta\tsecond", "alps"}));
  const Answer publish = computeCompletions(*request, {"publish", ""});
  EXPECT_TRUE(publish.completions.candidates.empty());
  EXPECT_EQ(publish.completions.directive, ShellCompDirectiveFilterDirs);
  setSystem(t.root, nullptr);
}

// Environment defaults come from the rules of the command layer; until they
// are in place the cases below have nothing to look at.
bool environmentDefaultsApplied() {
  Command c{"c", "c"};
  std::string text;
  flags::Flag& flag = c.flagTable().defineString(&text, "x", "", "", "x").withEnv("C_X");
  testing::FakeSystem system;
  system.env = {{"C_X", "y"}};
  platform::System* before = setSystem(c, &system);
  (void)command::applyEnvironmentDefaults(c);
  setSystem(c, before);
  return flag.setFromEnvironment;
}

TEST(TypedCompletion, RequiredSatisfiedByTheEnvironment) {
  if (!environmentDefaultsApplied()) GTEST_SKIP() << "no environment defaults yet";
  TypedTree t;
  t.system.env = {{"APP_TOKEN", "t"}};
  EXPECT_EQ(t.answer({"__complete", "install", ""}),
            "--url\trepository address\nalpha\tfirst\nbeta\tsecond\nalps\n:4\n");
  // Still offered by name: the command line wins over the variable.
  EXPECT_EQ(t.answer({"__complete", "install", "--to"}), "--token\taccess token\n:4\n");
}

TEST(TypedCompletion, EnvironmentDefaultsSeenOnceAndUnderTheCommandLine) {
  if (!environmentDefaultsApplied()) GTEST_SKIP() << "no environment defaults yet";
  TypedTree t;
  t.system.env = {{"APP_VERBOSE", "2"}, {"APP_TAGS", "e1,e2"}};
  EXPECT_EQ(t.answer({"__complete", "probe", ""}), "verbose=2\nexclude=[d]\ntag=[e1,e2]\n:4\n");
  EXPECT_EQ(t.answer({"__complete", "probe", "-v", "--tag", "c", ""}),
            "verbose=1\nexclude=[d]\ntag=[c]\n:4\n");
  // A variable that is no valid value leaves the TAB alone.
  t.system.env = {{"APP_VERBOSE", "many"}};
  EXPECT_EQ(t.answer({"__complete", "probe", "-vvv", ""}),
            "verbose=3\nexclude=[d]\ntag=[base]\n:4\n");
  EXPECT_EQ(t.answer({"__complete", "probe", ""}), "verbose=0\nexclude=[d]\ntag=[base]\n:4\n");
}

// The built-in commands run without the rules, so a required persistent
// flag is not offered first there; the program's own command still has it.
TEST(TypedCompletion, NoRequiredFlagsFirstForTheBuiltInCommands) {
  Command root{"app", "app"};
  Command sub{"sub", "Sub", "", [](Command&, const Words&) {}};
  std::string store;
  root.persistentTable().defineString(&store, "store", "s", "", "store root").markRequired();
  command::addChild(root, sub);
  const auto out = [&](const Words& words) { return testing::run(root, words).out; };
  EXPECT_EQ(out({"__complete", "help", ""}),
            "completion\tGenerate the autocompletion script for the specified shell\n"
            "help\tHelp about any command\nsub\tSub\n:4\n");
  EXPECT_EQ(out({"__complete", "help", "-"}).substr(0, 14), "--store\tstore ");
  EXPECT_EQ(out({"__complete", "completion", "bash", ""}), ":4\n");
  EXPECT_EQ(out({"__complete", "sub", ""}), "--store\tstore root\n:0\n");
  // The root has no action: it needs no flag, its children do.
  EXPECT_EQ(out({"__complete", ""}).substr(0, 11), "completion\t");
}

TEST(Helpers, AnswerAsTheyPromise) {
  Command c{"c", "c"};
  const Words none;
  const Completions fixed =
      fixedValues({"main\tthe main one", "extra", "mainline"})(c, none, "main");
  EXPECT_EQ(fixed.candidates, (std::vector<std::string>{"main\tthe main one", "mainline"}));
  EXPECT_EQ(fixed.directive, ShellCompDirectiveNoFileComp);
  const Completions withExtensions = files({"toml", ".lock", ""})(c, none, "x");
  EXPECT_EQ(withExtensions.candidates, (std::vector<std::string>{"toml", "lock"}));
  EXPECT_EQ(withExtensions.directive, ShellCompDirectiveFilterFileExt);
  const Completions anyFile = files({})(c, none, "");
  EXPECT_TRUE(anyFile.candidates.empty());
  EXPECT_EQ(anyFile.directive, ShellCompDirectiveDefault);
  const Completions dirs = directories()(c, none, "s");
  EXPECT_TRUE(dirs.candidates.empty());
  EXPECT_EQ(dirs.directive, ShellCompDirectiveFilterDirs);
}

// A value that is never a file name is completed with nothing, not with the
// shell's file names; texts, and types whose traits say so, keep them.
TEST(TypedCompletion, ValuesThatAreNoFileNamesOfferNone) {
  Command root{"app", "app", "", [](Command&, const Words&) {}};
  unsigned jobs = 4;
  double rate = 0;
  std::chrono::seconds timeout{30};
  std::vector<int> weights;
  std::vector<std::string> names;
  typed_test::Version version;
  typed_test::Path path;
  long long count = 0;
  std::string text;
  flags::FlagTable& t = root.flagTable();
  t.define(&jobs, "jobs", "", 4u, "");
  t.define(&rate, "rate", "", 0.0, "");
  t.define(&timeout, "timeout", "", std::chrono::seconds{30}, "");
  t.define(&weights, "weights", "", std::vector<int>{}, "");
  t.define(&names, "names", "", std::vector<std::string>{}, "");
  t.define(&version, "version-min", "", typed_test::Version{}, "");
  t.define(&path, "path", "", typed_test::Path{}, "");
  t.define(&count, "count", "", 0LL, "");
  t.define(&text, "text", "", std::string{}, "");
  const std::pair<const char*, const char*> cases[] = {
      {"jobs", ":4\n"},  {"rate", ":4\n"},  {"timeout", ":4\n"},     {"weights", ":4\n"},
      {"names", ":0\n"}, {"path", ":0\n"},  {"version-min", ":4\n"}, {"text", ":0\n"},
      // The integer flag defineInt gives answers as every other number.
      {"count", ":4\n"},
  };
  for (const auto& [flag, answer] : cases) {
    EXPECT_EQ(testing::run(root, {"__complete", std::string("--") + flag, ""}).out, answer) << flag;
  }
}

}  // namespace
}  // namespace argot::completion
