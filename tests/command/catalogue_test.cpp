// A tree whose settings hold a catalogue speaks its words: help, errors and
// the built-in commands; a text the catalogue refused is a definition error.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

namespace {

using argot::Cmd;
using argot::Context;
using Strings = std::vector<std::string>;

// The get command takes a required flag, --from, and an optional one, --jobs, so leaving out the
// first or giving the second a word produces the errors that the cases below expect.
void defineTool(Cmd& c) {
  c.sub("get KEY", "Get a key", [](Cmd& c) {
    auto key = c.arg<std::string>({.name = "KEY"});
    auto from = c.flag<std::string>({.name = "from", .usage = "where", .required = true});
    auto jobs = c.flag<int>({.name = "jobs", .usage = "how many", .defaultValue = 4});
    // The handles are captured by copy because the locals are gone when the action runs, and they
    // are dereferenced only then, after parsing. With "k", --from x and no --jobs this writes "get
    // k x4": no blank stands before the number.
    c.run([=](Context& x) { x.out("get " + *key + " " + *from + std::to_string(*jobs)); });
  });
}

// Only some keys have a text here. A key without one keeps its built-in English, as the completion
// command's line in the root's help shows. Whether a value arrives quoted depends on the message:
// {path} becomes "tool" with double quotes in unknownCommand, but bare tool in runForUsage.
std::shared_ptr<const argot::Catalogue> german() {
  return std::make_shared<argot::Catalogue>(argot::Catalogue{
      {"errorLabel", "Fehler:"},
      {"usageHeading", "Aufruf:"},
      {"availableCommandsHeading", "Befehle:"},
      {"flagsHeading", "Schalter:"},
      {"flagsPlaceholder", "[Schalter]"},
      {"commandPlaceholder", "[Befehl]"},
      {"moreInformation", "Mehr zu einem Befehl: \"{path} [Befehl] --help\"."},
      {"helpFlagUsage", "Hilfe zu {name}"},
      {"helpCommandShort", "Hilfe zu jedem Befehl"},
      {"flagDefaultNote", " (Vorgabe {value})"},
      {"unknownCommand", "unbekannter Befehl {word} für {path}"},
      {"didYouMean", "Meinten Sie das?"},
      {"runForUsage", "Siehe '{path} --help'."},
      {"requiredFlagNotSet", "Pflichtschalter fehlt: {flags}"},
      {"invalidArgument", "{value} ist kein Wert für {flag}: {reason}"},
      {"parseIntSyntax", "{text} ist keine Zahl"},
  });
}

// What an error of get prints after its line.
#define GET_USAGE                                     \
  "Aufruf:\n  tool get KEY [Schalter]\n\nSchalter:\n" \
  "      --from string   where (required)\n"          \
  "  -h, --help          Hilfe zu get\n"              \
  "      --jobs int      how many (Vorgabe 4)\n\n"

// Both out and err are compared whole, so an empty string means that nothing may be written to
// that stream. The last case is the exception and is told apart by its title.
struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string err;
};

// In the bad value case two texts nest: parseIntSyntax turns many into its own sentence, which
// then fills {reason} of invalidArgument. GET_USAGE is a macro so that its literals join the error
// line before it; it ends with a blank line, which the help of get does not.
const Case kCases[] = {
    {"the root's help",
     {"--help"},
     "A tool\n\nAufruf:\n  tool [Befehl]\n\nBefehle:\n"
     "  completion  Generate the autocompletion script for the specified shell\n"
     "  get         Get a key\n"
     "  help        Hilfe zu jedem Befehl\n\nSchalter:\n  -h, --help   Hilfe zu tool\n\n"
     "Mehr zu einem Befehl: \"tool [Befehl] --help\".\n",
     ""},
    {"a command's help",
     {"get", "-h"},
     "Get a key\n\nAufruf:\n  tool get KEY [Schalter]\n\nSchalter:\n"
     "      --from string   where (required)\n"
     "  -h, --help          Hilfe zu get\n"
     "      --jobs int      how many (Vorgabe 4)\n",
     ""},
    {"an unknown command",
     {"gte"},
     "",
     "Fehler: unbekannter Befehl \"gte\" für \"tool\"\n\nMeinten Sie das?\n\tget\n\n"
     "Siehe 'tool --help'.\n"},
    {"a required flag", {"get", "k"}, "", "Fehler: Pflichtschalter fehlt: --from\n" GET_USAGE},
    {"a bad value",
     {"get", "k", "--from", "x", "--jobs", "many"},
     "",
     "Fehler: \"many\" ist kein Wert für \"--jobs\": \"many\" ist keine Zahl\n" GET_USAGE},
    {"the help command's own words", {"help", "help"}, "", ""},
};

TEST(Catalogue, TheTreeSpeaksIt) {
  for (const Case& c : kCases) {
    // A new tree for each case keeps one run's state out of the next.
    argot::Tree tree{
        "tool", "A tool", {.unknownCommandErrors = true, .catalogue = german()}, defineTool};
    const argot::testing::RunResult result = argot::testing::run(tree, c.words);
    // The case is found by its title, so this text and the one in kCases must change together. The
    // std::string makes == compare characters instead of pointers.
    if (std::string(c.title) == "the help command's own words") {
      // Its long text names the root.
      EXPECT_TRUE(result.out.starts_with(
          "Help provides help for any command in the application.\nSimply type tool help"))
          << result.out;
      // The long text stays English while the heading and the placeholders around it are
      // translated.
      EXPECT_NE(result.out.find("Aufruf:\n  tool help [Befehl] [Schalter]"), std::string::npos)
          << result.out;
      // The empty out of this case is not what the run prints, so the exact comparisons are
      // skipped.
      continue;
    }
    EXPECT_EQ(result.out, c.out) << c.title;
    EXPECT_EQ(result.err, c.err) << c.title;
  }
}

TEST(Catalogue, ATreeWithoutOneIsAsBefore) {
  // The catalogue of one tree is not another's: it is the invocation's.
  argot::Tree with{"tool", "A tool", {.catalogue = german()}, defineTool};
  argot::Tree without{"tool", "A tool", {}, defineTool};
  // The German tree runs first, so a catalogue kept in shared state would show in the second run.
  EXPECT_TRUE(argot::testing::run(with, {"get", "k"}).err.starts_with("Fehler: "));
  EXPECT_TRUE(argot::testing::run(without, {"get", "k"})
                  .err.starts_with("Error: required flag not set: --from\nUsage:\n"));
}

TEST(Catalogue, ARefusedTextIsADefinitionError) {
  // Two of the three entries are refused, one for a missing placeholder and one for its key;
  // usageHeading is accepted and adds no problem.
  const auto faulty = std::make_shared<argot::Catalogue>(argot::Catalogue{
      {"usageHeading", "Aufruf:"},
      {"unknownCommand", "unbekannter Befehl {word}"},
      {"usage", "Aufruf:"},
  });
  // Building the tree does not fail on the faulty texts; they come out when it is checked or run.
  argot::Tree tree{"tool", "A tool", {.catalogue = faulty}, defineTool};
  std::vector<std::string> problems;
  for (const argot::command::DefinitionProblem& p :
       argot::command::checkDefinitions(tree.command()))
    problems.push_back(argot::command::describe(p));
  EXPECT_EQ(
      problems,
      (Strings{"tool: the catalogue's text for \"unknownCommand\" leaves out {path}",
               "tool: the catalogue gives a text for \"usage\", which is no key of argot's"}));
  // Every run reports the first, whatever it was asked, and ends with 1.
  for (const Strings& words :
       {Strings{"get", "k", "--from", "x"}, Strings{"--help"}, Strings{"__complete", ""}}) {
    const argot::testing::RunResult result = argot::testing::run(tree, words);
    EXPECT_EQ(result.status, 1) << words.front();
    EXPECT_EQ(result.err,
              "command definition error in \"tool\": the catalogue's text for \"unknownCommand\" "
              "leaves out {path}\n")
        << words.front();
    EXPECT_EQ(result.out, "") << words.front();
  }
}

}  // namespace
