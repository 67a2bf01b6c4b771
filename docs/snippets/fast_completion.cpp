// The fast completion scripts: one tree setting. Run in the process, it
// checks the answer the fast bash script gets.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
// `larder completion bash` (and zsh, fish, powershell, nushell, elvish)
// prints the fast script.
argot::Tree tree{"larder", "A package manager", {.completionOptions = {.fastScripts = true}},
                 [](argot::Cmd& c) {
                   c.arg<std::vector<std::string>>(
                       {.name = "PACKAGE",
                        .complete = argot::complete::values(
                            {"zlib\tcompression", "zstd\tfaster compression", "curl"})});
                   c.run([](argot::Context&) {});
                 }};
// [/tree]

int main() {
  // What the fast bash script sends for "larder z<TAB>" in an 80-column terminal:
  // the entries of COMPREPLY come back matched and aligned, then a count line.
  const argot::testing::RunResult result = argot::testing::run(
      tree, {"__complete", "z"}, {{"LARDER_COMPLETION_SHELL", "bash 80 9 := z"}});
  const std::string expected = "zlib  (compression)\nzstd  (faster compression)\n:4 2 0\n";
  if (result.out != expected) {
    std::fprintf(stderr, "unexpected answer:\n%s", result.out.c_str());
    return 1;
  }
  return 0;
}
