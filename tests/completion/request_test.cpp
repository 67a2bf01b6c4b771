/*
 * Checks how a completion request is answered, from its text helpers up to whole invocations. The
 * helper tests call the naming and rendering functions directly with fixed input. The request
 * tests build a TestTree, invoke it with "__complete" and the words typed so far, and compare what
 * its fake system captured: candidates and a closing ":N" directive on standard output, messages
 * on standard error, debug lines in a file. Where a test needs the request command itself, an
 * invocation has to come first, because that attaches it to the root; it is then found by name
 * among the children.
 */
#include <argot/completion/request.hpp>

#include <gtest/gtest.h>

#include <argot/completion/detail/names.hpp>
#include <argot/testing/fake_system.hpp>
#include "../command/test_tree.hpp"

namespace argot::completion {
namespace {

using argot::testing::TestTree;
using command::Words;

// The value is a set of bits, named from the lowest up: 6 is 2 + 4 and gives two names, 63 sets
// all six. A value with a bit above 32 is refused whole, so 100 (64 + 32 + 4) reports the number
// and names neither of its known bits.
TEST(DirectiveNames, NamesEveryBitInOrder) {
  struct Case {
    unsigned value;
    const char* names;
  };
  const Case cases[] = {
      {0, "ShellCompDirectiveDefault"},
      {1, "ShellCompDirectiveError"},
      {4, "ShellCompDirectiveNoFileComp"},
      {6, "ShellCompDirectiveNoSpace, ShellCompDirectiveNoFileComp"},
      {63,
       "ShellCompDirectiveError, ShellCompDirectiveNoSpace, ShellCompDirectiveNoFileComp, "
       "ShellCompDirectiveFilterFileExt, ShellCompDirectiveFilterDirs, "
       "ShellCompDirectiveKeepOrder"},
      {32, "ShellCompDirectiveKeepOrder"},
      {64, "ERROR: unexpected ShellCompDirective value: 64"},
      {100, "ERROR: unexpected ShellCompDirective value: 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(directiveNames(c.value), c.names) << c.value;
}

TEST(Names, EnvironmentAndVariableSafeNames) {
  EXPECT_EQ(programEnvName("kelvane-cli", "ACTIVE_HELP"), "KELVANE_CLI_ACTIVE_HELP");
  EXPECT_EQ(programEnvName("my.tool:x", "COMPLETION_DESCRIPTIONS"),
            "MY_TOOL_X_COMPLETION_DESCRIPTIONS");
  // The two bytes of "é" become a single underscore, so replacement goes by character and not by
  // byte.
  EXPECT_EQ(programEnvName("t\xc3\xa9st", "X"), "T_ST_X");
  EXPECT_EQ(variableSafeName("kelvane-cli"), "kelvane_cli");
  // Unlike the environment name, this one keeps its case and leaves "." in place; just "-" and ":"
  // are seen to change here.
  EXPECT_EQ(variableSafeName("a:b-c.d"), "a_b_c.d");
}

TEST(RenderAnswer, CutsTrimsAndFilters) {
  argot::Completions c;
  // Each entry has its own edge: surrounding blanks, a second line, an active help marker, a tab
  // with nothing after it, and wide Unicode spaces (U+3000), which are trimmed like ASCII ones.
  c.candidates = {
      "plain",    "  padded\t desc  ",           "multi\tline one\nline two", "_activeHelp_ hint",
      "nodesc\t", "\xe3\x80\x80wide\xe3\x80\x80"};
  c.directive = argot::ShellCompDirectiveNoSpace;
  EXPECT_EQ(renderAnswer(c, true, true),
            "plain\npadded\t desc\nmulti\tline one\n_activeHelp_ hint\nnodesc\nwide\n:2\n");
  // Without descriptions a candidate ends at its first tab, so "multi\tline one" leaves "multi".
  // Without active help the marked line disappears entirely instead of being shortened.
  EXPECT_EQ(renderAnswer(c, false, false), "plain\npadded\nmulti\nnodesc\nwide\n:2\n");
  // The directive line is written even when there are no candidates, so an answer is never empty.
  EXPECT_EQ(renderAnswer({}, true, true), ":0\n");
}

struct EnvCase {
  std::vector<std::pair<std::string, std::string>> env;
  // The results expected under env; env itself lists name and value pairs for the fake system.
  bool descriptions;
  bool activeHelp;
};

class Switches : public ::testing::TestWithParam<EnvCase> {};

TEST_P(Switches, FollowTheEnvironment) {
  TestTree t;
  t.system.env = GetParam().env;
  (void)t.invoke({"__complete", ""});
  command::Command* request = nullptr;
  for (command::Command* c : t.root.children()) {
    if (c->name() == kRequestCommand) request = c;
  }
  ASSERT_NE(request, nullptr);
  // An invocation leaves no system behind: the queries name theirs.
  setSystem(t.root, &t.system);
  EXPECT_EQ(descriptionsWanted(*request), GetParam().descriptions);
  EXPECT_EQ(activeHelpWanted(*request), GetParam().activeHelp);
}

// For descriptions the program's own variable is looked at first and an empty value counts as
// unset, so "" falls through to the ARGOT_ one. A value that is no boolean, such as "nope", keeps
// the default of true and does not fall through. Active help follows another rule: it goes off for
// exactly "0", in either variable, while "false" and " 0" leave it on.
INSTANTIATE_TEST_SUITE_P(
    Table, Switches,
    ::testing::Values(
        EnvCase{{}, true, true}, EnvCase{{{"APP_COMPLETION_DESCRIPTIONS", "false"}}, false, true},
        EnvCase{{{"APP_COMPLETION_DESCRIPTIONS", "0"}}, false, true},
        EnvCase{{{"APP_COMPLETION_DESCRIPTIONS", "T"}}, true, true},
        EnvCase{
            {{"APP_COMPLETION_DESCRIPTIONS", "nope"}, {"ARGOT_COMPLETION_DESCRIPTIONS", "false"}},
            true,
            true},
        EnvCase{{{"APP_COMPLETION_DESCRIPTIONS", ""}, {"ARGOT_COMPLETION_DESCRIPTIONS", "false"}},
                false,
                true},
        EnvCase{{{"ARGOT_COMPLETION_DESCRIPTIONS", "f"}}, false, true},
        EnvCase{{{"ARGOT_COMPLETION_DESCRIPTIONS", "no"}}, true, true},
        EnvCase{{{"APP_ACTIVE_HELP", "0"}}, true, false},
        EnvCase{{{"ARGOT_ACTIVE_HELP", "0"}}, true, false},
        EnvCase{{{"ARGOT_ACTIVE_HELP", "1"}, {"APP_ACTIVE_HELP", "0"}}, true, false},
        EnvCase{{{"APP_ACTIVE_HELP", "false"}}, true, true},
        EnvCase{{{"APP_ACTIVE_HELP", " 0"}}, true, true}));

TEST(Request, AnswersWithCandidatesAndDirective) {
  TestTree t;
  (void)t.invoke({"__complete", "run", "--name", ""});
  EXPECT_EQ(t.system.out.text, ":0\n");
  // A fresh tree keeps the captured output of the first request out of this comparison.
  TestTree u;
  (void)u.invoke({"__complete", "r"});
  EXPECT_EQ(u.system.out.text, "run\tRun it\n:4\n");
  EXPECT_EQ(u.system.err.text, "Completion ended with directive: ShellCompDirectiveNoFileComp\n");
}

TEST(Request, FlagValueCandidates) {
  TestTree t;
  t.run.registerFlagCandidates(
      *t.run.flagTable().lookup("name"),
      [](command::Command&, const Words& args, std::string_view typed) {
        argot::Completions c;
        // The candidates echo what the function was handed. For "run a --name x" that is the typed
        // value "x" and one argument, "a": the flag and its value are not counted among args.
        c.candidates = {"alpha " + std::string(typed), "args=" + std::to_string(args.size())};
        c.directive = argot::ShellCompDirectiveKeepOrder;
        return c;
      });
  (void)t.invoke({"__complete", "run", "a", "--name", "x"});
  EXPECT_EQ(t.system.out.text, "alpha x\nargs=1\n:32\n");
  TestTree u;
  u.run.registerFlagCandidates(*u.run.flagTable().lookup("name"),
                               [](command::Command&, const Words&, std::string_view typed) {
                                 // The empty second member leaves the directive at 0, hence ":0".
                                 // In the "--name=y" form the typed text is only the part after
                                 // "=".
                                 return argot::Completions{{std::string(typed) + "!"}, {}};
                               });
  (void)u.invoke({"__complete", "run", "--name=y"});
  EXPECT_EQ(u.system.out.text, "y!\n:0\n");
  // With no function registered for the flag, its value gets no candidates and directive 0.
  TestTree v;
  (void)v.invoke({"__complete", "run", "-n", "y"});
  EXPECT_EQ(v.system.out.text, ":0\n");
}

TEST(Request, ManyAndLongWords) {
  TestTree t;
  Words words{"__complete", "run"};
  // The 5000 words and the 100000-character one are arguments already given; the last word, "--n",
  // alone is being completed, so the answer stays one line.
  for (int i = 0; i < 5000; ++i) words.push_back(std::string("w").append(std::to_string(i)));
  words.push_back(std::string(100000, 'x'));
  words.push_back("--n");
  (void)t.invoke(words);
  EXPECT_EQ(t.system.out.text, "--name\tthe name\n:4\n");
}

TEST(DebugFile, ErrorLinesAreAppendedNeverTheClosingLine) {
  TestTree t;
  t.system.env = {{"BASH_COMP_DEBUG_FILE", "/tmp/debug.txt"}};
  (void)t.invoke({"__complete", "nosuch", ""});
  // Stops the test here if no file was written, since files[0] below would be out of range.
  ASSERT_EQ(t.system.files.size(), 1u);
  EXPECT_EQ(t.system.files[0].second,
            "[Debug] [Error] unable to find a command for arguments: [nosuch]\n");
  EXPECT_EQ(t.system.err.text,
            "[Debug] [Error] unable to find a command for arguments: [nosuch]\n"
            "Completion ended with directive: ShellCompDirectiveDefault\n");
}

TEST(DebugFile, AWriteFailureKeepsTheAnswer) {
  TestTree t;
  t.system.env = {{"BASH_COMP_DEBUG_FILE", "/tmp/debug.txt"}};
  // The file accepts 10 characters and then fails, which leaves "[Debug] [E" in it. The failure is
  // reported on standard error between the debug line and the closing line, and neither the answer
  // nor the exit status is affected.
  t.system.fileFault = testing::WriteFault{10, "File too large"};
  (void)t.invoke({"__complete", "nosuch", ""});
  EXPECT_EQ(t.system.exitStatus, std::nullopt);
  EXPECT_EQ(t.system.out.text, ":0\n");
  EXPECT_EQ(t.system.err.text,
            "[Debug] [Error] unable to find a command for arguments: [nosuch]\n"
            "Error: cannot write the debug file \"/tmp/debug.txt\": File too large\n"
            "Completion ended with directive: ShellCompDirectiveDefault\n");
  ASSERT_EQ(t.system.files.size(), 1u);
  EXPECT_EQ(t.system.files[0].second, "[Debug] [E");
}

TEST(DebugFile, FailingStandardErrorStillGivesTheWholeAnswer) {
  TestTree t;
  t.system.env = {{"BASH_COMP_DEBUG_FILE", "/tmp/debug.txt"}};
  t.system.fileFault = testing::WriteFault{};
  // Standard error breaks after three characters, so "[De" is all it holds; the failed debug file
  // cannot be reported there either. Standard output must still carry the complete answer.
  t.system.err.fault = testing::WriteFault{3, "Broken pipe"};
  (void)t.invoke({"__complete", "nosuch", ""});
  EXPECT_EQ(t.system.exitStatus, std::nullopt);
  EXPECT_EQ(t.system.out.text, ":0\n");
  EXPECT_EQ(t.system.err.text, "[De");
}

}  // namespace
}  // namespace argot::completion

namespace argot::completion {
namespace {

TEST(Request, NoWordsCountAsOneEmptyWord) {
  argot::testing::TestTree t;
  (void)t.invoke({"__complete", "r"});  // attaches the request command
  command::Command* request = nullptr;
  for (command::Command* c : t.root.children()) {
    if (c->name() == kRequestCommand) request = c;
  }
  ASSERT_NE(request, nullptr);
  // Called directly, the function takes the words without the leading "__complete".
  const Answer none = computeCompletions(*request, {});
  const Answer empty = computeCompletions(*request, {""});
  EXPECT_EQ(none.completions.candidates, empty.completions.candidates);
  EXPECT_EQ(none.completions.directive, empty.completions.directive);
}

// The request writes the children's lines straight into its answer; they
// must be the lines that the kept candidates render to, awkward ones too.
TEST(Request, ChildLinesAsTheCandidatesRenderThem) {
  // Paired with names by index: the loop runs to the size of names, so both arrays need the same
  // length, nine at present.
  const char* const descriptions[] = {"plain words",          "",       "ends in blanks  ",
                                      "two\nlines",           "a\ttab", "caf\xc3\xa9",
                                      "\xc2\xa0nbsp\xc2\xa0", "x\x01y", "last ."};
  const char* const names[] = {"alpha", "b\xc3\xa9ta", "_activeHelp_x", "gamma", "delta",
                               "eps",   "zeta",        "eta",           "theta"};
  // The empty string stands for a run with no variable set.
  for (const char* variable : {"", "APP_ACTIVE_HELP=0", "APP_COMPLETION_DESCRIPTIONS=false"}) {
    argot::testing::TestTree t;
    std::vector<std::unique_ptr<command::Command>> children;
    for (std::size_t i = 0; i < std::size(names); ++i) {
      // Held through unique_ptr so that a command's address stays the same when the vector grows;
      // the tree was given a reference to it.
      children.push_back(std::make_unique<command::Command>(
          names[i], descriptions[i], "", [](command::Command&, const Words&) {}));
      command::addChild(t.run, *children.back());
    }
    const std::string assignment = variable;
    if (!assignment.empty()) {
      // "APP_ACTIVE_HELP=0" has its "=" at index 15, giving the name "APP_ACTIVE_HELP" and the
      // value "0".
      const std::size_t eq = assignment.find('=');
      t.system.env.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
    }
    (void)t.invoke({"__complete", "run", ""});
    command::Command* request = nullptr;
    for (command::Command* c : t.root.children()) {
      if (c->name() == kRequestCommand) request = c;
    }
    ASSERT_NE(request, nullptr);
    // The same request computed as kept candidates, then rendered with switches worked out from
    // the assignment, because renderAnswer takes them as arguments and does not read the
    // environment.
    const Answer kept = computeCompletions(*request, {"run", ""});
    EXPECT_EQ(t.system.out.text,
              renderAnswer(kept.completions, assignment != "APP_COMPLETION_DESCRIPTIONS=false",
                           assignment != "APP_ACTIVE_HELP=0"))
        << variable;
    // All nine children are kept under each of the settings; leaving out descriptions or active
    // help is a matter of rendering.
    EXPECT_EQ(kept.completions.candidates.size(), std::size(names)) << variable;
  }
}

}  // namespace
}  // namespace argot::completion
