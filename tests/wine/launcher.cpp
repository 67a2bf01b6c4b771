/* A test stand-in for the process that starts a program, such as the Windows
 * shell or a command prompt: copied under the name of that program, it starts
 *
 *   launcher.exe PROGRAM [ARGUMENT...]
 *
 * with the rest of its own command line unchanged, its standard output and
 * error on pipes, and reports on its own standard output one header line
 *
 *   status S elapsed_ms T stdout N stderr M
 *
 * followed by the N bytes of the child's standard output and the M bytes of
 * its standard error. Exit status 0 when the report is complete, 2 when the
 * child could not be started. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

typedef struct {
  HANDLE pipe;
  char* data;
  size_t length;
  size_t capacity;
} Sink;

static DWORD WINAPI drain(LPVOID arg) {
  Sink* sink = static_cast<Sink*>(arg);
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(sink->pipe, buffer, sizeof buffer, &n, NULL) && n > 0) {
    if (sink->length + n > sink->capacity) {
      size_t capacity = sink->capacity ? sink->capacity * 2 : 8192;
      while (capacity < sink->length + n) capacity *= 2;
      char* grown = static_cast<char*>(realloc(sink->data, capacity));
      if (grown == NULL) ExitProcess(3);
      sink->data = grown;
      sink->capacity = capacity;
    }
    memcpy(sink->data + sink->length, buffer, n);
    sink->length += n;
  }
  return 0;
}

/* The command line after its first word, split as the system's rules split
 * the program path: up to the closing quote when it starts with one, else up
 * to the first blank. */
static const wchar_t* afterFirstWord(const wchar_t* line) {
  const wchar_t* p = line;
  if (*p == L'"') {
    ++p;
    while (*p && *p != L'"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

static void writeAll(HANDLE out, const char* data, size_t length) {
  while (length > 0) {
    DWORD chunk = length > (1u << 20) ? (1u << 20) : (DWORD)length;
    DWORD written = 0;
    if (!WriteFile(out, data, chunk, &written, NULL) || written == 0) ExitProcess(3);
    data += written;
    length -= written;
  }
}

static void fail(const char* what) {
  char line[256];
  int n = snprintf(line, sizeof line, "launcher: %s failed: error %lu\n", what,
                   (unsigned long)GetLastError());
  writeAll(GetStdHandle(STD_ERROR_HANDLE), line, (size_t)n);
  ExitProcess(2);
}

int main(void) {
  const wchar_t* rest = afterFirstWord(GetCommandLineW());
  if (*rest == L'\0') {
    static const char usage[] = "usage: launcher PROGRAM [ARGUMENT...]\n";
    writeAll(GetStdHandle(STD_ERROR_HANDLE), usage, sizeof usage - 1);
    return 2;
  }
  /* CreateProcessW may write into the command line it is given. */
  size_t restLength = wcslen(rest);
  wchar_t* commandLine = static_cast<wchar_t*>(calloc(restLength + 1, sizeof(wchar_t)));
  if (commandLine == NULL) fail("calloc");
  memcpy(commandLine, rest, restLength * sizeof(wchar_t));

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) fail("CreatePipe");
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) fail("CreatePipe");
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, NULL);
  if (input == INVALID_HANDLE_VALUE) fail("CreateFileW NUL");

  STARTUPINFOW startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;

  ULONGLONG started = GetTickCount64();
  PROCESS_INFORMATION child;
  if (!CreateProcessW(NULL, commandLine, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child)) {
    fail("CreateProcessW");
  }
  /* Only the child holds the write ends now, so the reads end with it. */
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(input);

  Sink out = {outRead, NULL, 0, 0};
  Sink err = {errRead, NULL, 0, 0};
  HANDLE errThread = CreateThread(NULL, 0, drain, &err, 0, NULL);
  if (errThread == NULL) fail("CreateThread");
  drain(&out);
  WaitForSingleObject(errThread, INFINITE);
  WaitForSingleObject(child.hProcess, INFINITE);
  ULONGLONG elapsed = GetTickCount64() - started;

  DWORD status = 0;
  if (!GetExitCodeProcess(child.hProcess, &status)) fail("GetExitCodeProcess");

  char header[160];
  int n = snprintf(header, sizeof header, "status %lu elapsed_ms %lu stdout %lu stderr %lu\n",
                   (unsigned long)status, (unsigned long)elapsed, (unsigned long)out.length,
                   (unsigned long)err.length);
  HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
  writeAll(report, header, (size_t)n);
  writeAll(report, out.data, out.length);
  writeAll(report, err.data, err.length);
  return 0;
}
