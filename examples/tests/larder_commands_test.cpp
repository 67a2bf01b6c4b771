// larder's command-level grammar: usage errors end with status 2, unique
// prefixes name commands, a password needs a user and a manifest lengthens
// the timeout; nothing of the action runs on an error.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include <gtest/gtest.h>

#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"

namespace {

using argot::testing::RunResult;

// With no global flag given, the root prints this line before the subcommand's own, so the success
// cases put it in front. The -C case spells its line out, because there "dir=/srv" follows
// "config=".
const std::string kGlobals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";

// The words leave out the program's name. larder::root() is called for each run rather than kept
// between runs, and the result holds both output streams and the exit status.
RunResult run(std::vector<std::string> words) {
  return argot::testing::run(larder::root(), std::move(words));
}

// Text without a newline comes back whole: find() then gives npos, and substr(0, npos) takes
// everything. Empty text stays empty.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The manifest "m.lock" of the cases is opened while the command line is
// read: the tests run in a scratch folder that holds it.
class ScratchFolder : public testing::Environment {
 public:
  // Googletest calls this once before the first test, so the cases share one folder and one
  // "m.lock".
  void SetUp() override {
    // Saved before the change below, as TearDown needs it to go back.
    before_ = std::filesystem::current_path();
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string of its
    // own and end in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "larder-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before a case opens it.
    std::ofstream(folder_ + "/m.lock") << "acorn 1.4.0\n";
    // The cases write "m.lock" as a relative name, which resolves against the working directory of
    // this process. Without this step the --manifest cases would look for it wherever the tests
    // were started.
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Leave the folder first: some platforms refuse to remove the current directory of a running
    // process, and the tests' process would be left in a folder that is gone.
    std::filesystem::current_path(before_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path before_;
  std::string folder_;
};
// Googletest takes ownership of the environment and deletes it, so nothing here may. Registration
// has to come before RUN_ALL_TESTS, which the initialiser of a namespace-scope variable achieves;
// the variable itself is never read, hence maybe_unused.
[[maybe_unused]] testing::Environment* const kScratch =
    testing::AddGlobalTestEnvironment(new ScratchFolder);

// One row of the table, filled in by position, so the order of the fields matters. Either out or
// error is empty in a row, and error decides which branch of the test checks standard error.
struct Case {
  std::vector<std::string> words;
  std::string out;    // the whole standard output; empty for an error
  std::string error;  // the first line of standard error; empty for a success
  int status;
};

class LarderCommands : public testing::TestWithParam<Case> {};

// Standard output is compared whole in both kinds of case. For an error the expected text is
// empty, and that is what shows that neither the globals line nor the action's line was printed.
TEST_P(LarderCommands, Answers) {
  const Case& c = GetParam();
  const RunResult result = run(c.words);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.status, c.status);
  // A success must leave standard error quite empty, so even a stray warning fails it. For an
  // error only the first line counts, which leaves suggestions and usage text after it free to
  // change.
  if (c.error.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(firstLine(result.err), c.error);
  }
}

// Some rows work in pairs. "rep" names repo, while "re" also fits remove and is refused. A
// manifest turns the timeout from 30s into 5m, but an explicit --timeout 1m stays. "config color"
// falls through to get with KEY color, whereas "config sett color" is an unknown command since
// "sett" is close to set; after "--" the word "set" can only be a KEY, and fails as one. In
// search, words= holds those on both sides of "--" and after= just the later ones: "x -- -y" gives
// [x,-y] and [-y].
INSTANTIATE_TEST_SUITE_P(
    Table, LarderCommands,
    testing::Values(
        // Usage errors of every kind end with 2.
        Case{{"isntall", "acorn"}, "", "Error: unknown command \"isntall\" for \"larder\"", 2},
        Case{{"install", "--jobs", "x", "acorn"},
             "",
             "Error: invalid argument \"x\" for \"-j, --jobs\" flag: parseUint: parsing "
             "\"x\": invalid syntax",
             2},
        Case{{"install"}, "", "Error: requires at least 1 arg(s), only received 0", 2},
        Case{{"config", "get", "color", "x"}, "", "Error: accepts 1 arg(s), received 2", 2},
        Case{{"repo", "add", "main"}, "", "Error: required flag not set: --url", 2},
        Case{{"help", "nosuch"}, "", "Error: unknown help topic \"nosuch\" for \"larder\"", 2},
        Case{{"--version"}, "larder version 1.4.2\n", "", 0},
        // Unique prefixes of commands and aliases, on every level.
        Case{{"inst", "acorn"},
             kGlobals +
                 "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text "
                 "manifest= dest= rate=0 min=0.0.0 latest=false dry-run=false\n",
             "",
             0},
        Case{{"sea", "acorn"}, kGlobals + "search: query=acorn limit=20 sort=name\n", "", 0},
        Case{{"rep", "rem", "main"}, kGlobals + "repo remove: name=main\n", "", 0},
        Case{{"re"}, "", "Error: ambiguous command \"re\" for \"larder\": remove, repo", 2},
        Case{{"repo", "a", "main", "--url", "u"},
             kGlobals + "repo add: name=main url=u user= password= priority=0\n",
             "",
             0},
        // repo add --password needs --user, one way; install --timeout is 5m with a manifest.
        Case{{"repo", "add", "main", "--url", "u", "--password", "pw"},
             "",
             "Error: flag --password requires --user",
             2},
        Case{{"repo", "add", "main", "--url", "u", "--password", "pw", "--user", "me"},
             kGlobals + "repo add: name=main url=u user=me password=*** priority=0\n",
             "",
             0},
        Case{{"install", "--manifest", "m.lock", "acorn"},
             kGlobals +
                 "install: packages=acorn jobs=4 timeout=5m exclude=[] weights=[] format=text "
                 "manifest=m.lock dest= rate=0 min=0.0.0 latest=false dry-run=false\n",
             "",
             0},
        Case{{"install", "--manifest", "m.lock", "--timeout", "1m", "acorn"},
             kGlobals +
                 "install: packages=acorn jobs=4 timeout=1m exclude=[] weights=[] format=text "
                 "manifest=m.lock dest= rate=0 min=0.0.0 latest=false dry-run=false\n",
             "",
             0},
        // get is config's default subcommand; a word near a child is still a mistake.
        Case{{"config", "color"}, kGlobals + "config get: key=color\n", "", 0},
        Case{{"config", "set", "color", "never"},
             kGlobals + "config set: key=color value=never\n",
             "",
             0},
        Case{{"config", "sett", "color"},
             "",
             "Error: unknown command \"sett\" for \"larder config\"",
             2},
        Case{{"config", "--", "set"},
             "",
             "Error: invalid argument \"set\" for KEY: must be one of color, repo.default, "
             "store.jobs, store.path",
             2},
        // config edit: a mode flag says how many words follow.
        Case{{"config", "edit", "--list"}, kGlobals + "config edit: list\n", "", 0},
        Case{{"config", "edit", "-l", "color"},
             "",
             "Error: accepts 0 arg(s) with --list, received 1",
             2},
        Case{{"config", "edit", "--get", "color"}, kGlobals + "config edit: get key=color\n", "", 0},
        Case{{"config", "edit", "--get"}, "", "Error: accepts 1 arg(s) with --get, received 0", 2},
        Case{{"config", "edit", "--set", "color", "never"},
             kGlobals + "config edit: set key=color value=never\n",
             "",
             0},
        Case{{"config", "edit", "--set", "color"},
             "",
             "Error: accepts 2 arg(s) with --set, received 1",
             2},
        Case{{"config", "edit", "--unset", "store.jobs"},
             kGlobals + "config edit: unset key=store.jobs\n",
             "",
             0},
        Case{{"config", "edit", "color", "never"},
             kGlobals + "config edit: set key=color value=never\n",
             "",
             0},
        Case{{"config", "edit", "--list", "--unset", "color"},
             "",
             "Error: flags cannot be used together: --list, --unset",
             2},
        Case{{"config", "edit", "--get", "nosuch"},
             "",
             "Error: invalid argument \"nosuch\" for KEY: must be one of color, repo.default, "
             "store.jobs, store.path",
             2},
        // search tells the words after "--" apart.
        Case{{"search", "acorn", "--", "a", "b"},
             kGlobals + "search: query=acorn limit=20 sort=name\nsearch: words=[a,b] after=[a,b]\n",
             "",
             0},
        Case{{"search", "acorn", "x", "--", "-y"},
             kGlobals + "search: query=acorn limit=20 sort=name\nsearch: words=[x,-y] after=[-y]\n",
             "", 0},
        // -C DIR stands before the command word only.
        Case{{"-C", "/srv", "install", "acorn"},
             "larder: root=/var/lib/larder verbose=0 color=auto config= dir=/srv\n"
             "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text "
             "manifest= dest= rate=0 min=0.0.0 latest=false dry-run=false\n",
             "", 0},
        Case{{"install", "-C", "/srv", "acorn"},
             "",
             "Error: flag -C goes before the command word: larder -C DIR install",
             2},
        Case{{"search", "acorn", "x"},
             kGlobals + "search: query=acorn limit=20 sort=name\nsearch: words=[x] after=[]\n",
             "",
             0}));

/// A configuration file in a folder of its own, gone with it.
class ConfigFile {
 public:
  // The path handed out starts with the temporary directory's, so --config finds the file whatever
  // the working directory is. The object must outlive the runs that read it.
  explicit ConfigFile(const std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / "larder-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = folder_ + "/config.toml";
    std::ofstream(path_) << text;
  }
  ~ConfigFile() { std::filesystem::remove_all(folder_); }
  // A copy would remove the same folder a second time, and the first of the two to go would take
  // the file from the other.
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// The rules between flags, tried above on the command line, apply just the same when the file
// supplies the value.
TEST(LarderCommandsConfig, TheRelationsHoldForTheFile) {
  // "m.lock" is still relative here and is found through the scratch folder, not beside this
  // configuration file.
  const ConfigFile manifest("[install]\nmanifest = \"m.lock\"\n");
  // The manifest comes from the file and no timeout is given anywhere, so the 5m of the manifest
  // rule shows instead of 30s.
  EXPECT_EQ(run({"--config", manifest.path(), "install", "acorn"}).out,
            "larder: root=/var/lib/larder verbose=0 color=auto config=" + manifest.path() +
                "\ninstall: packages=acorn jobs=4 timeout=5m exclude=[] weights=[] format=text "
                "manifest=m.lock dest= rate=0 min=0.0.0 latest=false dry-run=false\n");
  // With a timeout in the file as well, that value counts as given and the manifest rule leaves it
  // alone: 2m, not 5m. The blanks around the searched text make it match the whole field, so
  // "2m30s" would not pass.
  const ConfigFile both("[install]\nmanifest = \"m.lock\"\ntimeout = \"2m\"\n");
  EXPECT_NE(run({"--config", both.path(), "install", "acorn"}).out.find(" timeout=2m "),
            std::string::npos);
  const ConfigFile password("[repo.add]\npassword = \"pw\"\n");
  // The password stands in the file and --user nowhere. The relation fails as it does for
  // --password on the command line, with the same message, which names the flag and not the key.
  const RunResult refused = run({"--config", password.path(), "repo", "add", "main", "--url", "u"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(firstLine(refused.err), "Error: flag --password requires --user");
}

}  // namespace
