// larder's own tests: its definitions are sound, and each invocation, run in
// this process as a fresh one would answer, prints what it should. The
// typed values arrive as the action lines show them.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/command/check.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>

#include "../larder/larder.hpp"
#include "../larder/semver.hpp"

namespace {

using argot::testing::RunResult;

// The line larder prints before the command's own line when no global flag is given. It ends in a
// newline, so a test appends the command's line directly. Tests that pass --root, -v or --color
// spell the line out instead.
const std::string kGlobals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";
// The install line from jobs onwards, without the package list before it or the newline after it;
// the test adds both. It holds only while each install flag is at its default, so tests that
// change one write the whole line.
const std::string kInstallDefaults =
    "jobs=4 timeout=30s exclude=[] weights=[] format=text manifest= dest= rate=0 min=0.0.0 "
    "latest=false dry-run=false";

// Answers one command line given without the program's name. When env is left out an empty list is
// passed on, so a test that needs LARDER_JOBS has to name it.
RunResult run(std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env = {}) {
  // root() is asked for again on each call. The tests rely on no flag value surviving from one
  // call to the next, even where one test makes several calls.
  return argot::testing::run(larder::root(), std::move(words), std::move(env));
}

// The first line of the error output.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Gathers the descriptions of all problems before comparing, so one failure prints the full list
// and not just the first. An empty string means that the check found none.
TEST(LarderDefinitions, HaveNoProblems) {
  std::string problems;
  for (const argot::command::DefinitionProblem& problem :
       argot::command::checkDefinitions(larder::root())) {
    problems += argot::command::describe(problem) + "\n";
  }
  EXPECT_EQ(problems, "");
}

TEST(LarderInstall, TheDefaults) {
  const RunResult result = run({"install", "acorn"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // One exact comparison covers both lines, so a new install flag that shows up in the action's
  // output must also be added to the default text at the top.
  EXPECT_EQ(result.out, kGlobals + "install: packages=acorn " + kInstallDefaults + "\n");
}

TEST(LarderInstall, EveryTypeFromTheCommandLine) {
  // The manifest is opened while the command line is read: it must be there.
  const std::string lock =
      (std::filesystem::temp_directory_path() / "larder_test_store.lock").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before run() reads it. The file stays in the temporary folder; the next run of the test
  // truncates and rewrites it.
  std::ofstream(lock) << "acorn 1.4.0\n";
  // Mixes short and long flags, values in a word of their own and after "=", and global flags
  // after the subcommand. The exclude list is given twice, once as "docs,tests" and once as "man",
  // and the two are joined in that order.
  const RunResult result = run({"install",    "acorn",   "ember", "-j",         "8",
                                "--timeout",  "1m30s",   "-x",    "docs,tests", "--exclude=man",
                                "--weights",  "3,1",     "-f",    "json",       "--manifest",
                                lock,         "--dest",  "out",   "--rate",     "2.5",
                                "--min",      "1.4.0",   "-n",    "--root",     "/srv/store",
                                "-vvv",       "--color", "never"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Shows typed values printed back: -vvv counts to verbose=3, and 1m30s comes back in the same
  // form. The given timeout also wins over the 5m default that the install help lists for use with
  // --manifest.
  EXPECT_EQ(
      result.out,
      "larder: root=/srv/store verbose=3 color=never config=\n"
      "install: packages=acorn,ember jobs=8 timeout=1m30s exclude=[docs,tests,man] weights=[3,1] "
      "format=json manifest=" + lock + " dest=out rate=2.5 min=1.4.0 latest=false dry-run=true\n");
}

// Guards against state kept between calls. If the values of the first call survived, the second
// would print exclude=[docs,tests] and verbose=3 in place of exclude=[tests] and verbose=1.
TEST(LarderInstall, ListsStartAfreshInEveryInvocation) {
  (void)run({"install", "acorn", "-x", "docs", "-vv"});
  // Uses the same two flags as the first call with other values, because a list and a counter add
  // to what they already hold, while a plain value would just be overwritten and hide the
  // leftover.
  const RunResult result = run({"install", "acorn", "-x", "tests", "-v"});
  EXPECT_EQ(result.out,
            "larder: root=/var/lib/larder verbose=1 color=auto config=\n"
            "install: packages=acorn jobs=4 timeout=30s exclude=[tests] weights=[] format=text "
            "manifest= dest= "
            "rate=0 min=0.0.0 latest=false dry-run=false\n");
}

TEST(LarderInstall, JobsFromTheEnvironment) {
  // The variable takes the place of the default 4 and nothing else on the line changes. The
  // comparison spells the line out because the shared default text contains jobs=4.
  EXPECT_EQ(
      run({"install", "acorn"}, {{"LARDER_JOBS", "6"}}).out,
      kGlobals +
          "install: packages=acorn jobs=6 timeout=30s exclude=[] weights=[] format=text manifest= "
          "dest= rate=0 min=0.0.0 latest=false dry-run=false\n");
  // The command line wins over the variable.
  EXPECT_NE(run({"install", "acorn", "-j", "2"}, {{"LARDER_JOBS", "6"}}).out.find(" jobs=2 "),
            std::string::npos);
}

// A bad value from the environment is refused as a usage error, just as one from the command line
// is, and the message names the variable so that the user knows where to look.
TEST(LarderInstall, JobsFromTheEnvironmentMustBeANumber) {
  const RunResult result = run({"install", "acorn"}, {{"LARDER_JOBS", "many"}});
  EXPECT_EQ(result.status, 2);
  // Empty output shows that the action did not run: it would have printed the globals line first.
  EXPECT_EQ(result.out, "");
  // rfind(prefix, 0) can match only at position 0, so comparing it with 0 means "starts with". The
  // number parser's own reason follows the last colon and is left unchecked.
  EXPECT_EQ(firstLine(result.err)
                .rfind("Error: invalid argument \"many\" for \"-j, --jobs\" flag from environment "
                       "variable LARDER_JOBS: ",
                       0),
            0u)
      << result.err;
}

TEST(LarderInstall, AChoiceOutsideItsValues) {
  const RunResult result = run({"install", "acorn", "-f", "xml"});
  EXPECT_EQ(result.status, 2);
  // The message lists the accepted values in the order text, json, yaml, which is also the order
  // in which help and completion show them.
  EXPECT_EQ(
      firstLine(result.err),
      "Error: invalid argument \"xml\" for \"-f, --format\" flag: must be one of text, json, yaml");
}

TEST(LarderInstall, TheProgramsOwnType) {
  const RunResult result = run({"install", "acorn", "--min", "1.x"});
  EXPECT_EQ(result.status, 2);
  // Two messages are joined here: the library's part names the flag and the value, and the rest is
  // the text parseSemver returns, which is why "1.x" appears twice. A change to that text must be
  // made here and in the semver test below.
  EXPECT_EQ(firstLine(result.err),
            "Error: invalid argument \"1.x\" for \"--min\" flag: parsing \"1.x\": want "
            "MAJOR.MINOR.PATCH");
}

// Both flags are valid by themselves, so the refusal comes from the rule between them. The empty
// output shows that it is applied before the action prints anything.
TEST(LarderInstall, LatestAndMinAreExclusive) {
  const RunResult result = run({"install", "acorn", "--latest", "--min", "1.0.0"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(firstLine(result.err), "Error: flags cannot be used together: --latest, --min");
}

TEST(LarderInstall, NeedsAPackage) {
  const RunResult result = run({"install"});
  EXPECT_EQ(result.status, 2);
  // PACKAGE... takes one or more words, so zero is the one count that fails.
  EXPECT_EQ(firstLine(result.err), "Error: requires at least 1 arg(s), only received 0");
}

TEST(LarderInstall, AMistypedFlagIsSuggested) {
  const RunResult result = run({"install", "acorn", "--jbos", "2"});
  EXPECT_EQ(result.status, 2);
  // Looks for the text anywhere in the error output. The suggestion must come after a blank line
  // and on a line of its own that starts with a tab.
  EXPECT_NE(result.err.find("unknown flag: --jbos\n\nDid you mean this?\n\t--jobs\n"),
            std::string::npos)
      << result.err;
}

TEST(LarderRemove, PurgeAndKeepConfigAreExclusive) {
  // --yes is accepted but has no field in the printed line. This call also shows that --purge
  // works when --keep-config is absent.
  EXPECT_EQ(run({"remove", "acorn", "--purge", "--yes"}).out,
            kGlobals + "remove: packages=acorn purge=true keep-config=false\n");
  const RunResult result = run({"remove", "acorn", "--purge", "--keep-config"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(firstLine(result.err), "Error: flags cannot be used together: --purge, --keep-config");
}

TEST(LarderSearch, LimitAndSort) {
  // The first call pins the defaults, limit=20 and sort=name; the second replaces both of them.
  EXPECT_EQ(run({"search", "log"}).out, kGlobals + "search: query=log limit=20 sort=name\n");
  EXPECT_EQ(run({"search", "log", "--limit", "5", "--sort", "updated"}).out,
            kGlobals + "search: query=log limit=5 sort=updated\n");
  // 70000 is a well-formed number but is still refused. Only the start of the message is compared,
  // so the reason after the colon may be reworded freely.
  const RunResult result = run({"search", "log", "--limit", "70000"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(
      firstLine(result.err).rfind("Error: invalid argument \"70000\" for \"--limit\" flag: ", 0),
      0u)
      << result.err;
}

TEST(LarderRepo, AddNeedsTheUrl) {
  const RunResult result = run({"repo", "add", "extra"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The name "extra" is given, so the argument count is met and the missing flag is what gets
  // reported.
  EXPECT_EQ(firstLine(result.err), "Error: required flag not set: --url");
}

TEST(LarderRepo, APasswordNeedsTheUser) {
  // --url is given here so that the required-flag rule is met and the rule between --password and
  // --user is the one that answers.
  const RunResult result =
      run({"repo", "add", "extra", "--url", "https://example.org", "--password", "pw"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(firstLine(result.err), "Error: flag --password requires --user");
  // One way: the user name alone is fine.
  EXPECT_EQ(run({"repo", "add", "extra", "--url", "u", "--user", "me"}).out,
            kGlobals + "repo add: name=extra url=u user=me password= priority=0\n");
  // The password is printed as *** when set, while the call above, without one, prints an empty
  // field. "-3" after --priority is read as its value and not as a flag.
  EXPECT_EQ(run({"repo", "add", "extra", "--url", "u", "--user", "me", "--password", "pw",
                 "--priority", "-3"})
                .out,
            kGlobals + "repo add: name=extra url=u user=me password=*** priority=-3\n");
}

// The call lacks both the name and the required --url, either of which would be refused without
// --help. Help is printed to standard output with status 0.
TEST(LarderRepo, HelpWinsOverTheRules) {
  const RunResult result = run({"repo", "add", "--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("Adds a repository", 0), 0u) << result.out;
}

TEST(LarderRepo, AnUnknownSubcommand) {
  const RunResult result = run({"repo", "remve"});
  EXPECT_EQ(result.status, 2);
  // The message names the full path "larder repo", since the word was looked up among that
  // command's children. The check is again "starts with", so text after the suggestion is free.
  EXPECT_EQ(
      result.err.rfind(
          "Error: unknown command \"remve\" for \"larder repo\"\n\nDid you mean this?\n\tremove\n",
          0),
      0u)
      << result.err;
}

// Two rules together give "exactly one": at least one of the flags is required, and the two
// exclude each other. The three calls give one, none and both.
TEST(LarderPublish, OneTokenExactly) {
  // The token reaches the action but is shown as ***; token-file, which was not given, prints as
  // empty.
  EXPECT_EQ(run({"publish", "out", "--token", "t0k"}).out,
            kGlobals + "publish: dir=out token=*** token-file=\n");
  const RunResult none = run({"publish", "out"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(firstLine(none.err),
            "Error: at least one of the flags is required: --token, --token-file");
  const RunResult both = run({"publish", "out", "--token", "t", "--token-file", "f"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(firstLine(both.err), "Error: flags cannot be used together: --token, --token-file");
}

TEST(LarderConfig, KnownKeysOnly) {
  EXPECT_EQ(run({"config", "set", "store.jobs", "8"}).out,
            kGlobals + "config set: key=store.jobs value=8\n");
  // The key check also holds for "get", not just "set". As the value is a positional word, the
  // message names KEY where a flag's message would name the flag.
  const RunResult result = run({"config", "get", "store.size"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(firstLine(result.err),
            "Error: invalid argument \"store.size\" for KEY: must be one of color, repo.default, "
            "store.jobs, store.path");
}

TEST(LarderVersion, LongAndShort) {
  // Either spelling must print the same line and return success, without a subcommand.
  for (const char* flag : {"--version", "-V"}) {
    const RunResult result = run({flag});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "larder version 1.4.2\n");
    EXPECT_EQ(result.err, "");
  }
}

TEST(LarderHelp, TypesDefaultsTheEnvironmentAndTheFile) {
  const RunResult result = run({"install", "--help"});
  EXPECT_EQ(result.status, 0);
  // The whole page is compared as one string, so a change to a flag's text, default, variable or
  // config key must be repeated here. Flags are sorted by long name within each group, and each
  // group has its own column width: a longer flag moves the descriptions of its group only.
  EXPECT_EQ(
      result.out,
      "Installs packages and what they depend on into the store, downloading several at a time.\n"
      "\n"
      "Usage:\n"
      "  larder install PACKAGE... [flags]\n"
      "\n"
      "Examples:\n"
      "  larder install acorn\n"
      "  larder install -j 8 --exclude docs acorn beech\n"
      "\n"
      "Flags:\n"
      "      --cache size              the most disk space the download cache may take (default "
      "64MiB) (config install.cache)\n"
      "      --dest string             install into this folder instead of the store (config "
      "install.dest)\n"
      "  -n, --[no-]dry-run            show what would be installed (config install.dry-run)\n"
      "  -x, --exclude strings         parts to leave out (docs, tests, ...) (config "
      "install.exclude)\n"
      "  -f, --format text|json|yaml   report format (default text) (config install.format)\n"
      "  -h, --help                    help for install\n"
      "      --latest                  take the newest version (config install.latest)\n"
      "      --manifest file           install the packages this manifest lists (a .toml or .lock "
      "file), besides those named (config install.manifest)\n"
      "      --min semver              the lowest version to accept (default 0.0.0) (config "
      "install.min)\n"
      "      --weights ints            download order weights, one per package (config "
      "install.weights)\n"
      "\n"
      "Network Flags:\n"
      "  -j, --jobs uint          how many packages to download at the same time, from 1 to 64; "
      "each download is one connection (default 4) (env LARDER_JOBS) (config install.jobs)\n"
      "      --rate float         the most MiB/s to download at, 0 for no limit (default 0) "
      "(config install.rate)\n"
      "      --timeout duration   give up on a download that has not ended after this long (1m30s, "
      "500ms); 0s waits for ever (default 30s) (config install.timeout) (default 5m with "
      "--manifest)\n"
      "\n"
      "Global Flags:\n"
      "      --color auto|always|never   when to colour the output (default auto) (config color)\n"
      "      --config string             the configuration file\n"
      "      --root string               the package store (default /var/lib/larder) (config "
      "root)\n"
      "  -v, --verbose                   more output (repeat for more) (config verbose)\n");
}

// -h is the short help: the short description and each flag's usage; the
// long one (--help, help install) is the test above.
TEST(LarderHelp, ShortAndLong) {
  const RunResult brief = run({"install", "-h"});
  EXPECT_EQ(brief.status, 0);
  // Cuts the page just before the flag list, leaving the description, usage and examples. They
  // start with "Install packages" where the long page starts with a full sentence.
  EXPECT_EQ(brief.out.substr(0, brief.out.find("\n\nFlags:")),
            "Install packages\n\nUsage:\n  larder install PACKAGE... [flags]\n\nExamples:\n"
            "  larder install acorn\n  larder install -j 8 --exclude docs acorn beech");
  EXPECT_NE(brief.out.find("  -j, --jobs uint          parallel downloads (default 4)"),
            std::string::npos);
  // The short page only has to be smaller than the long one, while "help install" must match
  // --help exactly.
  const RunResult full = run({"install", "--help"});
  EXPECT_LT(brief.out.size(), full.out.size());
  EXPECT_EQ(run({"help", "install"}).out, full.out);
}

// What a shell's completion script asks, and what larder answers.
TEST(LarderCompletion, AChoiceWithDescriptions) {
  // The last word is the one being completed; an empty one stands for a cursor after a space. Each
  // answer is a value, a tab and its description, and a line with a colon and a number closes the
  // list.
  const RunResult result = run({"__complete", "install", "acorn", "--format", ""});
  EXPECT_EQ(result.out,
            "text\tone line a package\njson\tone JSON object\nyaml\ta YAML document\n:4\n");
}

TEST(LarderCompletion, FileAndDirectoryFilters) {
  // A file flag answers with extensions, without the dot, in place of candidates, and closes with
  // a different number. --dest has no extension to list, so its answer is the closing line alone.
  EXPECT_EQ(run({"__complete", "install", "--manifest", ""}).out, "toml\nlock\n:8\n");
  EXPECT_EQ(run({"__complete", "--config", ""}).out, "toml\n:8\n");
  EXPECT_EQ(run({"__complete", "install", "--dest", ""}).out, ":16\n");
}

TEST(LarderCompletion, TheCatalogue) {
  // The typed "c" narrows the packages to the one that starts with it, while the empty word in the
  // next call brings back both repositories.
  EXPECT_EQ(run({"__complete", "install", "c"}).out, "cinder\tbuild cache\n:4\n");
  EXPECT_EQ(run({"__complete", "repo", "remove", ""}).out,
            "main\tthe main repository\nextra\tpackages outside the main set\n:4\n");
}

TEST(LarderCompletion, ConfigSetOffersKeysForTheFirstWord) {
  // With a key already given the cursor is on the value, for which no keys are offered. In the
  // next call the first word is still being typed, so the keys that start with "store." come back.
  EXPECT_EQ(run({"__complete", "config", "set", "store.jobs", ""}).out, ":4\n");
  EXPECT_EQ(
      run({"__complete", "config", "set", "store."}).out,
      "store.jobs\tparallel downloads by default\nstore.path\twhere the packages are kept\n:4\n");
}

// config edit offers as many arguments as its mode takes, and no file names.
TEST(LarderCompletion, ConfigEditFollowsTheMode) {
  // The answer wherever a key is expected, in sorted order and without the closing line, which
  // each expectation adds.
  const std::string keys =
      "color\twhen to colour the output\nrepo.default\tthe repository searched first\n"
      "store.jobs\tparallel downloads by default\nstore.path\twhere the packages are kept\n";
  // --list leaves no room for a word, so not even the keys come back. The pairs below follow the
  // count: --get offers keys for its first word and nothing after "color".
  EXPECT_EQ(run({"__complete", "config", "edit", "--list", ""}).out, ":4\n");
  EXPECT_EQ(run({"__complete", "config", "edit", "--get", ""}).out, keys + ":4\n");
  EXPECT_EQ(run({"__complete", "config", "edit", "--get", "color", ""}).out, ":4\n");
  EXPECT_EQ(run({"__complete", "config", "edit", "--set", ""}).out, keys + ":4\n");
  EXPECT_EQ(run({"__complete", "config", "edit", "--unset", "store.jobs", ""}).out, ":4\n");
  EXPECT_EQ(run({"__complete", "config", "edit", ""}).out, keys + ":4\n");
}

TEST(LarderCompletion, TheRequiredFlagFirst) {
  const RunResult result = run({"__complete", "repo", "add", "extra", "-"});
  // Only the start is compared. Other flags may follow, but the one the command cannot run without
  // has to come first.
  EXPECT_EQ(result.out.rfind("--url\twhere the repository is\n", 0), 0u) << result.out;
}

TEST(LarderCompletion, AnExclusiveFlagIsNoLongerOffered) {
  const RunResult result = run({"__complete", "remove", "acorn", "--purge", "--"});
  // With --purge on the line, offering --keep-config would lead to a command line that the
  // exclusive rule refuses.
  EXPECT_EQ(result.out.find("--keep-config"), std::string::npos) << result.out;
  // Without this check an empty answer would also pass the one above; finding --help proves that
  // flags were offered at all.
  EXPECT_NE(result.out.find("--help"), std::string::npos) << result.out;
}

// --exclude is a list and can take more items, so it is offered although -x, its short form, was
// already used. --dest holds one value, so once given it is dropped and "--de" matches nothing.
TEST(LarderCompletion, ARepeatableFlagIsOfferedAgain) {
  const RunResult result = run({"__complete", "install", "acorn", "-x", "docs", "--ex"});
  EXPECT_EQ(result.out, "--exclude\tparts to leave out (docs, tests, ...)\n:4\n");
  const RunResult once = run({"__complete", "install", "acorn", "--dest", "d", "--de"});
  EXPECT_EQ(once.out, ":4\n");
}

TEST(LarderSemver, TheConversion) {
  larder::Semver v;
  // An empty optional means success, with the result in the second argument; a failure returns the
  // message instead.
  EXPECT_EQ(larder::parseSemver("1.4.2", v), std::nullopt);
  EXPECT_EQ(v, (larder::Semver{1, 4, 2}));
  EXPECT_EQ(larder::semverText(v), "1.4.2");
  // Each entry breaks the form in its own way: too few parts, a letter for a number, a prefix, a
  // suffix, a leading zero, an empty part in the middle, a dot at the end.
  for (const char* bad :
       {"", "1", "1.4", "1.x.0", "v1.4.2", "1.4.2-rc1", "01.4.2", "1..2", "1.4.2."}) {
    EXPECT_EQ(larder::parseSemver(bad, v),
              "parsing \"" + std::string(bad) + "\": want MAJOR.MINOR.PATCH")
        << bad;
  }
  // v still holds 1.4.2 from the successful parse, so a failed one must leave its target
  // untouched.
  EXPECT_EQ(v, (larder::Semver{1, 4, 2}));
}

TEST(LarderDuration, TheActionsText) {
  using std::chrono::milliseconds;
  // 5,400,000 ms is 90 minutes, printed as 1h30m: units that come to zero are left out, so no "0s"
  // follows.
  EXPECT_EQ(larder::durationText(milliseconds{5'400'000}), "1h30m");
  EXPECT_EQ(larder::durationText(milliseconds{90'000}), "1m30s");
  EXPECT_EQ(larder::durationText(milliseconds{1'500}), "1s500ms");
  EXPECT_EQ(larder::durationText(milliseconds{250}), "250ms");
  // Zero is the exception to leaving out empty units, as the text would otherwise be blank. A
  // negative duration gets one sign in front, so -2,000 ms gives -2s.
  EXPECT_EQ(larder::durationText(milliseconds{0}), "0s");
  EXPECT_EQ(larder::durationText(milliseconds{-2'000}), "-2s");
}

}  // namespace

namespace {

// After a comma the set's items are offered again, the given ones left out;
// after an item the set refuses, none: each would be refused in turn.
TEST(LarderCompletion, ListItemsAfterAComma) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  // Each candidate repeats the items already typed, as in "docs,man", because it stands for the
  // whole word and not just the last item. In the second row "man" was given by an earlier -x, and
  // "t" narrows the rest to tests.
  const std::vector<Case> cases = {
      {{"__complete", "install", "--exclude", "docs,"},
       "docs,examples\tthe example programs\ndocs,man\tthe manual pages\n"
       "docs,tests\tthe test suite\n:4\n"},
      {{"__complete", "install", "-x", "man", "--exclude", "docs,t"},
       "docs,tests\tthe test suite\n:4\n"},
      {{"__complete", "install", "--exclude", "doc~,"}, ":4\n"},
      {{"__complete", "install", "--exclude", "docs,nosuch,"}, ":4\n"},
      // An empty item is refused as well.
      {{"__complete", "install", "--exclude", ","}, ":4\n"},
      {{"__complete", "install", "--exclude=,"}, ":4\n"},
      {{"__complete", "install", "--exclude", ",d"}, ":4\n"},
      {{"__complete", "install", "--exclude", "docs,,"}, ":4\n"},
  };
  for (const Case& c : cases) {
    // The last word differs in each row, so it is enough to tell which one failed.
    SCOPED_TRACE(c.words.back());
    EXPECT_EQ(run(c.words).out, c.out);
  }
}

}  // namespace

namespace {

// A secret's value is never written to the debug file (nor to standard
// error, which gets the same line).
TEST(LarderCompletion, TheDebugLinesHideASecret) {
  // Covers a secret in its own word, one joined with "=", and one on another command. The unknown
  // --bogus makes parsing fail, which is what causes the line quoting the arguments to be written.
  const std::vector<std::vector<std::string>> cases = {
      {"__complete", "publish", "--token", "hunter2", "--bogus", ""},
      {"__complete", "publish", "--token=hunter2", "--bogus", ""},
      {"__complete", "repo", "add", "--password", "hunter2", "--user", "u", "--bogus", ""},
  };
  // One system serves all three runs, so the debug file collects their lines and can be compared
  // once at the end.
  argot::testing::FakeSystem system;
  system.env = {{"BASH_COMP_DEBUG_FILE", "debug.txt"}};
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(words[2]);
    // Calls the library directly because the helper above takes variables but not a whole system,
    // and the test has to read the files afterwards.
    const RunResult result = argot::testing::run(larder::root(), words, system);
    EXPECT_EQ(result.out, ":4\n");
    EXPECT_EQ(result.err.find("hunter2"), std::string::npos) << result.err;
    // Shows that the arguments were really written with a mask. The absence check above would also
    // pass if nothing had been written at all.
    EXPECT_NE(result.err.find("***"), std::string::npos) << result.err;
  }
  // This has to stop the test on failure, since the next statement indexes the first file and
  // would read past the end of an empty list.
  ASSERT_EQ(system.files.size(), 1u);
  // The lines stand in the order of the runs, each added to the one before. Only the secret's
  // value is masked: the flag names, the "=" form and the user name stay readable.
  EXPECT_EQ(system.files[0].second,
            "[Debug] [Error] Error while parsing flags from args [--token *** --bogus]: unknown "
            "flag: --bogus\n"
            "[Debug] [Error] Error while parsing flags from args [--token=*** --bogus]: unknown "
            "flag: --bogus\n"
            "[Debug] [Error] Error while parsing flags from args [--password *** --user u "
            "--bogus]: unknown flag: --bogus\n");
}

// Where the next run would refuse any word, nothing is offered, file names
// neither: a command that takes no word, a word after an earlier refused one.
TEST(LarderCompletion, NothingWhereTheRunWouldRefuseTheWord) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  // The first two commands take no words. In the last two rows an earlier flag value, "x" for -j
  // and "soon" for --timeout, is already refused, so nothing typed after it could make the line
  // valid.
  const std::vector<Case> cases = {
      {{"__complete", "settings", "init", ""}, ":4\n"},
      {{"__complete", "settings", "show", ""}, ":4\n"},
      {{"__complete", "install", "-j", "x", ""}, ":4\n"},
      {{"__complete", "install", "--timeout", "soon", "a"}, ":4\n"},
  };
  for (const Case& c : cases) {
    // Reads words 1 and 2, so each row needs at least three words.
    SCOPED_TRACE(c.words[1] + " " + c.words[2]);
    EXPECT_EQ(run(c.words).out, c.out);
  }
}

}  // namespace
