// The process runner shared by the end-to-end and the fault tests.
#include "process.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {
namespace {

// Status 3 differs from the result's initial -1 and from a plain success, so it can only come from
// the child's own exit.
TEST(Spawn, CapturesBothStreamsAndStatus) {
  SpawnRequest r;
  r.argv = {"/bin/sh", "-c", "printf 'a\\tb\\n'; printf 'err' >&2; exit 3"};
  auto res = spawnAndWait(r);
  // Stops here when the child could not be started, since no other field is valid once error is
  // set.
  ASSERT_EQ(res.error, "");
  EXPECT_EQ(res.out, "a\tb\n");
  EXPECT_EQ(res.err, "err");
  EXPECT_TRUE(res.exited);
  EXPECT_EQ(res.status, 3);
}

TEST(Spawn, LargeOutputOnBothStreamsDoesNotDeadlock) {
  SpawnRequest r;
  // Each of the 2000 rounds writes 101 bytes (100 and a newline) to one stream and 5 to the other.
  // The 202,000 bytes of output exceed a Linux pipe's default 64 KiB, so the runner must read
  // while the child runs; otherwise the child would block in its write.
  r.argv = {"/bin/sh", "-c",
            "i=0; while [ $i -lt 2000 ]; do echo " + std::string(100, 'x') +
                "; echo yyyy >&2; i=$((i+1)); done"};
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.out.size(), 2000u * 101u);
  EXPECT_EQ(res.err.size(), 2000u * 5u);
}

TEST(Spawn, ExactArgumentBytesAndEnvironment) {
  SpawnRequest r;
  // The word "sh" becomes $0, which leaves "", "\xff" and "a b" for "$@". printf repeats its
  // format for each of them, so the empty argument still shows as a lone bar.
  r.argv = {"/bin/sh", "-c", "printf '%s|' \"$@\"; printf '%s' \"$X\"", "sh", "", "\xff", "a b"};
  r.env = {"X=1"};
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.out, "|\xff|a b|1");
}

TEST(Spawn, ReportsSignalsAndBrokenPipes) {
  SpawnRequest r;
  // $$ is the shell's own process id, so the signal ends the very process the runner waits for.
  r.argv = {"/bin/sh", "-c", "kill -TERM $$"};
  auto res = spawnAndWait(r);
  EXPECT_FALSE(res.exited);
  EXPECT_EQ(res.signal, SIGTERM);

  // SIGPIPE is at its default in the child even though the runner ignores it.
  ::signal(SIGPIPE, SIG_IGN);
  // The echo must kill the shell before it reaches exit 0. An ignored SIGPIPE would survive exec,
  // and the shell would then end with status 0 and no signal.
  r.argv = {"/bin/sh", "-c", "echo x; exit 0"};
  r.stdoutMode = Stream::brokenPipe;
  res = spawnAndWait(r);
  EXPECT_EQ(res.signal, SIGPIPE);
}

TEST(Spawn, TimesOut) {
  SpawnRequest r;
  // exec puts sleep in the shell's place, so the kill hits it directly. A separate sleep would
  // outlive the shell and hold the output pipes open.
  r.argv = {"/bin/sh", "-c", "exec sleep 10"};
  r.timeoutSeconds = 0.2;
  auto res = spawnAndWait(r);
  EXPECT_TRUE(res.timedOut);
}

TEST(Spawn, FaultyStreams) {
  SpawnRequest r;
  // The inner redirection hides the shell's own message about the failed write, leaving just
  // echo's status on standard error.
  r.argv = {"/bin/sh", "-c", "echo x 2>/dev/null; echo $? >&2"};
  r.stdoutMode = Stream::full;
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.err, "1\n");
  r.stdoutMode = Stream::closed;
  r.argv = {"/bin/sh", "-c", "[ -e /proc/$$/fd/1 ] && echo open >&2 || echo closed >&2"};
  res = spawnAndWait(r);
  EXPECT_EQ(res.err, "closed\n");
  r.stdoutMode = Stream::null;
  // Inside $(...) standard output is a pipe of the substitution, so the link is read through $$,
  // the outer shell, and not through /proc/self.
  r.argv = {"/bin/sh", "-c", "echo x; t=$(readlink /proc/$$/fd/1); echo \"$t\" >&2"};
  res = spawnAndWait(r);
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, "/dev/null\n");
}

TEST(Spawn, StandardInputIsEmpty) {
  SpawnRequest r;
  // cat meets the end of input at once and prints nothing, so the link's target is the whole
  // output.
  r.argv = {"/bin/sh", "-c", "cat; readlink /proc/self/fd/0"};
  EXPECT_EQ(spawnAndWait(r).out, "/dev/null\n");
}

TEST(Spawn, DirectoryUmaskAndFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("argot-process-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SpawnRequest r;
  // touch asks for mode 666, and the umask 077 set below leaves 600; the default 022 would give
  // 644.
  r.argv = {"/bin/sh", "-c", "pwd; touch made; stat -c %a made"};
  r.directory = dir.string();
  r.umask = 077;
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.out, dir.string() + "\n600\n");
  r.argv = {"/bin/sh", "-c", "echo to-file"};
  r.stdoutMode = Stream::file;
  r.stdoutFile = (dir / "out.txt").string();
  res = spawnAndWait(r);
  std::ifstream in(dir / "out.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "to-file\n");
  std::filesystem::remove_all(dir);
}

TEST(Spawn, NamesSearchedInOurPathAndStartFailures) {
  SpawnRequest r;
  // The request's environment is empty, so the name can be found only through the runner's own
  // PATH.
  r.argv = {"sh", "-c", "echo found"};
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.error, "");
  EXPECT_EQ(res.out, "found\n");
  r.argv = {"argot-no-such-program-anywhere"};
  res = spawnAndWait(r);
  EXPECT_EQ(res.error, std::string("cannot run argot-no-such-program-anywhere: ") + std::strerror(ENOENT));
  r.argv = {"/nonexistent/program"};
  res = spawnAndWait(r);
  EXPECT_EQ(res.error, std::string("cannot run /nonexistent/program: ") + std::strerror(ENOENT));
  r.argv = {"/bin/sh"};
  // /bin/sh exists, but a missing working directory is also a start failure, and the message still
  // names the program.
  r.directory = "/nonexistent";
  res = spawnAndWait(r);
  EXPECT_EQ(res.error, std::string("cannot run /bin/sh: ") + std::strerror(ENOENT));
}

TEST(Spawn, SignalsAtTheirDefaults) {
  ::signal(SIGINT, SIG_IGN);
  SpawnRequest r;
  // An ignored signal passes through exec: SIGINT, number 2, would show here as a SigIgn mask
  // ending in 2.
  r.argv = {"/bin/sh", "-c", "grep -E '^Sig(Ign|Blk)' /proc/self/status"};
  auto res = spawnAndWait(r);
  EXPECT_EQ(res.out, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
  ::signal(SIGINT, SIG_DFL);
}

TEST(Spawn, Unprivileged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  SpawnRequest r;
  r.argv = {"/bin/sh", "-c", "id -u"};
  r.confinement = Confinement::unprivileged;
  auto res = spawnAndWait(r);
  // Status 125 says the confinement could not be set up, which tells about the machine and not
  // about the runner.
  if (res.exited && res.status == kConfinementFailed) GTEST_SKIP() << "confinement unavailable here";
  EXPECT_EQ(res.out, "65534\n");
}

TEST(Spawn, StartAndWait) {
  SpawnRequest r;
  r.argv = {"/bin/sh", "-c", "echo quiet; exit 4"};
  const pid_t pid = start(r);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(wait(pid), 4);
  // Death by a signal has no exit status, so wait() answers -1.
  r.argv = {"/bin/sh", "-c", "kill -KILL $$"};
  EXPECT_EQ(wait(start(r)), -1);
}

}  // namespace
}  // namespace test_support
