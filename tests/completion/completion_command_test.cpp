// The shells of the completion command: the four that every program has, and
// nushell and elvish only for a program that turns them on.
#include <argot/completion/completion_command.hpp>
#include <argot/completion/scripts.hpp>
#include <argot/testing/run.hpp>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>

namespace argot::completion {
namespace {

using command::Command;

// One row for each pairing of the two switches, so four rows cover every combination. The last
// line of listed, :4, is the directive that ends the answer, after the sorted names with their tab
// and description.
struct ShellsCase {
  bool nushell;
  bool elvish;
  std::string listed;  // the answer to __complete completion ""
};

// The listing is sorted, as every list of commands.
const ShellsCase kShellsCases[] = {
    {false, false,
     "bash\tGenerate the autocompletion script for bash\n"
     "fish\tGenerate the autocompletion script for fish\n"
     "powershell\tGenerate the autocompletion script for powershell\n"
     "zsh\tGenerate the autocompletion script for zsh\n" ":4\n"},
    {true, false,
     "bash\tGenerate the autocompletion script for bash\n"
     "fish\tGenerate the autocompletion script for fish\n"
     "nushell\tGenerate the autocompletion script for nushell\n"
     "powershell\tGenerate the autocompletion script for powershell\n"
     "zsh\tGenerate the autocompletion script for zsh\n" ":4\n"},
    {false, true,
     "bash\tGenerate the autocompletion script for bash\n"
     "elvish\tGenerate the autocompletion script for elvish\n"
     "fish\tGenerate the autocompletion script for fish\n"
     "powershell\tGenerate the autocompletion script for powershell\n"
     "zsh\tGenerate the autocompletion script for zsh\n" ":4\n"},
    {true, true,
     "bash\tGenerate the autocompletion script for bash\n"
     "elvish\tGenerate the autocompletion script for elvish\n"
     "fish\tGenerate the autocompletion script for fish\n"
     "nushell\tGenerate the autocompletion script for nushell\n"
     "powershell\tGenerate the autocompletion script for powershell\n"
     "zsh\tGenerate the autocompletion script for zsh\n" ":4\n"},
};

// Each row is checked three ways on one program: the names that __complete offers, the script of a
// shell that is on, and the help that comes back for a shell that is off.
TEST(CompletionShells, NushellAndElvishOnlyWhenTurnedOn) {
  for (const ShellsCase& c : kShellsCases) {
    // A new root for each row keeps one row's switches from carrying over into the next. Its name,
    // tool, is also the name handed to the generators below.
    argot::command::Root root{"tool", "A tool"};
    Command run{"run", "Run it", "", [](Command&, const command::Words&) {}};
    command::addChild(root, run);
    root.settings().completionOptions.nushell = c.nushell;
    root.settings().completionOptions.elvish = c.elvish;
    // The row {true, false} gives "nushell on, elvish off", so a failure inside the loop tells
    // which row it came from.
    const std::string label = std::string("nushell ") + (c.nushell ? "on" : "off") + ", elvish " +
                              (c.elvish ? "on" : "off");

    // The empty last word matches every child, and the whole output is compared, so order,
    // descriptions and directive are pinned along with the names.
    EXPECT_EQ(testing::run(root, {"__complete", "completion", ""}).out, c.listed) << label;
    using Generator = std::string (*)(std::string_view, bool);
    // The second field is the row's switch for that shell; the third is called with the program's
    // name and whether the script asks for descriptions.
    const std::tuple<const char*, bool, Generator> shells[] = {{"nushell", c.nushell, nushellScript},
                                                               {"elvish", c.elvish, elvishScript}};
    for (const auto& [shell, on, generate] : shells) {
      const testing::RunResult script = testing::run(root, {"completion", shell});
      const testing::RunResult bare = testing::run(root, {"completion", shell, "--no-descriptions"});
      if (on) {
        EXPECT_EQ(script.status, 0) << label;
        // Output must equal the generator's text exactly, so nothing may be printed around the
        // script. This ties the command to the generator, not to a stored copy.
        EXPECT_EQ(script.out, generate("tool", true)) << label;
        EXPECT_EQ(bare.out, generate("tool", false)) << label;
      } else {
        // No such child: the completion command's own help, as for any other word.
        EXPECT_EQ(script.status, 0) << label;
        EXPECT_EQ(script.out, testing::run(root, {"completion", "--help"}).out) << label;
        // The comparison above would still hold if both outputs listed the shell, so its name must
        // also be absent from the help.
        EXPECT_EQ(script.out.find(shell), std::string::npos) << label;
      }
    }
  }
}

// The fast scripts only for a program that asks; the standard ones stay for
// every other (kelvane-cli's are pinned byte for byte by the golden files).
TEST(CompletionShells, FastScriptsOnlyWhenTurnedOn) {
  using Generator = std::string (*)(std::string_view, bool);
  const std::tuple<const char*, Generator> shells[] = {
      {"bash", bashScript},   {"zsh", zshScript},         {"fish", fishScript},
      {"powershell", powershellScript}, {"nushell", nushellScript}, {"elvish", elvishScript}};
  // Each pass builds its own root and walks all six shells, with and without descriptions, which
  // makes twelve scripts per value of fast.
  for (bool fast : {false, true}) {
    argot::command::Root root{"tool", "A tool"};
    Command run{"run", "Run it", "", [](Command&, const command::Words&) {}};
    command::addChild(root, run);
    // With these two off, nushell and elvish would print the completion help, as the test above
    // shows, and the comparison with their scripts would fail.
    root.settings().completionOptions.nushell = true;
    root.settings().completionOptions.elvish = true;
    root.settings().completionOptions.fastScripts = fast;
    for (const auto& [shell, generate] : shells) {
      for (bool descriptions : {true, false}) {
        command::Words words{"completion", shell};
        if (!descriptions) words.emplace_back("--no-descriptions");
        const testing::RunResult script = testing::run(root, words);
        EXPECT_EQ(script.status, 0) << shell;
        // The fast scripts come from one function that takes the shell by name, the standard ones
        // from a function per shell. For zsh without descriptions the fast pass expects
        // fastScript("zsh", "tool", false), the other zshScript("tool", false).
        EXPECT_EQ(script.out, fast ? fastScript(shell, "tool", descriptions) : generate("tool", descriptions))
            << shell << (fast ? " fast" : "");
        // The expected text comes from the same generators, so a mark such as @NAME@ left in a
        // template would be on both sides of the comparison. Only this search finds it.
        EXPECT_FALSE(std::regex_search(script.out, std::regex("@[A-Z_]+@"))) << shell << " holds a placeholder";
        // The name starts with the program's name in capitals, tool becoming TOOL. The standard
        // scripts are not checked for its absence.
        if (fast) EXPECT_NE(script.out.find("TOOL_COMPLETION_SHELL"), std::string::npos) << shell;
      }
    }
  }
}

}  // namespace
}  // namespace argot::completion
