#include <argot/core/messages.hpp>

#include <argot/core/text.hpp>

namespace argot::core::messages {

// --- resolution and running --------------------------------------------------

// --- flags -------------------------------------------------------------------

// --- the command tree --------------------------------------------------------

// --- completion requests -----------------------------------------------------

namespace {

/// "[a b c]": the words separated by single blanks.
std::string requestWordList(const std::vector<std::string>& words) {
  std::string out = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    out += words[i];
  }
  out += ']';
  return out;
}

}  // namespace

std::string requestNoCommand(const std::vector<std::string>& words) {
  return "unable to find a command for arguments: " + requestWordList(words);
}

std::string requestFlagParseFailed(const std::vector<std::string>& words,
                                   std::string_view failure) {
  return "Error while parsing flags from args " + requestWordList(words) + ": " +
         std::string(failure);
}

std::string requestUnsupportedFlag(std::string_view command, std::string_view flag) {
  return "Subcommand '" + std::string(command) + "' does not support flag '" + std::string(flag) +
         "'";
}

std::string requestDebugErrorLine(std::string_view message) {
  return "[Debug] [Error] " + std::string(message) + "\n";
}

std::string requestEndedLine(std::string_view directiveNames) {
  return "Completion ended with directive: " + std::string(directiveNames) + "\n";
}

}  // namespace argot::core::messages
