// larder asks on a terminal: the repository's URL, the publishing token
// (hidden), and whether to remove; and it opens the manifest while the
// command line is read. Each invocation runs in this process against a
// system whose standard input is a terminal with lines typed at it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

#include "../larder/larder.hpp"

namespace {

using Strings = std::vector<std::string>;

const std::string kGlobals = "larder: root=/var/lib/larder verbose=0 color=auto config=\n";

struct Answer {
  std::string out;
  std::string err;
  int status = 0;
  std::vector<bool> hidden;
};

Answer runTyped(const Strings& words, Strings typed, bool terminal = true) {
  argot::testing::FakeSystem system;
  system.inputTerminal = terminal;
  system.typed = std::move(typed);
  const argot::command::InvocationResult result = argot::command::runInvocation(
      larder::root(), system, words, argot::completion::builtIns());
  return {system.out.text, system.err.text, result.status.failed() ? 1 : 0, system.readsHidden};
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(LarderAsks, ForTheRepositorysUrl) {
  Answer answer = runTyped({"repo", "add", "extra"}, {"https://example.org"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.err, "URL: ");
  EXPECT_EQ(answer.out,
            kGlobals + "repo add: name=extra url=https://example.org user= password= priority=0\n");
  EXPECT_EQ(answer.hidden, std::vector<bool>{false});
  // Without a terminal: the usual error.
  answer = runTyped({"repo", "add", "extra"}, {"https://example.org"}, false);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(firstLine(answer.err), "Error: required flag not set: --url");
  // At the end of the input: the usual error after the prompt.
  answer = runTyped({"repo", "add", "extra"}, {});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.err.rfind("URL: \nError: required flag not set: --url\n", 0), 0u) << answer.err;
}

TEST(LarderAsks, ForTheTokenWithoutShowingIt) {
  Answer answer = runTyped({"publish", "out"}, {"s3cret"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.err, "Token: ");
  EXPECT_EQ(answer.out, kGlobals + "publish: dir=out token=*** token-file=\n");
  EXPECT_EQ(answer.hidden, std::vector<bool>{true});
  // An empty answer is asked again: one of the two is needed.
  answer = runTyped({"publish", "out"}, {"", "s3cret"});
  EXPECT_EQ(answer.err, "Token: Token: ");
  // The token file given: nothing asked.
  answer = runTyped({"publish", "out", "--token-file", "t"}, {"s3cret"});
  EXPECT_EQ(answer.err, "");
  EXPECT_TRUE(answer.hidden.empty());
  answer = runTyped({"publish", "out"}, {});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.err.rfind(
                "Token: \nError: at least one of the flags is required: --token, --token-file\n", 0),
            0u)
      << answer.err;
}

TEST(LarderAsks, BeforeRemoving) {
  struct Case {
    Strings words;
    Strings typed;
    bool terminal;
    std::string out;
    std::string err;  // the first line
  };
  const std::vector<Case> cases = {
      {{"remove", "acorn", "ember"}, {"y"}, true,
       kGlobals + "remove: packages=acorn,ember purge=false keep-config=false\n",
       "Remove 2 packages? [y/N]: "},
      {{"remove", "acorn"}, {"n"}, true, "", "Remove 1 package? [y/N]: Error: aborted"},
      {{"remove", "acorn", "--yes"}, {}, true,
       kGlobals + "remove: packages=acorn purge=false keep-config=false\n", ""},
      {{"remove", "-y", "acorn"}, {}, false,
       kGlobals + "remove: packages=acorn purge=false keep-config=false\n", ""},
      {{"remove", "acorn"}, {"y"}, false, "",
       "Error: cannot ask for confirmation: standard input is not a terminal (give --yes)"},
      // A broken rule is reported before anything is asked.
      {{"remove", "acorn", "--purge", "--keep-config"}, {"y"}, true, "",
       "Error: flags cannot be used together: --purge, --keep-config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const Answer answer = runTyped(c.words, c.typed, c.terminal);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(firstLine(answer.err), c.err);
    EXPECT_EQ(answer.status, c.out.empty() ? 1 : 0);
  }
}

TEST(LarderManifest, OpenedBeforeTheAction) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "larder_manifest_test";
  std::filesystem::create_directories(folder);
  const std::string missing = (folder / "missing.toml").string();
  Answer answer = runTyped({"install", "acorn", "--manifest", missing}, {}, false);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(firstLine(answer.err),
            "Error: --manifest: cannot open \"" + missing + "\": no such file or directory");
  answer = runTyped({"install", "acorn", "--manifest", folder.string()}, {}, false);
  EXPECT_EQ(firstLine(answer.err),
            "Error: --manifest: cannot open \"" + folder.string() + "\": is a directory");
  EXPECT_EQ(answer.out, "");
}

}  // namespace
