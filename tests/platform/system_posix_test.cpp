// The real process services on POSIX: the writers and the explorer test run
// in the probe program as a separate process, so that a signal death or an
// exit status shows as a user would see it; the files and the environment
// are used in this process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <argot/platform/system.hpp>

extern char** environ;

namespace argot::platform {
namespace {

namespace fs = std::filesystem;

enum class Sink { capture, brokenPipe, full };

struct ProbeRun {
  int status = -1;  // exit status, or -signal number
  std::string out;
  std::string err;
};

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Runs program with args, its standard output and error sent as given.
// The outputs in these tests are small, so reading one pipe after the other
// cannot block.
ProbeRun spawn(const std::string& program, const std::vector<std::string>& args, Sink outSink,
               Sink errSink) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::vector<int> toClose;
  int readEnds[2] = {-1, -1};
  const Sink sinks[2] = {outSink, errSink};
  for (int i = 0; i < 2; ++i) {
    const int target = i + 1;
    if (sinks[i] == Sink::full) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/full", O_WRONLY, 0);
      continue;
    }
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], target);
    toClose.push_back(fds[1]);
    if (sinks[i] == Sink::brokenPipe) {
      ::close(fds[0]);  // no reader left before the program writes
    } else {
      readEnds[i] = fds[0];
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // The child starts with the default action for SIGPIPE, whatever ours is.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  for (int fd : toClose) ::close(fd);
  ProbeRun run;
  EXPECT_EQ(spawned, 0) << program;
  if (spawned != 0) return run;
  if (readEnds[0] >= 0) run.out = readAll(readEnds[0]);
  if (readEnds[1] >= 0) run.err = readAll(readEnds[1]);
  for (int fd : readEnds) {
    if (fd >= 0) ::close(fd);
  }
  int wstatus = 0;
  EXPECT_EQ(::waitpid(pid, &wstatus, 0), pid);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
  return run;
}

const std::string kProbe = ARGOT_PLATFORM_PROBE;

// A fresh directory for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "argot-platform-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PosixOutput, WritesBytesUnchanged) {
  const ProbeRun run = spawn(kProbe, {"out", "a\nb\r\n\xff\xC3\xA9"}, Sink::capture, Sink::capture);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a\nb\r\n\xff\xC3\xA9");
  EXPECT_EQ(run.err, "");
}

TEST(PosixOutput, WritesALargeTextWhole) {
  // Larger than a pipe's buffer, smaller than the limit of one argument.
  std::string big;
  while (big.size() < 100000) big += "0123456789\n";
  const ProbeRun run = spawn(kProbe, {"out", big}, Sink::capture, Sink::capture);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.size(), big.size());
  EXPECT_TRUE(run.out == big);
  EXPECT_EQ(run.err, "");
}

struct FailedWrite {
  std::string mode;
  Sink out;
  Sink err;
  std::string reportedOnOut;
  std::string reportedOnErr;
};

void PrintTo(const FailedWrite& c, std::ostream* os) {
  const auto name = [](Sink sink) {
    return sink == Sink::brokenPipe ? "broken pipe" : sink == Sink::full ? "/dev/full" : "pipe";
  };
  *os << c.mode << " with stdout on " << name(c.out) << ", stderr on " << name(c.err);
}

class PosixOutputFailure : public ::testing::TestWithParam<FailedWrite> {};

// The write fails with an error the program can report; a reader that went
// away never kills it with SIGPIPE.
TEST_P(PosixOutputFailure, IsAnErrorNotASignal) {
  const FailedWrite& c = GetParam();
  const ProbeRun run = spawn(kProbe, {c.mode, "text\n"}, c.out, c.err);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, c.reportedOnOut);
  EXPECT_EQ(run.err, c.reportedOnErr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PosixOutputFailure,
    ::testing::Values(
        FailedWrite{"out", Sink::brokenPipe, Sink::capture, "", "failed: Broken pipe\n"},
        FailedWrite{"err", Sink::capture, Sink::brokenPipe, "failed: Broken pipe\n", ""},
        FailedWrite{"out", Sink::full, Sink::capture, "", "failed: No space left on device\n"},
        FailedWrite{"err", Sink::capture, Sink::full, "failed: No space left on device\n", ""}));

TEST(PosixOutput, ExitStatusReachesTheParent) {
  const ProbeRun run = spawn(kProbe, {"bogus"}, Sink::capture, Sink::capture);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "usage: probe explorer|guard|args|env|out|err|append ...\n");
}

TEST(PosixArguments, AreArgvWithoutTheProgram) {
  const ProbeRun run =
      spawn(kProbe, {"args", "", "a b", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", "\xff"},
            Sink::capture, Sink::capture);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "[]\n[a b]\n[\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80]\n[\xff]\n");

  char a0[] = "prog", a1[] = "x", a2[] = "";
  char* argv[] = {a0, a1, a2, nullptr};
  EXPECT_EQ(processArguments(3, argv), (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(processArguments(1, argv), (std::vector<std::string>{}));
}

TEST(PosixEnv, ReadsTheProcessEnvironment) {
  ASSERT_EQ(::setenv("ARGOT_PLATFORM_TEST_SET", "\xC3\xA9 x", 1), 0);
  ASSERT_EQ(::setenv("ARGOT_PLATFORM_TEST_EMPTY", "", 1), 0);
  ::unsetenv("ARGOT_PLATFORM_TEST_UNSET");
  System& system = processSystem();
  EXPECT_EQ(system.getEnv("ARGOT_PLATFORM_TEST_SET"), std::optional<std::string>("\xC3\xA9 x"));
  EXPECT_EQ(system.getEnv("ARGOT_PLATFORM_TEST_EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(system.getEnv("ARGOT_PLATFORM_TEST_UNSET"), std::nullopt);
  EXPECT_EQ(system.getEnv(std::string_view("ARGOT_PLATFORM_TEST_SET\0x", 25)), std::nullopt);
  ::unsetenv("ARGOT_PLATFORM_TEST_SET");
  ::unsetenv("ARGOT_PLATFORM_TEST_EMPTY");
}

TEST(PosixAppend, CreatesTheFileWith0644AndAppends) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path file = dir.path() / "debug.log";
  const mode_t saved = ::umask(022);
  auto first = processSystem().appendToFile(file.string(), "one\n");
  ::umask(saved);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->ok());
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);

  auto second = processSystem().appendToFile(file.string(), "two\n");
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->ok());
  auto empty = processSystem().appendToFile(file.string(), "");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->ok());
  EXPECT_EQ(readFile(file), "one\ntwo\n");
}

TEST(PosixAppend, KeepsTheModeOfAnExistingFile) {
  TempDir dir;
  const fs::path file = dir.path() / "kept.log";
  { std::ofstream(file) << "old\n"; }
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  auto appended = processSystem().appendToFile(file.string(), "new\n");
  ASSERT_TRUE(appended.has_value());
  EXPECT_TRUE(appended->ok());
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(readFile(file), "old\nnew\n");
}

TEST(PosixAppend, InTheProbeProcess) {
  TempDir dir;
  const fs::path file = dir.path() / "probe.log";
  EXPECT_EQ(spawn(kProbe, {"append", file.string(), "a\n"}, Sink::capture, Sink::capture).out,
            "opened\n");
  EXPECT_EQ(spawn(kProbe, {"append", file.string(), "b\n"}, Sink::capture, Sink::capture).out,
            "opened\n");
  EXPECT_EQ(readFile(file), "a\nb\n");
}

TEST(PosixAppend, NothingWhenTheFileCannotBeOpened) {
  TempDir dir;
  const std::vector<std::string> paths = {
      (dir.path() / "missing-dir" / "x.log").string(),  // no such directory
      dir.path().string(),                              // a directory
      "",                                               // no name at all
      std::string("a\0b", 3),                           // not a file name
  };
  for (const std::string& path : paths) {
    EXPECT_EQ(processSystem().appendToFile(path, "text\n"), std::nullopt) << path;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "missing-dir"));
}

TEST(PosixAppend, DevicesArePassedOver) {
  for (const char* device : {"/dev/full", "/dev/null"}) {
    EXPECT_EQ(processSystem().appendToFile(device, "text\n"), std::nullopt) << device;
  }
}

TEST(PosixAppend, AFifoIsPassedOverWithoutWaiting) {
  TempDir dir;
  const fs::path fifo = dir.path() / "debug.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Nobody reads: a blocking open would never return. The time limit turns
  // a hang into a failure (the alarm's default action ends the test).
  ::alarm(10);
  EXPECT_EQ(processSystem().appendToFile(fifo.string(), "text\n"), std::nullopt);
  // With a reader, the open succeeds, yet nothing is written.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(processSystem().appendToFile(fifo.string(), "text\n"), std::nullopt);
  char byte;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // no writer left, nothing was written
  ::close(reader);
  ::alarm(0);
}

TEST(PosixAppend, AFailedWriteIsAnErrorStatus) {
  // A file already past the size limit: the write fails with EFBIG, and the
  // signal that would come with it is ignored by the process system.
  TempDir dir;
  const fs::path file = dir.path() / "big.log";
  { std::ofstream(file) << std::string(8192, 'x'); }
  System& system = processSystem();
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit lowered = saved;
  lowered.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  auto appended = system.appendToFile(file.string(), "text\n");
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ASSERT_TRUE(appended.has_value());
  ASSERT_TRUE(appended->failed());
  EXPECT_EQ(appended->error().message(), "File too large");
  EXPECT_EQ(fs::file_size(file), 8192u);
}

struct ParentCase {
  std::string parentName;
  std::string answer;
};

void PrintTo(const ParentCase& c, std::ostream* os) { *os << "parent " << c.parentName; }

class PosixStartedFromExplorer : public ::testing::TestWithParam<ParentCase> {};

// The probe runs under a copy of the shell with the given file name; the
// shell stays its parent because another command follows.
TEST_P(PosixStartedFromExplorer, ComparesTheParentsFileNameExactly) {
  TempDir dir;
  const fs::path parent = dir.path() / GetParam().parentName;
  fs::copy_file("/bin/sh", parent);
  fs::permissions(parent, fs::perms::owner_all);
  const ProbeRun run = spawn(parent.string(), {"-c", "\"$0\" explorer; exit $?", kProbe},
                             Sink::capture, Sink::capture);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, GetParam().answer);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Table, PosixStartedFromExplorer,
                         ::testing::Values(ParentCase{"explorer.exe", "true\n"},
                                           ParentCase{"EXPLORER.EXE", "false\n"},
                                           ParentCase{"Explorer.exe", "false\n"},
                                           ParentCase{"explorer.exe.bak", "false\n"},
                                           ParentCase{"xexplorer.exe", "false\n"},
                                           ParentCase{"cmd.exe", "false\n"},
                                           ParentCase{"sh", "false\n"}));

TEST(PosixStartedFromExplorer, FalseForThisTestProgram) {
  EXPECT_FALSE(processSystem().startedFromExplorer());
}

TEST(PosixSleep, ZeroSecondsReturnsAtOnce) { processSystem().sleepSeconds(0); }

}  // namespace
}  // namespace argot::platform
