// Case files of the end-to-end suite: the data model and the parser.
//
// The format is described in full at the top of case_file.cpp and in README.md
// next to this file.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/process.hpp"

namespace e2e {

/// Where a stream of the program goes instead of a pipe that the runner
/// reads; a case file names capture, closed, broken-pipe or full.
using StreamMode = test_support::Stream;
// The shared process runner, under the names the case runner uses.
using test_support::spawnAndWait;
using test_support::SpawnRequest;
using test_support::SpawnResult;

/// Expected output of one stream.
struct Expected {
  bool ignore = false;  ///< not compared at all ("ignore" modifier)
  std::string bytes;    ///< exact bytes; an absent block means empty
};

/// A file in the case's temporary directory: written before the run, or
/// checked after it.
struct FileSpec {
  std::string name;  ///< relative to the temporary directory
  std::string bytes;
  bool mustExist = true;         ///< false: the file must not exist after the run
  std::optional<unsigned> mode;  ///< permission bits to check (file-mode header)
};

struct Case {
  std::string path;  ///< the case file
  int line = 0;      ///< line of the "===" header
  int index = 0;     ///< 1-based position in its file
  std::string title;

  std::vector<std::string> args;                         ///< words after the program
  std::vector<std::pair<std::string, std::string>> env;  ///< set in addition to the base
  std::optional<int> status;                             ///< required
  std::vector<std::string> tags;
  std::optional<unsigned> umask;  ///< default 022
  std::string rename;             ///< run a copy of the program with this name
  std::optional<double> timeoutSeconds;
  StreamMode stdoutMode = StreamMode::capture;
  StreamMode stderrMode = StreamMode::capture;
  /// stdout must equal that of a second run with these words (same environment).
  std::optional<std::vector<std::string>> stdoutSameAs;

  Expected out;
  Expected err;
  std::vector<FileSpec> setupFiles;
  std::vector<FileSpec> checkFiles;
};

struct ParseOutcome {
  std::vector<Case> cases;
  std::map<std::string, std::string> blocks;  ///< named blocks seen (for tests)
  std::string error;                          ///< "path:line: message"; empty on success
};

/// Reads an included file; returns nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

/// Parses the text of one case file. `path` names it in messages and is the
/// base for relative include paths.
ParseOutcome parseCaseFile(std::string_view text, const std::string& path,
                           const FileReader& reader);

/// Reads a file from disk and parses it.
ParseOutcome loadCaseFile(const std::string& path);

/// Splits a line of shell-like words (see case_file.cpp). Returns an error
/// message, empty on success.
std::string splitWords(std::string_view line, std::vector<std::string>& words);

/// Decodes the escapes of a quoted word or an "esc" block line. Sets
/// `noNewline` when the text ends with \c. Returns an error message or "".
std::string decodeEscapes(std::string_view text, std::string& out, bool* noNewline);

/// Shows bytes readably: \t, \r, \n, \\ and \xHH for other control bytes and
/// for bytes that are not valid UTF-8; valid UTF-8 text is kept.
std::string visible(std::string_view bytes);

}  // namespace e2e
