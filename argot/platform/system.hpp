// The services of the operating system that the framework uses, behind one
// small interface so that the pipeline can run against real streams or
// against memory (tests, fuzzers).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/core/error.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::platform {

/// A byte stream. A console may receive the text converted for display;
/// every other target receives the bytes unchanged.
class Output {
 public:
  virtual ~Output() = default;
  /// Writes all bytes or reports why it could not.
  virtual Status write(std::string_view bytes) = 0;
};

/// An Output that keeps what is written; used by tests and fuzzers.
class StringOutput final : public Output {
 public:
  Status write(std::string_view bytes) override {
    text.append(bytes);
    return {};
  }
  /// Everything written, in order.
  std::string text;
};

/// Whether the program is built for Windows: what a setting that holds
/// there alone asks.
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

/// One of the two standard streams a text is written to.
enum class StandardStream { Output, Error };

/// Everything one invocation needs from the outside world.
/// What a path names, as far as a validator asks: a regular file, a
/// directory, or something else that exists (a FIFO, a device, a socket),
/// which a read may wait on forever.
enum class PathKind { None, File, Directory, Special };

/// A file opened by System::openFile() or a standard stream as one: read or
/// written until it is destroyed, which closes it.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  /// Reads at most size bytes into data: the count read, 0 at the end.
  virtual Result<std::size_t> read(char* data, std::size_t size) = 0;
  /// Writes every byte or reports why it could not.
  virtual Status write(std::string_view bytes) = 0;
};

/// How System::openFile() opens a path.
struct OpenRequest {
  /// What the file is opened for: reading, writing (created or emptied), appending.
  enum class Access { Read, Write, Append };
  /// Reading by default.
  Access access = Access::Read;
  /// Text: on Windows "\r\n" reads as "\n" and "\n" is written as "\r\n";
  /// elsewhere the same as binary.
  bool text = true;
  /// A directory is no failure: it is reported, and nothing is opened.
  bool directories = false;
  /// A FIFO or a device is opened (without waiting for the other end);
  /// otherwise it is refused, as it could make a read wait forever.
  bool special = false;
};

/// What System::openFile() gave: the open file, or the directory the path
/// names (where the request allows one), or why nothing was opened.
struct OpenedFile {
  /// The open file; null when nothing was opened.
  std::unique_ptr<OpenFile> file;
  /// The path names a directory, which the request allowed.
  bool directory = false;
  /// The failure as the system words it, starting in lower case:
  /// "no such file or directory", "permission denied", "is a directory".
  std::string reason;
};

/// What reading a whole file gave.
struct FileContents {
  /// How the read ended.
  enum class Outcome {
    Read,        ///< bytes holds the file
    Missing,     ///< nothing at the path
    NotAFile,    ///< a directory, a FIFO, a device: never read, so never waited on
    Device,      ///< a name Windows keeps for a device in every folder (NUL, CON, COM1)
    TooLarge,    ///< over the limit; nothing read
    Unreadable,  ///< it could not be opened or read; reason says why
  };
  /// How the read ended.
  Outcome outcome = Outcome::Read;
  /// The file's bytes, when read.
  std::string bytes;
  /// Why it could not be read, when Unreadable.
  std::string reason;
};

/// One entry of a directory: its name (UTF-8) and whether it is one too.
struct DirectoryEntry {
  std::string name;        ///< the entry's name, UTF-8
  bool directory = false;  ///< whether it is a directory
};

/// A program found on the search path (PATH; on Windows with the
/// extensions of PATHEXT that name programs, .exe and .com).
struct FoundProgram {
  std::string path;        ///< where it is, UTF-8
  bool executable = true;  ///< false: a file of that name that cannot be run
};

/// How the standard streams of a program run are connected.
enum class ProgramStreams {
  Inherit,        ///< the program reads and writes this process's streams
  CaptureOutput,  ///< its output is read into ProgramExit::output; its input
                  ///< is empty and its error output discarded
};

/// How a program run ended.
struct ProgramExit {
  /// How the run ended.
  enum class Outcome {
    Exited,      ///< code holds its exit status
    Signalled,   ///< code holds the signal that ended it; reason its name
    NotStarted,  ///< it could not be started; reason says why
    TimedOut,    ///< it had not ended within the time limit and was ended
  };
  /// How the run ended.
  Outcome outcome = Outcome::Exited;
  /// The exit status or the signal.
  int code = 0;
  /// Why it was signalled or not started.
  std::string reason;
  std::string output;  ///< ProgramStreams::CaptureOutput only
};

/// Everything one invocation needs from the outside world: the streams, the
/// environment, files and programs, the clock. The framework reaches the
/// operating system through it alone, so a test can answer in its place
/// (testing::FakeSystem).
class System {
 public:
  virtual ~System() = default;
  /// The process's standard output.
  virtual Output& standardOutput() = 0;
  /// The process's standard error.
  virtual Output& standardError() = 0;
  /// Whether the stream is a terminal (a console on Windows). A system
  /// that cannot tell says no, and texts are then written as for a pipe.
  virtual bool isTerminal(StandardStream stream) {
    (void)stream;
    return false;
  }
  /// The column count of the terminal the stream is, as it reports it (0
  /// included); nothing when the stream is no terminal or does not say.
  virtual std::optional<std::size_t> terminalColumns(StandardStream stream) {
    (void)stream;
    return std::nullopt;
  }
  /// Readies the terminal the stream is to show colour escapes (a Windows
  /// console is switched to its virtual-terminal mode) and returns whether
  /// it will; false for a stream that is no terminal.
  virtual bool enableColorEscapes(StandardStream stream) {
    (void)stream;
    return false;
  }
  /// The value of an environment variable, or nothing when it is unset.
  virtual std::optional<std::string> getEnv(std::string_view name) = 0;
  /// Appends text to a file, creating it with permission bits 0644 when it
  /// is missing. Never waits: only a regular file (or a new one) is
  /// written; a FIFO, a pipe, a device or a socket is passed over. Nothing
  /// when the file cannot be opened or is passed over; otherwise the result
  /// of the write.
  virtual std::optional<Status> appendToFile(std::string_view path, std::string_view text) = 0;
  /// True when the parent process is the Windows shell ("explorer.exe").
  virtual bool startedFromExplorer() = 0;
  /// Waits that many seconds (the start-from-Explorer guard, before it exits).
  virtual void sleepSeconds(unsigned seconds) = 0;
  /// Ends the process with a status once all output has reached its
  /// stream. A fake may return; callers then go on as if it had not.
  virtual void exit(int status) = 0;
  /// What the path (UTF-8) names: a directory, another file, or nothing
  /// (missing or unreadable). The default asks the file system.
  virtual PathKind pathKind(std::string_view path);
  /// The bytes of a regular file (path in UTF-8) of at most limit bytes.
  /// The default reads the file system.
  virtual FileContents readFile(std::string_view path, std::size_t limit);
  /// Creates a file (path in UTF-8) holding text, and the folders on its
  /// way; never replaces one that exists. Nothing on success, else why not.
  /// The default writes to the file system.
  virtual std::optional<std::string> createFile(std::string_view path, std::string_view text);
  /// Opens a file (path in UTF-8) as the request says, never waiting: a
  /// FIFO without a writer or a reader does not hold the call. The default
  /// opens it in the file system.
  virtual OpenedFile openFile(std::string_view path, const OpenRequest& request);
  /// Standard input as a file, for a file value's "-". The default reads
  /// the process's standard input.
  virtual std::unique_ptr<OpenFile> standardInput();

  /// Whether standard input is a terminal (a console on Windows), where a
  /// person can be asked for a value. A system that cannot tell says no.
  virtual bool inputIsTerminal() { return false; }
  /// Writes the prompt to standard error and reads one line from the
  /// terminal, without its line end; nothing at the end of the input.
  /// Hidden: the typed characters are not shown from before the prompt
  /// appears, and the terminal is put back on every way out, an interrupt
  /// (Ctrl-C) included, after which the process ends as the interrupt
  /// would have ended it.
  virtual std::optional<std::string> readLine(std::string_view prompt, bool hidden) {
    (void)standardError().write(prompt);
    (void)hidden;
    return std::nullopt;
  }
  /// The entries of a directory (path in UTF-8), in no set order; none
  /// when it cannot be read. The default reads the file system.
  virtual std::vector<DirectoryEntry> listDirectory(std::string_view path);
  /// The first program of this file name on the search path (on Windows
  /// the name without its extension), or nothing. A file of the name that
  /// cannot be run is told only when no later one can.
  /// The default searches the file system.
  virtual std::optional<FoundProgram> findProgram(std::string_view name);
  /// Each program on the search path whose file name begins with prefix and
  /// is longer: the rest of its name (without a Windows extension) and its
  /// path, in name order, the first of a name on the path only. The
  /// default reads the folders of the search path.
  virtual std::vector<std::pair<std::string, std::string>> programsStartingWith(
      std::string_view prefix);
  /// Runs the program at path with the arguments (its own name is not one of
  /// them), in this process's environment, and waits for it to end. With
  /// output captured and a time limit above zero, a program still running
  /// after it is ended (on POSIX with what it started in its process
  /// group), and the run is TimedOut. The default starts a process.
  virtual ProgramExit runProgram(std::string_view path, const std::vector<std::string>& arguments,
                                 ProgramStreams streams,
                                 std::chrono::milliseconds timeLimit = std::chrono::milliseconds{0});
};

/// The folder of the user's configuration files, without a trailing
/// separator: $XDG_CONFIG_HOME when it is an absolute path, else
/// $HOME/.config; on Windows %APPDATA%. Nothing when the variables are unset.
std::optional<std::string> configHome(System& system);

/// The real process: standard streams, environment, files.
System& processSystem();

/// The process's arguments without the program path, as UTF-8 bytes on
/// Windows (from the wide command line) and unchanged elsewhere.
std::vector<std::string> processArguments(int argc, char** argv);

}  // namespace argot::platform

#pragma GCC visibility pop
