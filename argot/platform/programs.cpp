/*
 * Turns strings into lists and words into one string without asking the system: the folder
 * splitter also cuts the extension list, which is then lowered and filtered, while the command
 * line is built separately.
 */
#include <argot/platform/detail/programs.hpp>

#include <algorithm>

namespace argot::platform::detail {

std::vector<std::string> searchFolders(std::string_view path, char separator, bool emptyIsCurrent) {
  std::vector<std::string> folders;
  for (;;) {
    const std::size_t end = path.find(separator);
    const std::string_view folder = path.substr(0, end);
    if (!folder.empty()) {
      folders.emplace_back(folder);
    } else if (emptyIsCurrent) {
      folders.emplace_back(".");
    }
    // Tested after the entry is added, so a trailing separator still counts: "/bin:" split at ':'
    // gives "/bin" and, with emptyIsCurrent, ".".
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return folders;
}

std::vector<std::string> programExtensions(std::string_view pathext) {
  std::vector<std::string> extensions;
  for (std::string& entry : searchFolders(pathext, ';', false)) {
    for (char& c : entry) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if ((entry == ".exe" || entry == ".com") &&
        std::find(extensions.begin(), extensions.end(), entry) == extensions.end()) {
      extensions.push_back(std::move(entry));
    }
  }
  // Looks at the input, not the result: ".BAT;.CMD" gives an empty list, not these defaults.
  if (pathext.empty()) extensions = {".exe", ".com"};
  return extensions;
}

std::string windowsCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    const bool quoted = word.empty() || word.find_first_of(" \t\n\v\"") != std::string::npos;
    if (!quoted) {
      line += word;
      continue;
    }
    line += '"';
    // The run of backslashes not yet written, as what follows decides its length: one before a
    // double quote becomes three, before a letter it stays one.
    std::size_t backslashes = 0;
    for (const char c : word) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are read as escapes: double them, and
      // escape the quote itself.
      line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
  }
  return line;
}

}  // namespace argot::platform::detail
