// Help for people: grouped commands, examples, a help topic, a deprecated
// flag and alias, a flag heading, and help wrapped to the terminal and
// coloured, bound to the program's own --color flag. Run with words it is
// the program itself; run without, it checks its own answers.
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

argot::command::Root rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", "", [](Command&, const Words&) {}};
Command searchCmd{"search TERM", "Search the store", "", [](Command&, const Words&) {}};
Command configCmd{"config", "Show the configuration", "", [](Command&, const Words&) {}};
Command versionsCmd{"versions", "How versions are compared",
                    "Versions are compared part by part: 1.10 is newer than 1.9."};
std::string colorMode = "auto";
long long jobs = 4;
std::string mirror;
bool quiet = false;

void define() {
  rootCmd.settings().helpForPeople();  // wrapToTerminal and color, both off by default
  rootCmd.settings().colorFlag = "color";
  rootCmd.persistentTable().defineChoice(&colorMode, "color", "", "auto",
                                         {{"auto", ""}, {"always", ""}, {"never", ""}},
                                         "when to colour the output");
  rootCmd.extras().groups = {{"packages", "Packages:"}, {"config", "Configuration:"}};
  installCmd.extras().groupId = searchCmd.extras().groupId = "packages";
  configCmd.extras().groupId = "config";
  rootCmd.settings().helpCommandGroupId = rootCmd.settings().completionCommandGroupId = "config";
  installCmd.aliases = {"add", "get"};
  installCmd.extras().deprecatedAliases = {{"get", "use install instead"}};
  installCmd.extras().example = "larder install acorn\nlarder install -j 8 acorn beech";
  argot::flags::FlagTable& flags = installCmd.flagTable();
  flags.defineInt(&jobs, "jobs", "j", 4, "parallel downloads");
  flags.defineBool(&quiet, "quiet", "q", false, "print nothing but errors")
      .markDeprecated("use --color=never and 2>/dev/null instead");
  flags.defineString(&mirror, "mirror", "m", "", "the mirror to download from")
      .underHeading("Network Flags:");
  argot::command::addChild(rootCmd, {&installCmd, &searchCmd, &configCmd, &versionsCmd});
}

/// One invocation in memory, piped: the plain text.
std::string run(const Words& words, std::string* err = nullptr) {
  argot::testing::FakeSystem system;
  (void)argot::command::runInvocation(rootCmd, system, words);
  if (err != nullptr) *err = system.err.text;
  return system.out.text;
}

int check(const std::string& got, const std::string& want) {
  if (got == want) return 0;
  std::fprintf(stderr, "unexpected:\n%s", got.c_str());
  return 1;
}

int main(int argc, char** argv) {
  define();
  if (argc > 1) return argot::execute(rootCmd, argc, argv);

  int failures =
      check(run({"--help"}),
            "A package manager for a local package store\n"
            "\n"
            "Usage:\n"
            "  larder [command]\n"
            "\n"
            "Packages:\n"
            "  install     Install packages\n"
            "  search      Search the store\n"
            "\n"
            "Configuration:\n"
            "  config      Show the configuration\n"
            "  help        Help about any command\n"
            "\n"
            "Flags:\n"
            "      --color auto|always|never   when to colour the output (default auto)\n"
            "  -h, --help                      help for larder\n"
            "\n"
            "Additional help topics:\n"
            "  larder versions How versions are compared\n"
            "\n"
            "Use \"larder [command] --help\" for more information about a command.\n");
  failures += check(run({"install", "--help"}),
                    "Install packages\n"
                    "\n"
                    "Usage:\n"
                    "  larder install PACKAGE... [flags]\n"
                    "\n"
                    "Aliases:\n"
                    "  install, add\n"
                    "\n"
                    "Examples:\n"
                    "  larder install acorn\n"
                    "  larder install -j 8 acorn beech\n"
                    "\n"
                    "Flags:\n"
                    "  -h, --help       help for install\n"
                    "  -j, --jobs int   parallel downloads (default 4)\n"
                    "\n"
                    "Network Flags:\n"
                    "  -m, --mirror string   the mirror to download from\n"
                    "\n"
                    "Global Flags:\n"
                    "      --color auto|always|never   when to colour the output (default auto)\n");
  failures += check(run({"help", "versions"}),
                    "Versions are compared part by part: 1.10 is newer than 1.9.\n\n");
  // Deprecated, they still work, and say so first.
  std::string err;
  (void)run({"get", "-q", "acorn"}, &err);
  failures +=
      check(err,
            "Command get has been deprecated, use install instead\n"
            "Flag --quiet has been deprecated, use --color=never and 2>/dev/null instead\n");
  return failures == 0 ? 0 : 1;
}
