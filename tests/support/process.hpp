// Running a program under test as a child process, for the end-to-end
// runner, the case-file tests and the fault tests alike: exact argument
// bytes, the whole environment given, standard input on /dev/null, each
// output stream captured or handed a fault (closed, a pipe nobody reads,
// /dev/full), an optional confinement, a time limit, and the way the child
// ended (exit status, or the signal that killed it).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test_support {

/// Where one output stream of the child goes.
enum class Stream {
  capture,     ///< a pipe read to the end; the bytes land in the result
  closed,      ///< no descriptor at all in the child
  brokenPipe,  ///< a pipe whose reading end is closed before the start (EPIPE, SIGPIPE)
  full,        ///< /dev/full: every write fails with ENOSPC
  null,        ///< /dev/null
  file,        ///< the file named in the request, created or truncated
};

/// How the child is confined before it runs the program.
enum class Confinement {
  none,
  /// Without root's override of file permissions (as user nobody when the
  /// parent is root).
  unprivileged,
  /// Sees `readOnlyPath` as a read-only mount (a private mount namespace).
  readOnlyMount,
};

/// The child's exit status when its confinement could not be set up, so
/// that a test can skip where the machine does not allow it.
inline constexpr int kConfinementFailed = 125;

struct SpawnRequest {
  std::vector<std::string> argv;  ///< argv[0] is run; a name without '/' is searched in our PATH
  std::vector<std::string> env;   ///< "NAME=VALUE" entries, the whole environment
  std::string directory;          ///< the child's working directory; empty: ours
  Stream stdoutMode = Stream::capture;
  Stream stderrMode = Stream::capture;
  std::string stdoutFile, stderrFile;  ///< for Stream::file
  unsigned umask = 022;
  Confinement confinement = Confinement::none;
  std::string readOnlyPath;  ///< for Confinement::readOnlyMount
  double timeoutSeconds = 20;
};

struct SpawnResult {
  std::string error;  ///< the child could not be started; nothing else is valid
  std::string out;
  std::string err;
  bool exited = false;  ///< ended by exit; `status` holds the exit status
  int status = -1;
  int signal = 0;         ///< ended by this signal
  bool timedOut = false;  ///< killed with SIGKILL after the time limit
};

/// Runs the child to its end. It starts with every signal at its default
/// action and none blocked, as from a shell, whatever the caller ignores:
/// a program must itself keep a reader that went away from killing it.
SpawnResult spawnAndWait(const SpawnRequest& request);

/// Starts the child with captured streams sent to /dev/null and returns its
/// process id at once (-1 when it could not be started).
pid_t start(const SpawnRequest& request);
/// Waits for a child of start(); its exit status, or -1 after a signal.
int wait(pid_t pid);

}  // namespace test_support
