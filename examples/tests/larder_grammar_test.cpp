// larder's flags of the opt-in grammar: a negatable boolean, unique
// prefixes of long flags, a flag of two values, a size and a repeatable
// text, each with its errors; nothing of the action runs on an error.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"

namespace {

using argot::testing::RunResult;

const std::string kGlobals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";

// In this table dry-run is the one field of the line that changes. It is the last, so its value
// can simply be appended.
std::string installLine(const std::string& dryRun) {
  return "install: packages=acorn jobs=4 timeout=30s exclude=[] weights=[] format=text manifest= "
         "dest= rate=0 min=0.0.0 latest=false dry-run=" +
         dryRun + "\n";
}

RunResult run(std::vector<std::string> words) {
  return argot::testing::run(larder::root(), std::move(words));
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Has no status of its own: the test takes 0 for a row without an error and 2 for one with it.
struct Case {
  std::vector<std::string> words;
  std::string out;    // the whole standard output; empty for an error
  std::string error;  // the first line of standard error; empty for a success
};

class LarderGrammar : public testing::TestWithParam<Case> {};

// The output is checked before the branch, so an error row also fails if the action printed
// anything.
TEST_P(LarderGrammar, Answers) {
  const Case& c = GetParam();
  const RunResult result = run(c.words);
  EXPECT_EQ(result.out, c.out);
  if (c.error.empty()) {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(result.status, 2);  // a usage error, nothing of the action run
    EXPECT_EQ(firstLine(result.err), c.error);
  }
}

// The line for a repo add without user, password or priority. Each --mirror adds a line of its own
// after it, in the order given.
const std::string kRepoAdd = "repo add: name=main url=u user= password= priority=0\n";

// "--verb" is enough for --verbose, as --version parts from it at the fourth letter. A mirror's
// first value may be joined with "=", and the second is then the next word. Size units are powers
// of 1024: 1.5G is 1.5 * 1073741824 = 1610612736 and 64MiB is 64 * 1048576 = 67108864. 10k is a
// valid size below the lower bound, 99E does not fit in 64 bits, and 1.5 without a unit is a
// fraction of a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, LarderGrammar,
    testing::Values(
        // Negation of the one negatable boolean, last one wins.
        Case{{"install", "acorn", "--no-dry-run"}, kGlobals + installLine("false"), ""},
        Case{{"install", "acorn", "-n", "--no-dry-run"}, kGlobals + installLine("false"), ""},
        Case{{"install", "acorn", "--no-dry-run", "-n"}, kGlobals + installLine("true"), ""},
        Case{{"install", "acorn", "--no-dry-run=true"}, "",
             "Error: negated flag takes no value: --no-dry-run=true"},
        Case{{"install", "acorn", "--no-latest"}, "", "Error: flag cannot be negated: --no-latest"},
        Case{{"install", "acorn", "--no-jobs"}, "", "Error: flag cannot be negated: --no-jobs"},
        // Unique prefixes, before and after the command word; a negation's too.
        Case{{"install", "acorn", "--dry"}, kGlobals + installLine("true"), ""},
        Case{{"install", "acorn", "--no-dr"}, kGlobals + installLine("false"), ""},
        Case{{"--verb", "install", "acorn"},
             "larder: root=/var/lib/larder verbose=1 color=auto config=\n" + installLine("false"),
             ""},
        Case{{"install", "--ro", "/srv", "acorn"},
             "larder: root=/srv verbose=0 color=auto config=\n" + installLine("false"), ""},
        Case{{"publish", "--tok", "t", "."}, "", "Error: --tok is ambiguous: --token, --token-file"},
        Case{{"install", "acorn", "--d"}, "", "Error: --d is ambiguous: --dest, --dry-run"},
        Case{{"install", "acorn", "--zz"}, "", "Error: unknown flag: --zz"},
        // Two values a mirror, as often as given.
        Case{{"repo", "add", "main", "--url", "u", "--mirror", "http://a", "3"},
             kGlobals + kRepoAdd + "repo add: mirror=http://a:3\n", ""},
        Case{{"repo", "add", "--mirror", "http://a", "3", "--mirror=http://b", "1", "main", "--url",
              "u"},
             kGlobals + kRepoAdd + "repo add: mirror=http://a:3\nrepo add: mirror=http://b:1\n", ""},
        Case{{"repo", "add", "main", "--url", "u", "--mirror", "http://a"}, "",
             "Error: flag needs 2 values: --mirror http://a"},
        Case{{"repo", "add", "main", "--url", "u", "--mir"}, "",
             "Error: flag needs 2 values: --mirror"},
        // A size, in bytes; within its range.
        Case{{"install", "acorn", "--cache", "1.5G"},
             kGlobals + installLine("false") + "install: cache=1610612736\n", ""},
        Case{{"install", "acorn", "--cache=64MiB"},
             kGlobals + installLine("false") + "install: cache=67108864\n", ""},
        Case{{"install", "acorn", "--cache", "10k"}, "",
             "Error: invalid argument \"10k\" for \"--cache\" flag: must be between 1MiB and 1TiB"},
        Case{{"install", "acorn", "--cache", "99E"}, "",
             "Error: invalid argument \"99E\" for \"--cache\" flag: size \"99E\" is too large"},
        Case{{"install", "acorn", "--cache", "1.5"}, "",
             "Error: invalid argument \"1.5\" for \"--cache\" flag: size \"1.5\" is not a whole "
             "number of bytes"}));

TEST(LarderGrammarResponseFiles, TheWordsOfAFile) {
  // TempDir() ends with a separator, so the name can be added directly.
  const std::string path = ::testing::TempDir() + "larder-args.txt";
  // Each line is one word, so no quoting is involved. The empty line is there to show that it adds
  // no word: packages holds no empty entry below.
  std::ofstream(path, std::ios::binary) << "install\n\n--jobs\n8\n-x\ndocs,man\n";
  // The first "@" word is replaced by the file's words, the command among them. The second stands
  // after "--" and is kept as it is, so it turns up as a package name.
  const RunResult result = run({"@" + path, "acorn", "--", "@" + path});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            kGlobals + "install: packages=acorn,@" + path +
                " jobs=8 timeout=30s exclude=[docs,man] weights=[] format=text manifest= dest= "
                "rate=0 min=0.0.0 latest=false dry-run=false\n");
  // Removed before the next run, which needs the same path to name no file.
  std::remove(path.c_str());
  const RunResult missing = run({"install", "@" + path});
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(firstLine(missing.err), "Error: response file \"" + path + "\": no such file");
}

TEST(LarderGrammarHelp, TheFormsShow) {
  const std::string install = run({"install", "--help"}).out;
  // The newline at the front ties the match to the start of a line, and the blanks in between make
  // the column of the descriptions part of the check. On a failure the whole help text is printed.
  EXPECT_NE(install.find("\n  -n, --[no-]dry-run            show what would be installed"),
            std::string::npos)
      << install;
  EXPECT_NE(install.find("\n      --cache size              the most disk space the download "
                         "cache may take (default 64MiB)"),
            std::string::npos)
      << install;
  const std::string add = run({"repo", "add", "--help"}).out;
  // A flag of two values shows a name for each of them.
  EXPECT_NE(add.find("\n      --mirror URL WEIGHT   another place to download from"),
            std::string::npos)
      << add;
}

TEST(LarderGrammarCompletion, TheNegationOnceBegun) {
  // A candidate is a word, a tab and its description, and the output closes with a line of its
  // own, ":4". The last word passed is the one being completed.
  EXPECT_EQ(run({"__complete", "install", "acorn", "--no"}).out,
            "--no-dry-run\tshow what would be installed\n:4\n");
  // "--" lists each flag once.
  const std::string all = run({"__complete", "install", "acorn", "--"}).out;
  // The negated form is offered once "--no" is typed, and left out here, where it would double the
  // entry of --dry-run.
  EXPECT_EQ(all.find("--no-dry-run"), std::string::npos) << all;
  EXPECT_NE(all.find("--dry-run\t"), std::string::npos) << all;
}

TEST(LarderGrammarCompletion, AValueAfterAPrefix) {
  // The empty last word is the value still to be typed. "--form" has to be resolved to --format
  // first, or there would be no values to offer.
  EXPECT_EQ(run({"__complete", "install", "acorn", "--form", ""}).out,
            "text\tone line a package\njson\tone JSON object\nyaml\ta YAML document\n:4\n");
}

}  // namespace
