// larder's help for people: its commands in groups, examples, the help
// topic, the deprecated flag and alias, the network flags' heading. Run in
// this process, so piped: the plain text, wrapped and coloured on a terminal
// only (which the shell tests see).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"

namespace {

using argot::testing::RunResult;

// The environment is a parameter because the colour tests set variables; the other tests leave it
// empty.
RunResult run(std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env = {}) {
  return argot::testing::run(larder::root(), std::move(words), std::move(env));
}

// The text is compared whole, so a new command, flag or variable has to be added here too. The
// deprecated uninstall must not be listed, and "versions" stands under the help topics, not among
// the commands. The descriptions line up within a section and not across sections.
TEST(LarderHelpForPeople, TheRootListsItsCommandsByGroup) {
  const RunResult result = run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out,
      "larder installs, removes and publishes packages of a local package store, from the "
      "repositories it is given.\n"
      "\n"
      "Usage:\n"
      "  larder [command]\n"
      "\n"
      "Packages:\n"
      "  install     Install packages\n"
      "  publish     Publish the package built in a folder\n"
      "  remove      Remove installed packages\n"
      "  search      Search the catalogue\n"
      "\n"
      "Configuration:\n"
      "  config      Read and change larder's configuration\n"
      "  repo        Manage the repositories packages come from\n"
      "\n"
      "Additional Commands:\n"
      "  completion  Generate the autocompletion script for the specified shell\n"
      "  help        Help about any command\n"
      "  settings    Write or show the configuration file\n"
      "\n"
      "Flags:\n"
      "      --color auto|always|never   when to colour the output (default auto) (config color)\n"
      "      --config string             the configuration file\n"
      "  -C, --dir string                run as if started in this folder (config dir) (before "
      "the command word)\n"
      "  -h, --help                      help for larder\n"
      "      --root string               the package store (default /var/lib/larder) (config "
      "root)\n"
      "  -v, --verbose                   more output (repeat for more) (config verbose)\n"
      "  -V, --version                   version for larder\n"
      "\n"
      "Environment:\n"
      "  LARDER_JOBS      parallel downloads of install, as --jobs\n"
      "  LARDER_ALIASES   commands of your own: \"ci=install -j 8;up=ci -n\"\n"
      "  LARDER_MESSAGES  a file of argot's texts in your words, \"key = text\" a line\n"
      "  NO_COLOR         no colour unless --color=always\n"
      "\n"
      "Additional help topics:\n"
      "  larder versions   How versions are compared\n"
      "\n"
      "Use \"larder [command] --help\" for more information about a command.\n");
}

// -C and --version appear in the root's help but not among the global flags here, which matches
// the rule that -C is taken before the command word. --config has no "(config ...)" note, as the
// file can't name itself.
TEST(LarderHelpForPeople, PublishShowsItsExample) {
  EXPECT_EQ(run({"publish", "--help"}).out,
            "Publishes the package built in DIR to the main repository.\n"
            "\n"
            "Usage:\n"
            "  larder publish DIR [flags]\n"
            "\n"
            "Examples:\n"
            "  larder publish --token-file ~/.larder-token build/acorn\n"
            "\n"
            "Flags:\n"
            "  -h, --help                help for publish\n"
            "      --note strings        a line for the release notes (repeatable) (config publish.note)\n"
            "      --token string        the access token (config publish.token)\n"
            "      --token-file string   read the access token from this file (config publish.token-file)\n"
            "\n"
            "Global Flags:\n"
            "      --color auto|always|never   when to colour the output (default auto) (config color)\n"
            "      --config string             the configuration file\n"
            "      --root string               the package store (default /var/lib/larder) (config root)\n"
            "  -v, --verbose                   more output (repeat for more) (config verbose)\n");
}

// A line of usage for each mode of config edit, with the words it takes.
TEST(LarderHelpForPeople, ConfigEditShowsEachMode) {
  // Stops at the blank line before the examples. The newline searched for is that blank line's
  // own, so the last usage line keeps its newline in the part compared.
  const std::string out = run({"config", "edit", "--help"}).out;
  EXPECT_EQ(out.substr(0, out.find("\nExamples:")),
            "Lists, shows, changes or removes configuration values, as the mode flag given says. "
            "Without one, KEY alone shows its value and KEY VALUE changes it.\n"
            "\n"
            "Usage:\n"
            "  larder config edit [KEY] [VALUE] [flags]\n"
            "  larder config edit --list [flags]\n"
            "  larder config edit --get KEY [flags]\n"
            "  larder config edit --set KEY VALUE [flags]\n"
            "  larder config edit --unset KEY [flags]\n");
}

// A topic is printed by "help" as its bare text, with no usage or flags after it, and the run
// counts as a success.
TEST(LarderHelpForPeople, TheVersionsTopic) {
  const RunResult result = run({"help", "versions"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Versions are MAJOR.MINOR.PATCH and compared part by part, as numbers:\n"
            "1.10.0 is newer than 1.9.3. --min takes the lowest version to accept,\n"
            "--latest the newest there is.\n"
            "\n");
  // After "help" the topic is completed like a command's name, with its title as the description.
  EXPECT_EQ(run({"__complete", "help", "v"}).out, "versions\tHow versions are compared\n:4\n");
  // Not a command: the root's completion does not offer it.
  EXPECT_EQ(run({"__complete", "v"}).out, ":4\n");
}

TEST(LarderHelpForPeople, AMistypedTopicIsSuggested) {
  const RunResult result = run({"help", "versoins"});
  EXPECT_EQ(result.status, 2);  // a usage error
  EXPECT_EQ(result.out, "");
  // Keeps the message and the suggestion and leaves the usage text out of the comparison.
  EXPECT_EQ(result.err.substr(0, result.err.find("\nUsage:")),
            "Error: unknown help topic \"versoins\" for \"larder\"\n"
            "\n"
            "Did you mean this?\n"
            "\tversions\n");
}

// Both rows must do the work of the replacement and warn about it: uninstall prints remove's line,
// and --newest sets latest=true. The warning goes to standard error, so standard output stays the
// same as with the new name and scripts that read it are not disturbed.
TEST(LarderHelpForPeople, DeprecatedButWorking) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
    std::string err;
  };
  const std::string globals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";
  const std::vector<Case> cases = {
      {{"uninstall", "--yes", "acorn"},
       globals + "remove: packages=acorn purge=false keep-config=false\n",
       "Command uninstall has been deprecated, use remove instead\n"},
      {{"install", "--newest", "acorn"},
       globals + "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text "
                 "manifest= dest= rate=0 min=0.0.0 latest=true dry-run=false\n",
       "Flag --newest has been deprecated, use --latest instead\n"},
  };
  for (const Case& c : cases) {
    // Adds the first word of the row, "uninstall" or "install", to a failure's message; the checks
    // in the loop would otherwise look alike for both.
    SCOPED_TRACE(c.words.front());
    const RunResult result = run(c.words);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // Out of completion and out of help.
  EXPECT_EQ(run({"__complete", "install", "--ne"}).out, ":4\n");
  EXPECT_EQ(run({"__complete", "uni"}).out, ":4\n");
  // Without the deprecated name remove has no alias to show, so the heading itself is missing.
  EXPECT_EQ(run({"remove", "--help"}).out.find("Aliases"), std::string::npos);
}

TEST(LarderHelpForPeople, PipedTheColourFlagAndTheEnvironmentDecide) {
  // The reference for the comparisons below: standard output is no terminal here, so by default
  // the help has no escape sequence in it.
  const std::string plain = run({"install", "--help"}).out;
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  // The flag asks for colour although the output is piped. The sequences are the usual terminal
  // ones, 1 for bold around a heading and 0 to reset.
  EXPECT_NE(run({"install", "--help", "--color=always"}).out.find("\x1b[1mFlags:\x1b[0m"),
            std::string::npos);
  // The variable does the same without a flag; 36 is cyan, used for a flag's name.
  EXPECT_NE(run({"install", "--help"}, {{"CLICOLOR_FORCE", "1"}}).out.find("\x1b[36m--jobs\x1b[0m"),
            std::string::npos);
  // When the two disagree the flag wins, and the text is the plain one to the last character.
  EXPECT_EQ(run({"install", "--help", "--color=never"}, {{"CLICOLOR_FORCE", "1"}}).out, plain);
  // A width of 60 would wrap the longer descriptions, but COLUMNS has no effect when the output is
  // piped.
  EXPECT_EQ(run({"install", "--help"}, {{"COLUMNS", "60"}}).out, plain);  // no terminal
}

}  // namespace
