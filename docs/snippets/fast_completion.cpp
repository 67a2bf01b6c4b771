// The fast completion scripts: one switch on the root. Run in the process
// against a fake system, it checks the answer the fast bash script gets.
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

argot::command::Root rootCmd{"larder PACKAGE", "A package manager", "",
                             [](Command&, const Words&) {}};

int main() {
  // `larder completion bash` (and zsh, fish, powershell, nushell, elvish)
  // now prints the fast script.
  rootCmd.settings().completionOptions.fastScripts = true;
  rootCmd.argumentCompleter =
      argot::complete::values({"zlib\tcompression", "zstd\tfaster compression", "curl"});

  // What the fast bash script sends for "larder z<TAB>" in an 80-column terminal:
  // the entries of COMPREPLY come back matched and aligned, then a count line.
  argot::testing::FakeSystem system;
  system.env = {{"LARDER_COMPLETION_SHELL", "bash 80 9 := z"}};
  (void)argot::command::runInvocation(rootCmd, system, Words{"__complete", "z"},
                                      argot::completion::builtIns());
  const std::string expected = "zlib  (compression)\nzstd  (faster compression)\n:4 2 0\n";
  if (system.out.text != expected) {
    std::fprintf(stderr, "unexpected answer:\n%s", system.out.text.c_str());
    return 1;
  }
  return 0;
}
