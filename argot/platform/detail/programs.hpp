// The texts behind finding and starting programs: the search path's folders,
// the Windows extensions that name programs and a Windows command line. Kept
// free of system headers so that they are tested on every platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace argot::platform::detail {

/// The folders of a search path, in order; an empty entry is the current
/// folder, as the shells read it:
///   "/bin:/usr/bin" (':') -> {"/bin", "/usr/bin"}
///   "/bin::/x"      (':') -> {"/bin", ".", "/x"}
///   "C:\a;C:\b"     (';') -> {"C:\a", "C:\b"}       (Windows: empty entries dropped)
std::vector<std::string> searchFolders(std::string_view path, char separator, bool emptyIsCurrent);

/// The extensions of PATHEXT that a program can be started from without a
/// command interpreter (.exe and .com, in PATHEXT's order, lower case):
///   ".COM;.EXE;.BAT;.CMD" -> {".com", ".exe"}    unset or "" -> {".exe", ".com"}
///   ".BAT;.EXE"           -> {".exe"}
/// A batch file's words are read again by the interpreter, which would not
/// pass them untouched: batch files are not run.
std::vector<std::string> programExtensions(std::string_view pathext);

/// The command line that hands the words to a program unchanged, as the
/// C runtime of the program splits it again: each word that is empty or
/// holds a blank or a double quote is quoted, a double quote inside written
/// \", the backslashes before a double quote (or the closing one) doubled:
///   {"a.exe", "x y", "", "q\"", "c:\\d\\"} -> a.exe "x y" "" "q\"" c:\d\   (the last unquoted)
///   {"a.exe", "e f\\"}                      -> a.exe "e f\\"
std::string windowsCommandLine(const std::vector<std::string>& words);

}  // namespace argot::platform::detail
