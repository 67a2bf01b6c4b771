/*
 * Forks a child, arranges its standard streams and its rights or mounts, and then executes the
 * requested program in it. run() and start() share forkChild(). run() drains the captured pipes
 * into the result until they close or the deadline passes, and reaps the child after that; start()
 * hands back the pid, which wait() reaps. The child can report a failed setup only through its
 * exit status, because its copy of the parent's memory is its own.
 */
#include "spawn.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace faults {

namespace {

struct Pipe {
  int read = -1, write = -1;
};

// Close-on-exec keeps these two descriptors out of the executed program; the copy that dup2()
// makes in setUpStream() lacks the flag and survives. On failure both ends stay -1, which
// setUpStream() turns into an exit with kConfinementFailed.
Pipe makePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  return {fds[0], fds[1]};
}

/// In the child: puts the descriptor for one stream in place of target.
void setUpStream(Stream mode, int target, int pipeWrite, const std::string& file) {
  int fd = -1;
  switch (mode) {
    case Stream::closed: ::close(target); return;
    case Stream::capture:
    case Stream::brokenPipe: fd = pipeWrite; break;
    case Stream::devFull: fd = ::open("/dev/full", O_WRONLY); break;
    case Stream::devNull: fd = ::open("/dev/null", O_WRONLY); break;
    case Stream::file: fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
  }
  if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(kConfinementFailed);
}

void confine(const Request& request) {
  switch (request.confinement) {
    case Confinement::none: return;
    case Confinement::unprivileged:
      if (::geteuid() == 0) {
        // setuid() comes last, because without root the other two calls would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
          ::_exit(kConfinementFailed);
        }
      }
      return;
    case Confinement::readOnlyMount: {
      const char* path = request.readOnlyPath.c_str();
      // The order matters: a namespace of its own, then private propagation so that later mounts
      // do not reach the parent's, then a bind of the path onto itself to make it a mount point,
      // which the last call can turn read-only by itself.
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
          ::mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        ::_exit(kConfinementFailed);
      }
      return;
    }
  }
}

// The result borrows the strings' storage, so texts must outlive it unchanged. The closing null
// marks the end for execve().
std::vector<char*> pointers(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

pid_t forkChild(const Request& request, Pipe out, Pipe err) {
  // Built before the fork, since allocating is not async-signal-safe.
  std::vector<char*> argv = pointers(request.argv);
  std::vector<char*> envp = pointers(request.env);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe calls from here on.
  struct sigaction dfl {};
  // An ignored signal stays ignored across execve(), and so does a blocked one, hence the two
  // resets.
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int in = ::open("/dev/null", O_RDONLY);
  if (in < 0 || ::dup2(in, 0) < 0) ::_exit(kConfinementFailed);
  // The streams come before confine(), so an output file is opened with the parent's rights and
  // outside the read-only mount.
  setUpStream(request.out, 1, out.write, request.outFile);
  setUpStream(request.err, 2, err.write, request.errFile);
  confine(request);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

std::string programPath() {
  // An empty variable counts as unset.
  if (const char* p = std::getenv("KELVANE_FAULTS_PROGRAM"); p != nullptr && *p != 0) return p;
  return KELVANE_FAULTS_DEFAULT_PROGRAM;
}

Result run(const Request& request) {
  Result result;
  Pipe out, err;
  if (request.out == Stream::capture || request.out == Stream::brokenPipe) out = makePipe();
  if (request.err == Stream::capture || request.err == Stream::brokenPipe) err = makePipe();
  // A reader that is gone before the program starts.
  if (request.out == Stream::brokenPipe) closeFd(out.read);
  if (request.err == Stream::brokenPipe) closeFd(err.read);

  const pid_t pid = forkChild(request, out, err);
  // While the parent holds a write end, read() never reports the end of the stream, and the loop
  // below would run to the deadline.
  closeFd(out.write);
  closeFd(err.write);
  if (pid < 0) {
    result.error = std::string("fork: ") + std::strerror(errno);
    closeFd(out.read);
    closeFd(err.read);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(request.timeoutSeconds * 1000));
  // Both pipes are served in one loop: reading one to its end first could leave the child blocked
  // on the other, full one.
  while (out.read >= 0 || err.read >= 0) {
    pollfd fds[2];
    int n = 0;
    if (out.read >= 0) fds[n++] = {out.read, POLLIN, 0};
    if (err.read >= 0) fds[n++] = {err.read, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    const int ready = ::poll(fds, static_cast<nfds_t>(n), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    for (int i = 0; i < n; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[65536];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      std::string& sink = fds[i].fd == out.read ? result.out : result.err;
      int& fd = fds[i].fd == out.read ? out.read : err.read;
      if (got > 0) {
        sink.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        closeFd(fd);
      }
    }
  }
  closeFd(out.read);
  closeFd(err.read);

  int status = 0;
  // Closed streams do not prove that the child has ended, and without captured streams the loop
  // above is skipped. So this polls every millisecond against the same deadline, and blocks only
  // after the kill.
  for (;;) {
    if (::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline && !result.timedOut) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      continue;
    }
    if (!result.timedOut) ::usleep(1000);
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

pid_t start(const Request& request) {
  Request quiet = request;
  // No pipe is passed on and nobody would read it, so capture becomes /dev/null; other modes are
  // kept.
  quiet.out = quiet.out == Stream::capture ? Stream::devNull : quiet.out;
  quiet.err = quiet.err == Stream::capture ? Stream::devNull : quiet.err;
  return forkChild(quiet, {}, {});
}

int wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace faults
