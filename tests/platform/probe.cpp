// A small program over the platform layer alone, run as a process by the
// tests (on Linux, and on Windows under wine) so that the real streams,
// environment, files and parent process are exercised:
//
//   probe explorer           -> "true\n" or "false\n" (startedFromExplorer)
//   probe guard              -> the guard on standard error, then "after guard\n"
//   probe args [WORD...]     -> each argument as one line "[WORD]"
//   probe env NAME           -> "[VALUE]\n", or "unset\n"
//   probe out TEXT           -> TEXT on standard output
//   probe err TEXT           -> TEXT on standard error
//   probe append PATH TEXT   -> "opened\n" or "not opened\n" (appendToFile)
//
// A failed write or append is told on the other stream, "failed: MESSAGE\n",
// with exit status 3; exit status 2 for a bad use.
#include <string>
#include <vector>

#include <argot/platform/detail/guard.hpp>
#include <argot/platform/system.hpp>

namespace {

using argot::platform::Output;
using argot::platform::System;

[[noreturn]] void finish(System& system, int status) {
  system.exit(status);
  __builtin_unreachable();
}

// A failure is told on the stream that was not being written.
void report(System& system, Output& other, const argot::Status& status) {
  if (status.ok()) return;
  (void)other.write("failed: " + status.error().message() + "\n");
  finish(system, 3);
}

}  // namespace

int main(int argc, char** argv) {
  System& system = argot::platform::processSystem();
  Output& out = system.standardOutput();
  Output& err = system.standardError();
  const std::vector<std::string> args = argot::platform::processArguments(argc, argv);
  const std::string mode = args.empty() ? std::string() : args[0];

  if (mode == "explorer" && args.size() == 1) {
    report(system, err, out.write(system.startedFromExplorer() ? "true\n" : "false\n"));
  } else if (mode == "guard" && args.size() == 1) {
    argot::platform::explorerGuard(system, err);
    report(system, err, out.write("after guard\n"));
  } else if (mode == "args") {
    for (std::size_t i = 1; i < args.size(); ++i) {
      report(system, err, out.write("[" + args[i] + "]\n"));
    }
  } else if (mode == "env" && args.size() == 2) {
    const auto value = system.getEnv(args[1]);
    report(system, err, out.write(value ? "[" + *value + "]\n" : std::string("unset\n")));
  } else if (mode == "out" && args.size() == 2) {
    report(system, err, out.write(args[1]));
  } else if (mode == "err" && args.size() == 2) {
    report(system, out, err.write(args[1]));
  } else if (mode == "append" && args.size() == 3) {
    const auto appended = system.appendToFile(args[1], args[2]);
    if (appended) report(system, err, *appended);
    report(system, err, out.write(appended ? "opened\n" : "not opened\n"));
  } else {
    (void)err.write("usage: probe explorer|guard|args|env|out|err|append ...\n");
    finish(system, 2);
  }
  finish(system, 0);
}
