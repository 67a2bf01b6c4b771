// Finding and starting programs: the search path's folders, the Windows
// extensions and command line (pure texts, on every platform), and on POSIX
// the real search and runs of /bin/sh.
#include <argot/platform/detail/programs.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <argot/platform/system.hpp>
#endif

namespace argot::platform {
namespace {

using Strings = std::vector<std::string>;

TEST(SearchFolders, Table) {
  struct Row {
    std::string path;
    char separator;
    bool emptyIsCurrent;
    Strings folders;
  };
  const std::vector<Row> rows = {
      {"/bin:/usr/bin", ':', true, {"/bin", "/usr/bin"}},
      {"/bin::/x", ':', true, {"/bin", ".", "/x"}},
      {":/bin:", ':', true, {".", "/bin", "."}},
      {"", ':', true, {"."}},
      {"C:\\a;C:\\b", ';', false, {"C:\\a", "C:\\b"}},
      {";C:\\a;;", ';', false, {"C:\\a"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(detail::searchFolders(row.path, row.separator, row.emptyIsCurrent), row.folders)
        << row.path;
  }
}

TEST(ProgramExtensions, Table) {
  const std::vector<std::pair<std::string, Strings>> rows = {
      {".COM;.EXE;.BAT;.CMD", {".com", ".exe"}},
      {"", {".exe", ".com"}},
      {".BAT;.EXE", {".exe"}},
      {".exe;.EXE", {".exe"}},
      {".CMD", {}},
  };
  for (const auto& [pathext, extensions] : rows) {
    EXPECT_EQ(detail::programExtensions(pathext), extensions) << pathext;
  }
}

TEST(WindowsCommandLine, Table) {
  const std::vector<std::pair<Strings, std::string>> rows = {
      {{"a.exe"}, "a.exe"},
      {{"a.exe", "x y", "", "q\"", "c:\\d\\"}, "a.exe \"x y\" \"\" \"q\\\"\" c:\\d\\"},
      {{"a.exe", "e f\\"}, "a.exe \"e f\\\\\""},
      {{"a.exe", "a\\\\\"b"}, "a.exe \"a\\\\\\\\\\\"b\""},
      {{"a.exe", "tab\there"}, "a.exe \"tab\there\""},
      {{"a.exe", "--flag=v"}, "a.exe --flag=v"},
  };
  for (const auto& [words, line] : rows) EXPECT_EQ(detail::windowsCommandLine(words), line);
}

#ifndef _WIN32

/// A scratch folder on PATH with scripts in it, PATH put back afterwards.
class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("argot-programs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "later");
    const char* path = std::getenv("PATH");
    oldPath_ = path == nullptr ? "" : path;
    ::setenv("PATH",
             (folder_.string() + ":" + (folder_ / "later").string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  std::string script(const std::string& name, const std::string& body, bool executable = true,
                     const std::string& sub = {}) {
    const std::filesystem::path file = (sub.empty() ? folder_ : folder_ / sub) / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    ::chmod(file.c_str(), executable ? 0755 : 0644);
    return file.string();
  }
  std::filesystem::path folder_;
  std::string oldPath_;
};

TEST_F(Programs, FoundOnPath) {
  System& system = processSystem();
  const std::string locked = script("tool-locked", "exit 0", false);
  const std::string later = script("tool-locked", "exit 0", true, "later");
  const std::string only = script("tool-only", "exit 0", false);
  script("tool-run", "exit 0");
  std::filesystem::create_directories(folder_ / "tool-folder");
  // A file that may not be run gives way to a later one that may.
  ASSERT_TRUE(system.findProgram("tool-locked"));
  EXPECT_EQ(system.findProgram("tool-locked")->path, later);
  EXPECT_TRUE(system.findProgram("tool-locked")->executable);
  ASSERT_TRUE(system.findProgram("tool-only"));
  EXPECT_EQ(system.findProgram("tool-only")->path, only);
  EXPECT_FALSE(system.findProgram("tool-only")->executable);
  EXPECT_FALSE(system.findProgram("tool-folder"));
  EXPECT_FALSE(system.findProgram("tool-none"));
  EXPECT_FALSE(system.findProgram("later/tool-locked"));
  const auto listed = system.programsStartingWith("tool-");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"locked", later}, {"run", (folder_ / "tool-run").string()}};
  EXPECT_EQ(listed, expected);
}

TEST_F(Programs, Run) {
  System& system = processSystem();
  const std::string words =
      script("words", "for w in \"$@\"; do printf '[%s]' \"$w\"; done; echo; exit 3");
  ProgramExit ran = system.runProgram(words, {"a b", "", "--x"}, ProgramStreams::CaptureOutput);
  EXPECT_EQ(ran.outcome, ProgramExit::Outcome::Exited);
  EXPECT_EQ(ran.code, 3);
  EXPECT_EQ(ran.output, "[a b][][--x]\n");

  const std::string killed = script("killed", "kill -9 $$");
  ran = system.runProgram(killed, {}, ProgramStreams::CaptureOutput);
  EXPECT_EQ(ran.outcome, ProgramExit::Outcome::Signalled);
  EXPECT_EQ(ran.code, 9);
  EXPECT_FALSE(ran.reason.empty());

  // A broken pipe ends the program as it would outside: the signal is back at its default.
  const std::string piped = script("piped", "kill -PIPE $$; exit 4");
  ran = system.runProgram(piped, {}, ProgramStreams::Inherit);
  EXPECT_EQ(ran.outcome, ProgramExit::Outcome::Signalled);
  EXPECT_EQ(ran.code, SIGPIPE);

  const std::string input = script("input", "cat; echo end; echo err >&2");
  ran = system.runProgram(input, {}, ProgramStreams::CaptureOutput);
  EXPECT_EQ(ran.output, "end\n");  // no input, and the error output discarded

  ran = system.runProgram((folder_ / "missing").string(), {}, ProgramStreams::Inherit);
  EXPECT_EQ(ran.outcome, ProgramExit::Outcome::NotStarted);
  EXPECT_EQ(ran.reason, "No such file or directory");
  const std::string locked = script("locked", "exit 0", false);
  ran = system.runProgram(locked, {}, ProgramStreams::CaptureOutput);
  EXPECT_EQ(ran.outcome, ProgramExit::Outcome::NotStarted);
  EXPECT_EQ(ran.reason, "Permission denied");
}

// With a time limit, a program that does not end is ended; the programs
// here wait for a SIGCONT that never comes, or for a file to grow. (A
// stopped child of a program that has ended would be hung up by the
// kernel, its group orphaned, and close the output early.)
TEST_F(Programs, TimeLimit) {
  System& system = processSystem();
  // One that answers is never ended, however loaded the machine: its limit
  // is far beyond its time. One that never ends is ended at its limit, long
  // enough for its first line to be written first.
  const std::chrono::milliseconds plenty{60000};
  const std::chrono::milliseconds limit{1000};
  struct Case {
    const char* title;
    std::string body;
    std::chrono::milliseconds limit;
    ProgramExit::Outcome outcome;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"it answers in time", "echo answer", plenty, ProgramExit::Outcome::Exited, "answer\n"},
      {"it never ends", "echo part; kill -STOP $$", limit, ProgramExit::Outcome::TimedOut,
       "part\n"},
      {"its output ends, it does not", "exec >&-; kill -STOP $$", limit,
       ProgramExit::Outcome::TimedOut, ""},
      {"it ends, what it started holds the output", "tail -f /dev/null & echo started", limit,
       ProgramExit::Outcome::TimedOut, "started\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const ProgramExit ran =
        system.runProgram(script("limited", c.body), {}, ProgramStreams::CaptureOutput, c.limit);
    EXPECT_EQ(ran.outcome, c.outcome);
    EXPECT_EQ(ran.output, c.output);
  }
}

#endif

}  // namespace
}  // namespace argot::platform
