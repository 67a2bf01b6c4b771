// Whole invocations of a tree that asks for the flag rules: required flags,
// flag groups, environment defaults, the version flag and the opt-in
// suggestions; and the same words on trees that ask for none of them.
#include <argot/command/detail/rules.hpp>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

#include "test_tree.hpp"

namespace argot::command {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

/// app (persistent -v)
///   install  --json, --yaml, --quiet; exclusive {json, yaml}, {verbose, quiet}
///   build    -j/--jobs int (default 4, env APP_JOBS)
///   repo     (no action)
///     add    --url, --name (required), --user/--password (together)
///   publish  --token (env APP_TOKEN) / --token-file: one required, exclusive
struct RulesTree {
  // The actions capture this and read the fields below, so a tree has to stay where it was built:
  // the lambdas of a copy would still read the first object.
  argot::command::Root root{"app", "An app"};
  Command install{"install", "Install things", "", [this](Command& c, const Words&) {
                    say(c, "install json=" + text(json) + " yaml=" + text(yaml));
                  }};
  Command build{"build", "Build things", "", [this](Command& c, const Words&) {
                  say(c, "build jobs=" + std::to_string(jobs));
                }};
  Command repo{"repo", "Manage repositories"};
  Command add{"add", "Add a repository", "", [this](Command& c, const Words&) {
                say(c, "add url=" + url + " name=" + name + " user=" + user);
              }};
  Command publish{"publish", "Publish things", "", [this](Command& c, const Words&) {
                    say(c, "publish token=" + token + " file=" + tokenFile);
                  }};
  // The flag tables keep the addresses of these fields. Parsing, defaults and the environment
  // write here and the actions print from here, so a line such as "build jobs=4" shows the value
  // that finally won.
  bool verbose = false;
  bool json = false;
  bool yaml = false;
  bool quiet = false;
  long long jobs = 0;
  std::string url, name, user, password, token, tokenFile;
  testing::FakeSystem system;

  RulesTree() {
    addChild(root, {&install, &build, &repo, &publish});
    addChild(repo, add);
    // Defined once on the root and reached from the commands below it, which lets a group of
    // install name it too.
    root.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
    install.flagTable().defineBool(&json, "json", "", false, "as JSON");
    install.flagTable().defineBool(&yaml, "yaml", "", false, "as YAML");
    install.flagTable().defineBool(&quiet, "quiet", "", false, "say less");
    markMutuallyExclusive(install, {"json", "yaml"});
    // A persistent flag of the root, and a name that matches no flag (skipped).
    markMutuallyExclusive(install, {"verbose", "quiet"});
    build.flagTable().defineInt(&jobs, "jobs", "j", 4, "parallel jobs").withEnv("APP_JOBS");
    add.flagTable().defineString(&url, "url", "", "", "repository URL").markRequired();
    add.flagTable().defineString(&name, "name", "", "", "repository name").markRequired();
    add.flagTable().defineString(&user, "user", "", "", "user name");
    add.flagTable().defineString(&password, "password", "", "", "password");
    markRequiredTogether(add, {"user", "password"});
    publish.flagTable().defineString(&token, "token", "", "", "access token").withEnv("APP_TOKEN");
    publish.flagTable().defineString(&tokenFile, "token-file", "", "", "file with the token");
    // The two groups on the same pair add up to exactly one: this one refuses none of them, the
    // next one refuses both.
    markOneRequired(publish, {"token", "token-file"});
    markMutuallyExclusive(publish, {"token", "token-file"});
  }

  static std::string text(bool b) { return b ? "true" : "false"; }
  // Writes through the command's own system, so during an invocation the line lands in the fake's
  // captured output and not on the real terminal.
  static void say(Command& c, const std::string& line) {
    (void)c.system().standardOutput().write(line + "\n");
  }

  /// One invocation as a fresh process: the three outputs and the status
  /// that argot::execute would return.
  struct Answer {
    std::string out;
    std::string err;
    int status;
    // The command the invocation ended at. runCases renders the expected usage from it, so a case
    // need not say which command that is.
    Command* reached;
  };
  // Clears the captured text and replaces the whole environment, so leaving out env means that no
  // variable is set. The flag fields are deliberately left alone here: putting them back to their
  // defaults is up to runInvocation, and the cases that share a tree depend on it.
  Answer invoke(const Words& words, Env env = {}) {
    system.out.text.clear();
    system.err.text.clear();
    system.env = std::move(env);
    const InvocationResult r = runInvocation(root, system, words, completion::builtIns());
    return {system.out.text, system.err.text, r.status.failed() ? 1 : 0, r.reached};
  }
};

// Written out rather than rendered, so that these tests pin real bytes. Flags are listed by name
// and not in the order they were defined (yaml is defined before quiet), and the root's persistent
// flag has a section of its own.
constexpr const char* kInstallUsage =
    "Usage:\n"
    "  app install [flags]\n"
    "\n"
    "Flags:\n"
    "  -h, --help    help for install\n"
    "      --json    as JSON\n"
    "      --quiet   say less\n"
    "      --yaml    as YAML\n"
    "\n"
    "Global Flags:\n"
    "  -v, --verbose   say more\n";

// One invocation and its whole expected answer. An error case leaves out empty, which also proves
// that the action did not run, since each action of this tree prints a line. The message has no
// final newline of its own unless it ends in a suggestion block.
struct Case {
  const char* name;
  Words words;
  Env env;
  std::string out;
  std::string message;  // empty: no error; else the "Error: " line's text, then the usage
};

/// Runs each case on one tree in turn (so that one invocation's flags are
/// seen not to leak into the next) and checks the whole output.
void runCases(RulesTree& t, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const RulesTree::Answer a = t.invoke(c.words, c.env);
    EXPECT_EQ(a.out, c.out) << c.name;
    if (c.message.empty()) {
      EXPECT_EQ(a.err, "") << c.name;
      EXPECT_EQ(a.status, 0) << c.name;
    } else {
      // The usage part is the help layer's (its bytes are pinned there).
      EXPECT_EQ(a.err, "Error: " + c.message + "\n" + renderUsage(*a.reached) + "\n") << c.name;
      EXPECT_EQ(a.status, 1) << c.name;
    }
  }
}

TEST(FlagRules, ExclusiveGroupsWithExactBytes) {
  RulesTree t;
  // Each flag is fine alone; only the rule check after parsing can refuse the pair, and it does so
  // before the action prints.
  RulesTree::Answer a = t.invoke({"install", "--json", "--yaml"});
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, std::string("Error: flags cannot be used together: --json, --yaml\n") +
                       kInstallUsage + "\n");
  EXPECT_EQ(a.status, 1);

  // Named in the group's order; the persistent flag is found in the merged
  // table, the name that matches no flag is skipped.
  a = t.invoke({"install", "--quiet", "-v"});
  // The flag was typed as -v, but the message uses its long name.
  EXPECT_EQ(a.err, std::string("Error: flags cannot be used together: --verbose, --quiet\n") +
                       kInstallUsage + "\n");
  EXPECT_EQ(a.status, 1);

  // One flag from each of the two groups: --yaml from the first and --verbose from the second.
  // Neither group has two members given, so the action runs.
  a = t.invoke({"install", "--yaml", "-v"});
  EXPECT_EQ(a.out, "install json=false yaml=true\n");
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.status, 0);
}

// A group an ancestor makes of its own persistent flags holds wherever they
// reach; one that names a flag of the ancestor alone holds there only.
TEST(FlagRules, AnAncestorsGroupOfItsPersistentFlagsHoldsBelowIt) {
  RulesTree t;
  bool color = false;
  bool plain = false;
  t.root.persistentTable().defineBool(&color, "color", "", false, "in colour");
  t.root.persistentTable().defineBool(&plain, "plain", "", false, "no colour");
  bool local = false;
  t.root.flagTable().defineBool(&local, "local", "", false, "the root's own");
  markMutuallyExclusive(t.root, {"color", "plain"});
  // --local sits in the root's own table and does not reach the children, so below the root this
  // group has no say. The "one of them" case shows that it does not get in the way there.
  markMutuallyExclusive(t.root, {"color", "local"});
  // The second case types --plain first and still gets the group's order in the message. It also
  // gives --url and --name, since a missing required flag would be reported before the group.
  runCases(t, {
      {"below the root", {"build", "--color", "--plain"}, {}, "",
       "flags cannot be used together: --color, --plain"},
      {"two levels down", {"repo", "add", "--url=u", "--name=n", "--plain", "--color"}, {}, "",
       "flags cannot be used together: --color, --plain"},
      {"one of them", {"build", "--plain"}, {}, "build jobs=4\n", ""},
  });
  // Completion follows the same groups.
  RulesTree::Answer a = t.invoke({"__complete", "build", "--color", "--"});
  // With --color already typed, its partner could only lead to an error and is not offered.
  // Finding --verbose in the same answer shows that the list was not simply empty.
  EXPECT_EQ(a.out.find("--plain"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("--verbose"), std::string::npos) << a.out;
}

TEST(FlagRules, EveryViolationKind) {
  RulesTree t;
  // Required flags are checked one by one and listed in a single message, whose wording changes
  // from "flags" to "flag" when just one is missing. The group cases for add give both required
  // flags so that the group's own error can show.
  runCases(t, {
      {"both required missing", {"repo", "add"}, {}, "",
       "required flags not set: --url, --name"},
      {"one required missing", {"repo", "add", "--url", "u"}, {}, "",
       "required flag not set: --name"},
      {"required given", {"repo", "add", "--url", "u", "--name", "n"}, {},
       "add url=u name=n user=\n", ""},
      {"together, one missing", {"repo", "add", "--url=u", "--name=n", "--user", "me"}, {}, "",
       "flags must be used together: --user, --password (missing --password)"},
      {"together, other missing", {"repo", "add", "--url=u", "--name=n", "--password", "pw"}, {},
       "", "flags must be used together: --user, --password (missing --user)"},
      {"together, both", {"repo", "add", "--url=u", "--name=n", "--user=me", "--password=pw"}, {},
       "add url=u name=n user=me\n", ""},
      {"one required, none", {"publish"}, {}, "",
       "at least one of the flags is required: --token, --token-file"},
      {"one required, one", {"publish", "--token-file", "f"}, {}, "publish token= file=f\n", ""},
      {"exclusive, both", {"publish", "--token", "t", "--token-file", "f"}, {}, "",
       "flags cannot be used together: --token, --token-file"},
  });
}

TEST(FlagRules, RequiredFlagsComeBeforeGroupsAndArgumentChecks) {
  RulesTree t;
  // This check fails on any words, so whatever message appears instead of "no args" must come from
  // a step before it. The cases then mend one violation at a time: required flags, then the group,
  // then the check itself.
  t.add.argumentCheck = [](Command&, const Words&) -> Status { return Error{"no args"}; };
  runCases(t, {
      {"required first", {"repo", "add", "--user", "me"}, {}, "",
       "required flags not set: --url, --name"},
      {"then the group", {"repo", "add", "--url=u", "--name=n", "--user", "me"}, {}, "",
       "flags must be used together: --user, --password (missing --password)"},
      {"then the argument check", {"repo", "add", "--url=u", "--name=n"}, {}, "", "no args"},
  });
}

TEST(FlagRules, HelpWinsOverEveryViolation) {
  RulesTree t;
  for (const Words& words : {Words{"repo", "add", "--help"}, Words{"repo", "add", "-h"},
                             Words{"publish", "-h", "--token=a", "--token-file=b"},
                             Words{"build", "--help"}}) {
    // The variable is no number and would make a plain build fail. Help has to be found before
    // environment values are parsed and before rules are checked, or a user could not ask for help
    // about the very flags that are wrong.
    const RulesTree::Answer a = t.invoke(words, {{"APP_JOBS", "abc"}});
    EXPECT_EQ(a.err, "") << words[0];
    EXPECT_EQ(a.status, 0) << words[0];
    EXPECT_EQ(a.out, renderHelp(*a.reached)) << words[0];
  }
}

TEST(FlagRules, NotForBuiltInsNorUnparsedWords) {
  RulesTree t;
  std::string config;
  // Required and persistent, so it reaches the built-in commands as well. If the rules applied to
  // them, "help install" would fail for lack of --config.
  t.root.persistentTable()
      .defineString(&config, "config", "", "", "config file")
      .withEnv("APP_CONFIG")
      .markRequired();
  long long level = 0;
  t.root.persistentTable().defineInt(&level, "level", "", 0, "level").withEnv("APP_LEVEL");
  // A value that parseInt refuses. It would turn each built-in call below into an error if
  // environment defaults were applied there.
  const Env bad = {{"APP_LEVEL", "x"}};
  RulesTree::Answer a = t.invoke({"help", "install"}, bad);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out, renderHelp(t.install));
  a = t.invoke({"completion", "bash"}, bad);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_NE(a.out, "");
  // A completion request must answer with candidates even though --config is missing from the
  // words.
  a = t.invoke({"__complete", "install", "--j"}, bad);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, "--json\tas JSON\n:4\n");
  // The program's own commands obey them.
  runCases(t, {
      {"required persistent", {"install"}, {}, "", "required flag not set: --config"},
      {"invalid variable", {"install", "--config=c"}, bad, "",
       "invalid argument \"x\" for \"--level\" flag from environment variable APP_LEVEL: "
       "parseInt: parsing \"x\": invalid syntax"},
      {"given by the environment", {"install"}, {{"APP_CONFIG", "c"}},
       "install json=false yaml=false\n", ""},
  });
  // Words that are not parsed give no flags: neither rules nor defaults.
  t.install.extras().noFlagParsing = true;
  a = t.invoke({"install", "--json"}, {{"APP_LEVEL", "5"}});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, "install json=false yaml=false\n");
  EXPECT_EQ(level, 0);
}

TEST(EnvironmentDefaults, CommandLineOverEnvironmentOverDefault) {
  RulesTree t;
  // The order of the cases matters, as they share a tree. After a run that ends with 9, the same
  // words without the variable must give 4 again. A typed flag keeps its variable from being
  // parsed at all, so "-j1" works beside "abc", and install ignores APP_JOBS because it has no
  // such flag.
  runCases(t, {
      {"default", {"build"}, {}, "build jobs=4\n", ""},
      {"environment", {"build"}, {{"APP_JOBS", "8"}}, "build jobs=8\n", ""},
      {"the last one set wins", {"build"}, {{"APP_JOBS", "8"}, {"APP_JOBS", "9"}},
       "build jobs=9\n", ""},
      {"back to the default", {"build"}, {}, "build jobs=4\n", ""},
      {"empty is unset", {"build"}, {{"APP_JOBS", ""}}, "build jobs=4\n", ""},
      {"command line", {"build", "-j", "2"}, {{"APP_JOBS", "8"}}, "build jobs=2\n", ""},
      {"command line, long", {"build", "--jobs=3"}, {{"APP_JOBS", "8"}}, "build jobs=3\n", ""},
      {"invalid", {"build"}, {{"APP_JOBS", "abc"}}, "",
       "invalid argument \"abc\" for \"-j, --jobs\" flag from environment variable APP_JOBS: "
       "parseInt: parsing \"abc\": invalid syntax"},
      {"invalid but overridden", {"build", "-j1"}, {{"APP_JOBS", "abc"}}, "build jobs=1\n", ""},
      {"another command's variable", {"install"}, {{"APP_JOBS", "abc"}},
       "install json=false yaml=false\n", ""},
  });
}

TEST(EnvironmentDefaults, MarksTheFlagAndTheNextInvocationForgets) {
  RulesTree t;
  (void)t.invoke({"build"}, {{"APP_JOBS", "8"}});
  // The pointer is used again after the second invocation: the flag object stays in the table and
  // its marks are reset in place.
  const flags::Flag* jobs = t.build.flagTable().lookup("jobs");
  ASSERT_NE(jobs, nullptr);
  EXPECT_TRUE(jobs->setFromEnvironment);
  // changed is kept for flags given on the command line. The separate mark lets the rules tell a
  // typed flag from one a variable set, which decides who yields in an exclusive group.
  EXPECT_FALSE(jobs->changed);
  (void)t.invoke({"build"});
  EXPECT_FALSE(jobs->setFromEnvironment);
  EXPECT_EQ(t.jobs, 4);
}

TEST(EnvironmentDefaults, SatisfyRequiredFlagsAndGroups) {
  RulesTree t;
  // Binds further variables to flags the constructor already defined; this has to happen before
  // the invocations that should read them.
  t.add.flagTable().lookup("url")->withEnv("APP_URL");
  t.add.flagTable().lookup("password")->withEnv("APP_PASSWORD");
  t.publish.flagTable().lookup("token-file")->withEnv("APP_TOKEN_FILE");
  // A value from a variable counts as given for required flags and for groups. In the exclusive
  // case with --token-file typed, APP_TOKEN is passed over, so token prints empty. In the last
  // case APP_PASSWORD alone starts the group, and the missing --user becomes an error.
  runCases(t, {
      {"one required by environment", {"publish"}, {{"APP_TOKEN", "t"}},
       "publish token=t file=\n", ""},
      // The command line wins over the environment across an exclusive group too.
      {"exclusive partner given", {"publish", "--token-file", "f"}, {{"APP_TOKEN", "t"}},
       "publish token= file=f\n", ""},
      // Nothing typed, both set by variables: the error says where they came from.
      {"exclusive by the environment alone", {"publish"},
       {{"APP_TOKEN", "t"}, {"APP_TOKEN_FILE", "f"}}, "",
       "flags cannot be used together: --token, --token-file (set by the environment variables "
       "APP_TOKEN, APP_TOKEN_FILE)"},
      {"required by environment", {"repo", "add", "--name", "n"}, {{"APP_URL", "u"}},
       "add url=u name=n user=\n", ""},
      {"together with the environment", {"repo", "add", "--name", "n", "--user", "me"},
       {{"APP_URL", "u"}, {"APP_PASSWORD", "pw"}}, "add url=u name=n user=me\n", ""},
      {"the environment alone makes a group given", {"repo", "add", "--name", "n"},
       {{"APP_URL", "u"}, {"APP_PASSWORD", "pw"}}, "",
       "flags must be used together: --user, --password (missing --user)"},
  });
}

TEST(EnvironmentDefaults, DirectCallsReadTheCommandsSystem) {
  RulesTree t;
  t.system.env = {{"APP_JOBS", "7"}};
  // No invocation connects the system here, so the command is given the fake by hand before its
  // environment is read.
  setSystem(t.build, &t.system);
  ASSERT_TRUE(applyEnvironmentDefaults(t.build).ok());
  EXPECT_EQ(t.jobs, 7);
  // A second call leaves a flag the environment set alone.
  t.system.env = {{"APP_JOBS", "x"}};
  // "x" is no number, so an ok status together with jobs still at 7 shows that the variable was
  // not parsed a second time.
  EXPECT_TRUE(applyEnvironmentDefaults(t.build).ok());
  EXPECT_EQ(t.jobs, 7);
  EXPECT_TRUE(checkFlagRules(t.build).ok());
  // Members are destroyed in reverse order, system before build. Clearing the pointer keeps build
  // from holding the address of an object that is already gone.
  setSystem(t.build, nullptr);
}

TEST(Version, WrittenFromTheTemplate) {
  struct VersionCase {
    const char* name;
    std::string shorthand;
    std::string versionTemplate;
    Words words;
    std::string out;
  };
  // An empty template stands for the default line, "{name} version {version}" and a newline. The
  // last template uses {name} twice, so a placeholder is replaced wherever it occurs. In "-vV" the
  // version flag works as part of a shorthand group behind --verbose.
  const VersionCase cases[] = {
      {"long", "", "", {"--version"}, "app version 1.2.3\n"},
      {"shorthand", "V", "", {"-V"}, "app version 1.2.3\n"},
      {"long with a shorthand", "V", "", {"--version"}, "app version 1.2.3\n"},
      {"grouped", "V", "", {"-vV"}, "app version 1.2.3\n"},
      {"template", "", "{name} {version} ({name})\n", {"--version"}, "app 1.2.3 (app)\n"},
  };
  for (const VersionCase& c : cases) {
    // A fresh tree for each case, so the shorthand and template of one cannot show up in the next.
    RulesTree t;
    t.root.settings().version = "1.2.3";
    t.root.settings().versionShorthand = c.shorthand;
    t.root.settings().versionTemplate = c.versionTemplate;
    const RulesTree::Answer a = t.invoke(c.words);
    EXPECT_EQ(a.out, c.out) << c.name;
    EXPECT_EQ(a.err, "") << c.name;
    EXPECT_EQ(a.status, 0) << c.name;
  }
}

TEST(Version, HelpWinsAndOnlyTheRootHasIt) {
  RulesTree t;
  t.root.settings().version = "1.2.3";
  // Both are asked for, and help is the one that answers, whatever the order of the words.
  RulesTree::Answer a = t.invoke({"--version", "--help"});
  EXPECT_EQ(a.out, renderHelp(t.root));
  // The version flag is not persistent: on a child it is an unknown flag like any other, and the
  // child's usage does not list it.
  a = t.invoke({"install", "--version"});
  EXPECT_EQ(a.err, std::string("Error: unknown flag: --version\n") + kInstallUsage + "\n");
  EXPECT_EQ(a.status, 1);
  // Without a shorthand, -V is no flag.
  a = t.invoke({"-V"});
  EXPECT_EQ(a.err, "Error: unknown shorthand flag: 'V' in -V\n" + renderUsage(t.root) + "\n");
}

TEST(Version, ListedInHelpAndAShorthandInUseIsNotTaken) {
  RulesTree t;
  t.root.settings().version = "1.2.3";
  t.root.settings().versionShorthand = "v";  // the persistent --verbose has it
  // The version flag is still added, only without its shorthand: the listing shows -v beside
  // --verbose and a blank column beside --version. Taking the letter over would change what an
  // existing command line means.
  const RulesTree::Answer a = t.invoke({"--help"});
  EXPECT_EQ(a.out,
            "An app\n"
            "\n"
            "Usage:\n"
            "  app [command]\n"
            "\n"
            "Available Commands:\n"
            "  build       Build things\n"
            "  completion  Generate the autocompletion script for the specified shell\n"
            "  help        Help about any command\n"
            "  install     Install things\n"
            "  publish     Publish things\n"
            "  repo        Manage repositories\n"
            "\n"
            "Flags:\n"
            "  -h, --help      help for app\n"
            "  -v, --verbose   say more\n"
            "      --version   version for app\n"
            "\n"
            "Use \"app [command] --help\" for more information about a command.\n");
  const RulesTree::Answer verbose = t.invoke({"-v"});
  EXPECT_EQ(verbose.out, renderHelp(t.root));  // -v is still --verbose
}

TEST(Version, BeforeTheRulesAndTheArgumentCheck) {
  RulesTree t;
  t.root.settings().version = "1.2.3";
  std::string config;
  t.root.flagTable().defineString(&config, "config", "", "", "config file").markRequired();
  // Together with the required --config this makes a run of the root fail twice over, so a version
  // line with status 0 proves that --version is answered before both checks.
  t.root.argumentCheck = [](Command&, const Words&) -> Status { return Error{"no args"}; };
  t.root.action = [](Command& c, const Words&) { RulesTree::say(c, "root"); };
  RulesTree::Answer a = t.invoke({"--version"});
  EXPECT_EQ(a.out, "app version 1.2.3\n");
  EXPECT_EQ(a.status, 0);
  // Naming the flag is not enough, its value counts: false lets the run go on. --config is given,
  // so the argument check is the next to fail.
  a = t.invoke({"--version=false", "--config=c"});
  EXPECT_EQ(a.err, "Error: no args\n" + renderUsage(t.root) + "\n");
  // No words at all: both checks would fail, and the required flag is reported first.
  a = t.invoke({});
  EXPECT_EQ(a.err, "Error: required flag not set: --config\n" + renderUsage(t.root) + "\n");
}

TEST(Version, AProgramsOwnVersionFlagStays) {
  RulesTree t;
  t.root.settings().version = "1.2.3";
  std::string own;
  t.root.flagTable().defineString(&own, "version", "", "", "pick a version");
  // The program's flag is a string and takes the next word as its value. Had the built-in flag
  // replaced it, the answer would be the version line and not "own=2".
  t.root.action = [&](Command& c, const Words&) { RulesTree::say(c, "own=" + own); };
  EXPECT_EQ(t.invoke({"--version", "2"}).out, "own=2\n");
}

TEST(Suggestions, FlagsOnlyWhenAskedFor) {
  RulesTree t;
  runCases(t, {
      {"off", {"install", "--jsn"}, {}, "", "unknown flag: --jsn"},
  });
  // Set on the root and obeyed by install and by repo add: the setting belongs to the tree.
  t.root.settings().flagSuggestions = true;
  RulesTree::Answer a = t.invoke({"install", "--jsn"});
  // The suggestion block, a blank line, then the usage: as an unknown
  // command's block is followed by a blank line and the usage hint.
  EXPECT_EQ(a.err, std::string("Error: unknown flag: --jsn\n"
                               "\n"
                               "Did you mean this?\n"
                               "\t--json\n"
                               "\n") +
                       kInstallUsage + "\n");
  EXPECT_EQ(a.status, 1);
  // "jsml" is two substitutions from both "json" and "yaml", so both are offered. "pass" is four
  // letters short of "password" and is found as a prefix, and "VERBOS" matches with case ignored.
  // The messages end in a newline of their own, which with the one runCases adds makes the blank
  // line before the usage.
  runCases(t, {
      {"inherited and help", {"install", "--hel"}, {}, "",
       "unknown flag: --hel\n\nDid you mean this?\n\t--help\n"},
      {"persistent", {"install", "--VERBOS"}, {}, "",
       "unknown flag: --VERBOS\n\nDid you mean this?\n\t--verbose\n"},
      {"by prefix, in listing order", {"repo", "add", "--pass"}, {}, "",
       "unknown flag: --pass\n\nDid you mean this?\n\t--password\n"},
      {"several", {"install", "--jsml"}, {}, "",
       "unknown flag: --jsml\n\nDid you mean this?\n\t--json\n\t--yaml\n"},
      {"none near", {"install", "--zzzzzz"}, {}, "", "unknown flag: --zzzzzz"},
      {"shorthands are not suggested", {"install", "-x"}, {}, "",
       "unknown shorthand flag: 'x' in -x"},
  });
  // Still two edits from "jsml", but a suggestion must not give away a flag that help leaves out.
  t.install.flagTable().lookup("yaml")->markHidden();
  runCases(t, {{"hidden", {"install", "--jsml"}, {}, "",
                "unknown flag: --jsml\n\nDid you mean this?\n\t--json\n"}});
  // The command's own switch beats the tree's setting, although "--jsn" is one letter from
  // "--json".
  t.install.extras().noSuggestions = true;
  runCases(t, {{"command's suggestions off", {"install", "--jsn"}, {}, "", "unknown flag: --jsn"}});
}

TEST(Suggestions, UnknownCommandsBelowTheRootWhenAskedFor) {
  RulesTree t;
  // Off: a command without an action shows its help.
  RulesTree::Answer a = t.invoke({"repo", "ad"});
  EXPECT_EQ(a.out, renderHelp(t.repo));
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.status, 0);

  t.root.settings().unknownCommandErrors = true;
  // This error is followed by a one-line hint and not by the usage, so the bytes are compared
  // here; runCases would expect the usage.
  a = t.invoke({"repo", "ad"});
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err,
            "Error: unknown command \"ad\" for \"app repo\"\n"
            "\n"
            "Did you mean this?\n"
            "\tadd\n"
            "\n"
            "Run 'app repo --help' for usage.\n");
  EXPECT_EQ(a.status, 1);
  // The flag between the command and the word is passed over, so the error names "zzz" and not
  // "-v". Nothing is near it, and the hint follows directly.
  a = t.invoke({"repo", "-v", "zzz"});
  EXPECT_EQ(a.err,
            "Error: unknown command \"zzz\" for \"app repo\"\n"
            "Run 'app repo --help' for usage.\n");
  // Still fine: a known child, the command alone, and a command with an
  // action (its words are positional).
  EXPECT_EQ(t.invoke({"repo", "add", "--url=u", "--name=n"}).out, "add url=u name=n user=\n");
  a = t.invoke({"repo"});
  EXPECT_EQ(a.out, renderHelp(t.repo));
  // "ext" is a prefix of this child's name, the likeliest case for a false alarm. install has an
  // action, so the word is positional and install runs.
  Command extra{"extra", "More", "", [](Command& c, const Words& args) {
                  RulesTree::say(c, "extra " + args.at(0));
                }};
  addChild(t.install, extra);
  EXPECT_EQ(t.invoke({"install", "ext"}).out, "install json=false yaml=false\n");
}

TEST(AllOff, ATreeAnswersAsBefore) {
  testing::TestTree t;
  (void)t.invoke({"--version"});
  EXPECT_EQ(t.system.err.text.substr(0, 31), "Error: unknown flag: --version\n");
  // The fake gathers text across invocations, so it is emptied before the next check reads from
  // position 0.
  t.system.err.text.clear();
  (void)t.invoke({"run", "--nam"});
  EXPECT_EQ(t.system.err.text.substr(0, 27), "Error: unknown flag: --nam\n");
  // "--nam" is one letter from "--name", yet the usage starts right after the 27 bytes of the
  // error line: no suggestion block without the setting.
  EXPECT_EQ(t.system.err.text.substr(27, 6), "Usage:");
  t.system.err.text.clear();
  const InvocationResult r = t.invoke({"group", "nosuch"});
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(t.system.out.text, renderHelp(t.group));
  EXPECT_EQ(t.system.err.text, "");
  t.system.out.text.clear();
  (void)t.invoke({"--help"});
  EXPECT_EQ(t.system.out.text.find("version"), std::string::npos);
  // Nothing to check and nothing from the environment.
  t.system.env = {{"NAME", "x"}};
  // The direct calls below run outside an invocation and need the fake connected to see NAME. The
  // variable has the same name as the flag but is not bound to it, so name stays empty: only
  // withEnv makes that link.
  setSystem(t.root, &t.system);
  EXPECT_TRUE(applyEnvironmentDefaults(t.run).ok());
  EXPECT_TRUE(checkFlagRules(t.run).ok());
  EXPECT_EQ(t.name, "");
  setSystem(t.root, nullptr);
}

}  // namespace
}  // namespace argot::command
