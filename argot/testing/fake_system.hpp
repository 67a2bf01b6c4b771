// A System in memory, for running a tree inside a test: what it writes is
// kept, its environment and files are lists, and exit() records the status.
// Any of its writes can be made to fail, as a full disk or a closed pipe
// would, so that tests and fuzzers reach the paths of a failed write.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::testing {

/// A write failure to inject: the bytes that still get through, and the
/// text the failure carries (as the system's text for an error code).
struct WriteFault {
  /// The bytes written before the failure.
  std::size_t afterBytes = 0;
  /// The failure's text.
  std::string message = "No space left on device";
};

/// An Output in memory that, given a fault, keeps the bytes up to
/// fault->afterBytes (as a partial write would) and fails every write that
/// reaches beyond them.
class FakeOutput final : public platform::Output {
 public:
  Status write(std::string_view bytes) override;
  /// Everything written, up to the fault.
  std::string text;
  /// The failure to inject; nothing: every write succeeds.
  std::optional<WriteFault> fault;
};

/// What a fake stream says of itself: a pipe unless a test makes it a terminal.
struct FakeTerminal {
  /// Whether the stream says it is a terminal.
  bool isTerminal = false;
  std::optional<std::size_t> columns;  ///< nothing: the terminal does not say
  bool takesEscapes = true;            ///< false: as a console without escape mode
};

class FakeSystem;

/// A program on the fake's search path: run, it is the function, given its
/// arguments and the fake (its Inherit output goes to the fake's streams).
struct FakeProgram {
  std::string name;  ///< its file name ("larder-hello")
  std::string path;  ///< where it is; empty: "/fake/bin/" and the name
  /// false: a file of that name that cannot be run.
  bool executable = true;
  std::function<platform::ProgramExit(const std::vector<std::string>& arguments,
                                      platform::ProgramStreams streams, FakeSystem& system)>
      /// What running it does; its result is how the run ended.
      run;
  /// It never ends by itself: a run with a time limit is TimedOut (run is
  /// not called), one without is refused as not started.
  bool hangs = false;
};

/// A System whose streams, environment and files are in memory.
class FakeSystem : public platform::System {
 public:
  platform::Output& standardOutput() override { return out; }
  platform::Output& standardError() override { return err; }
  std::optional<std::string> getEnv(std::string_view name) override;
  std::optional<Status> appendToFile(std::string_view path, std::string_view text) override;
  bool startedFromExplorer() override { return fromExplorer; }
  bool isTerminal(platform::StandardStream stream) override {
    return terminalFor(stream).isTerminal;
  }
  std::optional<std::size_t> terminalColumns(platform::StandardStream stream) override {
    const FakeTerminal& terminal = terminalFor(stream);
    if (!terminal.isTerminal) return std::nullopt;
    return terminal.columns;
  }
  bool enableColorEscapes(platform::StandardStream stream) override {
    const FakeTerminal& terminal = terminalFor(stream);
    return terminal.isTerminal && terminal.takesEscapes;
  }
  void sleepSeconds(unsigned seconds) override { slept += seconds; }
  /// Records the first status, and how much each stream held then.
  void exit(int status) override {
    if (exitStatus) return;
    exitStatus = status;
    outAtExit = out.text.size();
    errAtExit = err.text.size();
  }
  bool inputIsTerminal() override { return inputTerminal; }
  /// Writes the prompt to err and gives the next of typed (recording
  /// whether it was read hidden), or nothing once they are used up: the
  /// end of the input.
  std::optional<std::string> readLine(std::string_view prompt, bool hidden) override;
  /// input, as a file.
  std::unique_ptr<platform::OpenFile> standardInput() override;
  /// A path listed in files is opened in memory (a write replaces or
  /// appends to its content there); any other path in the file system.
  platform::OpenedFile openFile(std::string_view path,
                                const platform::OpenRequest& request) override;
  std::optional<platform::FoundProgram> findProgram(std::string_view name) override;
  std::vector<std::pair<std::string, std::string>> programsStartingWith(
      std::string_view prefix) override;
  /// Runs the program of that path (its name alone found too), recorded in
  /// `ran` and its time limit in `limits`; one not there does not start.
  platform::ProgramExit runProgram(
      std::string_view path, const std::vector<std::string>& arguments,
      platform::ProgramStreams streams,
      std::chrono::milliseconds timeLimit = std::chrono::milliseconds{0}) override;

  /// Standard output.
  FakeOutput out;
  /// Standard error.
  FakeOutput err;
  /// What standard output says of itself.
  FakeTerminal outTerminal;
  /// What standard error says of itself.
  FakeTerminal errTerminal;
  /// The environment: name, value.
  std::vector<std::pair<std::string, std::string>> env;
  /// The files: path, contents.
  std::vector<std::pair<std::string, std::string>> files;
  /// Applies to every file: a file keeps at most afterBytes bytes in all,
  /// and an append that reaches beyond them fails.
  std::optional<WriteFault> fileFault;
  /// What startedFromExplorer() answers.
  bool fromExplorer = false;
  /// Whether standard input is a terminal, the lines typed at it, and
  /// whether each line read was asked hidden.
  bool inputTerminal = false;
  /// The lines typed, in order; after them the input ends.
  std::vector<std::string> typed;
  /// For each line read, whether it was read hidden.
  std::vector<bool> readsHidden;
  /// What standard input holds, for a file value's "-".
  std::string input;
  /// The seconds sleepSeconds() was asked for in all.
  unsigned slept = 0;
  /// The status of the first exit() call, if there was one.
  std::optional<int> exitStatus;
  /// The sizes of out and err when exit() was first called.
  std::size_t outAtExit = 0;
  /// The size of err when exit() was first called.
  std::size_t errAtExit = 0;
  /// The programs on the search path, in its order.
  std::vector<FakeProgram> programs;
  /// Each program run: its path, then its arguments.
  std::vector<std::vector<std::string>> ran;
  /// The time limit of each run, in the order of ran (0: none).
  std::vector<std::chrono::milliseconds> limits;

 private:
  const FakeProgram* programAt(std::string_view path) const;
  const FakeTerminal& terminalFor(platform::StandardStream stream) const {
    return stream == platform::StandardStream::Output ? outTerminal : errTerminal;
  }
};

}  // namespace argot::testing

#pragma GCC visibility pop
