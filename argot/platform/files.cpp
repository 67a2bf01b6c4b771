// Files a program opens by name (a file value of a flag or an argument), and
// standard input as one: never waiting while opening, so that a FIFO nobody
// writes to is refused or opened, not waited on.
#include <argot/platform/system.hpp>

#include <argot/core/detail/messages.hpp>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <argot/platform/detail/wide.hpp>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace argot::platform {

namespace {

/// The system's text for an errno value as a message goes on after a
/// colon: "Permission denied" -> "permission denied"; "I/O error" stays.
std::string reasonText(int code) {
  std::string text = std::generic_category().message(code);
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

OpenedFile failed(std::string reason) {
  OpenedFile opened;
  opened.reason = std::move(reason);
  return opened;
}

OpenedFile directoryFound(const OpenRequest& request) {
  if (!request.directories) return failed(reasonText(EISDIR));
  OpenedFile opened;
  opened.directory = true;
  return opened;
}


#ifdef _WIN32

std::wstring toWide(std::string_view utf8) {
  const std::u16string units = detail::utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

/// The Windows errors a file's opening meets, as the errno texts that
/// the same failure has elsewhere; the rest in the system's words.
std::string windowsReason(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return reasonText(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return reasonText(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return reasonText(ENOSPC);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return reasonText(EPIPE);
    default:
      return reasonText(EIO);
  }
}

/// A handle read and written as it is, or as text: "\r\n" read as "\n"
/// (a "\r" at the end of one read waits for the next), "\n" written as "\r\n".
class HandleFile final : public OpenFile {
 public:
  HandleFile(HANDLE handle, bool text, bool owned) : handle_(handle), text_(text), owned_(owned) {}
  ~HandleFile() override {
    if (owned_) ::CloseHandle(handle_);
  }
  Result<std::size_t> read(char* data, std::size_t size) override {
    if (size == 0) return std::size_t{0};
    // Too small a buffer to hold a held-back "\r" and what follows it.
    const bool text = text_ && size >= 2;
    for (;;) {
      std::size_t filled = 0;
      if (pendingCr_) {
        data[filled++] = '\r';
        pendingCr_ = false;
      }
      DWORD got = 0;
      bool end = false;
      if (!::ReadFile(handle_, data + filled,
                      static_cast<DWORD>(std::min<std::size_t>(size - filled, 1u << 30)), &got,
                      nullptr)) {
        const DWORD code = ::GetLastError();
        // A pipe whose writer is gone has ended.
        if (code != ERROR_BROKEN_PIPE && code != ERROR_HANDLE_EOF) {
          return Error(windowsReason(code));
        }
      }
      end = got == 0;
      filled += got;
      if (!text) return filled;
      // Drops the "\r" of each "\r\n"; a last "\r" waits for the next read.
      std::size_t out = 0;
      for (std::size_t i = 0; i < filled; ++i) {
        if (data[i] == '\r') {
          if (i + 1 < filled && data[i + 1] == '\n') continue;
          if (i + 1 == filled && !end) {
            pendingCr_ = true;
            break;
          }
        }
        data[out++] = data[i];
      }
      if (out > 0 || end) return out;
    }
  }
  Status write(std::string_view bytes) override {
    if (!text_) return writeAll(bytes);
    std::string converted;
    converted.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    return writeAll(converted);
  }

 private:
  Status writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!::WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) {
        return Error(windowsReason(::GetLastError()));
      }
      if (written == 0) return Error(reasonText(EIO));
      bytes.remove_prefix(written);
    }
    return {};
  }

  HANDLE handle_;
  bool text_;
  bool owned_;
  bool pendingCr_ = false;
};

#else

/// A descriptor read and written as it is: text and binary are one here.
class FdFile final : public OpenFile {
 public:
  FdFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdFile() override {
    if (owned_) ::close(fd_);
  }
  Result<std::size_t> read(char* data, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, data, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EINTR) continue;
      return Error(reasonText(errno));
    }
  }
  Status write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return Error(reasonText(errno));
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

 private:
  int fd_;
  bool owned_;
};

#endif

}  // namespace

#ifdef _WIN32

OpenedFile System::openFile(std::string_view path, const OpenRequest& request) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return failed(reasonText(ENOENT));
  const std::wstring name = toWide(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return directoryFound(request);
  }
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  if (request.access == OpenRequest::Access::Write) {
    access = GENERIC_WRITE;
    disposition = CREATE_ALWAYS;
  } else if (request.access == OpenRequest::Access::Append) {
    access = FILE_APPEND_DATA;
    disposition = OPEN_ALWAYS;
  }
  // A pipe's open never waits for its other end; no read is made here.
  const HANDLE handle = ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(windowsReason(::GetLastError()));
  if (::GetFileType(handle) != FILE_TYPE_DISK && !request.special) {
    ::CloseHandle(handle);
    return failed(core::messages::notARegularFile());
  }
  OpenedFile opened;
  opened.file = std::make_unique<HandleFile>(handle, request.text, true);
  return opened;
}

std::unique_ptr<OpenFile> System::standardInput() {
  return std::make_unique<HandleFile>(::GetStdHandle(STD_INPUT_HANDLE), false, false);
}

#else

OpenedFile System::openFile(std::string_view path, const OpenRequest& request) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return failed(reasonText(ENOENT));
  const std::string name(path);
  // Looked at before a write opens it: truncating, or waiting for a FIFO's
  // reader, must not happen to what is refused.
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return directoryFound(request);
    if (!S_ISREG(info.st_mode) && !request.special) return failed(core::messages::notARegularFile());
  }
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (request.access) {
    case OpenRequest::Access::Read:
      flags |= O_RDONLY;
      break;
    case OpenRequest::Access::Write:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case OpenRequest::Access::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
  }
  int fd;
  do {
    fd = ::open(name.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EISDIR) return directoryFound(request);
    return failed(reasonText(errno));
  }
  // The path may have changed since it was looked at: the open file decides.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return failed(reasonText(error));
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return directoryFound(request);
  }
  if (!S_ISREG(info.st_mode) && !request.special) {
    ::close(fd);
    return failed(core::messages::notARegularFile());
  }
  // Opened without waiting; read and written as the program expects, waiting.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  OpenedFile opened;
  opened.file = std::make_unique<FdFile>(fd, true);
  return opened;
}

std::unique_ptr<OpenFile> System::standardInput() {
  return std::make_unique<FdFile>(STDIN_FILENO, false);
}

#endif

}  // namespace argot::platform
