// Mistakes a program can make with the records and functions of the tree:
// each is a compile error, a definition error that checkDefinitions and the
// first run report, or the behaviour the program meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/check.hpp>
#include <argot/completion/candidates.hpp>
#include <argot/testing/run.hpp>

namespace argot::command {
namespace {

// --- callables: used as written, or no compile ------------------------------

const auto returnsNothing = [](Command&, const Words&) {};
// The return type is spelled out because "return {}" gives a lambda nothing to deduce from;
// without it this would not compile.
const auto returnsStatus = [](Command&, const Words&) -> Status { return {}; };
const auto returnsError = [](Command&, const Words&) { return Error("x"); };
const auto returnsInt = [](Command&, const Words&) { return 1; };
const auto returnsBool = [](Command&, const Words&) { return true; };
// A result that carries a value, unlike a bare Status. Action has to refuse it just as it refuses
// the int and the bool above.
const auto returnsResult = [](Command&, const Words&) { return Result<int>(1); };
const auto takesTooLittle = [](Command&) {};
const auto definerReturnsStatus = [](Command&) -> Status { return {}; };
const auto definerReturnsNothing = [](Command&) {};
// It has the parameters of a candidate function but returns no candidates, so only the return type
// can be the ground for refusing it.
const auto candidatesReturnNothing = [](Command&, const Words&, std::string_view) {};

static_assert(std::is_constructible_v<Action, decltype(returnsNothing)>);
static_assert(std::is_constructible_v<Action, decltype(returnsStatus)>);
static_assert(std::is_constructible_v<Action, decltype(returnsError)>);
// A type-erased callable with a void signature is still a valid action. The empty one is a
// run-time matter, checked where the forms of action are tried.
static_assert(std::is_constructible_v<Action, std::function<void(Command&, const Words&)>>);
// A std::function with a void signature accepts a callable of whatever return type and discards
// the result. This and the next two lines hold Action to a stricter rule: a returned value that
// nobody would read stops the build.
static_assert(!std::is_constructible_v<Action, decltype(returnsInt)>);
static_assert(!std::is_constructible_v<Action, decltype(returnsBool)>);
static_assert(!std::is_constructible_v<Action, decltype(returnsResult)>);
// The argument list must fit too: a callable that takes the command but not the words is refused,
// not adapted.
static_assert(!std::is_constructible_v<Action, decltype(takesTooLittle)>);

// The record's own constructor: the form of the example.
static_assert(std::is_constructible_v<Command, const char*, const char*, const char*,
                                      decltype(returnsStatus)>);
// The refusal has to show in the constructor's own signature. is_constructible looks at the
// declaration alone, so a constructor that accepted anything and failed inside its body would
// still count as constructible here.
static_assert(
    !std::is_constructible_v<Command, const char*, const char*, const char*, decltype(returnsInt)>);

// Definer is the reverse of Action: it takes the callable that returns nothing and refuses the one
// that returns Status, so an error cannot be returned from a definer and silently dropped.
static_assert(std::is_constructible_v<Definer, decltype(definerReturnsNothing)>);
static_assert(!std::is_constructible_v<Definer, decltype(definerReturnsStatus)>);
// A failing action must hand back an outcome. A callable returning nothing belongs in Action, and
// an int is no more an error here than it is there.
static_assert(!std::is_constructible_v<FailingAction, decltype(returnsNothing)>);
static_assert(!std::is_constructible_v<FailingAction, decltype(returnsInt)>);
// A check must return something that can carry an error. The bool is refused as well, so nobody
// has to guess whether true means accepted or rejected.
static_assert(!std::is_constructible_v<ArgumentCheck, decltype(returnsNothing)>);
static_assert(!std::is_constructible_v<ArgumentCheck, decltype(returnsBool)>);
static_assert(!std::is_constructible_v<CandidateFunction, decltype(candidatesReturnNothing)>);

// A char variable is no flag; int8_t and uint8_t stay numbers.
template <class T>
concept Definable = requires(flags::FlagTable& table, T* target) {
  // The concept asks only whether this call would compile; nothing is defined. The default is T{},
  // of the target's own type, so a refusal comes from the target type and not from a conversion of
  // the default.
  table.define(target, "n", "", T{}, "usage");
};
// std::int8_t is in practice signed char, a type distinct from plain char in C++, which is what
// lets the table refuse one and take the other.
static_assert(!Definable<char>);
static_assert(!Definable<char8_t>);
static_assert(!Definable<wchar_t>);
static_assert(Definable<std::int8_t>);
static_assert(Definable<std::uint8_t>);
static_assert(Definable<unsigned>);

// A number's default is any number, checked against the type when the flag
// is defined; an integer flag takes no fraction, nor a bool or a char.
template <class T, class D>
concept DefinableFrom = requires(flags::FlagTable& table, T* target, D value) {
  // The default keeps its own type D here, so the assertions below test pairs of target and
  // default, where Definable tests the target alone.
  table.define(target, "n", "", value, "usage");
};
static_assert(DefinableFrom<unsigned, int>);
static_assert(DefinableFrom<double, int>);
// A literal such as 0.5 is a double, so refusing this pair would make float flags awkward to
// define. Whether the value fits is left to the definition, as the floating-point row further down
// shows.
static_assert(DefinableFrom<float, double>);
// Only the type is known at compile time, so even a double holding a whole number is refused for
// an integer flag.
static_assert(!DefinableFrom<unsigned, double>);
static_assert(!DefinableFrom<int, bool>);
static_assert(!DefinableFrom<std::int8_t, char>);

// Assigns one callable of each kind to a bare root and runs it, comparing standard error and
// status. Then checks that the two ways to write "no action" both test as empty.
TEST(Traps, EveryFormOfActionRunsAndReportsItsError) {
  // The label does double duty: it names the row in a failure message and also decides below
  // whether the row is expected to fail.
  struct Form {
    const char* what;
    std::function<void(Command&)> set;
  };
  // Each setter assigns to the member after construction, so this covers assignment, while the
  // static assertions above cover construction.
  const Form forms[] = {
      {"returning nothing", [](Command& c) { c.action = returnsNothing; }},
      {"returning Status", [](Command& c) { c.action = returnsStatus; }},
      {"returning Error", [](Command& c) { c.action = returnsError; }},
      {"failingAction", [](Command& c) { c.failingAction = returnsError; }},
  };
  for (const Form& form : forms) {
    // A new root for each form. Reusing one would leave action set when the last row sets
    // failingAction, and having both is itself a definition error.
    Command root{"app", "An app"};
    form.set(root);
    // With no words the root itself is the command that runs.
    const testing::RunResult r = testing::run(root, {});
    // The expectation hangs on the text of the label, compared as string_view so that contents and
    // not pointers are compared. Changing a label in the table without changing it here flips what
    // the row expects.
    const bool fails = std::string_view(form.what) == "returning Error" ||
                       std::string_view(form.what) == "failingAction";
    // An error from the action prints "Error: x" and then the usage; a success must leave standard
    // error empty. A returned Error and a failingAction must read exactly alike.
    EXPECT_EQ(r.err, fails ? "Error: x\nUsage:\n  app [flags]\n\nFlags:\n  -h, --help   help for "
                             "app\n\n"
                           : "")
        << form.what;
    EXPECT_EQ(r.status, fails ? 1 : 0) << form.what;
  }
  Action none = nullptr;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  // An empty std::function must make an empty Action. Wrapped as just another callable it would
  // look set, and calling it would throw std::bad_function_call.
  Action empty = std::function<void(Command&, const Words&)>{};
  EXPECT_FALSE(empty);
}

// --- definition errors: checkDefinitions and the first run --------------------

std::vector<std::string> described(Command& root) {
  // The order of the problems is kept, and callers compare whole vectors, so the tests below fix
  // the order of the faults as well as their text.
  std::vector<std::string> lines;
  for (const DefinitionProblem& p : checkDefinitions(root)) lines.push_back(describe(p));
  return lines;
}

// Targets shared by many rows. The flags are used by the check and the run after the lambda that
// defined them has returned, so a target must not be a local of that lambda.
bool flagA = false;
bool flagB = false;

// One faulty tree and its two expected reports. The check names the command path and flag and
// lists each fault; the run writes a single error line in different words, so both texts are
// stored.
struct Fault {
  const char* what;
  // Receives a sound root "app" and its child "get", already attached, and puts the fault in.
  std::function<void(Command& root, Command& child)> build;
  Words words;                     // a run that meets the fault
  std::vector<std::string> check;  // what checkDefinitions lists
  std::string err;                 // what that run writes
};

// For each row, builds a fresh tree, plants one kind of fault and expects the same finding from
// the check before the run, from the run itself, and from the check again afterwards.
TEST(Traps, DefinitionFaultsAreReportedByTheCheckAndTheRun) {
  const Fault faults[] = {
      {"a misspelt exclusive group",
       [](Command& root, Command&) {
         // The fault sits on the root, so this row runs with no words, which makes the root the
         // command that is run.
         root.flagTable().defineBool(&flagA, "if-absent", "", false, "");
         root.flagTable().defineBool(&flagB, "if-version", "", false, "");
         markMutuallyExclusive(root, {"if-absent", "if-versoin"});
       },
       {},
       {"app: --if-versoin: mutually exclusive group names --if-versoin, which is not defined"},
       "command definition error in \"app\": mutually exclusive group names --if-versoin, which "
       "is not defined\n"},
      {"a misspelt required-together group",
       [](Command&, Command& child) {
         // Only "user" is defined. The report must name the missing partner "pasword" and stay
         // silent about the flag that exists.
         child.flagTable().defineBool(&flagA, "user", "", false, "");
         markRequiredTogether(child, {"user", "pasword"});
       },
       {"get"},
       {"app get: --pasword: required together group names --pasword, which is not defined"},
       "command definition error in \"app get\": required together group names --pasword, "
       "which is not defined\n"},
      {"a misspelt one-required group",
       [](Command&, Command& child) {
         child.flagTable().defineBool(&flagA, "json", "", false, "");
         markOneRequired(child, {"json", "yml"});
       },
       {"get"},
       {"app get: --yml: one required group names --yml, which is not defined"},
       "command definition error in \"app get\": one required group names --yml, which is not "
       "defined\n"},
      {"an ancestor's misspelt group, met by a run of its child",
       [](Command& root, Command&) {
         // The flag is persistent, but the group belongs to the root. A run of "get" has to look
         // at the groups of its ancestors too, and reports the fault under "app", where it was
         // made, not under "app get".
         root.persistentTable().defineBool(&flagA, "quiet", "", false, "");
         markMutuallyExclusive(root, {"quiet", "verbse"});
       },
       {"get"},
       {"app: --verbse: mutually exclusive group names --verbse, which is not defined"},
       "command definition error in \"app\": mutually exclusive group names --verbse, which is "
       "not defined\n"},
      {"a flag asked for by a name no flag has, in main",
       [](Command& root, Command&) {
         root.flagTable().defineBool(&flagA, "timeout", "", false, "");
         // Asking for an unknown name neither throws nor returns null: it yields a placeholder
         // that can be used, and the mistake is recorded in the table for the check and the run to
         // report.
         flags::Flag& placeholder = root.flagTable().flag("timeot");
         // Harmless: a boolean of no table that reads false.
         EXPECT_EQ(placeholder.value->text(), "false");
         // lookup is the way to ask whether a flag exists: it answers nullptr. The expected list
         // holds one problem for "timeot", so this question adds none of its own.
         EXPECT_EQ(root.flagTable().lookup("timeot"), nullptr);
       },
       {"get"},
       {"app: --timeot: no flag named \"timeot\" is defined"},
       "flag definition error in table \"app\": no flag named \"timeot\" is defined\n"},
      {"both actions",
       [](Command&, Command& child) { child.failingAction = returnsStatus; },
       {"get"},
       {"app get: both action and failingAction are set: only failingAction would run"},
       "command definition error in \"app get\": both action and failingAction are set: only "
       "failingAction would run\n"},
      // A root-only setting on a child cannot be written (Command::settings()
      // is read-only: tests/traps/wrong_callables.cpp); a Root, which holds
      // settings, attached as a child is the fault left.
      {"a root attached as a child",
       [](Command&, Command& child) {
         // adopt takes over the unique_ptr and returns a reference to the command, so the stray
         // root outlives this lambda. Attaching it to the tree is the separate step that follows.
         Command& stray = adopt(child, std::make_unique<Root>("sub", "A root", "", returnsNothing,
                                                              Settings{.version = "1.0"}));
         addChild(child, stray);
       },
       {"get", "sub"},
       {"app get sub: \"sub\" is a root, holding a tree's settings, and is attached as a child, "
        "where they are never read: attach a Command"},
       "command definition error in \"app get sub\": \"sub\" is a root, holding a tree's "
       "settings, and is attached as a child, where they are never read: attach a Command\n"},
      {"a root attached as a child, its flags and version never asked for",
       [](Command&, Command& child) {
         // The same fault with other settings, but the run stops at "get". The run must therefore
         // report a misplaced root among the children of the command it runs, not just one on its
         // own path.
         Command& stray =
             adopt(child, std::make_unique<Root>(
                              "sub", "A root", "", returnsNothing,
                              Settings{.versionShorthand = "V", .versionTemplate = "{version}\n"}));
         addChild(child, stray);
       },
       {"get"},
       {"app get sub: \"sub\" is a root, holding a tree's settings, and is attached as a child, "
        "where they are never read: attach a Command"},
       "command definition error in \"app get sub\": \"sub\" is a root, holding a tree's "
       "settings, and is attached as a child, where they are never read: attach a Command\n"},
      {"a choice's default outside its set",
       [](Command& root, Command&) {
         // Static because the flag still refers to it after the lambda returns. "txt" is neither
         // json nor yaml, and the message lists the choices in the order they were given.
         static std::string format;
         root.flagTable().defineChoice(&format, "format", "", "txt", {{"json", ""}, {"yaml", ""}},
                                       "");
       },
       {},
       {"app: --format: default \"txt\" of flag format is not one of its choices: json, yaml"},
       "flag definition error in table \"app\": default \"txt\" of flag format is not one of its "
       "choices: json, yaml\n"},
      {"integer defaults outside their types",
       [](Command&, Command& child) {
         static unsigned jobs = 0;
         static std::int8_t level = 0;
         static std::uint8_t small = 0;
         static short shortOne = 0;
         // Converted blindly, -1 would wrap to the largest unsigned value, a plausible-looking
         // number of jobs that nobody asked for.
         child.flagTable().define(&jobs, "jobs", "", -1, "");
         // The range of int8 ends at 127. Reduced modulo 256, 300 would become 44, a value inside
         // the range and so impossible to notice later.
         child.flagTable().define(&level, "level", "", 300, "");
         // One past the largest uint8 value, 255. A plain conversion would give 0, which is also
         // what the variable already holds, so only the report shows that something went wrong.
         child.flagTable().define(&small, "small", "", 256, "");
         // Below the lowest 16-bit value, -32768, so the lower bound is tested on a type wider
         // than a byte.
         child.flagTable().define(&shortOne, "short", "", -40000, "");
         // A refused default is not stored in a wrapped form: the target still reads 0. The check
         // lists the four faults in order of definition, while the run reports the first one only.
         EXPECT_EQ(jobs, 0u);  // not 4294967295
         EXPECT_EQ(level, 0);  // not 44
       },
       {"get"},
       {"app get: --jobs: default -1 of flag jobs is out of the range of its type uint",
        "app get: --level: default 300 of flag level is out of the range of its type int8",
        "app get: --small: default 256 of flag small is out of the range of its type uint8",
        "app get: --short: default -40000 of flag short is out of the range of its type int16"},
       "flag definition error in table \"get\": default -1 of flag jobs is out of the range of "
       "its type uint\n"},
      // A run that types the alias meets an unknown command: to know the
      // alias it would have to define every lazy sibling.
      {"floating-point defaults outside their types",
       [](Command&, Command& child) {
         static float ratio = 0;
         static float low = 0;
         static float unlimited = 0;
         // The largest float is about 3.4e38, so 1e300 has no float value near it.
         child.flagTable().define(&ratio, "ratio", "", 1e300, "");
         // The same at the negative end: -1e39 lies beyond about -3.4e38.
         child.flagTable().define(&low, "low", "", -1e39, "");
         // What the conversion keeps is no fault: "no limit".
         child.flagTable().define(&unlimited, "unlimited", "",
                                  std::numeric_limits<double>::quiet_NaN(), "");
         EXPECT_EQ(ratio, 0.0f);  // not inf
         // NaN is the one value that differs from itself, so this shows it arrived in the float
         // unchanged. The expected list has no entry for this flag.
         EXPECT_TRUE(unlimited != unlimited);
       },
       {"get"},
       {"app get: --ratio: default 1e+300 of flag ratio is out of the range of its type float",
        "app get: --low: default -1e+39 of flag low is out of the range of its type float"},
       "flag definition error in table \"get\": default 1e+300 of flag ratio is out of the "
       "range of its type float\n"},
      {"aliases a lazy definer set",
       [](Command&, Command& child) { child.define([](Command& c) { c.aliases = {"g"}; }); },
       {"get"},
       {"app get: the definer set aliases, which resolution and listing read before it runs: "
        "set them before define()"},
       "command definition error in \"app get\": the definer set aliases, which resolution and "
       "listing read before it runs: set them before define()\n"},
      {"hidden set by a lazy definer",
       [](Command&, Command& child) { child.define([](Command& c) { c.hidden = true; }); },
       {"get"},
       {"app get: the definer set hidden, which resolution and listing read before it runs: set "
        "them before define()"},
       "command definition error in \"app get\": the definer set hidden, which resolution and "
       "listing read before it runs: set them before define()\n"},
      {"a short description set by a lazy definer",
       [](Command&, Command& child) {
         // Appending counts as setting: "Get" becomes "Get more" when the definer runs, and a
         // listing made earlier would have shown the shorter text.
         child.define([](Command& c) { c.shortDescription += " more"; });
       },
       {"get"},
       {"app get: the definer set shortDescription, which resolution and listing read before it "
        "runs: set them before define()"},
       "command definition error in \"app get\": the definer set shortDescription, which "
       "resolution and listing read before it runs: set them before define()\n"},
  };
  for (const Fault& f : faults) {
    // A new pair of commands for each row, so faults do not add up. The root has an action because
    // rows without words run it.
    Command root{"app", "An app", "", returnsNothing};
    // Built with its action already set. The "both actions" row depends on that: it adds
    // failingAction alone and so ends up with two.
    Command get{"get", "Get", "", returnsNothing};
    // Attached before build runs, so the rows that call define make a command lazy that is already
    // part of the tree.
    addChild(root, get);
    f.build(root, get);
    // Checked before anything has run. For the rows with a definer the check has to run that
    // definer itself, or it could not know what the definer sets.
    EXPECT_EQ(described(root), f.check) << f.what;
    const testing::RunResult r = testing::run(root, f.words);
    EXPECT_EQ(r.err, f.err) << f.what;
    // The faulty run leaves standard output untouched, so a script reading it does not mistake a
    // broken definition for an answer.
    EXPECT_EQ(r.out, "") << f.what;
    EXPECT_EQ(r.status, 1) << f.what;
    // What the run recorded is listed once, beside what the check finds.
    EXPECT_EQ(described(root), f.check) << f.what << " (after the run)";
  }
}

// The counterpart of the faults: settings, defaults and groups that come close to them and must
// pass the check and a run without a word.
TEST(Traps, WhatIsRightIsNoFault) {
  // A Root and not a Command, because the settings written below can be changed only through a
  // root.
  Root root{"app", "An app", "", returnsNothing};
  Command get{"get", "Get", "", returnsNothing};
  addChild(root, get);
  root.settings().version = "1.0";
  root.settings().flagSuggestions = true;
  root.settings().unknownCommandErrors = true;
  static std::string format;
  static unsigned jobs = 0;
  static std::int8_t level = 0;
  // The empty default is not in the set of choices either, yet it is accepted, where "txt" in the
  // faults above is not.
  get.flagTable().defineChoice(&format, "format", "", "", {{"json", ""}}, "");  // no default
  get.flagTable().define(&jobs, "jobs", "j", 4, "");
  // Exactly the lowest int8 value, so the range check must include its bounds.
  get.flagTable().define(&level, "level", "", -128, "");
  get.flagTable().defineBool(&flagA, "json", "", false, "");
  // "help" is not defined anywhere in this test. A group may name a flag the framework supplies,
  // and the same goes for "version" on the root below, where the settings give a version.
  markMutuallyExclusive(get, {"json", "help"});
  markMutuallyExclusive(root, {"version", "help"});
  (void)get.flagTable().flag("jobs");
  // Set before define, the order the messages above ask for, so the alias is known while the
  // command is still lazy.
  get.aliases = {"g"};
  get.define([](Command&) {});
  EXPECT_EQ(described(root), std::vector<std::string>{});
  EXPECT_EQ(jobs, 4u);
  EXPECT_EQ(level, -128);
  // Reaches the lazy command by its alias and sets jobs by its shorthand, so resolution, the
  // definer and parsing all work on the tree the check has just passed.
  const testing::RunResult r = testing::run(root, {"g", "-j", "2"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// --- use lines -----------------------------------------------------------------

TEST(Traps, TheUseLineStatesTheArgumentCount) {
  // A short name to keep the table below readable: it marks a count without an upper limit.
  constexpr auto kUnbounded = ArgumentCount::kUnbounded;
  // A use line and the count read from it. nullopt means the line states no count, which differs
  // from a count of zero.
  struct Row {
    const char* useLine;
    std::optional<ArgumentCount> count;
  };
  // Upper-case words and <...> count as one each, brackets make the minimum 0, "..." removes the
  // maximum, and [flags] or [options] adds nothing. So "run [options] NAME [ARG...]" is 1 for NAME
  // plus 0 or more: 1 to unbounded. One word outside the notation voids the whole line: "get KEY
  // [flags] extra" gives nullopt although KEY alone would give 1.
  const Row rows[] = {
      {"get", std::nullopt},
      {"get ", std::nullopt},
      {"get KEY", ArgumentCount{1, 1}},
      {"get <key>", ArgumentCount{1, 1}},
      {"cp SRC DST", ArgumentCount{2, 2}},
      {"get [KEY]", ArgumentCount{0, 1}},
      {"get [<key>]", ArgumentCount{0, 1}},
      {"install PACKAGE...", ArgumentCount{1, kUnbounded}},
      {"cat [FILE...]", ArgumentCount{0, kUnbounded}},
      {"cat [FILE]...", ArgumentCount{0, kUnbounded}},
      {"run [flags] NAME", ArgumentCount{1, 1}},
      {"run [options] NAME [ARG...]", ArgumentCount{1, kUnbounded}},
      {"mv  SRC_1  DST-2", ArgumentCount{2, 2}},
      {"get [flags]", std::nullopt},
      {"leaf [thing]", std::nullopt},  // a lowercase word: a literal, not stated
      {"run command", std::nullopt},
      {"set on|off", std::nullopt},
      {"get Key", std::nullopt},
      {"get <a b>", std::nullopt},
      {"get <>", std::nullopt},
      {"get KEY [flags] extra", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(useLineArguments(row.useLine), row.count) << row.useLine;
}

// Runs commands that set no argumentCheck and expects the count in the use line to be enforced,
// then tries the two cases in which it must stay out of the way.
TEST(Traps, AUseLineWithoutACheckChecksItsCount) {
  struct Run {
    const char* useLine;
    Words words;
    const char* err;  // the error line; empty: the action ran
  };
  // The wording follows the bounds: equal bounds read "accepts 1", a minimum of 0 "at most", two
  // different bounds "between", and no upper bound "at least". Lines that state no count let two
  // words through.
  const Run runs[] = {
      {"search QUERY", {"a", "b", "c"}, "accepts 1 arg(s), received 3"},
      {"search QUERY", {}, "accepts 1 arg(s), received 0"},
      {"search QUERY", {"a"}, ""},
      {"search [QUERY]", {"a", "b"}, "accepts at most 1 arg(s), received 2"},
      {"search QUERY [MORE]", {}, "accepts between 1 and 2 arg(s), received 0"},
      {"search QUERY...", {}, "requires at least 1 arg(s), only received 0"},
      {"search QUERY...", {"a", "b", "c"}, ""},
      {"search", {"a", "b"}, ""},        // states nothing: as before
      {"search words", {"a", "b"}, ""},  // a literal: as before
  };
  for (const Run& run : runs) {
    Command root{"app", "An app"};
    // The whole use line is given to the constructor, but the command is still found as "search":
    // its first word is the name.
    Command search{run.useLine, "Search", "", returnsNothing};
    addChild(root, search);
    // The command name comes first and the row's words follow, so the table lists just the
    // arguments that are counted.
    Words words{"search"};
    words.insert(words.end(), run.words.begin(), run.words.end());
    const testing::RunResult r = testing::run(root, words);
    const std::string err(run.err);
    EXPECT_EQ(r.status, err.empty() ? 0 : 1) << run.useLine;
    if (err.empty()) {
      EXPECT_EQ(r.err, "") << run.useLine;
    } else {
      // Only the first line is compared, because the message is followed by more text that this
      // test does not care about.
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "Error: " + err) << run.useLine;
    }
  }
  // Unparsed words hold flags too: the notation counts none of them.
  {
    Command root{"app", "An app"};
    Command wrap{"wrap PROGRAM", "Wrap", "", returnsNothing};
    // With parsing off, "ls" and "-l" both arrive as words. PROGRAM alone states exactly one, so
    // enforcing the count would reject this run; a wrapper needs it to pass.
    wrap.extras().noFlagParsing = true;
    addChild(root, wrap);
    EXPECT_EQ(testing::run(root, {"wrap", "ls", "-l"}).status, 0);
  }
  // A check of the program's own wins over the notation.
  Command root{"app", "An app"};
  Command search{"search QUERY", "Search", "", returnsNothing};
  // The explicit check wants at least 0 words, so "a" and "b" pass, though QUERY on its own would
  // have allowed one.
  search.argumentCheck = minimumArguments(0);
  addChild(root, search);
  EXPECT_EQ(testing::run(root, {"search", "a", "b"}).status, 0);
}

// --- the tree: attaching, ending, laziness, candidates ------------------------------

TEST(Traps, ACommandThatEndsLeavesItsParent) {
  // Commands are plain locals linked by pointers, so either end of a link may be destroyed first.
  // The blocks below end one side before the other and look at what the survivor still holds.
  Command root{"app", "An app"};
  Command stays{"stays", "Stays", "", returnsNothing};
  addChild(root, stays);
  {
    Command local{"local", "Local", "", returnsNothing};
    addChild(root, local);
    // Both children are attached while "local" lives, so the shorter list after the block comes
    // from its destruction and not from a failed addChild.
    EXPECT_EQ(root.children().size(), 2u);
  }
  // Compared by address: the remaining entry is the very object "stays", and no pointer to the
  // ended command is left behind.
  EXPECT_EQ(root.children().all(), std::vector<Command*>{&stays});
  // The name is gone for resolution as well; the word is treated like one that was never a
  // command.
  EXPECT_EQ(testing::run(root, {"local"}).err,
            "Error: unknown command \"local\" for \"app\"\nRun 'app --help' for usage.\n");

  // A parent that ends first leaves its children without one.
  Command child{"child", "Child", "", returnsNothing};
  {
    Command parent{"parent", "Parent"};
    addChild(parent, child);
    EXPECT_EQ(child.parent(), &parent);
  }
  // The parent's end must clear the link, or the child would go on to read a destroyed object when
  // asked for its path.
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(child.commandPath(), "child");

  // A child that ends while its lazy parent has not taken it in.
  Command lazy{"lazy", "Lazy"};
  // A definer makes the parent lazy, so a child added to it waits and is not yet in its list of
  // children.
  lazy.define([](Command&) {});
  {
    Command waiting{"waiting", "Waiting", "", returnsNothing};
    addChild(lazy, waiting);
  }
  // The waiting child has ended by now. Taking it in at this point would put a dangling pointer
  // into the list, so it must have been dropped from the waiting ones too.
  EXPECT_EQ(lazy.children().size(), 0u);

  // A lazy parent that ends before it took its child in.
  Command orphan{"orphan", "Orphan", "", returnsNothing};
  {
    Command neverDefined{"never", "Never"};
    neverDefined.define([](Command&) {});
    addChild(neverDefined, orphan);
    // The child knows its parent at once, even though the lazy parent has not taken it in. That is
    // why the parent's end has to clear the link in this state as well.
    EXPECT_EQ(orphan.parent(), &neverDefined);
  }
  EXPECT_EQ(orphan.parent(), nullptr);
  // Free again: a new parent takes it without a fault.
  Command adopter{"adopter", "Adopter"};
  addChild(adopter, orphan);
  EXPECT_EQ(adopter.children().all(), std::vector<Command*>{&orphan});
  // The earlier, ended parent leaves no trace: attaching the orphan a second time is not listed as
  // a problem.
  EXPECT_EQ(described(adopter), std::vector<std::string>{});
}

TEST(Traps, AddChildLeavesALazyParentLazy) {
  // Counts how often the definer runs; the expectations follow it from 0, past a run of a sibling,
  // to exactly 1.
  int defined = 0;
  Command root{"app", "An app"};
  Command other{"other", "Other", "", returnsNothing};
  Command parent{"parent", "Parent"};
  Command child{"child", "Child", "", returnsNothing};
  parent.define([&](Command&) { ++defined; });
  addChild(root, {&other, &parent});
  addChild(parent, child);  // as a program's main() would
  EXPECT_EQ(defined, 0);
  // Resolving "other" passes over the lazy sibling by its name and must not define it.
  EXPECT_EQ(testing::run(root, {"other"}).status, 0);
  EXPECT_EQ(defined, 0);
  // Walking through "parent" to "child" is what finally runs the definer, since the children below
  // it are now needed.
  EXPECT_EQ(testing::run(root, {"parent", "child"}).status, 0);
  EXPECT_EQ(defined, 1);
  // The child that waited is there once and was not lost or doubled when the definer ran.
  EXPECT_EQ(parent.children().all(), std::vector<Command*>{&child});
}

TEST(Traps, FlagCandidatesRegisteredBeforeTheCommandJoinsTheTree) {
  Command root{"app", "An app"};
  Command install{"install", "Install", "", returnsNothing};
  static std::string format;
  flags::Flag& flag = install.flagTable().defineString(&format, "format", "", "", "");
  // The command has no parent at this point, so the registration must be kept with the command and
  // still be found after addChild.
  install.registerFlagCandidates(flag, completion::fixedValues({"json", "yaml"}));
  addChild(root, install);
  // The empty last word asks for candidates for the value of --format. The answer has one
  // candidate on each line and closes with the directive line.
  EXPECT_EQ(testing::run(root, {"__complete", "install", "--format", ""}).out, "json\nyaml\n:4\n");
  EXPECT_EQ(described(root), std::vector<std::string>{});

  // On the root for a child's flag, as before.
  Command root2{"app", "An app"};
  Command install2{"install", "Install", "", returnsNothing};
  flags::Flag& flag2 = install2.flagTable().defineString(&format, "format", "", "", "");
  addChild(root2, install2);
  // Registered on the root for a flag owned by its child, this time after attaching. The flag is
  // identified by the object itself, not by its name.
  root2.registerFlagCandidates(flag2, completion::fixedValues({"toml"}));
  EXPECT_EQ(testing::run(root2, {"__complete", "install", "--format", ""}).out, "toml\n:4\n");
  EXPECT_EQ(described(root2), std::vector<std::string>{});
}

TEST(Traps, FlagCandidatesForAFlagOfNoCommandHereAreAFault) {
  Command root{"app", "An app"};
  Command a{"a", "A", "", returnsNothing};
  Command b{"b", "B", "", returnsNothing};
  addChild(root, {&a, &b});
  static std::string text;
  flags::Flag& ofB = b.flagTable().defineString(&text, "of-b", "", "", "");
  // "a" and "b" are siblings, so this flag is neither below "a" nor persistent above it, and "a"
  // could not be asked to complete it.
  a.registerFlagCandidates(ofB, completion::fixedValues({"x"}));  // a sibling's flag
  // A table that belongs to no command, so its flag cannot be reached from the tree at all.
  flags::FlagTable elsewhere{"elsewhere"};
  flags::Flag& stray = elsewhere.defineString(&text, "stray", "", "", "");
  root.registerFlagCandidates(stray, completion::fixedValues({"x"}));
  // The calls themselves report nothing; the check finds the mistakes later. The order is part of
  // the expectation: the child's problem comes before the root's.
  EXPECT_EQ(described(root),
            (std::vector<std::string>{
                "app a: --of-b: candidates are registered for --of-b, which is not a flag of this "
                "command, below it or persistent above it",
                "app: --stray: candidates are registered for --stray, which is not a flag of this "
                "command, below it or persistent above it"}));
}

}  // namespace
}  // namespace argot::command
