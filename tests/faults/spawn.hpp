// Running the program as a child process with its standard streams set up
// the way a fault needs them: captured, closed, a pipe nobody reads, a full
// device, a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace faults {

enum class Stream {
  capture,     ///< a pipe the parent reads to the end
  closed,      ///< no descriptor at all
  brokenPipe,  ///< a pipe whose reading end was closed before the start
  devFull,     ///< /dev/full: every write fails with ENOSPC
  devNull,
  file,        ///< the file named by the request (created or truncated)
};

/// How the child is confined before it runs the program.
enum class Confinement {
  none,
  /// Runs without root's override of file permissions (as user nobody when
  /// the parent is root).
  unprivileged,
  /// Sees `readOnlyPath` as a read-only mount (a private mount namespace).
  readOnlyMount,
};

struct Request {
  std::vector<std::string> argv;  ///< argv[0] is the program path
  std::vector<std::string> env;   ///< "NAME=VALUE", the whole environment
  Stream out = Stream::capture;
  Stream err = Stream::capture;
  std::string outFile, errFile;
  Confinement confinement = Confinement::none;
  std::string readOnlyPath;
  double timeoutSeconds = 60;
};

/// The child's exit code when its confinement could not be set up.
inline constexpr int kConfinementFailed = 125;

struct Result {
  std::string error;  ///< the spawn itself failed
  std::string out, err;
  bool exited = false;
  int status = -1;
  int signal = 0;
  bool timedOut = false;
};

/// Runs the child to its end. Its standard input is /dev/null and SIGPIPE
/// has its default action, as under a shell: the program itself must keep a
/// reader that went away from killing it.
Result run(const Request& request);

/// Starts the child with all streams on /dev/null and returns at once.
pid_t start(const Request& request);
/// Waits for a child of start(); its exit status, or -1 after a signal.
int wait(pid_t pid);

/// The program under test: $KELVANE_FAULTS_PROGRAM, else the built one.
std::string programPath();

}  // namespace faults
