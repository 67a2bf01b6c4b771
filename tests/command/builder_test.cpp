// The short definitions: flags in one statement with handles, typed
// arguments, validators, hooks, the short print and the per-tree switches,
// each run as an invocation of a small tree.
#include <argot/command/builder.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>

// A program's own type: a colour given as a name.
struct Colour {
  // The initial 0 is neither of the two colours that parse accepts.
  int rgb = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};
// The specialisation has to be declared before Colour is first used as an argument's type, since
// the language allows no later one once the template has been instantiated for it.
template <>
struct argot::flags::ValueTraits<Colour> {
  // This name appears in definition errors, as in "is no colour".
  static constexpr std::string_view typeName = "colour";
  // An empty optional means success, and a text is the reason for the failure, which the caller
  // appends to its own message. In the two good cases the comma operator assigns out first and
  // then yields the empty optional; on failure out is left as it was.
  static std::optional<std::string> parse(std::string_view text, Colour& out) {
    if (text == "red") return out = {0xff0000}, std::nullopt;
    if (text == "blue") return out = {0x0000ff}, std::nullopt;
    return "not a colour: " + std::string(text);
  }
  // Anything but red comes back as "blue", the initial 0 included, so the text is the inverse of
  // parse for the two parsed values alone.
  static std::string text(const Colour& value) { return value.rgb == 0xff0000 ? "red" : "blue"; }
};

namespace {

using namespace std::chrono_literals;
using argot::Check;
using argot::Cmd;
using argot::Context;
using argot::command::Command;
using argot::testing::RunResult;
using Strings = std::vector<std::string>;
using argot::command::Words;

// A Tree can be passed where the Command is expected, which is how the tests call this. Words and
// environment are moved on, and the result holds the two output texts and the status.
RunResult run(Command& root, Strings words,
              std::vector<std::pair<std::string, std::string>> env = {}) {
  return argot::testing::run(root, std::move(words), std::move(env));
}

// Gives one line for each problem, and an empty string for a correct tree. The check reaches into
// children that no run has defined yet, and it goes on after the first problem, whereas a run
// stops there.
std::string problems(Command& root) {
  std::string out;
  for (const auto& problem : argot::command::checkDefinitions(root)) {
    out += argot::command::describe(problem) + "\n";
  }
  return out;
}

// --- what does not compile ----------------------------------------------------------

// The action and the hooks take a context and return void, Status or Error,
// as a record's action may; a callable of any other shape is no action.
using argot::command::detail::ContextCallable;
static_assert(ContextCallable<void (*)(Context&), Context>);
static_assert(ContextCallable<argot::Status (*)(Context&), Context>);
static_assert(ContextCallable<argot::Error (*)(Context&), Context>);
// The refused result types below could otherwise be mistaken for a status: nothing says whether an
// int, a bool or an optional Error that comes back means success.
static_assert(!ContextCallable<int (*)(Context&), Context>);
static_assert(!ContextCallable<bool (*)(Context&), Context>);
static_assert(!ContextCallable<std::optional<argot::Error> (*)(Context&), Context>);
// This is the shape with a command and its words as two parameters. It is not callable with a
// Context alone, so it is refused here even though it returns void.
static_assert(!ContextCallable<void (*)(Command&, const argot::command::Words&), Context>);

// A rule converts only to a check of a type it can read.
static_assert(std::is_convertible_v<argot::command::Range<int>, Check<unsigned>>);
// Whole seconds convert to milliseconds without loss, so atLeast(0s) can check a flag of
// milliseconds, as a test below does.
static_assert(std::is_convertible_v<argot::command::Range<std::chrono::seconds>,
                                    Check<std::chrono::milliseconds>>);
// A range needs an ordered value of its own kind. Plain numbers and durations do not mix in either
// direction, because a bare 5 would not say which unit it counts, and neither text nor bool takes
// a numeric range.
static_assert(!std::is_convertible_v<argot::command::Range<int>, Check<std::string>>);
static_assert(!std::is_convertible_v<argot::command::Range<int>, Check<std::chrono::seconds>>);
static_assert(!std::is_convertible_v<argot::command::Range<std::chrono::seconds>, Check<int>>);
static_assert(!std::is_convertible_v<argot::command::Range<int>, Check<bool>>);
static_assert(std::is_convertible_v<argot::command::ExistingPath, Check<std::string>>);
static_assert(!std::is_convertible_v<argot::command::ExistingPath, Check<int>>);
// The set is kept as text and read with the parser of the flag's type, so it fits an int as well
// as a string. An item that does not parse is found later, when the definition is checked.
static_assert(std::is_convertible_v<argot::command::OneOf, Check<int>>);
// The predicate takes an int, so it cannot be handed a string. The lambda stands inside decltype
// and is never called.
static_assert(!std::is_convertible_v<decltype(argot::satisfies([](int n) { return n > 0; }, "")),
                                     Check<std::string>>);

// A handle is made only by Cmd: none can be empty or made up.
static_assert(!std::is_default_constructible_v<argot::Handle<int>>);
// Since a handle cannot be default-constructed, code that must declare one before it has a value
// wraps it in std::optional, as the test with two trees does.
static_assert(!std::is_default_constructible_v<argot::Arg<int>>);
// A flag without a name is no FlagSpec.
static_assert(!std::is_default_constructible_v<argot::command::FlagSpec<int>>);
static_assert(!std::is_default_constructible_v<argot::command::ArgSpec<int>>);

// --- flags: types, defaults, help -----------------------------------------------------

TEST(ShortFlags, HelpShowsTypesDefaultsAndNoDefaultForAnOptional) {
  // The expected help is ordered by name, not by declaration: ttl is declared before mode but
  // listed after it. The choices of mode take the place of its type, and secret, being hidden, has
  // no line. For ttl no default is shown, because an optional flag that is not given has no value.
  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        (void)c.flag<unsigned>({.name = "jobs",
                                .shorthand = 'j',
                                .usage = "parallel jobs",
                                .defaultValue = 4,
                                .env = "APP_JOBS"});
        (void)c.flag<std::optional<std::chrono::seconds>>({.name = "ttl", .usage = "time to live"});
        (void)c.flag<std::string>({.name = "mode",
                                   .usage = "how",
                                   .defaultValue = "fast",
                                   .choices = {{"fast", "quickly"}, {"safe", "carefully"}}});
        (void)c.flag<std::string>({.name = "secret", .usage = "hidden", .hidden = true});
        (void)c.flag<std::string>({.name = "url", .usage = "where", .required = true});
        c.run([](Context&) {});
      }};
  // The required --url is missing from this run, yet the status is 0: asking for help comes before
  // the check for required flags.
  const RunResult result = run(tree, {"--help"});
  EXPECT_EQ(result.out,
            "An app\n"
            "\n"
            "Usage:\n"
            "  app [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help             help for app\n"
            "  -j, --jobs uint        parallel jobs (default 4) (env APP_JOBS)\n"
            "      --mode fast|safe   how (default fast)\n"
            "      --ttl duration     time to live\n"
            "      --url string       where (required)\n");
  EXPECT_EQ(result.status, 0);
}

TEST(ShortFlags, HandlesReadValuesGivenAndTextFreshInEveryInvocation) {
  // One tree serves all the cases, so values left behind by one run would show in the next. The
  // last case repeats the first for that reason: after "--jobs 8" and "--tag a,b" it must again
  // print the default 4 and an empty list.
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     auto jobs = c.flag<unsigned>({.name = "jobs", .defaultValue = 4, .env = "APP_JOBS"});
                     auto ttl = c.flag<std::optional<std::chrono::seconds>>({.name = "ttl"});
                     // The delimiter splits one word into items, so "a,b" gives the two items a
                     // and b.
                     auto tags = c.flag<Strings>({.name = "tag", .delimiter = ','});
                     // Capturing by copy copies the handles, not the values, so the action of a
                     // tree that was defined once still reads what the present run was given.
                     c.run([=](Context& x) {
                       // A value from the environment counts as given: APP_JOBS=6 prints "jobs=6
                       // given=yes". text() writes a value in its standard form, not as it was
                       // typed, so 90s comes out as 1m30s. The ttl and the first tag are tested
                       // before they are read, since either may be absent.
                       x.out("jobs=" + jobs.text() + " given=" + (jobs.given() ? "yes" : "no") +
                             " ttl=" + (ttl->has_value() ? ttl.text() : "none") + " tags=" +
                             tags.text() + " first=" + (tags->empty() ? "" : tags->at(0)));
                     });
                   }};
  struct Case {
    Strings words;
    std::vector<std::pair<std::string, std::string>> env;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{}, {}, "jobs=4 given=no ttl=none tags=[] first=\n"},
      {{"--jobs", "8", "--ttl", "90s", "--tag", "a,b"},
       {},
       "jobs=8 given=yes ttl=1m30s tags=[a,b] first=a\n"},
      {{}, {{"APP_JOBS", "6"}}, "jobs=6 given=yes ttl=none tags=[] first=\n"},
      {{"--tag", "c"}, {}, "jobs=4 given=no ttl=none tags=[c] first=c\n"},
      {{}, {}, "jobs=4 given=no ttl=none tags=[] first=\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = run(tree, c.words, c.env);
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.words);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

// --- validators ------------------------------------------------------------------------

TEST(Validators, EachRuleNamesTheFlagTheValueAndTheRule) {
  // The process id in the name keeps test processes that run at the same time from sharing, and
  // then deleting, one directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("argot_builder_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "a.toml").string();
  {
    FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
  }

  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        // Both bounds belong to the range: 64 passes, 0 and 65 do not. The rule holds for a value
        // from APP_JOBS as well, and the error then names the variable.
        auto jobs = c.flag<unsigned>(
            {.name = "jobs", .defaultValue = 4, .env = "APP_JOBS", .check = argot::between(1, 64)});
        // The bound is given in seconds and the flag holds milliseconds. The error writes the
        // bound as "0s", and "-3s" is read as the flag's value although it begins with a dash.
        auto ttl = c.flag<std::chrono::milliseconds>({.name = "ttl", .check = argot::atLeast(0s)});
        auto level = c.flag<int>({.name = "level", .check = argot::atMost(3)});
        // The rule is applied to each item of the list. The part of an item before the tab is the
        // value, and the rest describes it in completions, so the error lists "admin, dev" without
        // the description.
        auto roles =
            c.flag<Strings>({.name = "roles",
                             .check = argot::oneOf({"admin", "dev\tdevelopers"}),
                             .delimiter = ','});
        // Both rules must hold, and the error names the one that failed: 0 gives "at least 1" and
        // 10 gives "at most 9". The error quotes the whole word "3,0", not the offending item.
        auto sizes = c.flag<std::vector<int>>({.name = "sizes",
                                               .check = argot::atLeast(1) && argot::atMost(9),
                                               .delimiter = ','});
        (void)c.flag<std::string>({.name = "config", .check = argot::existingFile()});
        (void)c.flag<std::string>({.name = "out", .check = argot::existingDirectory()});
        // The predicate takes a plain int although the flag is optional: it sees the value inside.
        // A flag that is not given passes, as the cases without --even show.
        auto even = c.flag<std::optional<int>>(
            {.name = "even",
             .check = argot::satisfies([](int n) { return n % 2 == 0; }, "must be even")});
        c.run([=](Context& x) {
          x.out("jobs=" + jobs.text() + " ttl=" + ttl.text() + " level=" + level.text() +
                " roles=" + roles.text() + " sizes=" + sizes.text() + " even=" + even.text());
        });
      }};
  struct Case {
    Strings words;
    std::vector<std::pair<std::string, std::string>> env;
    std::string err;  // the first line; empty: the run succeeds
  };
  // Parsing comes before the rule: "--jobs x" reports that the text is no number and says nothing
  // of the range. The first case sits on the edges, with jobs at its upper bound 64 and ttl at its
  // lower bound 0s.
  const std::vector<Case> cases = {
      {{"--jobs", "64", "--ttl", "0s", "--level", "-5", "--roles", "admin,dev"}, {}, ""},
      {{"--jobs", "0"},
       {},
       "Error: invalid argument \"0\" for \"--jobs\" flag: must be between 1 and 64"},
      {{"--jobs", "65"},
       {},
       "Error: invalid argument \"65\" for \"--jobs\" flag: must be between 1 and 64"},
      {{"--jobs", "x"},
       {},
       "Error: invalid argument \"x\" for \"--jobs\" flag: parseUint: parsing \"x\": invalid "
       "syntax"},
      {{},
       {{"APP_JOBS", "99"}},
       "Error: invalid argument \"99\" for \"--jobs\" flag from environment variable APP_JOBS: "
       "must be between 1 and 64"},
      {{"--ttl", "-3s"},
       {},
       "Error: invalid argument \"-3s\" for \"--ttl\" flag: must be at least 0s"},
      {{"--level", "4"},
       {},
       "Error: invalid argument \"4\" for \"--level\" flag: must be at most 3"},
      {{"--roles", "admin,root"},
       {},
       "Error: invalid argument \"admin,root\" for \"--roles\" flag: must be one of admin, dev"},
      {{"--sizes", "3,0"},
       {},
       "Error: invalid argument \"3,0\" for \"--sizes\" flag: must be at least 1"},
      {{"--sizes", "3,10"},
       {},
       "Error: invalid argument \"3,10\" for \"--sizes\" flag: must be at most 9"},
      {{"--config", file}, {}, ""},
      {{"--config", dir.string()},
       {},
       "Error: invalid argument \"" + dir.string() +
           "\" for \"--config\" flag: must name an existing file"},
      {{"--out", dir.string()}, {}, ""},
      {{"--out", file},
       {},
       "Error: invalid argument \"" + file +
           "\" for \"--out\" flag: must name an existing directory"},
      {{"--even", "4"}, {}, ""},
      {{"--even", "3"}, {}, "Error: invalid argument \"3\" for \"--even\" flag: must be even"},
  };
  for (const Case& c : cases) {
    const RunResult result = run(tree, c.words, c.env);
    // The first line holds the error. When nothing was written, find gives npos and substr returns
    // the whole, empty, text, which matches the empty err of a case that succeeds.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(first, c.err) << testing::PrintToString(c.words);
    EXPECT_EQ(result.status, c.err.empty() ? 0 : 1) << testing::PrintToString(c.words);
    // Nothing of the action ran after a failure.
    if (!c.err.empty()) {
      // The action prints a line whenever it runs, so an empty output is enough to show that it
      // did not.
      EXPECT_EQ(result.out, "");
    }
  }
  // The expectations in the loop do not leave the function when they fail, so this line is reached
  // after a failed case too. An ASSERT in the loop would return early and leave the directory
  // behind.
  std::filesystem::remove_all(dir);
}

TEST(Validators, AFixedSetIsOfferedForAListsItems) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     (void)c.flag<Strings>(
                         {.name = "roles", .check = argot::oneOf({"admin", "dev\tdevelopers"})});
                     c.run([=](Context&) {});
                   }};
  // An empty word matches both items and "d" only the second. Each candidate keeps its tab and
  // description, and the items are offered although the flag is a list of strings and not a single
  // one.
  EXPECT_EQ(run(tree, {"__complete", "--roles", ""}).out, "admin\ndev\tdevelopers\n:4\n");
  EXPECT_EQ(run(tree, {"__complete", "--roles", "d"}).out, "dev\tdevelopers\n:4\n");
}

// --- definition errors -------------------------------------------------------------------

TEST(ShortDefinitions, MistakesAreDefinitionErrorsWithTheCommandPath) {
  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        // The use line names KEY while the definition declares NAME, N and M, which is a mistake
        // in itself.
        c.sub("get KEY", "Get", [](Cmd& c) {
          (void)c.flag<std::int8_t>({.name = "small", .check = argot::between(0, 300)});
          (void)c.flag<int>({.name = "pick", .check = argot::oneOf({"1", "two"})});
          (void)c.flag<std::optional<int>>({.name = "maybe", .defaultValue = 3});
          (void)c.flag<std::string>(
              {.name = "fmt", .defaultValue = "txt", .choices = {{"text", ""}, {"json", ""}}});
          (void)c.arg<std::string>({.name = "NAME"});
          (void)c.arg<std::int8_t>({.name = "N", .check = argot::atMost(300)});
          (void)c.arg<int>({.name = "M", .min = 2});
          c.run([](Context&) {});
        });
      }};
  // Every problem is reported, first those of the flags and arguments in the order of their
  // declaration, then the one of the use line. An int8 ends at 127, so the bound 300 does not fit
  // while the 0 beside it does. For --pick the item "1" passes as an int and "two" is named with
  // the parser's reason.
  EXPECT_EQ(problems(tree),
            "app get: --small: the bound 300 is no int8\n"
            "app get: --pick: the set's item \"two\" is no int: parseInt: parsing \"two\": invalid "
            "syntax\n"
            "app get: --maybe: an optional flag has no default\n"
            "app get: --fmt: default \"txt\" of flag fmt is not one of its choices: text, json\n"
            "app get: argument N: the bound 300 is no int8\n"
            "app get: argument M: min and max are for a list\n"
            "app get: the use line's arguments \"KEY\" are not the declared \"NAME N M\"\n");
  // A run stops at the first of these problems, before the word "x" is looked at, and words the
  // message differently from the check.
  const RunResult result = run(tree, {"get", "x"});
  EXPECT_EQ(result.err,
            "flag definition error in table \"get\": --small: the bound 300 is no int8\n");
  EXPECT_EQ(result.status, 1);
}

TEST(ShortDefinitions, AGroupOfAnotherTreesFlagIsADefinitionError) {
  // The optional is needed because a Handle has no empty state. It is filled from inside the
  // definition of the other tree.
  std::optional<argot::Handle<bool>> foreign;
  argot::Tree other{"other", "Another tree",
                    [&](Cmd& c) { foreign = c.flag<bool>({.name = "json"}); }};
  // This makes sure that the definition of the other tree has run. Were foreign still empty,
  // dereferencing it in the second definition would be undefined.
  argot::command::detail::ensureDefined(other.command());
  argot::Tree tree{"app", "An app", [&](Cmd& c) {
                     auto yaml = c.flag<bool>({.name = "yaml"});
                     // This tree has a flag of the same name on purpose. A group that looked its
                     // members up by name would find this one and miss the mistake; the handle
                     // tells the two apart.
                     auto json = c.flag<bool>({.name = "json"});
                     (void)json;
                     c.exclusive(*foreign, yaml);
                     c.run([](Context&) {});
                   }};
  EXPECT_EQ(problems(tree),
            "app: --json: a group takes --json of \"other\", which is neither this command nor "
            "above it\n");
  // The fault stops an ordinary run as well, even one without any words.
  EXPECT_EQ(run(tree, {}).status, 1);
}

TEST(ShortDefinitions, ACorrectTreeHasNoProblems) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     // A persistent flag is accepted by the children too, so --verbose may follow
                     // "get" on the command line.
                     auto v = c.persistent<bool>({.name = "verbose"});
                     // v is captured by copy because this inner definition runs later, when the
                     // locals of the outer one no longer exist.
                     c.sub("get", "Get", [v](Cmd& c) {
                       auto json = c.flag<bool>({.name = "json"});
                       // A group may join a command's own flag with one from a command above it.
                       // The flag from the unrelated tree in the test before this one is refused.
                       c.exclusive(v, json);
                       (void)c.arg<std::optional<std::string>>({.name = "KEY"});
                       c.run([](Context&) {});
                     });
                   }};
  EXPECT_EQ(problems(tree), "");
  // The first 56 characters are the error line with its break. The remaining four, "Usag", show
  // that the usage follows.
  EXPECT_EQ(run(tree, {"get", "--verbose", "--json"}).err.substr(0, 60),
            "Error: flags cannot be used together: --verbose, --json\nUsag");
}

// --- positional arguments ----------------------------------------------------------------

TEST(TypedArguments, CountUseLineConversionAndErrors) {
  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        // A plain type stands for exactly one word, so both none and two are count errors. The
        // count is checked before the word is converted.
        c.sub("one", "One", [](Cmd& c) {
          auto n = c.arg<int>({.name = "COUNT"});
          c.run([=](Context& x) { x.out("n=" + std::to_string(*n)); });
        });
        // An optional type makes the argument one that may be left out, so nought or one word is
        // accepted and value_or supplies the text for none.
        c.sub("opt", "Optional", [](Cmd& c) {
          auto key = c.arg<std::optional<std::string>>({.name = "KEY"});
          c.run([=](Context& x) { x.out("key=" + key->value_or("none")); });
        });
        // The list takes what the single argument after it leaves over: of "a b c" the last word
        // goes to TO and the other two to FROM. The least count is the sum of both, 1 + 1 = 2.
        c.sub("copy", "Copy", [](Cmd& c) {
          auto from = c.arg<Strings>({.name = "FROM", .min = 1});
          auto to = c.arg<std::string>({.name = "TO"});
          c.run([=](Context& x) { x.out("from=" + std::to_string(from->size()) + " to=" + *to); });
        });
        // With min equal to max the count is fixed, and the use line repeats the name as "XY XY"
        // instead of writing dots. std::to_string writes 1.5 as "1.500000", so the output is cut
        // to three characters.
        c.sub("pair", "Pair", [](Cmd& c) {
          auto xy = c.arg<std::vector<double>>({.name = "XY", .min = 2, .max = 2});
          c.run([=](Context& x) { x.out("x=" + std::to_string(xy->at(0)).substr(0, 3)); });
        });
        // Without a min the list may be empty, so none to three words pass. The rule looks at each
        // item, which is why "1 0" fails on the 0.
        c.sub("some", "Some", [](Cmd& c) {
          auto ids =
              c.arg<std::vector<unsigned>>({.name = "ID", .max = 3, .check = argot::atLeast(1)});
          c.run([=](Context& x) { x.out("ids=" + std::to_string(ids->size())); });
        });
        // With nothing declared a word is not counted as an argument: the error calls it an
        // unknown command.
        c.sub("none", "None", [](Cmd& c) { c.run([](Context& x) { x.out("ran"); }); });
        // A record's own check, with no argument declared, is kept.
        c.sub("own WORDS", "Own", [](Cmd& c) {
          // The check is set directly on the command's record, so the words stay untyped and are
          // read through args().
          c.command().argumentCheck = argot::command::minimumArguments(2);
          c.run([](Context& x) { x.out("own=" + std::to_string(x.args().size())); });
        });
      }};
  struct Case {
    Strings words;
    std::string out;
    std::string err;  // the first line
  };
  const std::vector<Case> cases = {
      {{"one", "3"}, "n=3\n", ""},
      {{"one"}, "", "Error: accepts 1 arg(s), received 0"},
      {{"one", "1", "2"}, "", "Error: accepts 1 arg(s), received 2"},
      {{"one", "x"},
       "",
       "Error: invalid argument \"x\" for COUNT: parseInt: parsing \"x\": invalid syntax"},
      {{"opt"}, "key=none\n", ""},
      {{"opt", "k"}, "key=k\n", ""},
      {{"opt", "k", "l"}, "", "Error: accepts at most 1 arg(s), received 2"},
      {{"copy", "a", "b", "c"}, "from=2 to=c\n", ""},
      {{"copy", "a"}, "", "Error: requires at least 2 arg(s), only received 1"},
      {{"pair", "1.5", "2"}, "x=1.5\n", ""},
      {{"pair", "1.5"}, "", "Error: accepts 2 arg(s), received 1"},
      {{"some"}, "ids=0\n", ""},
      {{"some", "1", "2", "3"}, "ids=3\n", ""},
      {{"some", "1", "0"}, "", "Error: invalid argument \"0\" for ID: must be at least 1"},
      {{"some", "1", "2", "3", "4"}, "", "Error: accepts at most 3 arg(s), received 4"},
      {{"none"}, "ran\n", ""},
      {{"none", "x"}, "", "Error: unknown command \"x\" for \"app none\""},
      {{"own", "a", "b", "c"}, "own=3\n", ""},
      {{"own", "a"}, "", "Error: requires at least 2 arg(s), only received 1"},
  };
  for (const Case& c : cases) {
    const RunResult result = run(tree, c.words);
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.words);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err)
        << testing::PrintToString(c.words);
    EXPECT_EQ(result.status, c.err.empty() ? 0 : 1);
  }
  // The use line "own WORDS" is no mistake although no argument is declared: the comparison that
  // fails for "get KEY" above does not apply to a command that brings its own check.
  EXPECT_EQ(problems(tree), "");
  // The use lines, from the declarations.
  EXPECT_EQ(run(tree, {"help"}).out.find("Available Commands:") != std::string::npos, true);
  // The notation follows from the declarations: brackets for what may be left out, dots for a list
  // of open length, and the name repeated for a fixed count.
  const std::vector<std::pair<std::string, std::string>> usage = {
      {"one", "  app one COUNT [flags]\n"},        {"opt", "  app opt [KEY] [flags]\n"},
      {"copy", "  app copy FROM... TO [flags]\n"}, {"pair", "  app pair XY XY [flags]\n"},
      {"some", "  app some [ID...] [flags]\n"},    {"none", "  app none [flags]\n"},
  };
  for (const auto& [name, line] : usage) {
    const std::string help = run(tree, {name, "--help"}).out;
    // The 7 is the length of "Usage:\n", so the comparison starts at the line below that heading
    // and covers exactly as many characters as expected.
    EXPECT_EQ(help.substr(help.find("Usage:\n") + 7, line.size()), line) << name;
  }
}

TEST(TypedArguments, AProgramsOwnTypeWithAFixedSet) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     // Two tests apply in turn: the word must parse as a Colour, then it must be
                     // in the set. "blue" parses and is refused by the set, while "green" does not
                     // parse and gets the reason from the parser.
                     auto colours = c.arg<std::vector<Colour>>(
                         {.name = "COLOUR", .min = 1, .check = argot::oneOf({"red"})});
                     // 0xff0000 is 16711680 in decimal, the number expected for "red".
                     c.run([=](Context& x) { x.out(std::to_string(colours->at(0).rgb)); });
                   }};
  EXPECT_EQ(problems(tree), "");
  const std::vector<std::pair<Strings, std::string>> cases = {
      {{"red"}, "16711680\n"},
      {{"blue"}, "Error: invalid argument \"blue\" for COLOUR: must be one of red\n"},
      {{"green"}, "Error: invalid argument \"green\" for COLOUR: not a colour: green\n"},
  };
  for (const auto& [words, first] : cases) {
    const RunResult result = run(tree, words);
    // A good run is compared by its output and a failed one by its error line. The + 1 keeps the
    // line break, since the expected texts end with one.
    EXPECT_EQ(result.status == 0 ? result.out : result.err.substr(0, result.err.find('\n') + 1),
              first);
  }
  // A set item that is no value of the type is the program's fault.
  argot::Tree wrong{"app", "An app", [](Cmd& c) {
                      (void)c.arg<Colour>({.name = "C", .check = argot::oneOf({"green"})});
                      c.run([](Context&) {});
                    }};
  // The items of a set are themselves read with the type's parser when the definition is checked.
  // "green" is refused there, so the mistake shows without any word being given.
  EXPECT_EQ(problems(wrong),
            "app: argument C: the set's item \"green\" is no colour: not a colour: green\n");
}

TEST(TypedArguments, HelpListsTheDescribedArguments) {
  // Both arguments have a usage text, and these texts make up the section "Arguments:". DEST is
  // optional and keeps its brackets there as in the use line. The help is shown although SOURCE is
  // missing.
  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        (void)c.arg<std::string>({.name = "SOURCE", .usage = "what to read"});
        (void)c.arg<std::optional<std::string>>({.name = "DEST", .usage = "where to write"});
        c.run([](Context&) {});
      }};
  EXPECT_EQ(run(tree, {"--help"}).out,
            "An app\n"
            "\n"
            "Usage:\n"
            "  app SOURCE [DEST] [flags]\n"
            "\n"
            "Arguments:\n"
            "  SOURCE   what to read\n"
            "  [DEST]   where to write\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for app\n");
}

TEST(TypedArguments, CompletionPerArgumentAndNothingPastTheLast) {
  argot::Tree tree{
      "app", "An app", [](Cmd& c) {
        // The candidates for KEY come from its rule, and VALUE declares that there is nothing to
        // offer.
        c.sub("set", "Set", [](Cmd& c) {
          (void)c.arg<std::string>(
              {.name = "KEY", .check = argot::oneOf({"color\tcolours", "path"})});
          (void)c.arg<std::string>({.name = "VALUE", .complete = argot::complete::nothing()});
          c.run([](Context&) {});
        });
        // The four arguments differ in what can be completed: file names with a given extension,
        // directories, a number, and free text with no hint at all.
        c.sub("put", "Put", [](Cmd& c) {
          (void)c.arg<std::string>({.name = "FILE", .complete = argot::complete::files({"toml"})});
          (void)c.arg<std::string>({.name = "DIR", .complete = argot::complete::directories()});
          (void)c.arg<int>({.name = "N"});
          (void)c.arg<std::string>({.name = "ANY"});
          c.run([](Context&) {});
        });
        c.sub("none", "None", [](Cmd& c) { c.run([](Context&) {}); });
      }};
  // The last word of each case is the one being completed, and the words before it decide which
  // argument that is. After "put a b 1" it is ANY. With nothing declared to complete it, a string
  // answers ":0", while the int N answers ":4", the same as nothing() and as a place past the last
  // argument.
  const std::vector<std::pair<Strings, std::string>> cases = {
      {{"set", ""}, "color\tcolours\npath\n:4\n"},
      {{"set", "p"}, "path\n:4\n"},
      {{"set", "color", ""}, ":4\n"},
      {{"set", "color", "x", ""}, ":4\n"},
      {{"put", ""}, "toml\n:8\n"},
      {{"put", "a", ""}, ":16\n"},
      {{"put", "a", "b", ""}, ":4\n"},
      {{"put", "a", "b", "1", ""}, ":0\n"},
      {{"put", "a", "b", "1", "c", ""}, ":4\n"},
      {{"none", ""}, ":4\n"},
  };
  for (const auto& [words, out] : cases) {
    // The words are put behind "__complete", the request under which the program prints candidates
    // instead of running the command.
    Strings request = {"__complete"};
    request.insert(request.end(), words.begin(), words.end());
    EXPECT_EQ(run(tree, request).out, out) << testing::PrintToString(words);
  }
}

// --- actions, hooks and printing ----------------------------------------------------------

TEST(ShortActions, BothFormsReportTheirErrorOnStandardError) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     c.sub("status", "Status", [](Cmd& c) {
                       // The return type is written out because the lambda returns an Error where
                       // a Status is wanted; the conversion takes place at the return.
                       c.run([](Context& x) -> argot::Status {
                         x.out("partial");
                         return argot::Error("it failed");
                       });
                     });
                     c.sub("plain", "Plain",
                           [](Cmd& c) { c.run([](Context& x) { x.out("fine"); }); });
                   }};
  const RunResult failed = run(tree, {"status"});
  // What was printed before the failure stays on standard output, and the error goes to the other
  // stream.
  EXPECT_EQ(failed.out, "partial\n");
  // The usage shown after the error is that of the command that failed, "app status", not that of
  // the root.
  EXPECT_EQ(failed.err,
            "Error: it failed\n"
            "Usage:\n"
            "  app status [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for status\n"
            "\n");
  EXPECT_EQ(failed.status, 1);
  const RunResult plain = run(tree, {"plain"});
  EXPECT_EQ(plain.out, "fine\n");
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.status, 0);
}

// Every form a record's action takes: nothing, a Status, an Error; and the
// hooks alike.
TEST(ShortActions, EveryCallableFormARecordTakes) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     c.sub("nothing", "Nothing", [](Cmd& c) { c.run([](Context&) {}); });
                     // An empty pair of braces makes a Status without an error, which counts as
                     // success and prints nothing.
                     c.sub("ok", "A good status",
                           [](Cmd& c) { c.run([](Context&) -> argot::Status { return {}; }); });
                     c.sub("failed", "A failed status", [](Cmd& c) {
                       c.run([](Context&) -> argot::Status { return argot::Error("status"); });
                     });
                     c.sub("error", "An error", [](Cmd& c) {
                       // No return type is written, so it is deduced as Error, which is one of the
                       // three accepted forms.
                       c.run([](Context& x) {
                         x.out("before the error");
                         return argot::Error("an error");
                       });
                     });
                     c.sub("hooked", "Hooks returning errors", [](Cmd& c) {
                       // An error from a hook ends the run before the action, so "never" must not
                       // appear in the output.
                       c.before([](Context&) { return argot::Error("before"); });
                       c.run([](Context& x) { x.out("never"); });
                     });
                   }};
  const struct {
    const char* word;
    std::string out;
    std::string error;  ///< the error line, or none
    int status;
  } cases[] = {
      {"nothing", "", "", 0},
      {"ok", "", "", 0},
      {"failed", "", "Error: status\n", 1},
      {"error", "before the error\n", "Error: an error\n", 1},
      {"hooked", "", "Error: before\n", 1},
  };
  for (const auto& c : cases) {
    const RunResult r = run(tree, {c.word});
    EXPECT_EQ(r.out, c.out) << c.word;
    // The text up to "Usage:" is the error alone. Without a usage find gives npos and the whole
    // text is compared, so the good cases also check that nothing was written.
    EXPECT_EQ(r.err.substr(0, r.err.find("Usage:")), c.error) << c.word;
    EXPECT_EQ(r.status, c.status) << c.word;
  }
}

// A child's up-front options, and the groups that take the handles sub()
// gives.
TEST(ShortCommands, SubOptionsAndGroupsByHandle) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     // sub gives back a handle of the child, which is what group takes below, so
                     // no name has to be written a second time.
                     auto get = c.sub("get", "Get one", {.aliases = {"fetch"}},
                                      [](Cmd& c) { c.run([](Context& x) { x.out("got"); }); });
                     // "store" is in both lists: it still runs put, and its use brings the message
                     // given with it.
                     auto put = c.sub("put", "Put one",
                                      {.aliases = {"store"},
                                       .deprecatedAliases = {{"store", "use put instead"}}},
                                      [](Cmd& c) { c.run([](Context& x) { x.out("put"); }); });
                     c.sub("secret", "Hidden", {.hidden = true},
                           [](Cmd& c) { c.run([](Context& x) { x.out("secret"); }); });
                     c.sub("old", "Going away", {.deprecated = "use get instead"},
                           [](Cmd& c) { c.run([](Context& x) { x.out("old"); }); });
                     // The children named here move under the heading "Data:". The built-in
                     // completion and help belong to no group and come under "Additional
                     // Commands:", while the hidden "secret" and the deprecated "old" are left out
                     // of the list but can still be run.
                     c.group("data", "Data:", get, put);
                   }};
  EXPECT_EQ(problems(tree), "");
  EXPECT_EQ(run(tree, {"fetch"}).out, "got\n");
  const RunResult stored = run(tree, {"store"});
  EXPECT_EQ(stored.out, "put\n");
  // The notice goes to standard error, so the output of the command, checked just above, stays
  // free of it.
  EXPECT_EQ(stored.err, "Command store has been deprecated, use put instead\n");
  EXPECT_EQ(run(tree, {"secret"}).out, "secret\n");
  EXPECT_EQ(run(tree, {"old"}).err, "Command old has been deprecated, use get instead\n");
  EXPECT_EQ(run(tree, {"--help"}).out,
            "An app\n"
            "\n"
            "Usage:\n"
            "  app [command]\n"
            "\n"
            "Data:\n"
            "  get         Get one\n"
            "  put         Put one\n"
            "\n"
            "Additional Commands:\n"
            "  completion  Generate the autocompletion script for the specified shell\n"
            "  help        Help about any command\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for app\n"
            "\n"
            "Use \"app [command] --help\" for more information about a command.\n");
}

// A handle of another command's child in a group: a definition error naming
// the command, from the check and from the first run, before any action.
TEST(ShortCommands, AGroupOfAnotherCommandsChildIsAFault) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     c.sub("repo", "Repositories", [](Cmd& c) {
                       // The handle belongs to a child of "repo". It is captured by the definition
                       // of "deep", where it names no child, and that is the mistake under test.
                       auto add = c.sub("add", "Add one",
                                        [](Cmd& c) { c.run([](Context& x) { x.out("added"); }); });
                       c.sub("deep", "Deeper", [add](Cmd& c) {
                         // This child is correct in itself. It gives the run below a command to
                         // reach through the faulty one.
                         c.sub("x", "X", [](Cmd& c) { c.run([](Context&) {}); });
                         c.group("misc", "Misc:", add);
                       });
                     });
                   }};
  EXPECT_EQ(problems(tree),
            "app repo deep: group \"misc\" names \"add\", a child of \"app repo\": a group "
            "holds this command's children\n");
  // The command "x" has no mistake, but the way to it leads through "deep", and the fault there
  // stops the run before any action. The wording differs from that of the check, with the path
  // inside the message.
  const RunResult r = run(tree, {"repo", "deep", "x"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "command definition error in \"app repo deep\": group \"misc\" names \"add\", a "
            "child of \"app repo\": a group holds this command's children\n");
  EXPECT_EQ(r.status, 1);
}

TEST(ShortActions, HooksRunFromTheRootDownAndBackUp) {
  // Which hook fails, by name, for each run.
  static std::string failing;
  // Makes a hook that prints its name, or fails without printing when it is the one named in
  // failing. The name is captured by copy, since the hook outlives this call. failing is static,
  // so it needs no capture and is read when the hook runs: one tree serves every case.
  const auto hook = [](std::string name) {
    return [name](Context& x) -> argot::Status {
      if (failing == name) return argot::Error(name + " failed");
      x.out(name);
      return {};
    };
  };
  // hook is captured by reference, so it must live as long as the tree: the definitions of "repo"
  // and "add" run when a run first reaches them, not here.
  argot::Tree tree{"app", "An app", [&](Cmd& c) {
                     c.before(hook("root before"));
                     c.after(hook("root after"));
                     c.sub("repo", "Repo", [&](Cmd& c) {
                       c.before(hook("repo before"));
                       c.after(hook("repo after 1"));
                       // Hooks after the action run in the reverse of their declaration, so this
                       // second one comes before the first.
                       c.after(hook("repo after 2"));
                       c.sub("add", "Add", [&](Cmd& c) {
                         (void)c.arg<int>({.name = "N"});
                         c.run(hook("action"));
                       });
                     });
                   }};
  // The first failure ends the run. When "action" fails, no after hook runs, and when "repo after
  // 2" fails, neither "repo after 1" nor "root after" does. The failing hook prints nothing
  // itself, so each expected output stops just before its name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "root before\nrepo before\naction\nrepo after 2\nrepo after 1\nroot after\n"},
      {"root before", ""},
      {"repo before", "root before\n"},
      {"action", "root before\nrepo before\n"},
      {"repo after 2", "root before\nrepo before\naction\n"},
  };
  for (const auto& [fails, out] : cases) {
    // This has to be set before the run, as the hooks compare their names with it while they run.
    failing = fails;
    const RunResult result = run(tree, {"repo", "add", "1"});
    EXPECT_EQ(result.out, out) << fails;
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              fails.empty() ? "" : "Error: " + fails + " failed");
    EXPECT_EQ(result.status, fails.empty() ? 0 : 1);
  }
  // An argument's error comes before every hook.
  failing.clear();
  // "x" is no int for N. The empty output shows that the words are converted before the first
  // hook, so a hook does no work for a command line that cannot run.
  const RunResult bad = run(tree, {"repo", "add", "x"});
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.status, 1);
  // The built-in commands run without them.
  EXPECT_EQ(run(tree, {"completion", "bash"}).out.find("root before"), std::string::npos);
  // A completion must print candidates and nothing else; text from a hook would be taken for one
  // of them.
  EXPECT_EQ(run(tree, {"__complete", "repo", ""}).out, "add\tAdd\n:4\n");
}

TEST(ShortActions, AFailedPrintIsTheActionsErrorWhereTheTreeAsks) {
  for (const bool asks : {false, true}) {
    argot::Tree tree{"app", "An app", [asks](Cmd& c) {
                       // The switch is set to either value explicitly, so the test does not depend
                       // on the default of a Tree. It is set on the root and governs the child
                       // "say".
                       c.command().extras().writeFailuresFail = asks;
                       c.sub("say", "Say",
                             [](Cmd& c) { c.run([](Context& x) { x.out("hello"); }); });
                     }};
    argot::testing::FakeSystem system;
    // The output takes two characters and then fails, so "he" is what arrives of "hello".
    system.out.fault = argot::testing::WriteFault{2, "No space left on device"};
    // The run goes through runInvocation because the fault has to be planted in the system
    // beforehand, and the helper run() takes no system.
    const argot::command::InvocationResult result =
        argot::command::runInvocation(tree, system, {"say"}, argot::completion::builtIns());
    EXPECT_EQ(system.out.text, "he");
    EXPECT_EQ(result.status.failed(), asks);
    // Where the tree does not ask, the lost output goes unreported: no error line and no failed
    // status.
    EXPECT_EQ(system.err.text.substr(0, system.err.text.find('\n')),
              asks ? "Error: No space left on device" : "");
  }
}

// A tree built with Tree fails on a failed write of its output by default:
// the action's, help's and the version's, with the error alone (the usage
// says nothing of a full disk).
TEST(ShortActions, AFailedWriteFailsByDefaultWithoutTheUsage) {
  // The version in the options is what gives the root its --version, one of the outputs that are
  // made to fail here.
  argot::Tree tree{"app", "An app", {.version = "1.0"}, [](Cmd& c) {
                     c.sub("say", "Say", [](Cmd& c) { c.run([](Context& x) { x.out("hello"); }); });
                   }};
  // The empty list stands for the bare program: the root has no action and shows its help, which
  // is output that can fail as well.
  for (const Words& words : {Words{"say"}, Words{"say", "--help"}, Words{"--help"},
                             Words{"--version"}, Words{}}) {
    argot::testing::FakeSystem system;
    // With 0 the very first character fails, so each of the outputs is affected however short it
    // is.
    system.out.fault = argot::testing::WriteFault{0, "No space left on device"};
    const argot::command::InvocationResult result =
        argot::command::runInvocation(tree, system, words, argot::completion::builtIns());
    SCOPED_TRACE(words.empty() ? "(none)" : words.back());
    EXPECT_TRUE(result.status.failed());
    EXPECT_EQ(argot::command::exitStatus(result), 1);
    // The whole text is compared, not just its first line, which is what proves that no usage
    // follows.
    EXPECT_EQ(system.err.text, "Error: No space left on device\n");
  }
}

TEST(ShortActions, SwitchesLeaveOutTheUsageOrTheErrorLineBelowWhereSet) {
  struct Case {
    bool noUsageOnError;
    bool noErrorLine;
    std::string err;
  };
  const std::vector<Case> cases = {
      {false, false,
       "Error: no\nUsage:\n  app sub [flags]\n\nFlags:\n  -h, --help   help for sub\n\n"},
      {true, false, "Error: no\n"},
      {false, true, "Usage:\n  app sub [flags]\n\nFlags:\n  -h, --help   help for sub\n\n"},
      {true, true, ""},
  };
  for (const Case& c : cases) {
    // The parameter is called root because c is already the captured case, and a parameter may not
    // share the name of a capture. The switches are set on the root while the failing command is
    // its child, so they must take effect further down.
    argot::Tree tree{"app", "An app", [&c](Cmd& root) {
                       root.command().extras().noUsageOnError = c.noUsageOnError;
                       root.command().extras().noErrorLine = c.noErrorLine;
                       root.sub("sub", "Sub", [](Cmd& c) {
                         c.run([](Context&) -> argot::Status { return argot::Error("no"); });
                       });
                     }};
    const RunResult result = run(tree, {"sub"});
    EXPECT_EQ(result.err, c.err);
    // The switches change what is printed and not the outcome: even with both set and nothing
    // written, the status is 1.
    EXPECT_EQ(result.status, 1);
  }
}

// --- laziness -------------------------------------------------------------------------------

TEST(ShortDefinitions, AChildIsDefinedOnlyWhenReached) {
  // The counter is static so that the definitions can change it without a capture. It is set to 0
  // separately because the initialiser runs once per process, and a repeated run of the test would
  // start from the old value.
  static int defined = 0;
  defined = 0;
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     c.sub("a", "A", [](Cmd& c) {
                       ++defined;
                       c.run([](Context& x) { x.out("a"); });
                     });
                     c.sub("b", "B", [](Cmd& c) {
                       // The 10 keeps the two children apart in one number: 1 means that a was
                       // defined once and b not at all, and 11 would mean both.
                       defined += 10;
                       c.run([](Context& x) { x.out("b"); });
                     });
                   }};
  // Listing the root's children needs no child's definition.
  EXPECT_NE(run(tree, {"--help"}).out.find("  a           A\n"), std::string::npos);
  // The names and short texts in the list were given to sub, so help for the root can print them
  // without running a child's definition.
  EXPECT_EQ(defined, 0);
  EXPECT_EQ(run(tree, {"a"}).out, "a\n");
  EXPECT_EQ(defined, 1);
  EXPECT_EQ(run(tree, {"a"}).out, "a\n");
  // The second run reuses the definition of the first; otherwise the counter would be 2.
  EXPECT_EQ(defined, 1);
}

// --- a word below a command with children ------------------------------------------------

// Where mistakes are reported where they are, a word given to a command
// with children and an action that declares no argument is a mistyped
// child; a declared argument takes it.
TEST(ShortDefinitions, AWordThatIsNoChildOfACommandWithAnAction) {
  // Makes the definition of a root whose "stash" has children and an action, with or without a
  // declared argument. declares is copied into each lambda because the definitions run after this
  // call has returned.
  const auto stash = [](bool declares) {
    return [declares](Cmd& c) {
      c.sub("stash", "Stash changes", [declares](Cmd& c) {
        c.sub("pop", "Apply the last stash", [](Cmd& c) {
          c.run([](Context& x) { x.out("popped"); });
        });
        c.sub("list", "List the stashes", [](Cmd& c) {
          c.run([](Context& x) { x.out("listed"); });
        });
        if (declares) {
          // min = 0 lets a bare "stash" run. Declaring the list is what changes the meaning of a
          // word that is no child: it becomes a path.
          auto paths = c.arg<std::vector<std::string>>({.name = "PATH", .min = 0});
          c.run([paths](Context& x) { x.out("stashed " + std::to_string(paths->size())); });
        } else {
          c.run([](Context& x) { x.out("stashed"); });
        }
      });
    };
  };
  struct Case {
    bool declares;
    Words words;
    std::string out;
    std::string err;  ///< the error up to the usage
    int status;
  };
  // "pop" runs the child in both forms, so a child's name goes before a declared argument. "poop"
  // is an error with a suggestion in the first form and one path in the second. Of the two
  // children, "pop" is suggested and "list" is not.
  const std::vector<Case> cases = {
      {false, {"stash"}, "stashed\n", "", 0},
      {false, {"stash", "pop"}, "popped\n", "", 0},
      {false,
       {"stash", "poop"},
       "",
       "Error: unknown command \"poop\" for \"app stash\"\n\nDid you mean this?\n\tpop\n\n"
       "Run 'app stash --help' for usage.\n",
       1},
      {true, {"stash", "poop"}, "stashed 1\n", "", 0},
      {true, {"stash", "pop"}, "popped\n", "", 0},
  };
  for (const Case& c : cases) {
    // The unknown-command error for "stash poop" is tested with this switch on; the tree is built
    // anew for each case because the definition depends on declares.
    argot::Tree tree{"app", "An app", {.unknownCommandErrors = true}, stash(c.declares)};
    const RunResult result = run(tree, c.words);
    SCOPED_TRACE(c.words.back() + (c.declares ? " (declared)" : ""));
    EXPECT_EQ(result.out, c.out);
    // The search is for "Usage:" with a capital and a colon, so the closing "for usage." of the
    // expected error is not cut off.
    EXPECT_EQ(result.err.substr(0, result.err.find("Usage:")), c.err);
    EXPECT_EQ(result.status, c.status);
  }
}

// An empty item of a list is named as what is wrong with the value.
TEST(ShortRules, AnEmptyItemIsNamed) {
  argot::Tree tree{"kv", "A key-value client", [](Cmd& c) {
                     c.sub("add", "Add", [](Cmd& c) {
                       // Splitting at the comma makes two items of "admin,": "admin" and an empty
                       // one. The empty item is not in the set, and since it cannot be seen in the
                       // quoted value, the message adds "not empty". For "admin,root" the plain
                       // list of the set is enough.
                       auto roles = c.flag<std::vector<std::string>>(
                           {.name = "roles", .check = argot::oneOf({"admin", "reader"}), .delimiter = ','});
                       c.run([roles](Context& x) { x.out(roles.text()); });
                     });
                   }};
  const std::vector<std::pair<Words, std::string>> cases = {
      {{"add", "--roles", "admin,"},
       "Error: invalid argument \"admin,\" for \"--roles\" flag: must be one of admin, reader, "
       "not empty"},
      {{"add", "--roles", ",reader"},
       "Error: invalid argument \",reader\" for \"--roles\" flag: must be one of admin, reader, "
       "not empty"},
      {{"add", "--roles", "admin,root"},
       "Error: invalid argument \"admin,root\" for \"--roles\" flag: must be one of admin, reader"},
  };
  for (const auto& [words, err] : cases) {
    const RunResult result = run(tree, words);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), err) << words.back();
  }
}

// A secret flag's value is left out of its errors and its default out of help.
TEST(ShortFlags, ASecretIsNeverShown) {
  argot::Tree tree{"kv", "A key-value client", [](Cmd& c) {
                     c.sub("login", "Log in", [](Cmd& c) {
                       // The rule asks for more than 6 characters, and "hunter" has exactly 6, so
                       // it fails by one. The messages give the rule's text but not the value.
                       auto token = c.flag<std::string>(
                           {.name = "token",
                            .usage = "the token",
                            .defaultValue = "dflt",
                            .env = "KV_TOKEN",
                            .check = argot::satisfies([](const std::string& t) { return t.size() > 6; },
                                                      "is shorter than 7"),
                            .secret = true});
                       // The action prints whether a token was given and not the token itself.
                       c.run([token](Context& x) { x.out(token.given() ? "in" : "out"); });
                     });
                   }};
  using Env = std::vector<std::pair<std::string, std::string>>;
  // For a secret the variable is named at the end of the message in brackets, while for an
  // ordinary flag it stands before the rule.
  const std::vector<std::pair<std::pair<Words, Env>, std::string>> cases = {
      {{{"login", "--token", "hunter"}, {}},
       "Error: invalid argument for \"--token\" flag: is shorter than 7"},
      {{{"login"}, {{"KV_TOKEN", "hunter"}}},
       "Error: invalid argument for \"--token\" flag: is shorter than 7 (from environment "
       "variable KV_TOKEN)"},
  };
  for (const auto& [input, err] : cases) {
    const RunResult result = run(tree, input.first, input.second);
    // Comparing the whole first line also shows that the value is absent from it, since the
    // expected text has no quoted argument.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), err);
  }
  const RunResult help = run(tree, {"login", "--help"});
  // The default "dflt" must not occur anywhere in the help, although ordinary flags show theirs.
  // On failure the whole help is printed to show where it slipped in.
  EXPECT_EQ(help.out.find("dflt"), std::string::npos) << help.out;
}

}  // namespace
