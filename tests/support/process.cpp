/*
 * Runs a program as a child process for the tests, with chosen streams, environment, directory,
 * umask and confinement. Everything that allocates is prepared before fork; the child then only
 * makes system calls and execs. The blocking call learns of a failed start through a close-on-exec
 * pipe, then collects output and exit status until the child ends or its time is up. A second,
 * lighter pair of functions starts a child without capturing and waits for it later.
 */
#include "process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace test_support {

namespace {

struct Fd {
  int fd = -1;
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  // Can be called repeatedly: fd goes back to -1, so the destructor does not close a number that
  // may have been reused.
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

std::string systemError(const char* what, int code) {
  return std::string(what) + ": " + std::strerror(code);
}

// Close-on-exec: the child keeps only what dup2 puts on 0, 1 and 2.
bool makePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.fd = fds[0];
  writeEnd.fd = fds[1];
  return true;
}

bool usesPipe(Stream mode) { return mode == Stream::capture || mode == Stream::brokenPipe; }

// The file that execvp would run for argv[0], searched in our own PATH (as a
// wrapper such as "wine" is named); empty when there is none.
std::string resolve(const std::string& name, int& error) {
  // A name with a slash is not checked here; if it cannot be run, execve fails in the child.
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/bin:/usr/bin";
  // ENOENT stands unless some directory holds a regular file we may not execute; the search still
  // goes on to later directories.
  error = ENOENT;
  for (;;) {
    const std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // An empty entry means the current directory: with PATH "/bin:" the second round has an empty
    // dir and tries "./name".
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      error = EACCES;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// The pointers borrow from texts, which must outlive them unchanged; the closing null is what
// execve needs to find the end.
std::vector<char*> pointers(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

// What the child needs, prepared before fork: after it, only
// async-signal-safe calls.
struct Launch {
  // shellArgv points into this string, so it must not change, nor the struct be moved, once
  // prepare has filled it.
  std::string file;
  std::vector<char*> argv;
  std::vector<char*> envp;
  std::vector<char*> shellArgv;  // a file without a #! line runs under /bin/sh, as with execvp
  int stdoutPipe = -1;
  int stderrPipe = -1;
  int report = -1;  // gets errno when the start fails after fork
};

// Uses _exit so that the forked copy neither runs the parent's exit handlers nor flushes its
// buffered output. Without a report pipe, status 127 is the only trace of the failure.
[[noreturn]] void childFails(const Launch& launch, int code) {
  if (launch.report >= 0) {
    ssize_t ignored = ::write(launch.report, &code, sizeof code);
    (void)ignored;
  }
  ::_exit(127);
}

// The copy made by dup2 lacks close-on-exec, so it survives execve while the original descriptor
// goes away. A broken pipe is set up just like a captured one; the difference is that the parent
// has already closed the read end.
void setUpStream(const Launch& launch, Stream mode, int target, int pipeWrite,
                 const std::string& file) {
  int fd = -1;
  switch (mode) {
    case Stream::closed: ::close(target); return;
    case Stream::capture:
    case Stream::brokenPipe: fd = pipeWrite; break;
    case Stream::full: fd = ::open("/dev/full", O_WRONLY); break;
    case Stream::null: fd = ::open("/dev/null", O_WRONLY); break;
    case Stream::file: fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
  }
  if (fd < 0 || ::dup2(fd, target) < 0) childFails(launch, errno);
}

// A failure here exits with kConfinementFailed and sends nothing to the report pipe, so the caller
// sees an ordinary exit status.
void confine(const SpawnRequest& request) {
  switch (request.confinement) {
    case Confinement::none: return;
    case Confinement::unprivileged:
      if (::geteuid() == 0) {
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
          ::_exit(kConfinementFailed);
      }
      return;
    case Confinement::readOnlyMount: {
      const char* path = request.readOnlyPath.c_str();
      // The order matters: a mount namespace of our own, then private propagation so that nothing
      // reaches the host's mounts, then the path bound onto itself to make it a mount point, and
      // last a remount that makes just that mount read-only.
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
          ::mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        ::_exit(kConfinementFailed);
      return;
    }
  }
}

// Confinement comes last before execve, so the output files are opened and the directory entered
// with the runner's own rights. The requested umask is also set after the output files are created
// and does not affect their modes.
[[noreturn]] void runChild(const SpawnRequest& request, const Launch& launch) {
  // Every signal at its default and none blocked, as from a shell: the
  // runner ignores SIGPIPE, the program under test must not inherit that.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; ++s) ::sigaction(s, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  const int in = ::open("/dev/null", O_RDONLY);
  if (in < 0 || ::dup2(in, 0) < 0) childFails(launch, errno);
  setUpStream(launch, request.stdoutMode, 1, launch.stdoutPipe, request.stdoutFile);
  setUpStream(launch, request.stderrMode, 2, launch.stderrPipe, request.stderrFile);
  if (!request.directory.empty() && ::chdir(request.directory.c_str()) != 0)
    childFails(launch, errno);
  ::umask(static_cast<mode_t>(request.umask));
  confine(request);
  ::execve(launch.file.c_str(), launch.argv.data(), launch.envp.data());
  if (errno == ENOEXEC) ::execve("/bin/sh", launch.shellArgv.data(), launch.envp.data());
  childFails(launch, errno);
}

bool prepare(const SpawnRequest& request, Launch& launch, std::string& error) {
  if (request.argv.empty()) {
    error = "nothing to run";
    return false;
  }
  int code = 0;
  launch.file = resolve(request.argv[0], code);
  if (launch.file.empty()) {
    error = "cannot run " + request.argv[0] + ": " + std::strerror(code);
    return false;
  }
  launch.argv = pointers(request.argv);
  launch.envp = pointers(request.env);
  launch.shellArgv = {const_cast<char*>("sh"), const_cast<char*>(launch.file.c_str())};
  // The resolved file replaces argv[0]: {"run", "-v"} found as /x/run becomes {"sh", "/x/run",
  // "-v"}.
  launch.shellArgv.insert(launch.shellArgv.end(), launch.argv.begin() + 1, launch.argv.end());
  return true;
}

}  // namespace

// When the program could not be started, error is set and neither exited nor signal is filled in.
SpawnResult spawnAndWait(const SpawnRequest& request) {
  SpawnResult result;
  Launch launch;
  if (!prepare(request, launch, result.error)) return result;

  Fd outRead, outWrite, errRead, errWrite, reportRead, reportWrite;
  if ((usesPipe(request.stdoutMode) && !makePipe(outRead, outWrite)) ||
      (usesPipe(request.stderrMode) && !makePipe(errRead, errWrite)) ||
      !makePipe(reportRead, reportWrite)) {
    result.error = systemError("pipe", errno);
    return result;
  }
  // A reader that is gone before the program starts.
  if (request.stdoutMode == Stream::brokenPipe) outRead.reset();
  if (request.stderrMode == Stream::brokenPipe) errRead.reset();
  launch.stdoutPipe = outWrite.fd;
  launch.stderrPipe = errWrite.fd;
  launch.report = reportWrite.fd;

  const pid_t pid = ::fork();
  if (pid == 0) runChild(request, launch);
  // The parent must drop its write ends, or its reads would never see end of file, and the report
  // read below would block forever.
  outWrite.reset();
  errWrite.reset();
  reportWrite.reset();
  if (pid < 0) {
    result.error = systemError("fork", errno);
    return result;
  }
  // The report pipe closes at exec; an errno in it means the start failed.
  int code = 0;
  ssize_t got;
  while ((got = ::read(reportRead.fd, &code, sizeof code)) < 0 && errno == EINTR) {
  }
  // No bytes means the pipe closed without a report; a whole int is the child's errno. That child
  // is exiting, so it is reaped here to leave no zombie.
  if (got == static_cast<ssize_t>(sizeof code)) {
    int ignored;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
    result.error = "cannot run " + request.argv[0] + ": " + std::strerror(code);
    return result;
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(request.timeoutSeconds));
  bool reaped = false;
  int waitStatus = 0;
  Clock::time_point reapedAt;
  char buffer[65536];
  // Runs until the child is reaped and both pipes are at end of file. Poll waits at most 50 ms, or
  // 1 ms with no pipe left, because the child's end does not wake it and is checked once a round.
  while (!reaped || outRead.fd >= 0 || errRead.fd >= 0) {
    pollfd fds[2];
    std::string* sinks[2];
    Fd* owners[2];
    int n = 0;
    for (auto [fd, sink] : {std::pair{&outRead, &result.out}, std::pair{&errRead, &result.err}}) {
      // Closed pipes are left out, so index n does not tell which stream it is; sinks and owners
      // keep that link.
      if (fd->fd < 0) continue;
      fds[n] = {fd->fd, POLLIN, 0};
      sinks[n] = sink;
      owners[n] = fd;
      ++n;
    }
    // With nothing left to read, only the child's end is awaited.
    const int ready = ::poll(fds, static_cast<nfds_t>(n), n > 0 ? 50 : 1);
    if (ready < 0 && errno != EINTR) {
      result.error = systemError("poll", errno);
      break;
    }
    for (int i = 0; i < n && ready > 0; ++i) {
      // A hang-up is read too: data may remain in the pipe, and only a read of 0 closes our end.
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0)
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      else if (count == 0 || errno != EINTR)
        owners[i]->reset();
    }
    if (!reaped && ::waitpid(pid, &waitStatus, WNOHANG) == pid) {
      reaped = true;
      reapedAt = Clock::now();
    }
    // A process that the child left behind (a wrapper's server, say) may
    // hold the pipes open; what the child wrote is in them once it ended.
    if (reaped && (ready == 0 || Clock::now() > deadline) &&
        Clock::now() - reapedAt > std::chrono::milliseconds(300))
      break;
    if (!reaped && Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      // The status collected next is normally SIGKILL's, so signal is set along with timedOut.
      result.timedOut = true;
      while (::waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
      }
      reaped = true;
      break;
    }
  }
  // Reached with the child unreaped only when poll failed.
  if (!reaped) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFEXITED(waitStatus)) {
    result.exited = true;
    result.status = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    result.signal = WTERMSIG(waitStatus);
  }
  return result;
}

// Nobody would read a pipe here, so captured and broken streams go to /dev/null. No report pipe
// exists either: a failed execve shows up only as 127 from wait, while -1 means that nothing was
// started. The caller has to pass the pid to wait, or the ended child stays a zombie.
pid_t start(const SpawnRequest& request) {
  SpawnRequest quiet = request;
  if (usesPipe(quiet.stdoutMode)) quiet.stdoutMode = Stream::null;
  if (usesPipe(quiet.stderrMode)) quiet.stderrMode = Stream::null;
  Launch launch;
  std::string error;
  if (!prepare(quiet, launch, error)) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) runChild(quiet, launch);
  return pid;
}

// Gives -1 both for a child killed by a signal and for a failed waitpid.
int wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
