// Help for people: grouped commands, examples, a help topic, a deprecated
// flag and alias, a flag heading, and help wrapped to the terminal and
// coloured, bound to the program's own --color flag. Run with words it is
// the program itself; run without, it checks its own answers.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
using argot::Cmd;

// One tree serves both uses in main: the real program and the in-memory checks. `colorFlag` and
// the two group ids refer by name to the flag and the group defined in the function below, so
// renaming one there means changing it here as well.
argot::Tree tree{
    "larder", "A package manager for a local package store",
    // Wrapped and coloured where the stream is a terminal; --color decides when given.
    {.wrapToTerminal = true,
     .color = true,
     .colorFlag = "color",
     .helpCommandGroupId = "config",  // the built-in commands join a group of the root
     .completionCommandGroupId = "config"},
    [](Cmd& c) {
      // Persistent, so subcommands accept it too; the help of `install` lists it under "Global
      // Flags:". The choices take the place of a type name in the help: `--color
      // auto|always|never`.
      c.persistent<std::string>({.name = "color",
                                 .usage = "when to colour the output",
                                 .defaultValue = "auto",
                                 .choices = {{"auto", ""}, {"always", ""}, {"never", ""}}});
      // The returned handle is kept for the grouping below. `get` still reaches the command, but
      // its entry in `deprecatedAliases` takes it off the "Aliases:" line, which reads `install,
      // add`, and makes each use print the notice.
      auto install = c.sub(
          "install PACKAGE...", "Install packages",
          {.aliases = {"add", "get"}, .deprecatedAliases = {{"get", "use install instead"}}},
          [](Cmd& i) {
            i.example("larder install acorn\nlarder install -j 8 acorn beech");
            // `min = 1` states the same rule as `PACKAGE...` in the use line: one or more words.
            i.arg<std::vector<std::string>>({.name = "PACKAGE", .min = 1});
            i.flag<long long>({.name = "jobs",
                               .shorthand = 'j',
                               .usage = "parallel downloads",
                               .defaultValue = 4});
            // A deprecated flag is still parsed, but the help leaves it out; using it prints this
            // text after "Flag --quiet has been deprecated, ".
            i.flag<bool>({.name = "quiet",
                          .shorthand = 'q',
                          .usage = "print nothing but errors",
                          .deprecated = "use --color=never and 2>/dev/null instead"});
            // The heading moves the flag out of "Flags:" into a section of its own, printed before
            // "Global Flags:" and with its own column width.
            i.flag<std::string>({.name = "mirror",
                                 .shorthand = 'm',
                                 .usage = "the mirror to download from",
                                 .heading = "Network Flags:"});
            // The action is empty because the checks look only at help texts and notices.
            i.run([](argot::Context&) {});
          });
      auto search = c.sub("search TERM", "Search the store", [](Cmd& s) {
        s.arg<std::string>({.name = "TERM"});
        s.run([](argot::Context&) {});
      });
      auto config =
          c.sub("config", "Show the configuration", [](Cmd& s) { s.run([](argot::Context&) {}); });
      // The first argument is the group's id, the second the title the help prints. Sections
      // appear in the order of these calls.
      c.group("packages", "Packages:", install, search);
      // Here "config" is the group id, separate from the command of the same name. The tree
      // settings put `help` and `completion` in this group, so it lists three commands although
      // one is passed.
      c.group("config", "Configuration:", config);
      // A topic has text but no action: the root help lists it under "Additional help topics:",
      // and `larder help versions` prints the text.
      c.topic("versions", "How versions are compared",
              "Versions are compared part by part: 1.10 is newer than 1.9.");
    }};
// [/tree]

int check(const std::string& got, const std::string& want) {
  // Returns 0 or 1 rather than a bool so that main can add up the failures and still run every
  // check.
  if (got == want) return 0;
  std::fprintf(stderr, "unexpected:\n%s", got.c_str());
  return 1;
}

int main(int argc, char** argv) {
  // Without words the checks run instead of the program, so the root help has to be asked for with
  // `--help`.
  if (argc > 1) return argot::execute(tree.command(), argc, argv);
  // Run in memory, piped: the plain text.
  int failures = check(argot::testing::run(tree, {"--help"}).out,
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
                       "  completion  Generate the autocompletion script for the specified shell\n"
                       "  config      Show the configuration\n"
                       "  help        Help about any command\n"
                       "\n"
                       "Flags:\n"
                       "      --color auto|always|never   when to colour the output (default "
                       "auto)\n"
                       "  -h, --help                      help for larder\n"
                       "\n"
                       "Additional help topics:\n"
                       "  larder versions   How versions are compared\n"
                       "\n"
                       "Use \"larder [command] --help\" for more information about a command.\n");
  // Neither `get` nor `--quiet` may show up here, although both are defined. `--mirror` comes
  // under its own heading, and `--color` is inherited from the root.
  failures += check(argot::testing::run(tree, {"install", "--help"}).out,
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
  failures += check(argot::testing::run(tree, {"help", "versions"}).out,
                    "Versions are compared part by part: 1.10 is newer than 1.9.\n\n");
  // Deprecated, they still work, and say so first.
  failures +=
      check(argot::testing::run(tree, {"get", "-q", "acorn"}).err,
            "Command get has been deprecated, use install instead\n"
            "Flag --quiet has been deprecated, use --color=never and 2>/dev/null instead\n");
  // The count is reduced to 0 or 1, so the exit status doesn't depend on how many checks failed.
  return failures == 0 ? 0 : 1;
}
