// Running the program under test as a child process with exact argument
// bytes, a given environment and both output streams captured.
#pragma once

#include <string>
#include <vector>

#include "case_file.hpp"

namespace e2e {

struct SpawnRequest {
  std::vector<std::string> argv;  ///< argv[0] is run (searched in PATH when it has no '/')
  std::vector<std::string> env;   ///< "NAME=VALUE" entries, the whole environment
  std::string directory;          ///< working directory of the child; empty: the runner's
  StreamMode stdoutMode = StreamMode::capture;
  StreamMode stderrMode = StreamMode::capture;
  unsigned umask = 022;
  double timeoutSeconds = 20;
};

struct SpawnResult {
  std::string error;  ///< the spawn itself failed; nothing else is valid
  std::string out;
  std::string err;
  bool exited = false;  ///< ended by exit; `status` holds the exit status
  int status = -1;
  int signal = 0;         ///< ended by this signal
  bool timedOut = false;  ///< killed by the runner after the timeout
};

/// Runs the child to its end. Standard input is /dev/null.
SpawnResult spawnAndWait(const SpawnRequest& request);

}  // namespace e2e
