// Two kinds of suggestions a tree asks for: the nearest flags after a
// mistyped one, and unknown commands below the root.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
argot::Tree tree{"larder", "A package manager",
                 {.flagSuggestions = true, .unknownCommandErrors = true},
                 [](argot::Cmd& c) {
                   c.sub("install PACKAGE...", "Install packages", [](argot::Cmd& install) {
                     install.arg<std::vector<std::string>>({.name = "PACKAGE", .min = 1});
                     install.flag<bool>({.name = "dry-run", .usage = "show what would be done"});
                     install.run([](argot::Context&) {});
                   });
                   c.sub("repo", "Manage repositories", [](argot::Cmd& repo) {  // no action
                     repo.sub("add", "Add a repository", [](argot::Cmd& add) {
                       add.run([](argot::Context&) {});
                     });
                   });
                 }};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;
    std::string error;  // standard error up to the usage or the hint
  } cases[] = {
      {{"install", "--dryrun", "acorn"},
       "Error: unknown flag: --dryrun\n\nDid you mean this?\n\t--dry-run\n\n"},
      // Without unknownCommandErrors, "larder repo ad" would show the help of repo.
      {{"repo", "ad"},
       "Error: unknown command \"ad\" for \"larder repo\"\n\nDid you mean this?\n\tadd\n\n"},
  };
  int failures = 0;
  for (const auto& c : cases) {
    const std::string err = argot::testing::run(tree, c.words).err;
    if (err.substr(0, std::min(err.find("Usage:"), err.find("Run '"))) != c.error) {
      std::fprintf(stderr, "unexpected: %s", err.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
