// The process's services on Windows. Everything crosses the system boundary
// as UTF-16 and is UTF-8 inside the program.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include <argot/platform/detail/lines.hpp>
#include <argot/platform/detail/programs.hpp>
#include <argot/platform/detail/wide.hpp>
#include <argot/platform/system.hpp>

// The C runtime's splitter of the wide command line (msvcrt.dll).
extern "C" {
struct StartupInfo {
  int newMode;
};
int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expandWildcards,
                   StartupInfo* startup);
}

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004  // older SDK headers lack it
#endif

namespace argot::platform {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
#ifdef _WIN64
// The entry record the snapshot functions are given says its size in its
// first field; on 64-bit Windows the wide record has exactly this size.
constexpr DWORD kProcessEntrySize = 568;
static_assert(sizeof(PROCESSENTRY32W) == kProcessEntrySize);
#else
constexpr DWORD kProcessEntrySize = sizeof(PROCESSENTRY32W);
#endif

std::wstring toWide(std::string_view utf8) {
  const std::u16string units = detail::utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string fromWide(const wchar_t* text, std::size_t length) {
  const std::u16string units(text, text + length);
  return detail::utf16ToUtf8(units);
}

// The system's text for an error code, without the line break it ends with.
std::string systemText(DWORD code) {
  wchar_t buffer[512];
  const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, buffer, 512, nullptr);
  std::string text = n > 0 ? fromWide(buffer, n) : std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  if (text.empty()) text = "error " + std::to_string(code);
  return text;
}

// A failure's message is the system's own text for the error code ("The
// pipe is being closed."), which the pipeline shows after "Error: ".
Error systemError(DWORD code) { return Error(systemText(code)); }

// The bytes unchanged, whatever the handle is (pipe, file, device): no text
// mode of a C runtime sits in between, so no carriage return is added.
Status writeBytes(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
      return systemError(::GetLastError());
    }
    if (written == 0) return systemError(ERROR_WRITE_FAULT);
    bytes.remove_prefix(written);
  }
  return {};
}

// A console shows UTF-16; invalid UTF-8 shows as U+FFFD. Each write is
// converted on its own, so a character must not be split across writes.
Status writeConsole(HANDLE handle, std::string_view bytes) {
  const std::wstring text = toWide(bytes);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Small pieces: some consoles refuse very large writes. A piece never
    // ends between the two halves of a surrogate pair.
    std::size_t count = std::min<std::size_t>(text.size() - pos, 8192);
    if (count > 1 && pos + count < text.size() && text[pos + count - 1] >= 0xD800 &&
        text[pos + count - 1] <= 0xDBFF) {
      --count;
    }
    DWORD written = 0;
    if (!::WriteConsoleW(handle, text.data() + pos, static_cast<DWORD>(count), &written, nullptr)) {
      return systemError(::GetLastError());
    }
    if (written == 0) return systemError(ERROR_WRITE_FAULT);
    pos += written;
  }
  return {};
}

class StdHandleOutput final : public Output {
 public:
  explicit StdHandleOutput(DWORD which) : which_(which) {}

  Status write(std::string_view bytes) override {
    const HANDLE handle = ::GetStdHandle(which_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
      return systemError(ERROR_INVALID_HANDLE);
    }
    if (bytes.empty()) return {};
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) return writeConsole(handle, bytes);
    return writeBytes(handle, bytes);
  }

 private:
  DWORD which_;
};

// Walks a fresh process snapshot to the entry of process id; true when found,
// with the entry in entry. Every failure, and the end of the list, is false.
bool findProcess(DWORD id, PROCESSENTRY32W& entry) {
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  entry = PROCESSENTRY32W{};
  entry.dwSize = kProcessEntrySize;
  for (BOOL ok = ::Process32FirstW(snapshot, &entry); ok; ok = ::Process32NextW(snapshot, &entry)) {
    if (static_cast<std::uint32_t>(entry.th32ProcessID) == static_cast<std::uint32_t>(id)) {
      found = true;
      break;
    }
  }
  ::CloseHandle(snapshot);
  return found;
}

// --- input typed at the console ---------------------------------------------------

// The console's input mode while echo is off, put back by the handler of
// Ctrl-C and Ctrl-Break (which runs on a thread of its own and then lets
// the process end as it would have) and when the read ends.
HANDLE hiddenInput = nullptr;
DWORD savedInputMode = 0;

BOOL WINAPI restoreOnControl(DWORD) {
  if (hiddenInput != nullptr) ::SetConsoleMode(hiddenInput, savedInputMode);
  return FALSE;  // the next handler, in the end the one that ends the process
}

// One line typed at the console, without its line end; nothing at the end
// of the input (Ctrl-Z at the start of a line, or a failed read).
std::optional<std::string> readConsoleLine(HANDLE input) {
  std::wstring line;
  for (;;) {
    wchar_t piece[256];
    DWORD got = 0;
    if (!::ReadConsoleW(input, piece, 256, &got, nullptr)) return std::nullopt;
    if (got == 0) return std::nullopt;
    line.append(piece, got);
    if (line.back() == L'\n') break;
  }
  while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
  if (!line.empty() && line.front() == 0x1A) return std::nullopt;
  return fromWide(line.data(), line.size());
}

// One line of standard input that is no console.
std::optional<std::string> readHandleLine(HANDLE input) {
  return detail::readByteLine([input]() -> std::optional<char> {
    char c = 0;
    DWORD got = 0;
    if (!::ReadFile(input, &c, 1, &got, nullptr) || got == 0) return std::nullopt;
    return c;
  });
}

class WindowsSystem final : public System {
 public:
  Output& standardOutput() override { return out_; }
  Output& standardError() override { return err_; }

  bool isTerminal(StandardStream stream) override {
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(stream), &mode) != 0;
  }

  std::optional<std::size_t> terminalColumns(StandardStream stream) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(handleOf(stream), &info)) return std::nullopt;
    // The window, not the buffer: the buffer is often far wider than what shows.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? static_cast<std::size_t>(columns) : 0;
  }

  bool enableColorEscapes(StandardStream stream) override {
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    // An older console refuses the mode: then it would show the escapes as text.
    return ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  }

  bool inputIsTerminal() override {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  }

  std::optional<std::string> readLine(std::string_view prompt, bool hidden) override {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = ::GetConsoleMode(input, &mode) != 0;
    if (!console || !hidden) {
      (void)err_.write(prompt);
      return console ? readConsoleLine(input) : readHandleLine(input);
    }
    savedInputMode = mode;
    hiddenInput = input;
    ::SetConsoleCtrlHandler(restoreOnControl, TRUE);
    // Echo off before the prompt shows: what is typed once it shows is hidden.
    const bool quiet = ::SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
    (void)err_.write(prompt);
    std::optional<std::string> line = readConsoleLine(input);
    if (quiet) ::SetConsoleMode(input, mode);
    ::SetConsoleCtrlHandler(restoreOnControl, FALSE);
    hiddenInput = nullptr;
    // The console shows no line end of a hidden line: the next text would
    // follow the prompt.
    (void)err_.write("\n");
    return line;
  }

  std::optional<std::string> getEnv(std::string_view name) override {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    const std::wstring wideName = toWide(name);
    std::wstring value(256, L'\0');
    for (;;) {
      ::SetLastError(ERROR_SUCCESS);
      const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                static_cast<DWORD>(value.size()));
      if (n == 0) {
        // Zero is also the length of a variable that is set but empty.
        if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
      }
      if (n < value.size()) return fromWide(value.data(), n);
      value.resize(n);  // n counts the terminating NUL here
    }
  }

  std::optional<Status> appendToFile(std::string_view path, std::string_view text) override {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    // Append-only access makes every write land at the end, also when other
    // processes append to the same file at the same time.
    const HANDLE file =
        ::CreateFileW(toWide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    // Only a file on disk is written: a pipe (whose open never waits for a
    // server, but whose write may wait for a reader) or a device such as
    // CON or NUL is passed over as if it could not be opened.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
      ::CloseHandle(file);
      return std::nullopt;
    }
    Status written = writeBytes(file, text);
    if (!::CloseHandle(file) && written.ok()) {
      return Status(systemError(::GetLastError()));
    }
    return written;
  }

  bool startedFromExplorer() override {
    // A parent that cannot be found keeps the id with all bits set, which no
    // process has, so the second walk finds nothing.
    DWORD parent = 0xFFFFFFFFu;
    PROCESSENTRY32W entry;
    if (findProcess(::GetCurrentProcessId(), entry)) parent = entry.th32ParentProcessID;
    if (!findProcess(parent, entry)) return false;
    const std::size_t capacity = sizeof(entry.szExeFile) / sizeof(entry.szExeFile[0]);
    const std::size_t length =
        std::find(entry.szExeFile, entry.szExeFile + capacity, L'\0') - entry.szExeFile;
    return fromWide(entry.szExeFile, length) == "explorer.exe";
  }

  void sleepSeconds(unsigned seconds) override {
    while (seconds > 0) {
      const unsigned step = std::min(seconds, 1000u);
      ::Sleep(static_cast<DWORD>(step) * 1000);
      seconds -= step;
    }
  }

  [[noreturn]] void exit(int status) override {
    // Our own streams are unbuffered; flush anything written through the C
    // library before the process ends.
    std::fflush(nullptr);
    ::ExitProcess(static_cast<UINT>(status));
  }

 private:
  static HANDLE handleOf(StandardStream stream) {
    return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  }

  StdHandleOutput out_{STD_OUTPUT_HANDLE};
  StdHandleOutput err_{STD_ERROR_HANDLE};
};

/// The folders of PATH and the extensions a program file may have.
struct SearchPath {
  std::vector<std::string> folders;
  std::vector<std::string> extensions;
};

SearchPath searchPath(System& system) {
  const std::optional<std::string> path = system.getEnv("PATH");
  const std::optional<std::string> pathext = system.getEnv("PATHEXT");
  return {path ? detail::searchFolders(*path, ';', false) : std::vector<std::string>{},
          detail::programExtensions(pathext.value_or(""))};
}

bool isFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(toWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

/// Closes a handle when it goes out of scope.
struct OwnedHandle {
  HANDLE handle = nullptr;
  ~OwnedHandle() {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

}  // namespace

std::optional<FoundProgram> System::findProgram(std::string_view name) {
  if (name.empty() || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos)
    return std::nullopt;
  const SearchPath search = searchPath(*this);
  for (const std::string& folder : search.folders) {
    for (const std::string& extension : search.extensions) {
      const std::string path = folder + "\\" + std::string(name) + extension;
      if (isFile(path)) return FoundProgram{path, true};
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> System::programsStartingWith(
    std::string_view prefix) {
  std::map<std::string, std::string> programs;
  const SearchPath search = searchPath(*this);
  for (const std::string& folder : search.folders) {
    WIN32_FIND_DATAW found;
    const HANDLE find =
        ::FindFirstFileW(toWide(folder + "\\" + std::string(prefix) + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      const std::string name = fromWide(found.cFileName, std::wcslen(found.cFileName));
      const std::size_t dot = name.rfind('.');
      if (dot == std::string::npos || dot <= prefix.size()) continue;
      const std::string extension = lowered(name.substr(dot));
      if (std::find(search.extensions.begin(), search.extensions.end(), extension) ==
          search.extensions.end()) {
        continue;
      }
      programs.emplace(name.substr(prefix.size(), dot - prefix.size()), folder + "\\" + name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
  }
  return {programs.begin(), programs.end()};
}

namespace {

// What the reader of a captured run's output fills in, on its own thread.
struct CapturedOutput {
  HANDLE pipe = nullptr;
  std::string text;
};

DWORD WINAPI readAll(LPVOID parameter) {
  auto* captured = static_cast<CapturedOutput*>(parameter);
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(captured->pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    captured->text.append(buffer, n);
  }
  return 0;
}

}  // namespace

ProgramExit System::runProgram(std::string_view path, const std::vector<std::string>& arguments,
                               ProgramStreams streams, std::chrono::milliseconds timeLimit) {
  ProgramExit result;
  const auto notStarted = [&result](DWORD error) {
    result.outcome = ProgramExit::Outcome::NotStarted;
    result.reason = systemText(error);
    return result;
  };
  std::vector<std::string> words{std::string(path)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::wstring line = toWide(detail::windowsCommandLine(words));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  OwnedHandle readEnd;
  OwnedHandle writeEnd;
  OwnedHandle nul;
  if (streams == ProgramStreams::CaptureOutput) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!::CreatePipe(&readEnd.handle, &writeEnd.handle, &inherited, 0)) {
      return notStarted(::GetLastError());
    }
    ::SetHandleInformation(readEnd.handle, HANDLE_FLAG_INHERIT, 0);
    nul.handle =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inherited, OPEN_EXISTING, 0, nullptr);
    startup.hStdInput = nul.handle;
    startup.hStdOutput = writeEnd.handle;
    startup.hStdError = nul.handle;
  } else {
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(toWide(path).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
    return notStarted(::GetLastError());
  }
  const OwnedHandle processHandle{process.hProcess};
  const OwnedHandle threadHandle{process.hThread};
  if (streams == ProgramStreams::CaptureOutput) {
    // The output ends when the program's copy of the pipe closes.
    ::CloseHandle(writeEnd.handle);
    writeEnd.handle = nullptr;
    CapturedOutput captured{readEnd.handle, {}};
    if (timeLimit.count() <= 0) {
      (void)readAll(&captured);
    } else {
      // Read on a thread of its own, so that the wait can have a limit.
      const auto started = std::chrono::steady_clock::now();
      OwnedHandle reader{::CreateThread(nullptr, 0, readAll, &captured, 0, nullptr)};
      if (reader.handle == nullptr) {
        (void)readAll(&captured);
      } else {
        const auto limit = static_cast<DWORD>(std::min<long long>(timeLimit.count(), 0x7fffffff));
        bool timedOut = ::WaitForSingleObject(reader.handle, limit) == WAIT_TIMEOUT;
        if (!timedOut) {
          // Its output may end before it does.
          const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
          const auto left =
              static_cast<DWORD>(spent >= timeLimit.count() ? 0 : timeLimit.count() - spent);
          timedOut = ::WaitForSingleObject(process.hProcess, left) == WAIT_TIMEOUT;
        }
        if (timedOut) {
          ::TerminateProcess(process.hProcess, 1);
          // A program it started may hold the pipe open still.
          ::CancelSynchronousIo(reader.handle);
          ::WaitForSingleObject(reader.handle, INFINITE);
          ::WaitForSingleObject(process.hProcess, INFINITE);
          result.outcome = ProgramExit::Outcome::TimedOut;
          result.reason = "timed out";
          result.output = std::move(captured.text);
          return result;
        }
      }
    }
    result.output = std::move(captured.text);
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  result.code = static_cast<int>(code);
  return result;
}

System& processSystem() {
  static WindowsSystem system;
  return system;
}

// The wide command line split by the C runtime's own rules, the ones a wmain
// receives; argv of a narrow main would carry the text in the ANSI code page,
// losing characters. The C runtime's splitter spares the program the shell
// library, whose loading costs more than the whole rest of a run.
std::vector<std::string> processArguments(int argc, char** argv) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo startup{0};
  if (::__wgetmainargs(&count, &words, &environment, 0, &startup) != 0 || words == nullptr) {
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(fromWide(words[i], std::wcslen(words[i])));
  return args;
}

}  // namespace argot::platform
