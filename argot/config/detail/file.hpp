// The configuration file's pieces that need no parser: the bounds checked
// before parsing and the spelling of keys. Private to argot::config.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace argot::config::detail {

/// A place in a file (line and column from 1, columns in code points) and
/// what is wrong there.
struct Fault {
  std::size_t line;
  std::size_t column;
  std::string message;
};

/// Refuses, before the parser sees it, a text whose keys have more than
/// kMaxKeyParts parts or whose arrays and inline tables nest deeper than
/// kMaxNesting: the parser builds one level per part, recursively, and a
/// file of dotted keys alone would otherwise exhaust the stack. Reads
/// strings and comments as such; what the parser will reject anyway may
/// pass.
///   "a.b.c = 1"                    -> nothing
///   "x = \"a.b.c.d ... (20 parts)\"" -> nothing (a string)
///   "a.b ... (17 parts) = 1"       -> {1, 32, "a key of more than 16 parts"}
std::optional<Fault> prescan(std::string_view text);
std::string keyTooLong();
std::string nestedTooDeep();

/// A string whose closing quote never comes: where it opens (line and
/// column from 1), its quote (", ', \"\"\" or '''), and whether the file ends
/// before the line does.
struct UnclosedString {
  std::size_t line;
  std::size_t column;
  std::string quote;
  bool atEndOfFile;
};
/// The first string of a TOML text that is not closed, reading comments
/// as such:
///   "a = \"x\"\nb = \"y\n"  -> {2, 5, "\"", false}
///   "a = '''x"           -> {1, 5, "'''", true}
std::optional<UnclosedString> unclosedString(std::string_view text);

/// Whether the byte may stand in a bare key: A-Z a-z 0-9 _ -.
bool bareKeyByte(char c);
/// A key part as a file writes it: bare when it can be, else quoted:
///   "jobs" -> "jobs"   "dry-run" -> "dry-run"   "a b" -> "\"a b\""
std::string keyPart(std::string_view name);
/// "install", "jobs" -> "install.jobs"; "", "root" -> "root".
std::string joinKey(std::string_view prefix, std::string_view name);

}  // namespace argot::config::detail
