// Commands a tree gains at run time: programs on the search path and the
// program's aliases, run, listed in help and completed, on a fake system
// whose programs are functions.
#include <argot/testing/run.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/external.hpp>

namespace argot::command {
namespace {

using platform::ProgramExit;
using platform::ProgramStreams;
using testing::FakeProgram;
using testing::FakeSystem;

/// "tool" with one command of its own and a flag of the root.
struct Tool {
  argot::command::Root root{"tool", "A tool"};
  Command build{"build", "Build it", "", [](Command& c, const Words& args) {
                  // Brackets keep word boundaries visible, so that one argument "a b" cannot pass
                  // for two.
                  std::string line = "build";
                  for (const std::string& a : args) line += " [" + a + "]";
                  (void)c.system().standardOutput().write(line + "\n");
                }};
  // The root's flag table holds the address of this member, so a Tool has to stay where it was
  // built.
  bool verbose = false;

  explicit Tool(RunTimeCommands commands) {
    root.settings().preciseErrors = true;
    // The flag is persistent because the alias "b" puts --verbose after the word "build", where
    // the child has to accept a flag of the root.
    root.persistentTable().defineBool(&verbose, "verbose", "v", false, "more output");
    addChild(root, build);
    addRunTimeCommands(root, std::move(commands));
  }
};

/// A program that writes its arguments, one "[word]" each, and ends with
/// the status its first argument names when it is "--exit=N".
FakeProgram echo(std::string name) {
  // The empty second field names no path, and the fake system then reports one such as
  // /fake/bin/tool-greet. The third field says whether the program is executable.
  return {std::move(name),
          {},
          true,
          [](const std::vector<std::string>& args, ProgramStreams streams, FakeSystem& system) {
            std::string line = "echo";
            for (const std::string& a : args) line += " [" + a + "]";
            ProgramExit exit;
            // A captured run hands its text back to the caller instead of printing it. When
            // completion asks this program, the text has no directive line such as ":4", so it
            // counts as no answer.
            if (streams == ProgramStreams::CaptureOutput) {
              exit.output = line + "\n";
            } else {
              (void)system.out.write(line + "\n");
            }
            // The prefix is seven characters long, so "--exit=7" leaves "7". Only the first
            // argument is looked at, and std::stoi throws if no number follows.
            if (!args.empty() && args[0].starts_with("--exit="))
              exit.code = std::stoi(args[0].substr(7));
            return exit;
          }};
}

/// A program that answers a completion request with its flags.
FakeProgram answering(std::string name, std::string answer, int code = 0) {
  // The answer is followed by a line with the words the program was asked with, then the directive
  // ":4". The expected outputs can thus check exactly what was passed on.
  return {
      std::move(name),
      {},
      true,
      [answer, code](const std::vector<std::string>& args, ProgramStreams streams, FakeSystem&) {
        ProgramExit exit;
        // With a code other than 0 the text is still produced, which lets "tool-mute" show that a
        // failed program's output is dropped even though it ends in a directive.
        exit.code = code;
        std::string asked;
        for (const std::string& a : args) asked += "[" + a + "]";
        if (streams == ProgramStreams::CaptureOutput) exit.output = answer + asked + "\n:4\n";
        return exit;
      }};
}

FakeProgram signalled(std::string name) {
  return {
      std::move(name), {}, true, [](const std::vector<std::string>&, ProgramStreams, FakeSystem&) {
        ProgramExit exit;
        exit.outcome = ProgramExit::Outcome::Signalled;
        // For a signalled end the code is the signal's number. The run then ends with 128 + 11 =
        // 139, as a shell reports it.
        exit.code = 11;
        exit.reason = "Segmentation fault";
        return exit;
      }};
}

// The entries are out of order on purpose of the listings, which come out sorted by name. "loop"
// and "round" lead to each other with a flag in between, so finding the loop means looking past
// "-v". "hi" and "fa" lead to external commands, "bb" to another alias.
std::vector<RunTimeAlias> someAliases(Command&) {
  return {{"b", {"build", "--verbose"}},
          {"bb", {"b", "twice"}},
          {"loop", {"round"}},
          {"round", {"-v", "loop"}},
          {"none", {}},
          {"build", {"greet"}},  // a command of the root's own wins
          {"hi", {"greet", "there"}},
          {"fa", {"flags", "--alpha"}}};
}

struct Case {
  std::string title;
  Words words;
  std::string out;
  // Rows that leave out err and status expect an empty standard error and status 0.
  std::string err;
  int status = 0;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Each row gets its own tree and system, so no flag value, output or record of a run carries
    // over to the next.
    Tool tool({.external = true, .aliases = someAliases});
    FakeSystem system;
    // The names matter: only those starting with "tool-" belong to this root, so "other-greet"
    // must stay unknown. "tool-locked" is not executable, which keeps it out of the listings, yet
    // calling it by name gives an error of its own with status 126.
    system.programs = {echo("tool-greet"),
                       signalled("tool-crash"),
                       {"tool-locked", "/opt/tool-locked", false, {}},
                       answering("tool-flags", "--alpha\tthe first\n--beta\tthe second\n"),
                       answering("tool-mute", "nonsense", 2),
                       echo("other-greet")};
    const testing::RunResult result = testing::run(tool.root, c.words, system);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
  }
}

// This text ends both the help output and the unknown-flag error, so a change to the aliases or
// the fake programs must be made here too. The alias "build" is absent because the command of that
// name wins, and "locked" and "other-greet" are absent from the external commands.
const std::string kRootUsage =
    "Usage:\n  tool [command]\n\nAvailable Commands:\n"
    "  build       Build it\n"
    "  completion  Generate the autocompletion script for the specified shell\n"
    "  help        Help about any command\n\n"
    "Command Aliases:\n"
    "  b           alias for: build --verbose\n"
    "  bb          alias for: b twice\n"
    "  fa          alias for: flags --alpha\n"
    "  hi          alias for: greet there\n"
    "  loop        alias for: round\n"
    "  none        alias for:\n"
    "  round       alias for: -v loop\n\n"
    "External Commands:\n"
    "  crash       external command\n"
    "  flags       external command\n"
    "  greet       external command\n"
    "  mute        external command\n\n"
    "Flags:\n  -h, --help      help for tool\n  -v, --verbose   more output\n\n"
    "Use \"tool [command] --help\" for more information about a command.\n";

const std::string kUnknown =
    "Error: unknown command \"nosuch\" for \"tool\"\nRun 'tool --help' for usage.\n";

// The words before the external command belong to the root and those after it to the program. In
// "-v greet x" the root takes -v and the program sees only x, but in "greet --x -v" it gets both
// flags, and even "--" and an empty word arrive unchanged. A --help before the command is the
// exception: it is handed to the program.
TEST(ExternalCommands, Run) {
  runCases({
      {"every later word untouched",
       {"greet", "--x", "-v", "a b", "--", ""},
       "echo [--x] [-v] [a b] [--] []\n"},
      {"the root's flags before it are the root's", {"-v", "greet", "x"}, "echo [x]\n"},
      {"a flag the root does not know before it",
       {"--bogus", "greet"},
       "",
       "Error: unknown flag: --bogus\n" + kRootUsage + "\n",
       1},
      {"help before it asks the program", {"--help", "greet"}, "echo [--help]\n"},
      {"its exit status", {"greet", "--exit=7"}, "echo [--exit=7]\n", "", 7},
      {"ended by a signal",
       {"crash"},
       "",
       "Error: external command \"crash\" was ended by signal 11 (Segmentation fault)\n",
       139},
      {"not executable",
       {"locked"},
       "",
       "Error: external command \"locked\" (/opt/tool-locked) is not executable\n",
       126},
      {"missing", {"nosuch"}, "", kUnknown, 1},
      {"a command of the tree first", {"build", "x"}, "build [x]\n"},
      {"a path is no command word",
       {"../tool-greet"},
       "",
       "Error: unknown command \"../tool-greet\" for \"tool\"\nRun 'tool --help' for usage.\n",
       1},
      {"another program's prefix",
       {"other-greet"},
       "",
       "Error: unknown command \"other-greet\" for \"tool\"\nRun 'tool --help' for usage.\n",
       1},
  });
}

// Expansion repeats until a word is no alias: "bb x" becomes "b twice x", then "build --verbose
// twice x", and the action prints "build [twice] [x]" since the flag is parsed away. Later words
// go after the alias's own, as "hi you" shows. The loop error names the aliases in the order they
// were met and leaves out the "-v" between them.
TEST(RunTimeAliases, Expand) {
  runCases({
      {"an alias of several words", {"b", "x"}, "build [x]\n"},
      {"an alias of an alias", {"bb", "x"}, "build [twice] [x]\n"},
      {"after the root's flags", {"-v", "b"}, "build\n"},
      {"to an external command", {"hi", "you"}, "echo [there] [you]\n"},
      {"a loop",
       {"loop"},
       "",
       "Error: alias loop: loop -> round -> loop\nRun 'tool --help' for usage.\n",
       1},
      {"no words",
       {"none"},
       "",
       "Error: alias \"none\" stands for no words\nRun 'tool --help' for usage.\n",
       1},
      {"a command's own name is no alias", {"build"}, "build\n"},
  });
}

TEST(RunTimeCommands, Help) {
  runCases({{"listed under their headings", {"--help"}, "A tool\n\n" + kRootUsage}});
}

TEST(RunTimeCommands, Completion) {
  // The directive's name goes to standard error, while its number, ":4" or ":0", is the last line
  // of standard output.
  const std::string end = "Completion ended with directive: ";
  // The program is asked with __complete in front and without the root's flags: "-v flags x --"
  // reaches it as [__complete][x][--]. For "fa" the alias's --alpha comes before the empty word
  // being completed. "mute" fails and "greet" prints no directive, so both fall back to file names
  // with ":0". After "b" the alias has already given --verbose, and only the help flags are
  // offered.
  runCases({
      {"listed as commands",
       {"__complete", ""},
       "build\tBuild it\ncompletion\tGenerate the autocompletion script for the specified shell\n"
       "help\tHelp about any command\nb\talias for: build --verbose\nbb\talias for: b "
       "twice\nfa\talias for: flags --alpha\n"
       "hi\talias for: greet there\nloop\talias for: round\nnone\talias for:\n"
       "round\talias for: -v loop\ncrash\texternal command\nflags\texternal command\n"
       "greet\texternal command\nmute\texternal command\n:4\n",
       end + "ShellCompDirectiveNoFileComp\n"},
      {"by a prefix", {"__complete", "g"}, "greet\texternal command\n:4\n",
       end + "ShellCompDirectiveNoFileComp\n"},
      {"the program answers",
       {"__complete", "-v", "flags", "x", "--"},
       "--alpha\tthe first\n--beta\tthe second\n[__complete][x][--]\n:4\n",
       end + "ShellCompDirectiveNoFileComp\n"},
      {"an alias's words go to the program",
       {"__complete", "fa", ""},
       "--alpha\tthe first\n--beta\tthe second\n[__complete][--alpha][]\n:4\n",
       end + "ShellCompDirectiveNoFileComp\n"},
      {"no answer: file names",
       {"__complete", "mute", ""},
       ":0\n",
       end + "ShellCompDirectiveDefault\n"},
      {"a program that prints no answer: file names",
       {"__complete", "greet", "-"},
       ":0\n",
       end + "ShellCompDirectiveDefault\n"},
      {"an alias's command completes",
       {"__complete", "b", "-"},
       "--help\thelp for build\n-h\thelp for build\n:4\n",
       end + "ShellCompDirectiveNoFileComp\n"},
  });
}

// The line beside an external command: the program's own, read without
// running anything; none where it gives an empty one.
TEST(RunTimeCommands, DescribedByTheProgram) {
  // The callback gets the command word without the "tool-" prefix, together with the program's
  // path.
  Tool tool({.external = true, .describe = [](std::string_view word, const std::string& path) {
               return word == "greet" ? "says hello (" + path + ")" : std::string();
             }});
  FakeSystem system;
  system.programs = {echo("tool-greet"), echo("tool-quiet")};
  const std::string help = testing::run(tool.root, {"--help"}, system).out;
  EXPECT_NE(help.find("External Commands:\n"
                      "  greet       says hello (/fake/bin/tool-greet)\n"
                      "  quiet\n\n"),
            std::string::npos)
      << help;
  // A described candidate has a tab after its word, so the missing "quiet\t" shows that an empty
  // description adds neither text nor tab.
  EXPECT_EQ(testing::run(tool.root, {"__complete", ""}, system).out.find("quiet\t"),
            std::string::npos);
  EXPECT_NE(testing::run(tool.root, {"__complete", "gr"}, system)
                .out.find("greet\tsays hello (/fake/bin/tool-greet)\n"),
            std::string::npos);
  // Nothing was run to describe them.
  EXPECT_TRUE(system.ran.empty());
}

// A program that never answers is given the tree's time limit, and ended
// by it: nothing is offered, not even file names, so the line stays.
TEST(RunTimeCommands, CompletionOfAProgramThatDoesNotAnswer) {
  struct Limit {
    std::string title;
    RunTimeCommands commands;
    std::chrono::milliseconds expected;
  };
  // The first entry sets no limit and so pins the default of 2000 ms; the second checks that a
  // limit set by the program replaces it.
  const std::vector<Limit> limits = {
      {"the default", {.external = true}, std::chrono::milliseconds{2000}},
      {"the program's own", {.external = true, .completionTimeLimit = std::chrono::milliseconds{150}},
       std::chrono::milliseconds{150}},
  };
  for (const Limit& c : limits) {
    SCOPED_TRACE(c.title);
    Tool tool(c.commands);
    FakeSystem system;
    FakeProgram hung{"tool-hung", {}, true, {}};
    hung.hangs = true;
    system.programs = {hung, answering("tool-flags", "--alpha\tthe first\n")};
    testing::RunResult result = testing::run(tool.root, {"__complete", "hung", "--"}, system);
    // Unlike a failed answer, which gives ":0" and file names, a timeout gives ":4" with no
    // candidates, and the request still succeeds.
    EXPECT_EQ(result.out, ":4\n");
    EXPECT_EQ(result.err, "Completion ended with directive: ShellCompDirectiveNoFileComp\n");
    EXPECT_EQ(result.status, 0);
    // The size is asserted, not merely expected, because the next line indexes the vector and must
    // not run when it is empty.
    ASSERT_EQ(system.limits.size(), 1u);
    EXPECT_EQ(system.limits[0], c.expected);
    // One that answers in time is given the same limit.
    result = testing::run(tool.root, {"__complete", "flags", "--"}, system);
    EXPECT_EQ(result.out, "--alpha\tthe first\n[__complete][--]\n:4\n");
    // The system is the one used for the hung program, so its record grows and the second run's
    // limit is at index 1.
    ASSERT_EQ(system.limits.size(), 2u);
    EXPECT_EQ(system.limits[1], c.expected);
  }
  // Run as a command, not completed, it has no limit: it is the person's.
  Tool tool({.external = true});
  // A new system starts with an empty record, so the single entry below comes from this run.
  FakeSystem system;
  system.programs = {echo("tool-greet")};
  (void)testing::run(tool.root, {"greet", "x"}, system);
  ASSERT_EQ(system.limits.size(), 1u);
  // An ordinary run is recorded as well, with a limit of zero standing for none.
  EXPECT_EQ(system.limits[0].count(), 0);
}

}  // namespace
}  // namespace argot::command
