// Completion from the definitions alone: no candidate function filters
// anything here. Run in the process against a fake system, it checks the
// answers a shell would get.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

std::string manifest, dest, level, url;
bool latest = false, oldest = false;

Command rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", "", [](Command&, const Words&) {}};
Command repoCmd{"repo NAME", "Show a repository", "", [](Command&, const Words&) {}};

int main() {
  argot::command::addChild(rootCmd, {&installCmd, &repoCmd});
  argot::flags::FlagTable& flags = installCmd.flagTable();

  // Files with these extensions (and directories to walk into): directive 8.
  flags.defineString(&manifest, "manifest", "", "", "manifest file")
      .completeWith(argot::complete::files({"toml", "lock"}));
  // Directories only: directive 16.
  flags.defineString(&dest, "dest", "", "", "where to install")
      .completeWith(argot::complete::directories());
  // Fixed values, filtered by what was typed: directive 4.
  flags.defineString(&level, "level", "", "info", "log level")
      .completeWith(
          argot::complete::values({"debug\teverything", "info\tthe usual", "warn\tproblems only"}));
  // Offered first for "" and "-" until given.
  flags.defineString(&url, "url", "", "", "repository address").markRequired();
  // Once one is given, the other is not offered.
  flags.defineBool(&latest, "latest", "", false, "the newest version");
  flags.defineBool(&oldest, "oldest", "", false, "the oldest version");
  argot::command::markMutuallyExclusive(installCmd, {"latest", "oldest"});
  // Positional words from a fixed list, filtered the same way.
  installCmd.argumentValues = {"zlib\tcompression", "zstd\tfaster compression", "curl"};
  // The same as a candidate function, for a program that composes its own.
  repoCmd.candidates = argot::completion::fixedValues({"main\tthe main repository", "extra"});

  const std::vector<std::pair<Words, std::string>> expected = {
      {{"install", "--manifest", ""}, "toml\nlock\n:8\n"},
      {{"install", "--dest", ""}, ":16\n"},
      {{"install", "--level", "w"}, "warn\tproblems only\n:4\n"},
      {{"install", "--url", "x", "z"}, "zlib\tcompression\nzstd\tfaster compression\n:4\n"},
      {{"install", ""},
       "--url\trepository address\nzlib\tcompression\n"
       "zstd\tfaster compression\ncurl\n:4\n"},
      {{"install", "--latest", "--o"}, ":4\n"},
      {{"repo", "m"}, "main\tthe main repository\n:4\n"},
  };
  for (const auto& [words, answer] : expected) {
    argot::testing::FakeSystem system;
    Words request{"__complete"};
    request.insert(request.end(), words.begin(), words.end());
    (void)argot::command::runInvocation(rootCmd, system, request, argot::completion::builtIns());
    if (system.out.text != answer) {
      std::fprintf(stderr, "unexpected answer:\n%s", system.out.text.c_str());
      return 1;
    }
  }
  return 0;
}
