// Faults a user's machine can hand the program, each run as a real process:
// readers that went away, closed and full streams, a file-size limit, debug
// files that cannot be opened, are FIFOs or devices, fail on write or are
// written by many requests at once, huge and odd argument lists, and odd
// environment values. Whatever happens, the program ends by
// exit with status 0 or 1, never by a signal, and loses no line it wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "../support/process.hpp"

namespace faults {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using test_support::Confinement;
using test_support::kConfinementFailed;
using test_support::start;
using test_support::Stream;
using test_support::wait;
using Request = test_support::SpawnRequest;
using Result = test_support::SpawnResult;

Result run(const Request& request) { return test_support::spawnAndWait(request); }

/// The program under test: $KELVANE_FAULTS_PROGRAM, else the built one.
std::string programPath() {
  // A variable that is set but empty counts as unset, so an empty value falls back to the
  // compiled-in path instead of starting a program with no name.
  if (const char* p = std::getenv("KELVANE_FAULTS_PROGRAM"); p != nullptr && *p != 0) return p;
  return KELVANE_FAULTS_DEFAULT_PROGRAM;
}

// The closing line on standard error pairs with the last line of standard output: this one goes
// with ":4", the next with ":0". expectWellFormed checks that pairing for arbitrary input.
const std::string kClosing4 = "Completion ended with directive: ShellCompDirectiveNoFileComp\n";
const std::string kClosing0 = "Completion ended with directive: ShellCompDirectiveDefault\n";

// Builds the common request: the program becomes argv[0], and the environment is PATH plus just
// the entries a test names, so a variable set in the tester's shell is not added to the request.
// Tests that need a shorter timeout, a confinement or a stdout file change the returned value
// before running it.
Request request(const Words& args, const Words& env = {}) {
  Request r;
  r.argv.push_back(programPath());
  r.argv.insert(r.argv.end(), args.begin(), args.end());
  r.env = {"PATH=/usr/bin:/bin"};
  r.env.insert(r.env.end(), env.begin(), env.end());
  r.timeoutSeconds = 60;
  return r;
}

// Both streams are captured unless a test asks for another mode, so a test that breaks one stream
// can still compare the other one byte for byte.
Result runWith(const Words& args, Stream out = Stream::capture, Stream err = Stream::capture,
               const Words& env = {}) {
  Request r = request(args, env);
  r.stdoutMode = out;
  r.stderrMode = err;
  return run(r);
}

std::string show(const Words& args) {
  std::string text;
  // A word longer than 40 bytes is cut to its first 40 and "...", which keeps a failure message
  // readable when a word is 120 KiB long. The brackets make empty words and stray spaces visible.
  for (const std::string& a : args) text += "[" + (a.size() > 40 ? a.substr(0, 40) + "..." : a) + "] ";
  return text;
}

/// Ended by exit (not a signal, not the timeout) with this status.
void expectExit(const Result& r, int status, const std::string& what) {
  // An ASSERT leaves just this helper, not the test that called it, so the caller goes on to
  // compare output even after a failed start. The checks below are EXPECTs so that one failure
  // shows timeout, signal and status together.
  ASSERT_TRUE(r.error.empty()) << what << ": " << r.error;
  EXPECT_FALSE(r.timedOut) << what;
  EXPECT_EQ(r.signal, 0) << what << ": killed by signal " << r.signal;
  EXPECT_TRUE(r.exited) << what;
  EXPECT_EQ(r.status, status) << what << "\nstderr: " << r.err.substr(0, 2000);
}

// The expected text comes from the C library of the test process, so the comparisons follow the
// platform's own wording of an errno instead of a copy typed in here.
std::string systemText(int code) { return std::strerror(code); }

/// The usage text of a command as the pipeline prints it after an error:
/// taken from an invocation that fails its argument check.
std::string usageAfterError(const Words& failing) {
  const Result r = runWith(failing);
  // Everything after the first newline is kept: from "Error: ...\nUsage..." remains "Usage...".
  // Output without a newline gives an empty string, which a caller should rule out before building
  // an expectation from it.
  const std::size_t firstLine = r.err.find('\n');
  return firstLine == std::string::npos ? std::string() : r.err.substr(firstLine + 1);
}

// These are the shells for which a script is expected; another name, such as tcsh in quietWriters,
// is expected to succeed without an error instead.
const Words kShells = {"bash", "zsh", "fish", "powershell"};

// ---------------------------------------------------------------- streams

struct StreamCase {
  Words args;
  int status;
  std::string err;  // expected standard error
};

/// Invocations whose output is all on standard output and whose write
/// failure is, by design, nobody's business: they still succeed.
std::vector<StreamCase> quietWriters() {
  // Plain commands and help expect an empty standard error. The completion requests still expect
  // their closing line there, because just standard output is broken in these runs.
  return {
      {{"log"}, 0, ""},
      {{"login", "x", "y"}, 0, ""},
      {{"pull"}, 0, ""},
      {{"push", "--", "-x"}, 0, ""},
      {{}, 0, ""},
      {{"--help"}, 0, ""},
      {{"log", "-h"}, 0, ""},
      {{"help"}, 0, ""},
      {{"help", "completion", "bash"}, 0, ""},
      {{"completion"}, 0, ""},
      {{"completion", "tcsh"}, 0, ""},
      {{"__complete", ""}, 0, kClosing4},
      {{"__completeNoDesc", "l"}, 0, kClosing4},
      {{"__complete", "log", ""}, 0, kClosing0},
  };
}

TEST(StandardOutputGone, ActionsAndHelpStillSucceed) {
  // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default, so the
  // broken pipe run also proves that the program survives the signal. The other two modes make the
  // write itself return an error.
  for (Stream mode : {Stream::brokenPipe, Stream::closed, Stream::full}) {
    for (const StreamCase& c : quietWriters()) {
      const std::string what = show(c.args) + " stdout mode " + std::to_string(static_cast<int>(mode));
      const Result r = runWith(c.args, mode);
      expectExit(r, c.status, what);
      // The exact comparison is what shows the silence: a message about the failed write would be
      // extra text on standard error and fail here.
      EXPECT_EQ(r.err, c.err) << what;
    }
  }
}

TEST(StandardOutputGone, CompletionScriptReportsTheWriteError) {
  // Pairs each broken stream with the errno its failed write gives: no reader is EPIPE, a closed
  // descriptor is EBADF, and a full device is ENOSPC. The message must name the matching one.
  const std::map<Stream, int> codes = {
      {Stream::brokenPipe, EPIPE}, {Stream::closed, EBADF}, {Stream::full, ENOSPC}};
  for (const std::string& shell : kShells) {
    // One surplus word makes the same subcommand fail its argument check, which yields the usage
    // text expected again after the write error.
    const std::string usage = usageAfterError({"completion", shell, "extra"});
    ASSERT_FALSE(usage.empty());
    for (const auto& [mode, code] : codes) {
      for (const Words& args : {Words{"completion", shell}, Words{"completion", shell, "--no-descriptions"}}) {
        const std::string what = show(args) + " stdout mode " + std::to_string(static_cast<int>(mode));
        const Result r = runWith(args, mode);
        expectExit(r, 1, what);
        // Unlike the quiet writers, a script that could not be written is a failure: status 1, the
        // system's reason, then the usage. A shell that sources a cut script would otherwise see
        // success.
        EXPECT_EQ(r.err, "Error: " + systemText(code) + "\n" + usage) << what;
      }
    }
  }
}

TEST(StandardErrorGone, ErrorsStillFailAndOutputIsWhole) {
  for (Stream mode : {Stream::brokenPipe, Stream::closed, Stream::full}) {
    const std::string m = " stderr mode " + std::to_string(static_cast<int>(mode));
    // With standard error unusable the message is lost, so the status is all that tells the caller
    // about the failure. Standard output must stay empty and not receive the message in its place.
    Result r = runWith({"nosuch"}, Stream::capture, mode);
    expectExit(r, 1, "nosuch" + m);
    EXPECT_EQ(r.out, "");
    // The flag is accepted at the root, as the many -t test shows, but refused after log, so this
    // is a flag error where the case above is an unknown command.
    r = runWith({"log", "--toggle"}, Stream::capture, mode);
    expectExit(r, 1, "log --toggle" + m);
    EXPECT_EQ(r.out, "");
    r = runWith({"log"}, Stream::capture, mode);
    expectExit(r, 0, "log" + m);
    EXPECT_EQ(r.out, "log called\n");
    // An unknown command inside a completion request is not a failure of the request: the answer
    // is just the directive, and the diagnostic goes to standard error, which is lost here.
    r = runWith({"__complete", "nosuch", ""}, Stream::capture, mode);
    expectExit(r, 0, "__complete nosuch" + m);
    EXPECT_EQ(r.out, ":0\n");
    // An unknown help topic ends with status 0 and writes its text to standard error, so nothing
    // is left to see on standard output.
    r = runWith({"help", "nosuch"}, Stream::capture, mode);
    expectExit(r, 0, "help nosuch" + m);
    EXPECT_EQ(r.out, "");
    // The script is whole although standard error is unusable.
    const std::string script = runWith({"completion", "bash"}).out;
    // Guards the comparison below: two empty outputs would be equal and prove nothing.
    ASSERT_GT(script.size(), 1000U);
    r = runWith({"completion", "bash"}, Stream::capture, mode);
    expectExit(r, 0, "completion bash" + m);
    EXPECT_EQ(r.out, script);
  }
}

TEST(BothStreamsGone, StatusStillTells) {
  // With both streams lost, the statuses still differ by command: log and the request ignore their
  // failed write and give 0, while the completion script counts it as an error and gives 1, as do
  // the bad command and the bad flag.
  const std::vector<std::pair<Words, int>> cases = {
      {{"log"}, 0}, {{"nosuch"}, 1}, {{"completion", "zsh"}, 1}, {{"__complete", ""}, 0}, {{"-x"}, 1}};
  for (Stream mode : {Stream::closed, Stream::full, Stream::brokenPipe}) {
    for (const auto& [args, status] : cases) {
      expectExit(runWith(args, mode, mode), status, show(args));
    }
  }
}

// ------------------------------------------------------------- debug file

class TempDir {
 public:
  // Creates a fresh directory, owned by this object and removed with its contents by the
  // destructor. A failure throws, so a test never goes on with an empty path.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kelvane-faults-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so the path must be taken
    // from the pattern after the call, not before.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    // mkdtemp creates the directory with mode 0700. Opening it to 0755 lets a child that gave up
    // its privileges pass through, so that it meets the restriction under test and not this one.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~TempDir() {
    std::error_code ignored;
    // A directory without write permission does not let its entries be deleted, so the owner's
    // rights come back before remove_all. Most tests create no "locked", and the error_code
    // overloads keep that, or a failed removal, from throwing out of a destructor.
    fs::permissions(path_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Returns the bytes unchanged. A file that is missing or cannot be opened gives an empty string,
// the same as an empty file, so a test that must tell them apart needs a check of its own.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The diagnostic for the word "nosuch", expected on standard error whether or not the debug file
// could take it.
const std::string kNoSuchLine = "[Debug] [Error] unable to find a command for arguments: [nosuch]\n";

TEST(DebugFile, FullDeviceIsPassedOverAndTheAnswerKept) {
  const Result r = runWith({"__complete", "nosuch", ""}, Stream::capture, Stream::capture,
                           {"BASH_COMP_DEBUG_FILE=/dev/full"});
  expectExit(r, 0, "debug file /dev/full");
  EXPECT_EQ(r.out, ":0\n");
  // Every write to /dev/full fails with ENOSPC, yet no complaint is expected for a device. Compare
  // the regular file past its size limit, where the failed write is reported.
  EXPECT_EQ(r.err, kNoSuchLine + kClosing0);
}

TEST(DebugFile, FifoWithoutAReaderNeitherBlocksNorLosesTheAnswer) {
  TempDir dir;
  const fs::path fifo = dir.path() / "debug.fifo";
  // Opening a FIFO for writing normally blocks until someone opens it for reading, and nobody does
  // so here. A program that opened it plainly would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const Words& args : {Words{"__complete", "nosuch", ""}, Words{"__complete", ""}}) {
    Request with = request(args, {"BASH_COMP_DEBUG_FILE=" + fifo.string()});
    // Shorter than the usual 60 seconds, so a blocked open ends the test soon. The 5 second bound
    // below also catches a run that waits for a while and then gives up.
    with.timeoutSeconds = 10;
    const auto begin = std::chrono::steady_clock::now();
    const Result r = run(with);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The same request without the variable is the reference, so the test needs no copy of the
    // expected answer and holds for both word lists.
    const Result plain = runWith(args);
    expectExit(r, 0, "debug FIFO without a reader, " + show(args));
    EXPECT_LT(seconds, 5.0) << show(args);
    EXPECT_EQ(r.out, plain.out) << show(args);
    EXPECT_EQ(r.err, plain.err) << show(args);
  }
}

TEST(DebugFile, FifoWithAReaderIsPassedOver) {
  TempDir dir;
  const fs::path fifo = dir.path() / "debug.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // O_NONBLOCK lets the read end open although there is no writer yet, and keeps the read at the
  // end of the test from waiting.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Request with = request({"__complete", "nosuch", ""}, {"BASH_COMP_DEBUG_FILE=" + fifo.string()});
  with.timeoutSeconds = 10;
  const Result r = run(with);
  expectExit(r, 0, "debug FIFO with a reader");
  EXPECT_EQ(r.out, ":0\n");
  EXPECT_EQ(r.err, kNoSuchLine + kClosing0);
  char byte;
  // The reader stayed open, so bytes written by the program would still be in the FIFO and the
  // read would return 1. A result of 0 means that no data is there and no writer is left.
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing is written to a FIFO";
  ::close(reader);
}

/// The program run by the shell under a file-size limit of 4 blocks.
Request underSizeLimit(const Words& args, const Words& env = {}) {
  Request r = request(args, env);
  // After -c and the script, sh takes the next word, the program path, as $0 and the rest as "$@",
  // so the arguments arrive unsplit. exec replaces the shell, so the status or signal seen by the
  // test is the program's own. Shells count a block as 512 or 1024 bytes, which makes the limit
  // 2048 or 4096 bytes.
  r.argv.insert(r.argv.begin(), {"/bin/sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\""});
  return r;
}

TEST(DebugFile, AFailedWriteToARegularFileKeepsTheAnswer) {
  TempDir dir;
  const fs::path file = dir.path() / "debug.log";
  // 8192 bytes lie beyond the limit under either block size.
  const std::string before(8192, 'x');  // past the limit already: every append fails
  std::ofstream(file) << before;
  for (const Words& args : {Words{"__complete", "nosuch", ""}, Words{"__completeNoDesc", "nosuch", ""}}) {
    const Result r = run(underSizeLimit(args, {"BASH_COMP_DEBUG_FILE=" + file.string()}));
    expectExit(r, 0, "debug file past the size limit, " + show(args));
    EXPECT_EQ(r.out, ":0\n") << show(args);
    // Going past the limit raises SIGXFSZ, which ends a process by default; the write returns
    // EFBIG only when the signal is ignored, blocked or handled. The expected order is the
    // diagnostic, then the error naming the file, then the closing line, with the answer itself
    // unchanged.
    EXPECT_EQ(r.err, kNoSuchLine + "Error: cannot write the debug file \"" + file.string() + "\": " +
                         systemText(EFBIG) + "\n" + kClosing0)
        << show(args);
  }
  // Neither run may have added to the file or truncated it: opening it for the debug line must
  // leave the old content whole.
  EXPECT_EQ(readFile(file), before);
}

TEST(SizeLimit, CompletionScriptReportsTheWriteErrorNotASignal) {
  TempDir dir;
  for (const std::string& shell : kShells) {
    const std::string script = runWith({"completion", shell}).out;
    // The script must be larger than the limit at its largest, 4096 bytes, or the write would
    // succeed and the test would show nothing.
    ASSERT_GT(script.size(), 4096U) << shell;
    const std::string usage = usageAfterError({"completion", shell, "extra"});
    Request r = underSizeLimit({"completion", shell});
    // A file-size limit applies to regular files, so standard output has to be one for the script
    // to run into it.
    r.stdoutMode = Stream::file;
    r.stdoutFile = (dir.path() / ("out." + shell)).string();
    const Result result = run(r);
    expectExit(result, 1, "completion " + shell + " past the size limit");
    EXPECT_EQ(result.err, "Error: " + systemText(EFBIG) + "\n" + usage) << shell;
    const std::string written = readFile(r.stdoutFile);
    EXPECT_LT(written.size(), script.size()) << shell;
    // A write that crosses the limit may store its first part, so the file can hold a beginning of
    // the script. It must be an exact prefix, with nothing skipped or repeated.
    EXPECT_EQ(written, script.substr(0, written.size())) << shell;
  }
}

TEST(SizeLimit, ARequestStillAnswersWhole) {
  TempDir dir;
  // The counterpart of the script test: the same limit and a file as standard output, but an
  // answer small enough to fit, so the limit must make no difference.
  Request r = underSizeLimit({"__complete", ""});
  r.stdoutMode = Stream::file;
  r.stdoutFile = (dir.path() / "answer").string();
  const Result result = run(r);
  expectExit(result, 0, "__complete under the size limit");
  EXPECT_EQ(readFile(r.stdoutFile), runWith({"__complete", ""}).out);
}

TEST(DebugFile, FullDeviceUntouchedWithoutAnError) {
  // This request produces no diagnostic, so there is nothing to put in the debug file. The run
  // must look exactly like one without the variable.
  const Result plain = runWith({"__complete", ""});
  const Result r = runWith({"__complete", ""}, Stream::capture, Stream::capture,
                           {"BASH_COMP_DEBUG_FILE=/dev/full"});
  expectExit(r, 0, "debug file /dev/full, no error");
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(r.err, plain.err);
}

/// A debug file that cannot be opened: the answer and standard error are
/// those of the same request without the variable, and no file appears.
void expectPassedOver(const Request& withFile, const Request& without, const fs::path& file,
                      const std::string& what, bool fileExisted = false) {
  // Both requests must be the same apart from the variable, confinement included, and must
  // complete below "nosuch", because the answer is also compared with ":0".
  const Result base = run(without);
  const Result r = run(withFile);
  // When the confinement could not be set up, the program never ran and its output means nothing.
  // The skip leaves just this helper, so a calling loop goes on with its next path.
  if (r.exited && r.status == kConfinementFailed) GTEST_SKIP() << what << ": confinement unavailable here";
  expectExit(base, 0, what + " (baseline)");
  expectExit(r, 0, what);
  EXPECT_EQ(r.out, base.out) << what;
  EXPECT_EQ(r.err, base.err) << what;
  EXPECT_EQ(r.out, ":0\n") << what;
  // A directory given as the debug file was there before the run, so its existence proves nothing.
  // For the other paths, exists() also answers false when a parent is a regular file.
  if (!fileExisted) {
    EXPECT_FALSE(fs::exists(file)) << what;
  }
}

TEST(DebugFile, UnopenablePathsArePassedOver) {
  TempDir dir;
  fs::create_directory(dir.path() / "a-directory");
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before a child runs.
  std::ofstream(dir.path() / "regular") << "x";
  const std::vector<std::pair<std::string, fs::path>> paths = {
      {"the path is a directory", dir.path() / "a-directory"},
      {"the parent is missing", dir.path() / "missing" / "debug.log"},
      {"the parent is a regular file", dir.path() / "regular" / "debug.log"},
      {"the name is empty after the folder", dir.path() / "missing" / ""},
  };
  for (const auto& [what, path] : paths) {
    Request with = request({"__complete", "nosuch", ""}, {"BASH_COMP_DEBUG_FILE=" + path.string()});
    expectPassedOver(with, request({"__complete", "nosuch", ""}), path, what,
                     what == "the path is a directory");
  }
}

TEST(DebugFile, DirectoryWithoutWritePermission) {
  // Root passes every permission check, so the child gives up root first.
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  // Mode 0555 lets the child enter and list the directory but not create a file in it, so the
  // failure comes from creating debug.log and not from reaching it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const fs::path file = locked / "debug.log";
  Request with = request({"__complete", "nosuch", ""}, {"BASH_COMP_DEBUG_FILE=" + file.string()});
  Request without = request({"__complete", "nosuch", ""});
  with.confinement = without.confinement = Confinement::unprivileged;
  // The program may lie in a folder that an unprivileged user cannot enter. That would look like a
  // failure of the debug file, so one run without the variable finds it out first and skips the
  // test.
  const Result probe = run(without);
  if (!probe.error.empty()) GTEST_SKIP() << "the program is not executable by an unprivileged user: " << probe.error;
  expectPassedOver(with, without, file, "directory without write permission");
}

TEST(DebugFile, ReadOnlyMount) {
  TempDir dir;
  const fs::path ro = dir.path() / "ro";
  fs::create_directory(ro);
  std::ofstream(ro / "existing.log") << "before\n";
  // One name has to be created and the other is already there, since a read-only mount refuses
  // both creating a file and opening one for writing.
  for (const fs::path& file : {ro / "new.log", ro / "existing.log"}) {
    Request with = request({"__complete", "nosuch", ""}, {"BASH_COMP_DEBUG_FILE=" + file.string()});
    Request without = request({"__complete", "nosuch", ""});
    // The baseline is confined in the same way, so a difference in output can come just from the
    // variable.
    with.confinement = without.confinement = Confinement::readOnlyMount;
    with.readOnlyPath = without.readOnlyPath = ro.string();
    expectPassedOver(with, without, file, "read-only mount, " + file.filename().string(),
                     file.filename() == "existing.log");
  }
  EXPECT_EQ(readFile(ro / "existing.log"), "before\n");
}

TEST(DebugFile, NameOfInvalidUtf8) {
  TempDir dir;
  // The bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 needs a continuation byte, which "(" is
  // not. The name must reach the file system byte for byte, or readFile finds nothing under it.
  const fs::path file = dir.path() / "\xff\xfe\xc3(.log";
  const Result r = runWith({"__complete", "nosuch", ""}, Stream::capture, Stream::capture,
                           {"BASH_COMP_DEBUG_FILE=" + file.string()});
  expectExit(r, 0, "debug file with an invalid name");
  EXPECT_EQ(readFile(file), "[Debug] [Error] unable to find a command for arguments: [nosuch]\n");
  // The mode is compared exactly: 0644, as left by the umask in force. A umask of 077, for
  // example, would leave 0600 and fail here.
  EXPECT_EQ((fs::status(file).permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(DebugFile, ConcurrentRequestsAppendWholeLines) {
  TempDir dir;
  const fs::path file = dir.path() / "debug.log";
  constexpr int kProcesses = 48;
  constexpr int kRounds = 4;
  // A multiset keeps equal lines apart, so a line written twice shows up as a difference; a plain
  // set would hide it.
  std::multiset<std::string> expected;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> pids;
    for (int i = 0; i < kProcesses; ++i) {
      // Long lines, so that a torn write would show.
      const std::string word = std::string("w").append(std::to_string(round)) + "-" + std::to_string(i) + "-" +
                               std::string(3000 + 37 * i, static_cast<char>('a' + i % 26));
      expected.insert("[Debug] [Error] unable to find a command for arguments: [" + word + "]");
      // start returns without waiting for the child, so up to 48 requests append at once. They are
      // all waited for before the next round begins, and before the file is read.
      pids.push_back(start(request({"__complete", word, ""}, {"BASH_COMP_DEBUG_FILE=" + file.string()})));
    }
    for (pid_t pid : pids) EXPECT_EQ(wait(pid), 0);
  }
  const std::string content = readFile(file);
  ASSERT_FALSE(content.empty());
  // getline also accepts a last line without its newline, so the end of the file is checked
  // separately.
  EXPECT_EQ(content.back(), '\n');
  std::multiset<std::string> found;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) found.insert(line);
  EXPECT_EQ(found.size(), expected.size());
  EXPECT_TRUE(found == expected) << "a line was torn, lost or doubled";
}

// -------------------------------------------------------------- arguments

TEST(Arguments, OneOf120KiB) {
  // Linux takes at most 128 KiB in one argument.
  std::string word;
  // 120 KiB is 122880 bytes, which leaves room below 131072 for the terminating NUL and for the
  // "x" or "--" put in front further down.
  for (std::size_t i = 0; word.size() < 120 * 1024; ++i) word += static_cast<char>('a' + i % 26);
  Result r = runWith({"log", word});
  expectExit(r, 0, "log <120 KiB>");
  EXPECT_EQ(r.out, "log called\n");

  r = runWith({"x" + word});
  expectExit(r, 1, "<120 KiB> as a command");
  // The whole word must come back in the message: a fixed buffer or a shortened echo would show
  // here.
  EXPECT_EQ(r.err, "Error: unknown command \"x" + word + "\" for \"kelvane-cli\"\nRun 'kelvane-cli --help' for usage.\n");

  r = runWith({"__complete", word, ""});
  expectExit(r, 0, "__complete <120 KiB> ''");
  EXPECT_EQ(r.out, ":0\n");
  EXPECT_EQ(r.err, "[Debug] [Error] unable to find a command for arguments: [" + word + "]\n" + kClosing0);

  r = runWith({"__complete", "log", word});
  expectExit(r, 0, "__complete log <120 KiB>");
  EXPECT_EQ(r.out, ":0\n");

  r = runWith({"__complete", "--" + word});
  expectExit(r, 0, "__complete --<120 KiB>");
  EXPECT_EQ(r.out, ":4\n");

  r = runWith({"help", word});
  expectExit(r, 0, "help <120 KiB>");
  // The text before the word has 21 characters and the text after it 3, which gives the 24. The
  // usage that follows is left out of the comparison.
  EXPECT_EQ(r.err.substr(0, word.size() + 24), "Unknown help topic [`" + word + "`]\n");
}

TEST(Arguments, HundredThousand) {
  constexpr std::size_t kCount = 100000;
  const long argMax = ::sysconf(_SC_ARG_MAX);
  // sysconf returns -1 when it has no definite limit, so just a positive value counts. Each word
  // costs an 8-byte pointer plus 2 or 3 bytes of text, so 16 bytes a word, 1600000 in all, leaves
  // a margin for the rest.
  if (argMax > 0 && static_cast<std::size_t>(argMax) < kCount * 16) GTEST_SKIP() << "ARG_MAX is " << argMax;
  // Puts the repeated word between head and tail. In a completion request the last word is the one
  // being completed, which is why some calls end with an empty word or "-".
  const auto many = [](Words head, const std::string& word, Words tail = {}) {
    head.insert(head.end(), kCount, word);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const auto timed = [](const Words& args, const std::string& what) {
    const auto begin = std::chrono::steady_clock::now();
    Result r = runWith(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Time that grows with the square of the count would pass this bound long before the 60 second
    // timeout. The result is returned even when the bound fails, so its content is still checked.
    EXPECT_LT(seconds, 20.0) << what << " took " << seconds << " s";
    return r;
  };
  Result r = timed(many({"log"}, "a"), "log a...");
  expectExit(r, 0, "log and 100000 words");
  EXPECT_EQ(r.out, "log called\n");

  r = timed(many({"__complete", "log"}, "a", {""}), "__complete log a... ''");
  expectExit(r, 0, "__complete log and 100000 words");
  EXPECT_EQ(r.out, ":0\n");
  EXPECT_EQ(r.err, kClosing0);

  r = timed(many({"__complete"}, "-t", {"-"}), "__complete -t... -");
  expectExit(r, 0, "__complete and 100000 -t");
  // The answer offers just the help flag; -t, already on the line, is not offered again.
  EXPECT_EQ(r.out, "--help\thelp for kelvane-cli\n-h\thelp for kelvane-cli\n:4\n");

  // The root has no action: given its own flag many times it shows its help.
  r = timed(many({}, "-t"), "-t...");
  expectExit(r, 0, "100000 -t");
  EXPECT_EQ(r.out, runWith({}).out);
  EXPECT_EQ(r.err, "");

  r = timed(many({"nosuch"}, "a"), "nosuch a...");
  expectExit(r, 1, "nosuch and 100000 words");
  EXPECT_EQ(r.err, "Error: unknown command \"nosuch\" for \"kelvane-cli\"\nRun 'kelvane-cli --help' for usage.\n");

  r = timed(many({"__complete"}, "zz", {""}), "__complete zz... ''");
  expectExit(r, 0, "__complete and 100000 unknown words");
  std::string list = "[zz";
  // The first word is in the string already, so the loop adds 99999 more and the list has exactly
  // as many words as were passed.
  for (std::size_t i = 1; i < kCount; ++i) list += " zz";
  EXPECT_EQ(r.err, "[Debug] [Error] unable to find a command for arguments: " + list + "]\n" + kClosing0);
}

/// Framing and status that hold for every input.
void expectWellFormed(const Words& args, const Result& r) {
  const std::string what = show(args);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.timedOut) << what;
  ASSERT_EQ(r.signal, 0) << what;
  ASSERT_TRUE(r.status == 0 || r.status == 1) << what << " status " << r.status;
  bool carriageReturn = false;
  // Messages can echo the words, so a carriage return in the output is acceptable if one was
  // typed. Without one, its presence means the program made it.
  for (const std::string& a : args) carriageReturn = carriageReturn || a.find('\r') != std::string::npos;
  for (const std::string* text : {&r.out, &r.err}) {
    EXPECT_TRUE(text->empty() || text->back() == '\n') << what;
    if (!carriageReturn) {
      EXPECT_EQ(text->find('\r'), std::string::npos) << what;
    }
  }
  // Checks both directions: status 1 needs a standard error that starts with "Error: ", and such a
  // start needs status 1. Searching backwards from position 0 tests the prefix without scanning
  // the text.
  EXPECT_EQ(r.status == 1, r.err.rfind("Error: ", 0) == 0) << what << "\n" << r.err;
  if (r.status == 1) {
    EXPECT_EQ(r.out, "") << what;
  }
  const bool request = !args.empty() && (args[0] == "__complete" || args[0] == "__completeNoDesc");
  // A request without any word has nothing to complete and no directive is demanded of it; the
  // general checks above still apply.
  if (request && args.size() > 1) {
    ASSERT_GE(r.out.size(), 3U) << what;
    // Starting two before the end skips the final newline and finds the one before the last line:
    // in "a\n:4\n", of size 5, the search starts at 3 and finds 1, so the directive starts at 2.
    // An answer of just ":4\n" finds none and is taken whole. The size check above keeps the
    // subtraction from wrapping.
    const std::size_t last = r.out.rfind('\n', r.out.size() - 2);
    const std::string directive = r.out.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_TRUE(directive == ":0\n" || directive == ":4\n") << what << "\n" << r.out;
    EXPECT_TRUE(r.err.ends_with(directive == ":0\n" ? kClosing0 : kClosing4)) << what;
  }
}

TEST(Arguments, ArbitraryBytes) {
  // Words drawn from pieces the grammar cares about and from every byte but NUL.
  const Words pieces = {"log", "help", "completion", "bash", "__complete", "__completeNoDesc", "-", "--",
                        "-t", "--toggle", "-h", "--help", "=", "false", "\xff", "\xc3", "\xed\xa0\x80",
                        "\xf4\x90\x80\x80", "\xc0\xaf", "\xe2\x80\xa8", "\t", "\n", "\r", "`", "\"", "'",
                        "\\", " ", "\x7f", "\xef\xbb\xbf"};
  // The seed is fixed and the output of mt19937 is laid down by the standard, so each run draws
  // the same 400 argument lists and a failure can be repeated. Adding a draw changes all the words
  // after it.
  std::mt19937 random(20261221);
  for (int i = 0; i < 400; ++i) {
    Words args;
    if (random() % 3 == 0) args.push_back(random() % 2 ? "__complete" : "__completeNoDesc");
    const int count = 1 + static_cast<int>(random() % 5);
    for (int w = 0; w < count; ++w) {
      std::string word;
      // From 0 to 3 pieces make up a word; 0 gives an empty word, which is a valid argument too.
      const int parts = static_cast<int>(random() % 4);
      for (int p = 0; p < parts; ++p) {
        if (random() % 2) {
          word += pieces[random() % pieces.size()];
        } else {
          // The range is 1 to 255: a NUL would end the argument early, and the child would get a
          // different word than the one checked.
          word += static_cast<char>(1 + random() % 255);
        }
      }
      args.push_back(word);
    }
    expectWellFormed(args, runWith(args));
    // A failed ASSERT inside expectWellFormed returns from that helper alone, so the loop has to
    // stop itself and not bury the first failure under later ones.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// ----------------------------------------------------------- invalid UTF-8

TEST(InvalidUtf8, EveryPlaceAWordCanTake) {
  const std::string rootUsage = usageAfterError({"--nosuch"});
  const std::string completionHelp = runWith({"completion"}).out;
  struct Case {
    Words args;
    int status;
    std::string out, err;
  };
  // Two spellings of a bad byte are expected. Inside quotes, an error shows it as the text \xff,
  // while an unknown flag's name and the debug lines carry the raw byte. The shorthand flag row
  // has both in one message.
  const std::vector<Case> cases = {
      {{"\xff"}, 1, "", "Error: unknown command \"\\xff\" for \"kelvane-cli\"\nRun 'kelvane-cli --help' for usage.\n"},
      {{"lo\xff"}, 1, "",
       "Error: unknown command \"lo\\xff\" for \"kelvane-cli\"\n\nDid you mean this?\n\tlog\n\n"
       "Run 'kelvane-cli --help' for usage.\n"},
      {{"\xed\xa0\x80"}, 1, "",
       "Error: unknown command \"\\xed\\xa0\\x80\" for \"kelvane-cli\"\nRun 'kelvane-cli --help' for usage.\n"},
      {{"--\xff"}, 1, "", "Error: unknown flag: --\xff\n" + rootUsage},
      {{"-\xff"}, 1, "", "Error: unknown shorthand flag: '\\xff' in -\xff\n" + rootUsage},
      {{"--toggle=\xc3"}, 1, "",
       "Error: invalid argument \"\\xc3\" for \"-t, --toggle\" flag: parseBool: parsing \"\\xc3\": invalid syntax\n" +
           rootUsage},
      {{"log", "\xff\xfe", "\xc0\xaf"}, 0, "log called\n", ""},
      {{"completion", "\xff"}, 0, completionHelp, ""},
      {{"__complete", "\xff", ""}, 0, ":0\n", "[Debug] [Error] unable to find a command for arguments: [\xff]\n" + kClosing0},
      {{"__complete", "l\xff"}, 0, ":4\n", kClosing4},
      {{"__complete", "log", "\xff"}, 0, ":0\n", kClosing0},
      {{"__complete", "--\xff="}, 0, ":0\n",
       "[Debug] [Error] Subcommand 'kelvane-cli' does not support flag '\xff'\n" + kClosing0},
  };
  for (const Case& c : cases) {
    const Result r = runWith(c.args);
    expectExit(r, c.status, show(c.args));
    EXPECT_EQ(r.out, c.out) << show(c.args);
    EXPECT_EQ(r.err, c.err) << show(c.args);
  }
  // The usage that follows an unknown topic is the root's at that moment
  // (without its help flag), the same for every topic.
  const std::string helpUsage = usageAfterError({"help", "nosuch"});
  const Result help = runWith({"help", "\xff", "a`b", "\t", "\xef\xbb\xbf"});
  expectExit(help, 0, "help with odd topics");
  // Each topic is quoted by its content: a tab stays raw between backquotes, a word with a
  // backquote gets double quotes, and a bad byte or a byte order mark is escaped between double
  // quotes.
  EXPECT_EQ(help.err, "Unknown help topic [\"\\xff\" \"a`b\" `\t` \"\\ufeff\"]\n" + helpUsage);
}

// ------------------------------------------------------------ environment

TEST(Environment, OddDescriptionAndActiveHelpValues) {
  const std::string on = runWith({"__complete", ""}).out;
  const std::string off = runWith({"__completeNoDesc", ""}).out;
  // If both answers were equal, the table below could not tell on from off.
  ASSERT_NE(on, off);
  const std::string huge(100000, 'T');
  // Values are matched exactly: 0, f, False and FALSE turn descriptions off, while fALSE, "no" or
  // an added space or newline leave them on. An empty program variable falls through to the ARGOT
  // one, but a non-empty value that is not understood does not: \xff with ARGOT set to 0 stays on.
  // The active help rows expect no effect on this answer. The pointers refer to the two strings
  // above.
  const std::vector<std::pair<Words, const std::string*>> cases = {
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS="}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS= false"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=false "}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=fALSE"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=no"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=\xff"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=0\n"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS==0"}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=" + huge}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=FALSE"}, &off},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=f"}, &off},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=0"}, &off},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=", "ARGOT_COMPLETION_DESCRIPTIONS=False"}, &off},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=\xff", "ARGOT_COMPLETION_DESCRIPTIONS=0"}, &on},
      {{"ARGOT_COMPLETION_DESCRIPTIONS=\t0"}, &on},
      {{"KELVANE_CLI_ACTIVE_HELP=0"}, &on},
      {{"KELVANE_CLI_ACTIVE_HELP=00", "ARGOT_ACTIVE_HELP= 0"}, &on},
      {{"KELVANE_CLI_ACTIVE_HELP=\xff\n", "ARGOT_ACTIVE_HELP=0"}, &on},
      {{"KELVANE_CLI_ACTIVE_HELP=", "ARGOT_ACTIVE_HELP=" + huge}, &on},
      {{"KELVANE_CLI_COMPLETION_DESCRIPTIONS=0", "KELVANE_CLI_ACTIVE_HELP=0"}, &off},
  };
  for (const auto& [env, expected] : cases) {
    const Result r = runWith({"__complete", ""}, Stream::capture, Stream::capture, env);
    expectExit(r, 0, show(env));
    EXPECT_EQ(r.out, *expected) << show(env);
    EXPECT_EQ(r.err, kClosing4) << show(env);
  }
}

// --------------------------------------------------- regressions found here

// Resolving the typed words inside a request once marked the request command
// itself as called through its alias when the user had typed that alias, and
// the answer lost its descriptions.
TEST(Regression, TypedAliasOfTheRequestCommandKeepsDescriptions) {
  // The first word runs the request and the second is part of the line being completed. The
  // descriptions after the tab must remain, because the alias without them was typed and not
  // invoked.
  const Result r = runWith({"__complete", "__completeNoDesc", "-"});
  expectExit(r, 0, "__complete __completeNoDesc -");
  EXPECT_EQ(r.out, "--help\thelp for __complete\n-h\thelp for __complete\n:4\n");
  EXPECT_EQ(r.err, kClosing4);
}

}  // namespace
}  // namespace faults
