// A System in memory, for running a tree inside a test: what it writes is
// kept, its environment and files are lists, and exit() records the status.
// Any of its writes can be made to fail, as a full disk or a closed pipe
// would, so that tests and fuzzers reach the paths of a failed write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/platform/system.hpp>

namespace argot::testing {

/// A write failure to inject: the bytes that still get through, and the
/// text the failure carries (as the system's text for an error code).
struct WriteFault {
  std::size_t afterBytes = 0;
  std::string message = "No space left on device";
};

/// An Output in memory that, given a fault, keeps the bytes up to
/// fault->afterBytes (as a partial write would) and fails every write that
/// reaches beyond them.
class FakeOutput final : public platform::Output {
 public:
  Status write(std::string_view bytes) override;
  std::string text;
  std::optional<WriteFault> fault;
};

/// What a fake stream says of itself: a pipe unless a test makes it a terminal.
struct FakeTerminal {
  bool isTerminal = false;
  std::optional<std::size_t> columns;  ///< nothing: the terminal does not say
  bool takesEscapes = true;            ///< false: as a console without escape mode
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
  bool enableColourEscapes(platform::StandardStream stream) override {
    const FakeTerminal& terminal = terminalFor(stream);
    return terminal.isTerminal && terminal.takesEscapes;
  }
  void sleepSeconds(unsigned seconds) override { slept += seconds; }
  void exit(int status) override {
    if (!exitStatus) exitStatus = status;
  }
  bool inputIsTerminal() override { return inputTerminal; }
  /// The next of typed (recording whether it was read hidden), or nothing
  /// once they are used up: the end of the input.
  std::optional<std::string> readLine(bool hidden) override;
  /// input, as a file.
  std::unique_ptr<platform::OpenFile> standardInput() override;
  /// A path listed in files is opened in memory (a write replaces or
  /// appends to its content there); any other path in the file system.
  platform::OpenedFile openFile(std::string_view path,
                                const platform::OpenRequest& request) override;

  FakeOutput out;
  FakeOutput err;
  FakeTerminal outTerminal;
  FakeTerminal errTerminal;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::pair<std::string, std::string>> files;  // path, content
  /// Applies to every file: a file keeps at most afterBytes bytes in all,
  /// and an append that reaches beyond them fails.
  std::optional<WriteFault> fileFault;
  bool fromExplorer = false;
  /// Whether standard input is a terminal, the lines typed at it, and
  /// whether each line read was asked hidden.
  bool inputTerminal = false;
  std::vector<std::string> typed;
  std::vector<bool> readsHidden;
  /// What standard input holds, for a file value's "-".
  std::string input;
  unsigned slept = 0;
  std::optional<int> exitStatus;

 private:
  const FakeTerminal& terminalFor(platform::StandardStream stream) const {
    return stream == platform::StandardStream::Output ? outTerminal : errTerminal;
  }
};

}  // namespace argot::testing
