/*
 * Starts a child with posix_spawnp, collects its output through pipes and reports how it ended.
 * For each output stream, prepare queues a file action that the child carries out before the
 * program starts. After the spawn, one loop alternates between polling the pipes, checking for the
 * child's end without blocking, and enforcing the deadline. The child is reaped on each path that
 * follows a successful spawn, so no zombie is left behind.
 */
#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace e2e {

namespace {

// Owns one descriptor, with -1 meaning none. Copying is disabled because two owners would close
// the same number twice, and by then it could belong to another file.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// The pipe ends are close-on-exec: the child keeps only what dup2 puts on 1 and 2.
bool makePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.fd = fds[0];
  writeEnd.fd = fds[1];
  return true;
}

struct StreamSetup {
  Fd read;   // the runner's end, when captured
  Fd write;  // the child's end
};

// Queues what the child does with descriptor 1 or 2 and returns an error text, empty on success.
// The descriptors in s must stay open until the spawn, since the queued dup2 refers to them by
// number.
std::string prepare(StreamMode mode, int target, StreamSetup& s,
                    posix_spawn_file_actions_t& actions) {
  switch (mode) {
    case StreamMode::capture:
      if (!makePipe(s.read, s.write)) return systemError("pipe");
      posix_spawn_file_actions_adddup2(&actions, s.write.fd, target);
      break;
    case StreamMode::brokenPipe:
      // No process holds the read end, so every write fails with EPIPE.
      if (!makePipe(s.read, s.write)) return systemError("pipe");
      s.read.reset();
      posix_spawn_file_actions_adddup2(&actions, s.write.fd, target);
      break;
    case StreamMode::closed:
      posix_spawn_file_actions_addclose(&actions, target);
      break;
    case StreamMode::full:
      posix_spawn_file_actions_addopen(&actions, target, "/dev/full", O_WRONLY, 0);
      break;
  }
  return {};
}

}  // namespace

SpawnResult spawnAndWait(const SpawnRequest& request) {
  SpawnResult result;
  if (request.argv.empty()) {
    result.error = "nothing to run";
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Frees both spawn objects on each return path, including the early ones below.
  struct Cleanup {
    posix_spawn_file_actions_t* a;
    posix_spawnattr_t* b;
    ~Cleanup() {
      posix_spawn_file_actions_destroy(a);
      posix_spawnattr_destroy(b);
    }
  } cleanup{&actions, &attr};

  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  StreamSetup out, err;
  if (auto e = prepare(request.stdoutMode, 1, out, actions); !e.empty())
    return result.error = e, result;
  if (auto e = prepare(request.stderrMode, 2, err, actions); !e.empty())
    return result.error = e, result;
  if (!request.directory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, request.directory.c_str());

  // The runner ignores SIGPIPE; the child must start with every signal at its
  // default, as from a shell, so that a write to a broken pipe would kill it.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv, envp;
  // The arrays only borrow the strings of the request, which outlives the spawn call. Both must
  // end with a null pointer.
  for (auto& a : request.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : request.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // posix_spawnp searches the runner's PATH for a bare name (the wrapper).
  mode_t oldMask = ::umask(static_cast<mode_t>(request.umask));
  pid_t pid = -1;
  // The child inherits the umask, which belongs to the whole process, so the requested mask is in
  // force only around this call.
  int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  ::umask(oldMask);
  // The runner must drop its own write ends. While it held one, read would never report end of
  // file.
  out.write.reset();
  err.write.reset();
  // posix_spawnp returns the error number instead of setting errno.
  if (rc != 0) {
    result.error = std::string("cannot run ") + request.argv[0] + ": " + std::strerror(rc);
    return result;
  }

  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(request.timeoutSeconds));
  bool reaped = false;
  int waitStatus = 0;
  Clock::time_point reapedAt;
  char buffer[65536];
  // Reading goes on while the child runs, because a child that fills a pipe would block forever if
  // the runner waited for its end first. With both pipes closed, poll has no descriptors and
  // merely sleeps for 50 ms.
  while (!reaped || out.read.fd >= 0 || err.read.fd >= 0) {
    pollfd fds[2];
    int n = 0;
    std::string* sinks[2];
    Fd* owners[2];
    for (auto [fd, sink] : {std::pair{&out.read, &result.out}, std::pair{&err.read, &result.err}}) {
      if (fd->fd < 0) continue;
      fds[n] = {fd->fd, POLLIN, 0};
      sinks[n] = sink;
      owners[n] = fd;
      ++n;
    }
    int ready = ::poll(fds, static_cast<nfds_t>(n), 50);
    if (ready < 0 && errno != EINTR) {
      result.error = systemError("poll");
      break;
    }
    for (int i = 0; i < n && ready > 0; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      // End of file or a real error closes the pipe and takes it out of the next poll; an
      // interrupted read is retried in the next round.
      if (got > 0)
        sinks[i]->append(buffer, static_cast<size_t>(got));
      else if (got == 0 || errno != EINTR)
        owners[i]->reset();
    }
    if (!reaped && ::waitpid(pid, &waitStatus, WNOHANG) == pid) {
      reaped = true;
      reapedAt = Clock::now();
    }
    // A process that the child left behind (a wrapper's server, say) may
    // hold the pipes open; what the child wrote is in them once it ended.
    if (reaped && ready == 0 && Clock::now() - reapedAt > std::chrono::milliseconds(300)) break;
    if (!reaped && Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      result.timedOut = true;
      ::waitpid(pid, &waitStatus, 0);
      reaped = true;
      break;
    }
  }
  // Reached without a reaped child only when poll failed.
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

}  // namespace e2e
