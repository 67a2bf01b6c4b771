// Two kinds of suggestions a program can ask for: the nearest flags after a
// mistyped one, and unknown commands below the root.
#include <algorithm>
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

bool dryRun = false;

argot::command::Root rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", "", [](Command&, const Words&) {}};
Command repoCmd{"repo", "Manage repositories"};  // no action: a group of commands
Command repoAddCmd{"add NAME", "Add a repository", "", [](Command&, const Words&) {}};

// What one invocation writes to standard error, up to the usage or the hint.
std::string errorPart(const Words& words) {
  argot::testing::FakeSystem system;
  (void)argot::command::runInvocation(rootCmd, system, words);
  const std::string& err = system.err.text;
  const std::size_t end = std::min(err.find("Usage:"), err.find("Run '"));
  return err.substr(0, end);
}

int main() {
  argot::command::addChild(rootCmd, {&installCmd, &repoCmd});
  argot::command::addChild(repoCmd, repoAddCmd);
  installCmd.flagTable().defineBool(&dryRun, "dry-run", "", false, "show what would be done");

  // Both are set on the root, for the whole tree.
  rootCmd.settings().flagSuggestions = true;
  rootCmd.settings().unknownCommandErrors = true;

  const struct {
    Words words;
    std::string error;
  } cases[] = {
      // A blank line parts the suggestions from the usage that follows.
      {{"install", "--dryrun"},
       "Error: unknown flag: --dryrun\n\nDid you mean this?\n\t--dry-run\n\n"},
      // Without unknownCommandErrors, "larder repo ad" would show the help of repo.
      {{"repo", "ad"}, "Error: unknown command \"ad\" for \"larder repo\"\n\n"
                       "Did you mean this?\n\tadd\n\n"},
  };
  for (const auto& c : cases) {
    if (errorPart(c.words) != c.error) {
      std::fprintf(stderr, "unexpected: %s", errorPart(c.words).c_str());
      return 1;
    }
  }
  return 0;
}
