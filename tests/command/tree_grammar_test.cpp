// The command-level grammar a tree may ask for: unique prefixes of command
// names, the relations between flags, a default subcommand, the words after
// "--", a root's options before the command word; each case an invocation
// of a small tree compared whole.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

namespace {

using argot::Cmd;
using argot::Context;
using argot::command::Command;
using Strings = std::vector<std::string>;

// Joins what the check finds into one text, a line for each problem, in the order found. A tree
// without problems gives an empty string.
std::string problems(Command& root) {
  std::string out;
  for (const auto& problem : argot::command::checkDefinitions(root)) {
    out += argot::command::describe(problem) + "\n";
  }
  return out;
}

// --- unique prefixes of command names ---

/// The prefix tool's settings: command prefixes on or off.
argot::command::Settings prefixSettings(bool prefixes) {
  // A usage error ends with 2 here, which sets it apart from the 1 that a definition error gives
  // further down in this file.
  return {.unknownCommandErrors = true, .commandPrefixes = prefixes, .usageErrorStatus = 2};
}

// The names are chosen to collide: "log" begins "login", "leaf" and "limb" share a letter one
// level down, two children have aliases, and one child is hidden. The cases below depend on these
// overlaps, so adding a command can make a prefix ambiguous.
void definePrefixTool(Cmd& c) {
  // Persistent, so that it can be given before or after the command word; the cases do both to
  // show that a flag does not disturb the matching of a prefix.
  auto level = c.persistent<int>({.name = "level", .usage = "how much"});
  // Lambdas that need a handle capture it by copy, because the run body is called after the
  // definer that declared it has returned.
  c.sub("log", "Show the log", [=](Cmd& c) { c.run([=](Context& x) { x.out("log"); }); });
  c.sub("login", "Log in", [=](Cmd& c) {
    c.run([=](Context& x) { x.out("login level=" + level.text()); });
  });
  // "uninstall" stands in both lists, as an alias and with its deprecation text, so typing it or a
  // prefix of it works but prints the warning. "rm" carries no warning.
  c.sub(
      "remove NAME", "Remove one",
      {.aliases = {"uninstall", "rm"}, .deprecatedAliases = {{"uninstall", "use remove instead"}}},
      [](Cmd& c) {
        auto name = c.arg<std::string>({.name = "NAME"});
        c.run([=](Context& x) { x.out("remove " + *name); });
      });
  // The alias "stat" is itself a beginning of "status", so "sta" fits two names of one child.
  c.sub("status", "Show the status", {.aliases = {"stat"}},
        [](Cmd& c) { c.run([](Context& x) { x.out("status"); }); });
  // Hidden, and the only child that begins with "se", so a prefix of it shows whether hidden
  // commands are left out of the matching.
  c.sub("secretive", "Hidden", {.hidden = true},
        [](Cmd& c) { c.run([](Context& x) { x.out("secretive"); }); });
  c.sub("group", "A group", [](Cmd& c) {
    c.sub("leaf", "A leaf", [](Cmd& c) { c.run([](Context& x) { x.out("leaf"); }); });
    c.sub("limb", "A limb", [](Cmd& c) { c.run([](Context& x) { x.out("limb"); }); });
  });
}

// One invocation and its complete result: both outputs and the status.
struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string err;
  int status;
};

// Children are counted, not names: "sta" fits status and stat, and "r" fits remove and rm, but
// each pair is one child, so neither is ambiguous. An exact name wins first: "log" runs although
// "login" begins with it, while "lo" fits both and fails. "se" fits only the hidden child and is
// treated as unknown, but its full name still works.
const Case kPrefixCases[] = {
    {"an exact name that begins another", {"log"}, "log\n", "", 0},
    {"a unique prefix", {"logi", "--level", "3"}, "login level=3\n", "", 0},
    {"a prefix after a flag", {"--level", "4", "logi"}, "login level=4\n", "", 0},
    {"a prefix of an alias", {"unin", "x"}, "remove x\n",
     "Command uninstall has been deprecated, use remove instead\n", 0},
    {"a short alias exactly", {"rm", "x"}, "remove x\n", "", 0},
    {"a prefix of a name and an alias of one child", {"sta"}, "status\n", "", 0},
    {"a prefix on each level", {"gr", "le"}, "leaf\n", "", 0},
    {"several children",
     {"lo"},
     "",
     "Error: ambiguous command \"lo\" for \"tool\": log, login\n"
     "Run 'tool --help' for usage.\n",
     2},
    {"several children below",
     {"group", "l"},
     "",
     "Error: ambiguous command \"l\" for \"tool group\": leaf, limb\n"
     "Run 'tool group --help' for usage.\n",
     2},
    {"a prefix of a name and of an alias of one child", {"r", "x"}, "remove x\n", "", 0},
    {"a hidden child is no candidate",
     {"se"},
     "",
     "Error: unknown command \"se\" for \"tool\"\n"
     "Run 'tool --help' for usage.\n",
     2},
    {"a hidden child by its name", {"secretive"}, "secretive\n", "", 0},
    {"a word no child begins",
     {"lgo"},
     "",
     "Error: unknown command \"lgo\" for \"tool\"\n\nDid you mean this?\n\tlog\n\n"
     "Run 'tool --help' for usage.\n",
     2},
};

class CommandPrefixes : public ::testing::TestWithParam<Case> {};

TEST_P(CommandPrefixes, Case) {
  const Case& c = GetParam();
  // Built anew for each case, so flag values from one invocation cannot show up in the next.
  argot::Tree tree{"tool", "A tool", prefixSettings(true), definePrefixTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words);
  EXPECT_EQ(result.status, c.status) << result.err;
  // A failing row that leaves err empty would be compared by status and empty standard output
  // alone; a row with an expected text is compared in full.
  if (c.status == 0 || !c.err.empty()) {
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // However a command word fails to resolve, nothing may reach standard output.
  if (c.status != 0) EXPECT_EQ(result.out, "");
}

// GoogleTest allows only letters, digits and underscores in the name of a parameterised test, so
// the last argument builds one from the title.
INSTANTIATE_TEST_SUITE_P(Cases, CommandPrefixes, ::testing::ValuesIn(kPrefixCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
                             // Each other character becomes one underscore: "a unique prefix"
                             // turns into "a_unique_prefix". Two titles that differ only in
                             // punctuation would give the same name, which GoogleTest does not
                             // accept.
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

TEST(CommandPrefixesOff, APrefixIsAnUnknownCommand) {
  // The same tool with the setting off. "logi" has a single possible meaning and must still be
  // refused, so a prefix is never followed without being asked for.
  argot::Tree tree{"tool", "A tool", prefixSettings(false), definePrefixTool};
  const argot::testing::RunResult result = argot::testing::run(tree, {"logi"});
  EXPECT_EQ(result.status, 2);
  // Both names are close enough to be suggested, so the user is told of "login" although it is not
  // run.
  EXPECT_EQ(result.err,
            "Error: unknown command \"logi\" for \"tool\"\n\nDid you mean this?\n\tlog\n\tlogin\n\n"
            "Run 'tool --help' for usage.\n");
}

TEST(CommandPrefixesHelp, AHelpTopicByItsPrefix) {
  // The words after "help" are resolved by the same rules as a command line, for a unique prefix
  // and for an ambiguous one.
  argot::Tree tree{"tool", "A tool", prefixSettings(true), definePrefixTool};
  const argot::testing::RunResult byPrefix = argot::testing::run(tree, {"help", "logi"});
  const argot::testing::RunResult byName = argot::testing::run(tree, {"help", "login"});
  EXPECT_EQ(byPrefix.status, 0);
  // Compared with the help asked for by the full name, not with a fixed text, so changing the help
  // layout does not break this test.
  EXPECT_EQ(byPrefix.out, byName.out);
  const argot::testing::RunResult several = argot::testing::run(tree, {"help", "lo"});
  EXPECT_EQ(several.status, 2);
  // Cut at "Usage:", since the text after the error is not what this test is about.
  EXPECT_EQ(several.err.substr(0, several.err.find("Usage:")),
            "Error: ambiguous command \"lo\" for \"tool\": log, login\n");
}

TEST(CommandPrefixesCompletion, OffersWhatItOfferedAndFollowsAPrefix) {
  // Two tools that differ in the setting alone. One answer is held against the other, so the test
  // states what must not change without listing the candidates.
  argot::Tree on{"tool", "A tool", prefixSettings(true), definePrefixTool};
  argot::Tree off{"tool", "A tool", prefixSettings(false), definePrefixTool};
  // The word being completed is offered the names it begins, as before.
  EXPECT_EQ(argot::testing::run(on, {"__complete", "lo"}).out,
            argot::testing::run(off, {"__complete", "lo"}).out);
  // A prefix typed before is the command it stands for.
  EXPECT_EQ(argot::testing::run(on, {"__complete", "gr", ""}).out,
            argot::testing::run(off, {"__complete", "group", ""}).out);
}

// Command prefixes set below the root cannot be written: a setting of the
// tree (tests/command/misuse, case 17).

// --- relations: requires (one way) and default-if ---

namespace relations {

using Env = std::vector<std::pair<std::string, std::string>>;

// One command that prints the values it ended up with, so the cases can tell from a single line
// which source supplied each flag.
void defineTool(Cmd& c) {
  c.sub("add", "Add one", [](Cmd& c) {
    auto user = c.flag<std::string>({.name = "user", .usage = "who", .env = "TOOL_USER"});
    auto password =
        c.flag<std::string>({.name = "password", .usage = "secret", .env = "TOOL_PASSWORD"});
    auto realm = c.flag<std::string>({.name = "realm", .usage = "where"});
    // Has all four sources a value may come from: the command line, the environment, a default
    // tied to another flag, and the plain default 30. The cases rank them.
    auto timeout = c.flag<int>({.name = "timeout", .usage = "seconds", .defaultValue = 30,
                                .env = "TOOL_TIMEOUT"});
    auto manifest = c.flag<std::string>({.name = "manifest", .usage = "a list",
                                         .env = "TOOL_MANIFEST"});
    auto format = c.flag<std::string>({.name = "format", .usage = "how", .defaultValue = "text"});
    // The relation runs one way: a password needs user and realm, while those two may be given
    // without a password.
    c.needs(password, user, realm);
    // No value is named for the condition, so a manifest with whatever value changes the default
    // to 300.
    c.defaultIf(timeout, "300", manifest);
    // Here the condition includes a value: format defaults to json only if manifest is exactly
    // "-", and stays "text" for "m".
    c.defaultIf(format, "json", manifest, "-");
    c.run([=](Context& x) {
      x.out("user=" + *user + " password=" + *password + " realm=" + *realm +
            " timeout=" + timeout.text() + " format=" + *format);
    });
  });
}

// Like the case above, with an environment for the run. Exactly one of out and error is set in
// each row, as a refused invocation prints no values.
struct Case {
  const char* title;
  Strings words;
  Env env;
  std::string out;    ///< empty for an error
  std::string error;  ///< the first line of standard error
};

// Traced for timeout: nothing given is 30, a manifest makes it 300, TOOL_TIMEOUT=7 beats that, and
// --timeout 5 wins over the conditional default. A value from the environment counts as given on
// both sides of a relation: it can satisfy a need, raise one, or trigger a default. The message
// names just the flags still missing.
const Case kCases[] = {
    {"nothing given", {"add"}, {}, "user= password= realm= timeout=30 format=text\n", ""},
    {"the needed ones alone", {"add", "--user", "u", "--realm", "r"}, {},
     "user=u password= realm=r timeout=30 format=text\n", ""},
    {"all three", {"add", "--password", "p", "--user", "u", "--realm", "r"}, {},
     "user=u password=p realm=r timeout=30 format=text\n", ""},
    {"the password alone", {"add", "--password", "p"}, {}, "",
     "Error: flag --password requires --user, --realm"},
    {"one of the needed", {"add", "--password", "p", "--realm", "r"}, {}, "",
     "Error: flag --password requires --user"},
    {"a needed one from the environment", {"add", "--password", "p", "--realm", "r"},
     {{"TOOL_USER", "u"}}, "user=u password=p realm=r timeout=30 format=text\n", ""},
    {"the password from the environment", {"add", "--realm", "r"}, {{"TOOL_PASSWORD", "p"}}, "",
     "Error: flag --password requires --user"},
    {"the condition given", {"add", "--manifest", "m"}, {},
     "user= password= realm= timeout=300 format=text\n", ""},
    {"the flag given wins", {"add", "--manifest", "m", "--timeout", "5"}, {},
     "user= password= realm= timeout=5 format=text\n", ""},
    {"the condition from the environment", {"add"}, {{"TOOL_MANIFEST", "m"}},
     "user= password= realm= timeout=300 format=text\n", ""},
    {"the flag from the environment wins", {"add", "--manifest", "m"}, {{"TOOL_TIMEOUT", "7"}},
     "user= password= realm= timeout=7 format=text\n", ""},
    {"a condition on the value", {"add", "--manifest", "-"}, {},
     "user= password= realm= timeout=300 format=json\n", ""},
};

class Relations : public ::testing::TestWithParam<Case> {};

// Runs one row with its environment passed in, so the variables of the machine the test runs on
// are not part of the case.
TEST_P(Relations, Case) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words, c.env);
  EXPECT_EQ(result.out, c.out);
  // An empty error text means success; a broken relation is a usage error and takes the status set
  // for those.
  EXPECT_EQ(result.status, c.error.empty() ? 0 : 2);
  // If standard error is empty, find gives npos, substr returns the empty string, and the
  // comparison with an empty error still holds.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, Relations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Spaces become underscores, so "all three" is listed as "all_three".
                           std::string name;
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

TEST(RelationsHelp, NotesEachRelation) {
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const std::string help = argot::testing::run(tree, {"add", "--help"}).out;
  // Each relation is noted on the flag it affects: password says what it requires, user and realm
  // say nothing. An unconditional default comes before the conditional one, and "=-" appears only
  // where the condition names a value.
  EXPECT_EQ(help.substr(help.find("Flags:")),
            "Flags:\n"
            "      --format string     how (default text) (default json with --manifest=-)\n"
            "  -h, --help              help for add\n"
            "      --manifest string   a list (env TOOL_MANIFEST)\n"
            "      --password string   secret (env TOOL_PASSWORD) (requires --user, --realm)\n"
            "      --realm string      where\n"
            "      --timeout int       seconds (default 30) (env TOOL_TIMEOUT) (default 300 with "
            "--manifest)\n"
            "      --user string       who (env TOOL_USER)\n");
}

TEST(RelationsCompletion, TheNeededFlagsComeFirst) {
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  // The trailing "-" is the word being completed and asks for flags. The password is already on
  // the line, so its needs are open.
  const std::string answer = argot::testing::run(tree, {"__complete", "add", "--password", "p", "-"}).out;
  // "--format" would be the first flag in alphabetical order, so the text before it is exactly
  // what was moved to the front.
  EXPECT_EQ(answer.substr(0, answer.find("--format")), "--user\twho\n--realm\twhere\n");
  // Once given, a needed flag is offered no more first.
  const std::string later =
      argot::testing::run(tree, {"__complete", "add", "--password", "p", "--user", "u", "-"}).out;
  // Now user is satisfied and loses its place in front; realm is still missing and keeps it.
  EXPECT_EQ(later.substr(0, later.find("--format")), "--realm\twhere\n");
}

// Plants four faulty relations in one command and expects each to be listed, then makes sure that
// a run refuses the command.
TEST(RelationsDefinition, NamingNoFlagOrAValueTheTypeRefuses) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) {
                     c.sub("add", "Add one", [](Cmd& c) {
                       auto timeout = c.flag<int>({.name = "timeout", .usage = "seconds"});
                       auto manifest = c.flag<std::string>({.name = "manifest", .usage = "a list"});
                       // The flag exists but "soon" is not an int. The value is given as text, so
                       // the compiler cannot catch this, and the definition has to try parsing it.
                       c.defaultIf(timeout, "soon", manifest);
                       // These functions take names as text, not handles, which is how a relation
                       // can be left empty or can name a flag that does not exist.
                       argot::command::markRequires(c.command(), "timeout", {});
                       argot::command::markRequires(c.command(), "timeout", {"nosuch"});
                       argot::command::markDefaultIf(c.command(), "nosuch", "1", "manifest");
                       c.run([](Context&) {});
                     });
                   }};
  EXPECT_EQ(problems(tree),
            "tool add: --timeout: default-if value \"soon\" of --timeout is refused: parseInt: "
            "parsing \"soon\": invalid syntax\n"
            "tool add: --timeout: requires relation of --timeout names no other flag\n"
            "tool add: --nosuch: requires group names --nosuch, which is not defined\n"
            "tool add: --nosuch: default-if group names --nosuch, which is not defined\n");
  // The words "add" are correct, but the definition faults end the run with 1 before its body
  // could do anything.
  const argot::testing::RunResult run = argot::testing::run(tree, {"add"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

}  // namespace relations

// --- a default subcommand ---

namespace defaults {

void defineTool(Cmd& c) {
  c.sub("stash", "Stash changes", [](Cmd& c) {
    // sub returns a handle to the new child and defaultSub takes it, so the default is chosen by
    // object and not by repeating its name.
    c.defaultSub(c.sub("push [PATH...]", "Stash the changes", [](Cmd& c) {
      auto message = c.flag<std::string>({.name = "message", .shorthand = 'm', .usage = "why"});
      // The list of paths accepts zero or more words, which is what lets a bare "stash" run and
      // lets unknown words arrive as paths.
      auto paths = c.arg<Strings>({.name = "PATH"});
      c.run([=](Context& x) {
        x.out("push message=" + *message + " paths=" + std::to_string(paths->size()));
      });
    }));
    // A short name, so that a slip of one letter lands near it; the cases rely on this to tell a
    // typo from a path.
    c.sub("pop", "Apply the last stash", [](Cmd& c) { c.run([](Context& x) { x.out("pop"); }); });
    c.sub("list", "List the stashes", [](Cmd& c) { c.run([](Context& x) { x.out("list"); }); });
  });
}

struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string err;  ///< the first line
  int status;
};

// A word that is no child goes to the default unless it looks like a mistyped child: "src/main.c"
// becomes a path, but "poop" is one letter from "pop" and is refused. Otherwise a typo would
// quietly stash changes. After "--" the same "poop" is taken as a path. Flags before a child word
// are parsed by the default, so -m works and --bogus is unknown.
const Case kCases[] = {
    {"no words", {"stash"}, "push message= paths=0\n", "", 0},
    {"flags only", {"stash", "-m", "x"}, "push message=x paths=0\n", "", 0},
    {"a word far from every child", {"stash", "src/main.c"}, "push message= paths=1\n", "", 0},
    {"a child by name", {"stash", "pop"}, "pop\n", "", 0},
    {"the default by name", {"stash", "push", "-m", "y", "a"}, "push message=y paths=1\n", "", 0},
    {"a word near a child",
     {"stash", "poop"},
     "",
     "Error: unknown command \"poop\" for \"tool stash\"",
     2},
    {"a near word after --", {"stash", "--", "poop"}, "push message= paths=1\n", "", 0},
    {"a flag the default does not know",
     {"stash", "--bogus"},
     "",
     "Error: unknown flag: --bogus",
     2},
};

class DefaultSubcommand : public ::testing::TestWithParam<Case> {};

// The output begins with the name of the child that ran, so comparing it also shows where the
// words were sent.
TEST_P(DefaultSubcommand, Case) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.status);
  // Only the error line counts; hints or usage that may follow it are not compared.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultSubcommand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // The same conversion as above: "a near word after --" ends in three
                           // underscores, one for the space and one for each dash.
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') ||
                                                (ch >= '0' && ch <= '9');
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

// Asking "stash" for help must describe "stash" itself and not the default it would run, or the
// other children could not be discovered.
TEST(DefaultSubcommandHelp, TheCommandsOwnHelp) {
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, {"stash", "--help"});
  EXPECT_EQ(result.status, 0);
  // The usage line names "[command]" and not the [PATH...] of the default. The list of children
  // after it is cut off.
  EXPECT_EQ(result.out.substr(0, result.out.find("Available")),
            "Stash changes\n\nUsage:\n  tool stash [command]\n\n");
}

TEST(DefaultSubcommandCompletion, TheChildrenAndTheDefaultsArguments) {
  // With a default in place a word after "stash" may be a child or an argument of the default, so
  // completion has to offer both until a word has settled it.
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  // The children, and file names for the default's paths (directive 0).
  EXPECT_EQ(argot::testing::run(tree, {"__complete", "stash", "p"}).out,
            "pop\tApply the last stash\npush\tStash the changes\n:0\n");
  // After a word that went to the default: its arguments (files), no children.
  EXPECT_EQ(argot::testing::run(tree, {"__complete", "stash", "a.c", ""}).out, ":0\n");
}

TEST(DefaultSubcommandDefinition, MustBeAChild) {
  // Declared before the tree that will point to it, so it is destroyed after it: locals end in
  // reverse order.
  Command stray{"stray", "Not a child", "", [](Command&, const Strings&) {}};
  argot::Tree tree{"tool", "A tool", [&](Cmd& c) {
                     c.sub("stash", "Stash changes", [&](Cmd& c) {
                       // Written straight into the command's extras, past the handle that
                       // defaultSub wants. This is how a command from outside the tree can get
                       // there, and the check has to notice it.
                       c.command().extras().defaultSubcommand = &stray;
                       c.sub("pop", "Pop", [](Cmd& c) { c.run([](Context&) {}); });
                     });
                   }};
  EXPECT_EQ(problems(tree),
            "tool stash: default subcommand \"stray\" is not a child of the command\n");
}

// The handle is a real one, but for a child of the root. Handles carry no proof of where they
// belong, so the check must compare the parent.
TEST(DefaultSubcommandDefinition, AHandleOfAnotherCommandsChild) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) {
                     auto top = c.sub("top", "A child of the root",
                                      [](Cmd& c) { c.run([](Context&) {}); });
                     // Captured by copy, because "top" is a local of the outer definer and would
                     // be gone if this one ran later.
                     c.sub("stash", "Stash changes", [top](Cmd& c) {
                       c.defaultSub(top);
                       c.sub("pop", "Pop", [](Cmd& c) { c.run([](Context&) {}); });
                     });
                   }};
  EXPECT_EQ(problems(tree),
            "tool stash: default subcommand \"top\" is not a child of the command\n");
  // Without words the faulty default would be needed. The run stops with the status of a
  // definition error and does not fall through to "top".
  const argot::testing::RunResult run = argot::testing::run(tree, {"stash"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

}  // namespace defaults

// --- the words after "--" ---

namespace terminator {

// Prints the words on each side of "--" next to the arguments bound from them, so a case shows
// both views of one command line.
void defineTool(Cmd& c) {
  c.sub("grep PATTERN [FILE...]", "Find", [](Cmd& c) {
    auto pattern = c.arg<std::string>({.name = "PATTERN"});
    auto files = c.arg<Strings>({.name = "FILE"});
    auto count = c.flag<bool>({.name = "count", .shorthand = 'c', .usage = "count"});
    c.run([=](Context& x) {
      // Each word is put in brackets, so an empty side, a word such as "--" and the borders
      // between words can be told apart.
      std::string line = "before=";
      for (const std::string& word : x.beforeTerminator()) line += "[" + word + "]";
      line += " after=";
      for (const std::string& word : x.afterTerminator()) line += "[" + word + "]";
      x.out(line + " pattern=" + *pattern + " files=" + std::to_string(files->size()) +
            " count=" + count.text());
    });
  });
}

// A row has neither title nor error: these invocations are all expected to succeed.
struct Case {
  Strings words;
  std::string out;
};

class AfterTerminator : public ::testing::TestWithParam<Case> {};

// Standard error must be empty in each case; a "-c" after the terminator that was still read as a
// flag would show in count.
TEST_P(AfterTerminator, Case) {
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, GetParam().words);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().out);
}

// Only the first "--" is removed; a second is an ordinary word, so "x -- -- a" gives after=[--][a]
// and two files. Arguments are bound across the split: in "-- x" nothing stands before it, yet
// pattern is x. With no name function given, GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterTerminator,
    ::testing::Values(
        Case{{"grep", "x", "a"}, "before=[x][a] after= pattern=x files=1 count=false\n"},
        Case{{"grep", "x", "--", "-c", "b"},
             "before=[x] after=[-c][b] pattern=x files=2 count=false\n"},
        Case{{"grep", "--", "x"}, "before= after=[x] pattern=x files=0 count=false\n"},
        Case{{"grep", "-c", "x", "--"}, "before=[x] after= pattern=x files=0 count=true\n"},
        Case{{"grep", "x", "--", "--", "a"},
             "before=[x] after=[--][a] pattern=x files=2 count=false\n"}));

// Runs the same tree twice. The first run puts words after the terminator, and the second, which
// has none, must report an empty side and not the earlier position.
TEST(AfterTerminatorRuns, EachRunAfresh) {
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  (void)argot::testing::run(tree, {"grep", "--", "x", "y"});
  EXPECT_EQ(argot::testing::run(tree, {"grep", "x", "y"}).out,
            "before=[x][y] after= pattern=x files=1 count=false\n");
}

}  // namespace terminator

// --- a root's options before the command word ---

namespace rootoptions {

// The root and "switch" both use the letter C, for different flags. That works because the root's
// flag counts only before the command word.
void defineTool(Cmd& c) {
  auto dir = c.flag<std::string>({.name = "dir", .shorthand = 'C', .usage = "where to start",
                                  .beforeCommand = true});
  auto dry = c.flag<bool>({.name = "dry", .usage = "pretend", .beforeCommand = true});
  // An ordinary persistent flag, to show that the two kinds can be mixed before the command word.
  auto level = c.persistent<int>({.name = "level", .usage = "how much"});
  // Runs ahead of the chosen command, so its line comes first in the output and shows what the
  // root received whichever child runs.
  c.before([=](Context& x) {
    x.out("tool: dir=" + *dir + " dry=" + dry.text() + " level=" + level.text());
  });
  c.sub("switch [NAME]", "Switch", [](Cmd& c) {
    auto create = c.flag<std::string>({.name = "create", .shorthand = 'C', .usage = "a new one"});
    // Optional, so that a missing NAME can be told from an empty one; the output shows both as
    // nothing.
    auto name = c.arg<std::optional<std::string>>({.name = "NAME"});
    c.run([=](Context& x) { x.out("switch: create=" + *create + " name=" + name->value_or("")); });
  });
  c.sub("log", "Log", [](Cmd& c) { c.run([](Context& x) { x.out("log"); }); });
}

struct Case {
  const char* title;
  Strings words;
  std::string out;
  std::string err;  ///< the first line
};

// Position decides which flag is meant: in "-C /srv switch -C topic" the first goes to dir and the
// second to create. "log" has no -C of its own, so there the letter draws an error that spells out
// the corrected order, with a DIR placeholder for a flag that takes a value and none for the bool.
// After "--" the word "-C" is simply a name.
const Case kCases[] = {
    {"before the command word", {"-C", "/srv", "log"}, "tool: dir=/srv dry=false level=0\nlog\n", ""},
    {"the long form with =", {"--dir=/srv", "--level", "2", "log"},
     "tool: dir=/srv dry=false level=2\nlog\n", ""},
    {"a bool and a value", {"--dry", "-C", "a", "log"}, "tool: dir=a dry=true level=0\nlog\n", ""},
    {"a child's flag of the same letter", {"-C", "/srv", "switch", "-C", "topic"},
     "tool: dir=/srv dry=false level=0\nswitch: create=topic name=\n", ""},
    {"after the command word", {"log", "-C", "/srv"}, "",
     "Error: flag -C goes before the command word: tool -C DIR log"},
    {"the long form after it", {"log", "--dir=/srv"}, "",
     "Error: flag --dir goes before the command word: tool --dir DIR log"},
    {"a bool after it", {"switch", "--dry"}, "",
     "Error: flag --dry goes before the command word: tool --dry switch"},
    {"after -- a word like any other", {"switch", "--", "-C"},
     "tool: dir= dry=false level=0\nswitch: create= name=-C\n", ""},
};

class RootOptions : public ::testing::TestWithParam<Case> {};

// An expected error goes with an empty output, so these cases also show that the root's before
// hook does not run when a flag is misplaced.
TEST_P(RootOptions, Case) {
  const Case& c = GetParam();
  argot::Tree tree{"tool", "A tool", {.usageErrorStatus = 2}, defineTool};
  const argot::testing::RunResult result = argot::testing::run(tree, c.words);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.err.empty() ? 0 : 2);
  // The suggested command line is part of this first line, so its wording is compared too.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootOptions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // Titles such as "the long form with =" contain signs that a test name
                           // may not hold, so they are replaced one by one.
                           for (const char* p = info.param.title; *p != '\0'; ++p) {
                             const char ch = *p;
                             const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
                             name += alnum ? ch : '_';
                           }
                           return name;
                         });

// The help has to mention the position, since a user who puts the flag after the command word gets
// an error.
TEST(RootOptionsHelp, TheRootNamesThem) {
  argot::Tree tree{"tool", "A tool", defineTool};
  const std::string help = argot::testing::run(tree, {"--help"}).out;
  // Searched for as a complete line with its newline, so extra text after the note would fail; the
  // whole help is printed if it is not found.
  EXPECT_NE(help.find("  -C, --dir string   where to start (before the command word)\n"),
            std::string::npos)
      << help;
  // A flag without shorthand or type is padded to the width of the others, so the spaces here
  // depend on the longest flag of this root.
  EXPECT_NE(help.find("      --dry          pretend (before the command word)\n"),
            std::string::npos)
      << help;
}

// Misuses the setting twice: on a persistent flag, which children share and which could stand
// after the command word, and on a flag of a child, which has no place before its own command's
// name.
TEST(RootOptionsDefinition, OnlyTheRootsOwn) {
  argot::Tree tree{"tool", "A tool", [](Cmd& c) {
                     (void)c.persistent<bool>({.name = "p", .usage = "p", .beforeCommand = true});
                     c.sub("sub", "A child", [](Cmd& c) {
                       (void)c.flag<bool>({.name = "q", .usage = "q", .beforeCommand = true});
                       c.run([](Context&) {});
                     });
                   }};
  // Both are found by the check, each under the command that defines the flag, with the root's
  // listed first.
  EXPECT_EQ(problems(tree),
            "tool: --p: only a flag of the root itself (not persistent) stands before the "
            "command word\n"
            "tool sub: --q: only a flag of the root itself (not persistent) stands before the "
            "command word\n");
}

}  // namespace rootoptions

}  // namespace
