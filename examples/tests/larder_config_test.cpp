// larder's configuration file: what --config and the default path give,
// beneath the environment and the command line, run in this process as a
// fresh invocation would answer.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"

namespace {

using argot::testing::RunResult;
using Env = std::vector<std::pair<std::string, std::string>>;

/// A folder of the test's own, removed at the end.
class Folder {
 public:
  // mkdtemp creates a new folder under a unique name, so tests running at the same time do not
  // share files.
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "larder-config-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() {
    // The overload with an error code reports a failure there instead of throwing, which a
    // destructor must not do. The code is dropped on purpose: a folder that can't be removed does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Each object removes its folder when it goes, so two of them must never hold the same path.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  // The name may contain folders, as "larder/config.toml" does. The returned path is the one to
  // pass to --config and to expect in messages.
  std::string write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    // For a plain name such as "f.toml" the parent is the test's folder itself, which exists
    // already; create_directories accepts that without an error.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the newlines as they are given. The temporary stream closes at the end of
    // the statement, so the text is on disk before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Gives install's line with its defaults, changed where fields says so. The fields are separated
// by single blanks, their values contain none, and each name must already occur in the line below.
// An empty string changes nothing.
std::string installLine(const std::string& fields) {
  std::string line =
      "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text manifest= "
      "dest= rate=0 min=0.0.0 latest=false dry-run=false";
  // Each "name=value" of fields replaces the default one.
  std::size_t start = 0;
  while (start < fields.size()) {
    std::size_t end = fields.find(' ', start);
    if (end == std::string::npos) end = fields.size();
    const std::string field = fields.substr(start, end - start);
    // The blank in front and the "=" behind make the search match a whole name and not the tail of
    // a longer one. For "jobs=9" the key is " jobs=".
    const std::string key = " " + field.substr(0, field.find('=') + 1);
    // The match begins at the blank, so one is added to keep it: for "jobs=9" the blank is at 23
    // and the field at 24. "jobs=4" ends before the blank at 30, and those six characters are
    // replaced.
    const std::size_t at = line.find(key) + 1;
    const std::size_t stop = line.find(' ', at);
    // The last field, dry-run, has no blank after it, so its stretch runs to the end of the line.
    line.replace(at, (stop == std::string::npos ? line.size() : stop) - at, field);
    // Steps over the blank. After the last field, start is one past the size, which ends the loop.
    start = end + 1;
  }
  return line + "\n";
}

struct Example {
  // Becomes part of the test's name through the lambda at the end of the table, so it has to be
  // unique there and made of letters and digits.
  std::string name;
  std::string file;
  std::vector<std::string> words;  ///< after "--config FILE install acorn"
  // Name and value pairs handed to the run as its environment.
  Env env;
  std::string globals;  ///< the root's line after "larder: "
  std::string install;  ///< the fields of install's line that differ
};

class ConfigExamples : public ::testing::TestWithParam<Example> {};

// The file is written anew for each example, since its path is part of the expected output. A
// clean run is asked for first: nothing on standard error and status 0, so a key of the file that
// were refused would show at once.
TEST_P(ConfigExamples, PrintWhatTheLayersGive) {
  const Folder folder;
  const std::string path = folder.write("f.toml", GetParam().file);
  std::vector<std::string> words = {"--config", path, "install", "acorn"};
  // The example's own flags follow the package name, so they are read after a positional word.
  words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
  const RunResult result = argot::testing::run(larder::root(), words, GetParam().env);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "larder: " + GetParam().globals + " config=" + path + "\n" +
                            installLine(GetParam().install));
}

// Lacks "config=", unlike the line larder prints: the tests add it themselves, because its value
// is the path of a file made at run time, or empty.
const std::string kDefaults = "root=/var/lib/larder verbose=0 color=auto";

// The first three rows show the order of the layers with one flag: the file's 9 gives way to -j 3
// and to LARDER_JOBS=5. A list is replaced as a whole, not extended, so "-x man" leaves [man] and
// drops docs. The last row mixes the forms a value can take: jobs is a quoted number, weights a
// list of integers, rate a fraction, dry-run a boolean, and verbose, a flag repeated on the
// command line, is set to its count.
INSTANTIATE_TEST_SUITE_P(
    Larder, ConfigExamples,
    ::testing::Values(
        Example{"JobsFromTheFile", "[install]\njobs = 9\n", {}, {}, kDefaults, "jobs=9"},
        Example{
            "TheCommandLineWins", "[install]\njobs = 9\n", {"-j", "3"}, {}, kDefaults, "jobs=3"},
        Example{"TheEnvironmentWins",
                "[install]\njobs = 9\n",
                {},
                {{"LARDER_JOBS", "5"}},
                kDefaults,
                "jobs=5"},
        Example{"RootAtTheTop",
                "root = \"/srv/store\"\n",
                {},
                {},
                "root=/srv/store verbose=0 color=auto",
                ""},
        Example{"ADuration", "[install]\ntimeout = \"1m\"\n", {}, {}, kDefaults, "timeout=1m"},
        Example{"AList",
                "[install]\nexclude = [\"docs\", \"tests\"]\n",
                {},
                {},
                kDefaults,
                "exclude=[docs,tests]"},
        Example{"TheCommandLineReplacesTheFilesList",
                "[install]\nexclude = [\"docs\"]\n",
                {"-x", "man"},
                {},
                kDefaults,
                "exclude=[man]"},
        Example{"EveryKindAtOnce",
                "root = \"/srv/store\"\nverbose = 2\ncolor = \"never\"\n[install]\n"
                "jobs = \"8\"\ntimeout = \"1m30s\"\nweights = [3, 1]\nformat = \"json\"\n"
                "rate = 2.5\nmin = \"1.4.0\"\ndry-run = true\n",
                {},
                {},
                "root=/srv/store verbose=2 color=never",
                "jobs=8 timeout=1m30s weights=[3,1] format=json rate=2.5 min=1.4.0 "
                "dry-run=true"}),
    [](const auto& info) { return info.param.name; });

// Without --config the file is looked for as larder/config.toml under XDG_CONFIG_HOME. "config="
// still prints empty, as it shows the flag and not the file that was read; jobs=7 is the proof
// that it was.
TEST(LarderConfig, TheDefaultPath) {
  const Folder folder;
  folder.write("larder/config.toml", "[install]\njobs = 7\n");
  const RunResult result = argot::testing::run(larder::root(), {"install", "acorn"},
                                               {{"XDG_CONFIG_HOME", folder.path()}});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "larder: " + kDefaults + " config=\n" + installLine("jobs=7"));
}

// The position is line and column counted from 1: the bad key opens the second line, hence 2:1.
// The key is reported with its table in front, and so is the suggestion.
TEST(LarderConfig, AMisspeltKeyIsAnErrorWithTheNearestKey) {
  const Folder folder;
  const std::string path = folder.write("f.toml", "[install]\njobz = 3\n");
  const RunResult result =
      argot::testing::run(larder::root(), {"--config", path, "install", "acorn"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // Cuts off the usage text, so changes to it do not touch this test.
  EXPECT_EQ(result.err.substr(0, result.err.find("Usage:")),
            "Error: " + path +
                ":2:1: unknown key \"install.jobz\"\n\nDid you mean this?\n\tinstall.jobs\n\n");
}

// On the command line a comma separates items, but here the string is one item and fails the check
// of allowed values. Column 12 is its opening quote: "exclude = [" takes the first eleven.
TEST(LarderConfig, AListItemIsCheckedWholeCommasAndAll) {
  const Folder folder;
  const std::string path = folder.write("f.toml", "[install]\nexclude = [\"docs,tests\"]\n");
  const RunResult result =
      argot::testing::run(larder::root(), {"--config", path, "install", "acorn"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(firstLine(result.err),
            "Error: " + path +
                ":2:12: invalid argument \"docs,tests\" for \"-x, --exclude\" flag from key "
                "install.exclude: must be one of docs, examples, man, tests");
}

// The command line has no --url, which would otherwise end in "required flag not set". A
// subcommand's keys stand in a table named by its path, here repo.add.
TEST(LarderConfig, TheFileGivesARequiredFlag) {
  const Folder folder;
  const std::string path = folder.write("f.toml", "[repo.add]\nurl = \"https://example.org\"\n");
  const RunResult result =
      argot::testing::run(larder::root(), {"--config", path, "repo", "add", "main"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "larder: " + kDefaults + " config=" + path +
                            "\nrepo add: name=main url=https://example.org user= password= "
                            "priority=0\n");
}

// The two runs depend on each other: init writes to the default path and install then reads it
// through the same environment. Since the keys are commented out, install must print its defaults,
// and a line that did not parse would show on standard error.
TEST(LarderConfig, SettingsInitWritesAFileLarderReadsAsItIs) {
  const Folder folder;
  const Env env = {{"XDG_CONFIG_HOME", folder.path()}};
  const RunResult init = argot::testing::run(larder::root(), {"settings", "init"}, env);
  EXPECT_EQ(init.err, "");
  EXPECT_EQ(init.out, "wrote " + folder.path() + "/larder/config.toml\n");
  const RunResult install = argot::testing::run(larder::root(), {"install", "acorn"}, env);
  EXPECT_EQ(install.err, "");
  EXPECT_EQ(install.out, "larder: " + kDefaults + " config=\n" + installLine(""));
}

// Each value is given by a different layer, and the comment after it names the one that won. jobs
// is in both the file and the environment, so it shows 5 with the variable's name rather than the
// file's 9.
TEST(LarderConfig, SettingsShowTellsWhereEachValueCameFrom) {
  const Folder folder;
  const std::string path = folder.write("f.toml", "root = \"/srv/store\"\n[install]\njobs = 9\n");
  const RunResult result = argot::testing::run(
      larder::root(), {"--config", path, "--color", "never", "settings", "show"},
      {{"LARDER_JOBS", "5"}});
  EXPECT_EQ(result.err, "");
  std::string expected =
      "root = \"/srv/store\"  # PATH\n"
      "verbose = 0  # default\n"
      "color = \"never\"  # command line\n"
      "dir = \"\"  # default\n"
      "\n"
      "[install]\n"
      "jobs = 5  # env LARDER_JOBS\n";
  // The file's path is known only at run time, so the expected text holds the word PATH until
  // here. The 4 is that word's length.
  for (std::size_t at; (at = expected.find("PATH")) != std::string::npos;) {
    expected.replace(at, 4, path);
  }
  // Just the beginning is compared: the remaining keys of install and the tables after it are left
  // open.
  EXPECT_EQ(result.out.substr(0, expected.size()), expected);
}

}  // namespace

namespace {

// The helper's own flags are no keys of the file: its help names none for them.
TEST(LarderConfig, TheHelpersFlagsAreNoKeys) {
  // The lines to look at are those of --help and --stdout: they carry no "(config ...)" note,
  // while --color, --root and --verbose do.
  EXPECT_EQ(argot::testing::run(larder::root(), {"settings", "init", "--help"}).out,
            "Writes a configuration file that lists every key, commented out, with its type, "
            "default and description: to the file that would be read, which must not exist yet, "
            "or with --stdout to standard output.\n"
            "\n"
            "Usage:\n"
            "  larder settings init [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help     help for init\n"
            "      --stdout   write to standard output instead of the file\n"
            "\n"
            "Global Flags:\n"
            "      --color auto|always|never   when to colour the output (default auto) (config color)\n"
            "      --config string             the configuration file\n"
            "      --root string               the package store (default /var/lib/larder) (config root)\n"
            "  -v, --verbose                   more output (repeat for more) (config verbose)\n");
}

// A value from the file counts wherever the flag's value counts: for help's
// colour, and for the warning of a deprecated flag.
TEST(LarderConfigFile, AFileValueCountsWhereTheFlagsDoes) {
  const Folder folder;
  const std::string never = folder.write("never.toml", "color = \"never\"\n");
  // The yardstick: help as it prints with no colour setting at all.
  const RunResult plain = argot::testing::run(larder::root(), {"install", "--help"});
  // CLICOLOR_FORCE alone would colour the help even when piped, so equal output shows that the
  // file's "never" was applied before the help was printed.
  const RunResult help = argot::testing::run(larder::root(), {"--config", never, "install", "--help"},
                                             {{"CLICOLOR_FORCE", "1"}});
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, plain.out);
  const std::string newest = folder.write("newest.toml", "[install]\nnewest = true\n");
  const RunResult result =
      argot::testing::run(larder::root(), {"--config", newest, "install", "acorn"});
  EXPECT_EQ(result.status, 0);
  // A warning is no error: the status stays 0 and install runs, with the old key's value arriving
  // in latest.
  EXPECT_EQ(result.err, "Flag --newest has been deprecated, use --latest instead\n");
  EXPECT_EQ(result.out, "larder: " + kDefaults + " config=" + newest + "\n" +
                            installLine("latest=true"));
}

// What the helper and the pages say of the file.
TEST(LarderSettings, InitWritesTheFileConfigNamesWithoutDeprecatedKeys) {
  const Folder folder;
  // Only the name is made here and not the file, because init refuses to write over an existing
  // one.
  const std::string path = folder.path() + "/new.toml";
  RunResult result = argot::testing::run(larder::root(), {"--config", path, "settings", "init"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "wrote " + path + "\n");
  std::ifstream in(path);
  // The extra parentheses around the first argument keep the line from being read as the
  // declaration of a function.
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A key is written behind "# " with its default, so the file changes nothing until a line is
  // uncommented. The deprecated newest must not appear, while latest, which replaces it, must.
  EXPECT_NE(written.find("# latest = false\n"), std::string::npos);
  EXPECT_EQ(written.find("newest ="), std::string::npos);
  // The file is named by --config, as above, and not by a word after init; such a word is refused.
  result = argot::testing::run(larder::root(), {"settings", "init", "mine.toml"});
  EXPECT_EQ(result.status, 2);  // a usage error
  EXPECT_EQ(firstLine(result.err),
            "Error: command \"larder settings init\" takes no arguments, received \"mine.toml\"");
}

}  // namespace
