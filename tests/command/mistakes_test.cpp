// A tree that reports mistakes where they are: flags before the command
// words, unknown help topics and shells, numbers as arguments, quoted
// words, and completion that knows the argument count and list items.
#include <argot/testing/run.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/command.hpp>
#include <argot/completion/types.hpp>

namespace argot::command {
namespace {

/// A small key-value client; each action writes its name and arguments.
struct Client {
  argot::command::Root root{"kv", "A key-value client"};
  Command put{"put KEY VALUE", "Store a value", "", write("put")};
  Command get{"get KEY", "Show a value", "", write("get")};
  Command ls{"ls", "List the keys", "", write("ls")};
  Command grant{"grant USER", "Give roles to a user", "", write("grant")};
  Command tune{"tune", "Tune the store", "", write("tune")};
  Command user{"user", "Manage users"};
  Command userAdd{"add NAME", "Add a user", "", write("user add")};
  int verbose = 0;
  std::string color;
  std::vector<std::string> roles, zones;
  bool one = false;

  static Action write(std::string name) {
    return [name](Command& c, const Words& args) {
      std::string line = name;
      for (const std::string& a : args) line += " [" + a + "]";
      (void)c.system().standardOutput().write(line + "\n");
    };
  }

  /// The switch that turns the behaviour on, or none.
  enum class Switch { None, Precise, Suggestions, UnknownCommands };

  explicit Client(Switch on) {
    root.settings().version = "2.0";
    root.settings().versionShorthand = "V";
    root.settings().preciseErrors = on == Switch::Precise;
    root.settings().flagSuggestions = on == Switch::Suggestions;
    root.settings().unknownCommandErrors = on == Switch::UnknownCommands;
    flags::FlagTable& persistent = root.persistentTable();
    persistent.defineCounter(&verbose, "verbose", "v", "more output");
    persistent.defineChoice(&color, "color", "", "auto", {{"auto", ""}, {"never", ""}}, "colour");
    put.argumentCheck = exactArguments(2);
    get.argumentCheck = exactArguments(1);
    get.argumentValues = {"alpha\tthe first", "beta\tthe second"};
    ls.argumentCheck = noArguments;
    grant.argumentCheck = rangeArguments(1, 1);
    grant.candidates = [](Command&, const Words&, std::string_view) {
      return argot::Completions{{"ann", "bob"}, argot::ShellCompDirectiveNoFileComp};
    };
    grant.flagTable()
        .define(&roles, "roles", "r", std::vector<std::string>{}, "roles to give")
        .completeWith(argot::complete::values({"admin\tall rights", "user", "guest"}));
    flags::Flag& zonesFlag =
        grant.flagTable().define(&zones, "zones", "", std::vector<std::string>{}, "zones");
    tune.flagTable().defineBool(&one, "one", "1", false, "one pass");
    tune.argumentCheck = maximumArguments(1);
    userAdd.argumentCheck = exactArguments(1);
    addChild(root, {&put, &get, &ls, &grant, &tune, &user});
    addChild(user, userAdd);
    // Kept by the root: registered once the command is in the tree.
    grant.registerFlagCandidates(zonesFlag, [](Command&, const Words&, std::string_view) {
      return argot::Completions{{"north", "south"}, argot::ShellCompDirectiveNoFileComp};
    });
  }
};

struct Case {
  Words words;
  std::string out;
  std::string err;
  int status;
};

std::string show(const Words& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "] ";
  return text;
}

void expectCases(Command& root, const std::vector<Case>& cases) {
  // Twice: one tree answers every run as a fresh process.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const testing::RunResult r = testing::run(root, c.words);
      EXPECT_EQ(r.out, c.out) << show(c.words);
      EXPECT_EQ(r.err, c.err) << show(c.words);
      EXPECT_EQ(r.status, c.status) << show(c.words);
    }
  }
}

const std::string kRootUsage = "Run 'kv --help' for usage.\n";

TEST(Mistakes, FlagsBeforeTheCommandWords) {
  Client kv(Client::Switch::Suggestions);
  expectCases(
      kv.root,
      {
          // An unknown flag takes no command word as its value: it is
          // reported where it stood, with the nearest flags.
          {{"--verbos", "put", "a", "b"},
           "",
           "Error: unknown flag: --verbos\n\nDid you mean this?\n\t--verbose\n\n" + kRootUsage,
           1},
          {{"--bogus", "put", "a", "b"}, "", "Error: unknown flag: --bogus\n" + kRootUsage, 1},
          {{"-q", "put", "a", "b"},
           "",
           "Error: unknown shorthand flag: 'q' in -q\n" + kRootUsage,
           1},
          // Also when it took a word that was not a command.
          {{"--verbos", "pt", "a"},
           "",
           "Error: unknown flag: --verbos\n\nDid you mean this?\n\t--verbose\n\n" + kRootUsage,
           1},
          // Where it stood below the root, the usage is that command's.
          {{"user", "--bogus", "add", "x"},
           "",
           "Error: unknown flag: --bogus\nRun 'kv user --help' for usage.\n",
           1},
          // A flag of the command reached may stand before its name.
          {{"-1", "tune"}, "tune\n", "", 0},
          {{"--one", "tune"}, "tune\n", "", 0},
          {{"-v", "--color", "never", "ls"}, "ls\n", "", 0},
          // The version flag is the root's own and answers at once.
          {{"--version", "put", "a", "b"}, "kv version 2.0\n", "", 0},
          {{"-V", "put", "a", "b"}, "kv version 2.0\n", "", 0},
          // The help flag takes no value either: the help of the command.
          {{"--help", "ls"},
           "List the keys\n\nUsage:\n  kv ls [flags]\n\nFlags:\n"
           "  -h, --help   help for ls\n\nGlobal Flags:\n"
           "      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n",
           "",
           0},
          // After the command words, as before.
          {{"put", "a", "b", "--verbos"},
           "",
           "Error: unknown flag: --verbos\n\nDid you mean this?\n\t--verbose\n\nUsage:\n"
           "  kv put KEY VALUE [flags]\n\nFlags:\n  -h, --help   help for put\n\n"
           "Global Flags:\n      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n",
           1},
      });
}

TEST(Mistakes, OffUnlessTheProgramAsks) {
  Client kv(Client::Switch::None);
  expectCases(
      kv.root,
      {
          // The unknown flag takes "put" as its value, as it always did.
          {{"--bogus", "put", "a", "b"},
           "",
           "Error: unknown command \"a\" for \"kv\"\n\nDid you mean this?\n\tls\n\n" + kRootUsage,
           1},
          {{"help", "pt"},
           "",
           "Unknown help topic [`pt`]\nUsage:\n  kv [command]\n\nAvailable Commands:\n"
           "  completion  Generate the autocompletion script for the specified shell\n"
           "  get         Show a value\n  grant       Give roles to a user\n"
           "  help        Help about any command\n  ls          List the keys\n"
           "  put         Store a value\n  tune        Tune the store\n"
           "  user        Manage users\n\nFlags:\n"
           "      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n"
           "Use \"kv [command] --help\" for more information about a command.\n",
           0},
      });
}

TEST(Mistakes, EachSwitchTurnsItOn) {
  for (const Client::Switch on :
       {Client::Switch::Precise, Client::Switch::Suggestions, Client::Switch::UnknownCommands}) {
    Client kv(on);
    const testing::RunResult r = testing::run(kv.root, {"--bogus", "put", "a", "b"});
    EXPECT_EQ(r.err, "Error: unknown flag: --bogus\n" + kRootUsage);
    EXPECT_EQ(r.status, 1);
  }
}

// The help command's usage, after an unknown topic.
const std::string kHelpUsage =
    "Usage:\n  kv help [command] [flags]\n\nFlags:\n  -h, --help   help for help\n\n"
    "Global Flags:\n      --color auto|never   colour (default auto)\n"
    "  -v, --verbose            more output\n\n";

TEST(Mistakes, UnknownHelpTopicsAndShells) {
  Client kv(Client::Switch::UnknownCommands);
  expectCases(
      kv.root,
      {
          {{"help", "pt"},
           "",
           "Error: unknown help topic \"pt\" for \"kv\"\n\nDid you mean this?\n\tput\n\tget\n"
           "\tls\n\n" +
               kHelpUsage,
           1},
          {{"help", "user", "ad"},
           "",
           "Error: unknown help topic \"ad\" for \"kv user\"\n\nDid you mean this?\n\tadd\n\n" +
               kHelpUsage,
           1},
          {{"help", "\x1b[31m"},
           "",
           "Error: unknown help topic \"\\x1b[31m\" for \"kv\"\n" + kHelpUsage,
           1},
          {{"completion", "bsh"},
           "",
           "Error: unknown command \"bsh\" for \"kv completion\"\n\nDid you mean this?\n"
           "\tbash\n\tzsh\n\tfish\n\nRun 'kv completion --help' for usage.\n",
           1},
          {{"completion", "tcsh"},
           "",
           "Error: unknown command \"tcsh\" for \"kv completion\"\n\nDid you mean this?\n"
           "\tbash\n\tzsh\n\tfish\n\nRun 'kv completion --help' for usage.\n",
           1},
      });
  // A known topic still shows its help; the topic words are the help
  // command's arguments, so a number among them is no stray flag.
  for (const Words& words : {Words{"help", "ls"}, Words{"help", "-3", "ls"}}) {
    const testing::RunResult r = testing::run(kv.root, words);
    EXPECT_EQ(r.out.substr(0, 14), "List the keys\n") << show(words);
    EXPECT_EQ(r.status, 0) << show(words);
  }
}

TEST(Mistakes, UnknownHelpTopicsOfCommandsWithActions) {
  // The root runs an action of its own and takes any words: a topic that
  // names nothing is an error all the same, and so is a word left over after
  // a command that takes arguments when run.
  for (const Client::Switch on : {Client::Switch::Precise, Client::Switch::UnknownCommands}) {
    Client kv(on);
    kv.root.action = [](Command&, const Words&) {};
    kv.root.argumentCheck = minimumArguments(0);
    expectCases(
        kv.root,
        {
            {{"help", "nosuch"}, "", "Error: unknown help topic \"nosuch\" for \"kv\"\n" + kHelpUsage, 1},
            {{"help", "pt"},
             "",
             "Error: unknown help topic \"pt\" for \"kv\"\n\nDid you mean this?\n\tput\n\tget\n"
             "\tls\n\n" +
                 kHelpUsage,
             1},
            {{"help", "put", "extra"},
             "",
             "Error: unknown help topic \"extra\" for \"kv put\"\n" + kHelpUsage,
             1},
        });
    const testing::RunResult known = testing::run(kv.root, {"help", "put"});
    EXPECT_EQ(known.out.substr(0, 14), "Store a value\n");
    EXPECT_EQ(known.status, 0);
  }
  // Without precise errors the old answer holds: the root's help, status 0.
  Client plain(Client::Switch::None);
  plain.root.action = [](Command&, const Words&) {};
  plain.root.argumentCheck = minimumArguments(0);
  const testing::RunResult r = testing::run(plain.root, {"help", "nosuch"});
  EXPECT_EQ(r.out.substr(0, 10), "A key-valu");
  EXPECT_EQ(r.status, 0);
}

TEST(Mistakes, NumbersAndQuotedWords) {
  Client kv(Client::Switch::Precise);
  expectCases(
      kv.root,
      {
          {{"put", "counter", "-5"}, "put [counter] [-5]\n", "", 0},
          {{"put", "-1.5", "-1s"}, "put [-1.5] [-1s]\n", "", 0},
          {{"put", "x", "-.5"}, "put [x] [-.5]\n", "", 0},
          // "tune" has the shorthand -1: there a number is a flag, and the
          // error says how to give it.
          {{"tune", "-5"},
           "",
           "Error: unknown shorthand flag: '5' in -5 (to give \"-5\" as an argument, put it "
           "after \"--\")\nUsage:\n  kv tune [flags]\n\nFlags:\n  -h, --help   help for tune\n"
           "  -1, --one    one pass\n\nGlobal Flags:\n"
           "      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n",
           1},
          {{"tune", "--", "-5"}, "tune [-5]\n", "", 0},
          {{"ls", "--\x1b[31mx"},
           "",
           "Error: unknown flag: \"--\\x1b[31mx\"\nUsage:\n  kv ls [flags]\n\nFlags:\n"
           "  -h, --help   help for ls\n\nGlobal Flags:\n"
           "      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n",
           1},
          {{"--\x07", "ls"}, "", "Error: unknown flag: \"--\\a\"\n" + kRootUsage, 1},
          {{"-\xff", "ls"},
           "",
           "Error: unknown shorthand flag: '\\xff' in \"-\\xff\"\n" + kRootUsage,
           1},
          // Alone, the root's own parse reports it, with the root's usage.
          {{"---\x1b", "ls"},
           "",
           "Error: bad flag syntax: \"---\\x1b\"\nUsage:\n  kv ls [flags]\n"
           "\nFlags:\n  -h, --help   help for ls\n\nGlobal Flags:\n"
           "      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n",
           1},
          {{"--verbose=-3", "ls"},
           "",
           "Error: invalid argument \"-3\" for \"-v, --verbose\" flag: parsing \"-3\": a count "
           "is never negative\nUsage:\n  kv ls [flags]\n\nFlags:\n  -h, --help   help for ls\n\n"
           "Global Flags:\n      --color auto|never   colour (default auto)\n"
           "  -v, --verbose            more output\n\n",
           1},
      });
}

/// The candidate lines and the directive of one request.
std::string complete(Command& root, Words words) {
  words.insert(words.begin(), "__complete");
  const testing::RunResult r = testing::run(root, words);
  return r.out;
}

TEST(Mistakes, CompletionKnowsTheArgumentCount) {
  struct Row {
    Words words;
    std::string answer;
  };
  const Row rows[] = {
      {{"get", ""}, "alpha\tthe first\nbeta\tthe second\n:4\n"},
      // One key given: the exact count is reached.
      {{"get", "alpha", ""}, ":4\n"},
      {{"put", "a", ""}, ":0\n"},
      {{"put", "a", "b", ""}, ":4\n"},
      {{"grant", ""}, "ann\nbob\n:4\n"},
      {{"grant", "ann", ""}, ":4\n"},
      // No arguments: flags only, no file names.
      {{"ls", ""}, ":4\n"},
      {{"ls", "--"}, "--color\tcolour\n--verbose\tmore output\n--help\thelp for ls\n:4\n"},
      {{"tune", "x", ""}, ":4\n"},
      // A group's children are not arguments.
      {{"user", ""}, "add\tAdd a user\n:4\n"},
      {{"completion", ""},
       "bash\tGenerate the autocompletion script for bash\n"
       "fish\tGenerate the autocompletion script for fish\n"
       "powershell\tGenerate the autocompletion script for powershell\n"
       "zsh\tGenerate the autocompletion script for zsh\n:4\n"},
  };
  Client kv(Client::Switch::Suggestions);
  for (const Row& row : rows)
    EXPECT_EQ(complete(kv.root, row.words), row.answer) << show(row.words);
  // Off: the offer goes on past the count, as before.
  Client plain(Client::Switch::None);
  EXPECT_EQ(complete(plain.root, {"get", "alpha", ""}), "alpha\tthe first\nbeta\tthe second\n:4\n");
  EXPECT_EQ(complete(plain.root, {"ls", ""}), ":0\n");
}

TEST(Mistakes, CompletionOfListItems) {
  struct Row {
    Words words;
    std::string answer;
  };
  const Row rows[] = {
      {{"grant", "--roles", ""}, "admin\tall rights\nuser\nguest\n:4\n"},
      {{"grant", "--roles", "admin,"}, "admin,user\nadmin,guest\n:4\n"},
      {{"grant", "--roles", "admin,g"}, "admin,guest\n:4\n"},
      {{"grant", "--roles=user,"}, "user,admin\tall rights\nuser,guest\n:4\n"},
      {{"grant", "-r", "admin,user,"}, "admin,user,guest\n:4\n"},
      // The items of an earlier occurrence are given too.
      {{"grant", "--roles", "guest", "--roles", ""}, "admin\tall rights\nuser\n:4\n"},
      // From a candidate function as well.
      {{"grant", "--zones", "north,"}, "north,south\n:4\n"},
      {{"grant", "--zones", "south,north,"}, ":4\n"},
  };
  Client kv(Client::Switch::Precise);
  for (const Row& row : rows)
    EXPECT_EQ(complete(kv.root, row.words), row.answer) << show(row.words);
  // Every tree offers them: no switch is needed for this.
  Client plain(Client::Switch::None);
  EXPECT_EQ(complete(plain.root, {"grant", "--roles", "admin,"}), "admin,user\nadmin,guest\n:4\n");
}

}  // namespace
}  // namespace argot::command
