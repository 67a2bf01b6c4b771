// The process's services on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <argot/platform/detail/lines.hpp>
#include <argot/platform/detail/programs.hpp>
#include <argot/platform/system.hpp>

extern char** environ;

namespace argot::platform {

namespace {

// A failure's message is the system's own text for errno ("Broken pipe"),
// which the pipeline shows after "Error: ".
Error systemError(int code) { return Error(std::strerror(code)); }

// Writes every byte, resuming after signals and partial writes.
Status writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemError(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Unbuffered: every byte has reached the descriptor when write returns, so
// nothing is lost when the process ends with _exit.
class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  Status write(std::string_view bytes) override { return writeAll(fd_, bytes); }

 private:
  int fd_;
};

// The base name of the executable of a process, or nothing when the system
// does not say (no /proc, another user's process, a process that has ended).
std::optional<std::string> executableBaseName(pid_t pid) {
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      break;
    }
    target.resize(target.size() * 2);
  }
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

// --- hidden input --------------------------------------------------------------

// The terminal's settings from before echo went off and while it is off,
// and the actions of the signals that end a process from the keyboard or
// from outside, to put back. One hidden read at a time: a process asks one
// person one question.
struct termios savedTerminal;
struct termios quietTerminal;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction savedActions[sizeof kEndingSignals / sizeof kEndingSignals[0]];
// Ctrl-Z and the continue after it: the terminal is put back while the
// process is stopped, and echo goes off again when it goes on.
struct sigaction savedStop;
struct sigaction savedContinue;
// The prompt, shown again after a stop: the shell has written over the line.
std::string_view shownPrompt;
volatile sig_atomic_t continued = 0;

// Puts the terminal back, then lets the signal do what it did before
// (end the process, as a rule). Only async-signal-safe calls.
extern "C" void restoreAndResend(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
    if (kEndingSignals[i] == signal) ::sigaction(signal, &savedActions[i], nullptr);
  }
  ::raise(signal);
}

// Echo off again: after a stop this handler's, or one by SIGSTOP, which
// no handler sees.
extern "C" void quietAgain(int) {
  const int saved = errno;
  continued = 1;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  errno = saved;
}

// Ctrl-Z: the terminal as it was while the process is stopped, then, when
// it goes on, echo off and the prompt again. A stop the system refuses (a
// process group without a shell to continue it) leaves the read hidden.
extern "C" void stopWithTerminalBack(int) {
  const int saved = errno;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  struct sigaction mine {};
  ::sigaction(SIGTSTP, &savedStop, &mine);
  continued = 0;
  // Blocked while this handler runs: pending until unblocked, then stops.
  ::raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(SIGTSTP, &mine, nullptr);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  if (continued != 0) (void)::write(STDERR_FILENO, shownPrompt.data(), shownPrompt.size());
  errno = saved;
}

// Echo off for the life of the object (the line end still shows), back on
// when it ends, while the process is stopped, and when a signal ends the
// process first.
class EchoOff {
 public:
  explicit EchoOff(std::string_view prompt) {
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    shownPrompt = prompt;
    struct sigaction action {};
    action.sa_handler = restoreAndResend;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
      ::sigaction(kEndingSignals[i], &action, &savedActions[i]);
    }
    // A read resumes after either: SA_RESTART.
    action.sa_flags = SA_RESTART;
    action.sa_handler = stopWithTerminalBack;
    ::sigaction(SIGTSTP, &action, &savedStop);
    action.sa_handler = quietAgain;
    ::sigaction(SIGCONT, &action, &savedContinue);
    quietTerminal = savedTerminal;
    quietTerminal.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quietTerminal.c_lflag |= ECHONL;
    // TCSANOW: a line typed ahead is kept, not thrown away.
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal) == 0;
    if (!active_) restoreActions();
  }
  ~EchoOff() {
    if (!active_) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    restoreActions();
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  static void restoreActions() {
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
      ::sigaction(kEndingSignals[i], &savedActions[i], nullptr);
    }
    ::sigaction(SIGTSTP, &savedStop, nullptr);
    ::sigaction(SIGCONT, &savedContinue, nullptr);
    shownPrompt = {};
  }
  bool active_ = false;
};

// One line of standard input.
std::optional<std::string> readInputLine() {
  return detail::readByteLine([]() -> std::optional<char> {
    for (;;) {
      char c = 0;
      const ssize_t n = ::read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      return c;
    }
  });
}

class PosixSystem final : public System {
 public:
  PosixSystem() {
    // A reader that went away, or a file-size limit reached, must show up
    // as a failed write (EPIPE, EFBIG), not as the death of the process.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
  }

  Output& standardOutput() override { return out_; }
  Output& standardError() override { return err_; }

  bool isTerminal(StandardStream stream) override { return ::isatty(fdOf(stream)) == 1; }

  std::optional<std::size_t> terminalColumns(StandardStream stream) override {
    const int fd = fdOf(stream);
    if (::isatty(fd) != 1) return std::nullopt;
    struct winsize size {};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
    return size.ws_col;
  }

  bool inputIsTerminal() override { return ::isatty(STDIN_FILENO) == 1; }

  std::optional<std::string> readLine(std::string_view prompt, bool hidden) override {
    if (!hidden) {
      (void)err_.write(prompt);
      return readInputLine();
    }
    // Echo off before the prompt shows: what is typed once it shows is hidden.
    const EchoOff quiet(prompt);
    (void)err_.write(prompt);
    return readInputLine();
  }

  // A terminal here takes escapes as they are.
  bool enableColorEscapes(StandardStream stream) override { return isTerminal(stream); }

  std::optional<std::string> getEnv(std::string_view name) override {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    // Names are short: terminated on the stack rather than in an allocation.
    char buffer[128];
    std::string longName;
    const char* terminated = buffer;
    if (name.size() < sizeof buffer) {
      std::memcpy(buffer, name.data(), name.size());
      buffer[name.size()] = '\0';
    } else {
      longName.assign(name);
      terminated = longName.c_str();
    }
    const char* value = ::getenv(terminated);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

  std::optional<Status> appendToFile(std::string_view path, std::string_view text) override {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string name(path);
    // Without waiting: a FIFO that nobody reads would block open (and a
    // write) forever. No controlling terminal is taken from a device.
    int fd;
    do {
      fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                  0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    // Only a regular file is written; a FIFO, a device or a socket is passed
    // over as if it could not be opened.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return std::nullopt;
    }
    Status written = writeAll(fd, text);
    // close may report a failure that a delayed write met; only the first
    // failure is told.
    if (::close(fd) != 0 && written.ok() && errno != EINTR) {
      return Status(systemError(errno));
    }
    return written;
  }

  bool startedFromExplorer() override {
    const std::optional<std::string> parent = executableBaseName(::getppid());
    return parent && *parent == "explorer.exe";
  }

  void sleepSeconds(unsigned seconds) override {
    // sleep returns early when a signal arrives; go on with the rest.
    while (seconds > 0) seconds = ::sleep(seconds);
  }

  [[noreturn]] void exit(int status) override {
    // Our own streams are unbuffered; flush anything else written through
    // the C library before leaving without running destructors.
    std::fflush(nullptr);
    ::_exit(status);
  }

 private:
  static int fdOf(StandardStream stream) {
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  }

  FdOutput out_{STDOUT_FILENO};
  FdOutput err_{STDERR_FILENO};
};

/// What a path names as a program: nothing (missing, a folder), a file
/// this process may run, or one it may not.
std::optional<FoundProgram> programAt(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FoundProgram{path, ::access(path.c_str(), X_OK) == 0};
}

std::vector<std::string> pathFolders(System& system) {
  const std::optional<std::string> path = system.getEnv("PATH");
  if (!path) return {};
  return detail::searchFolders(*path, ':', true);
}

/// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

using Clock = std::chrono::steady_clock;

// The milliseconds left before the deadline, for poll(): 0 once it passed.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<decltype(left)>(left, 1'000'000));
}

// Whether the descriptor became readable (or closed) before the deadline.
bool readyBy(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int n = ::poll(&ready, 1, millisecondsLeft(deadline));
    if (n < 0 && errno == EINTR) continue;
    return n != 0;
  }
}

// Whether the process ended before the deadline. Where the system cannot
// wait for a process with a limit, it is taken as ended, and the caller's
// wait has none.
bool endedBy(pid_t pid, Clock::time_point deadline) {
#ifdef SYS_pidfd_open
  Descriptor process;
  process.fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (process.fd >= 0) return readyBy(process.fd, deadline);
#endif
  (void)pid;
  (void)deadline;
  return true;
}

}  // namespace

std::optional<FoundProgram> System::findProgram(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<FoundProgram> unrunnable;
  for (const std::string& folder : pathFolders(*this)) {
    std::optional<FoundProgram> found = programAt(folder + "/" + std::string(name));
    if (!found) continue;
    // As the shells do: a file that may not be run gives way to a later one.
    if (found->executable) return found;
    if (!unrunnable) unrunnable = std::move(found);
  }
  return unrunnable;
}

std::vector<std::pair<std::string, std::string>> System::programsStartingWith(
    std::string_view prefix) {
  std::map<std::string, std::string> programs;
  for (const std::string& folder : pathFolders(*this)) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) continue;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name.size() <= prefix.size() || !name.starts_with(prefix)) continue;
      const std::string word(name.substr(prefix.size()));
      if (programs.contains(word)) continue;
      const std::string path = folder + "/" + std::string(name);
      const std::optional<FoundProgram> found = programAt(path);
      if (found && found->executable) programs.emplace(word, path);
    }
    ::closedir(dir);
  }
  return {programs.begin(), programs.end()};
}

ProgramExit System::runProgram(std::string_view path, const std::vector<std::string>& arguments,
                               ProgramStreams streams, std::chrono::milliseconds timeLimit) {
  ProgramExit result;
  const auto notStarted = [&result](int error) {
    result.outcome = ProgramExit::Outcome::NotStarted;
    result.reason = std::strerror(error);
    return result;
  };
  const std::string program(path);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const bool capture = streams == ProgramStreams::CaptureOutput;
  const bool limited = capture && timeLimit.count() > 0;
  const Clock::time_point deadline = Clock::now() + timeLimit;
  Descriptor readEnd;
  Descriptor writeEnd;
  if (capture) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return notStarted(errno);
    readEnd.fd = ends[0];
    writeEnd.fd = ends[1];
  }

  // The program starts with the signals this process ignores (a broken
  // pipe, a file-size limit) back at their defaults.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT}) sigaddset(&defaults, sig);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A limited run has a process group of its own, so that what it started
  // ends with it.
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                                             (limited ? POSIX_SPAWN_SETPGROUP : 0)));
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (capture) {
    ::posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Run in the foreground, the terminal's interrupt reaches the program,
  // which decides; this process waits to tell how it ended.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  if (!capture) {
    ::sigaction(SIGINT, &ignore, &oldInterrupt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
  }
  pid_t pid = 0;
  const int error =
      ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  if (capture) {
    ::close(writeEnd.fd);  // the output ends when the program's copy closes
    writeEnd.fd = -1;
  }
  int status = 0;
  bool timedOut = false;
  if (error == 0) {
    char buffer[4096];
    while (capture) {
      if (limited && !readyBy(readEnd.fd, deadline)) {
        timedOut = true;
        break;
      }
      const ssize_t n = ::read(readEnd.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
    // Its output may end before it does.
    if (limited && !timedOut) timedOut = !endedBy(pid, deadline);
    if (timedOut) ::kill(-pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!capture) {
    ::sigaction(SIGINT, &oldInterrupt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
  }
  if (error != 0) return notStarted(error);
  if (timedOut) {
    result.outcome = ProgramExit::Outcome::TimedOut;
    result.reason = "timed out";
  } else if (WIFSIGNALED(status)) {
    result.outcome = ProgramExit::Outcome::Signalled;
    result.code = WTERMSIG(status);
    result.reason = ::strsignal(result.code);
  } else {
    result.code = WEXITSTATUS(status);
  }
  return result;
}

System& processSystem() {
  static PosixSystem system;
  return system;
}

std::vector<std::string> processArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

}  // namespace argot::platform
