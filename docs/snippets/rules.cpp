// Required flags and flag groups, checked after the flags are parsed and
// before the action runs. Run here in the process, as a test would.
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

std::string url, user, password, token, tokenFile;

Command rootCmd{"larder", "A package manager for a local package store"};
Command addCmd{"add NAME", "Add a repository", "", [](Command& command, const Words& args) {
                 (void)command.system().standardOutput().write("added " + args.at(0) + "\n");
               }};
Command publishCmd{"publish DIR", "Publish a package", "", [](Command&, const Words&) {}};

// The first line of what one invocation wrote to standard error.
std::string firstErrorLine(const Words& words) {
  argot::testing::FakeSystem system;
  (void)argot::command::runInvocation(rootCmd, system, words);
  return system.err.text.substr(0, system.err.text.find('\n') + 1);
}

int main() {
  argot::command::addChild(rootCmd, {&addCmd, &publishCmd});

  // A required flag: the command does not run without it.
  addCmd.flagTable().defineString(&url, "url", "", "", "repository URL").markRequired();
  // Either both or neither.
  addCmd.flagTable().defineString(&user, "user", "", "", "user name");
  addCmd.flagTable().defineString(&password, "password", "", "", "password");
  argot::command::markRequiredTogether(addCmd, {"user", "password"});

  // Exactly one of two: at least one, and not both.
  publishCmd.flagTable().defineString(&token, "token", "", "", "access token");
  publishCmd.flagTable().defineString(&tokenFile, "token-file", "", "", "file with the token");
  argot::command::markOneRequired(publishCmd, {"token", "token-file"});
  argot::command::markMutuallyExclusive(publishCmd, {"token", "token-file"});

  // Each violation is an error like any other: "Error: ", the usage, status 1.
  const struct {
    Words words;
    std::string line;
  } cases[] = {
      {{"add", "main"}, "Error: required flag not set: --url\n"},
      {{"add", "main", "--url=u", "--user=me"},
       "Error: flags must be used together: --user, --password (missing --password)\n"},
      {{"publish", "dist"}, "Error: at least one of the flags is required: --token, --token-file\n"},
      {{"publish", "dist", "--token=t", "--token-file=f"},
       "Error: flags cannot be used together: --token, --token-file\n"},
      {{"add", "main", "--url=u"}, ""},  // fine: the action runs
  };
  for (const auto& c : cases) {
    if (firstErrorLine(c.words) != c.line) {
      std::fprintf(stderr, "unexpected: %s", firstErrorLine(c.words).c_str());
      return 1;
    }
  }
  return 0;
}
