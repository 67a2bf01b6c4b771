// The case file format.
//
// A case file holds one topic's cases. Outside a block, blank lines and lines
// beginning with '#' are ignored.
//
//   include: common.blocks        named blocks of another file (path relative
//                                 to this file); may appear before any case
//   --- define NAME               a named block: the lines up to the next
//   ...lines...                   "=== " or "--- " line
//
//   === title                     starts a case; the title is one line without
//                                 ';', '[' or ']' (ctest names are made of it)
//   args: WORDS                   words after the program (may repeat: appends)
//   args-repeat: N WORD           appends N copies of WORD
//   args-long: N WORD             appends one word: WORD repeated N times
//   env: NAME=VALUE ...           environment variables (words; may repeat)
//   status: N                     expected exit status (required)
//   tags: TAG ...                 lets a run skip cases (--skip-tag)
//   umask: OOO                    octal umask for the run (default 022)
//   rename: NAME                  run a copy of the program called NAME
//   stdout: closed|broken-pipe|full   give the program that instead of a pipe
//   stderr: closed|broken-pipe|full   (the stream then has no block)
//   stdout-same-as: WORDS         stdout must equal that of a run with WORDS
//   timeout: SECONDS              default 20
//   file-mode: NAME OOO           permission bits of a file after the run
//
//   --- stdout                    expected standard output
//   --- stderr                    expected standard error
//   --- file NAME                 expected content of a file after the run
//   --- nofile NAME               the file must not exist after the run (no lines)
//   --- setup-file NAME           a file written before the run
//
// Words: separated by blanks or tabs. Unquoted bytes are taken as they are,
// except that a backslash is not allowed there. A double-quoted part may hold
// blanks and these escapes: \\ \" \a \b \e \f \n \r \t \v \0 \xHH (two hex
// digits, any byte, so "\xff" is an invalid UTF-8 byte). Quoted and unquoted
// parts next to each other make one word; "" is an empty word.
//
// Blocks: every line up to the next line that begins with "=== " or "--- " is
// content, blank lines included (so do not put blank lines between a block and
// the next header unless the output has them). Each content line stands for
// its bytes followed by one line feed; an absent block means empty output.
// Tabs are literal TAB characters. A line that is exactly @{NAME} stands for
// the named block. The header may carry modifiers:
//   --- stdout @NAME     starts the block with the named block
//   --- stdout esc       each line is decoded with the escapes above; a line
//                        ending in \c gets no line feed (for output without a
//                        final line feed, or lines beginning with "--- ")
//   --- stdout ignore    the stream is not compared (for texts of the system)
// The placeholder @TMPDIR@ (the case's own temporary directory) is replaced in
// words, environment values and expected bytes when the case runs.
#include "case_file.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<long> parseNumber(std::string_view s, int base) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<StreamMode> streamMode(std::string_view s) {
  if (s == "closed") return StreamMode::closed;
  if (s == "broken-pipe") return StreamMode::brokenPipe;
  if (s == "full") return StreamMode::full;
  if (s == "capture") return StreamMode::capture;
  return std::nullopt;
}

class Parser {
 public:
  Parser(const std::string& path, const FileReader& reader, ParseOutcome& out, int depth)
      : path_(path), reader_(reader), out_(out), depth_(depth) {}

  bool run(std::string_view text) {
    splitLines(text);
    while (pos_ < lines_.size()) {
      std::string_view line = lines_[pos_];
      lineNo_ = static_cast<int>(pos_) + 1;
      if (startsWith(line, "=== ")) {
        if (!parseCase()) return false;
        continue;
      }
      if (startsWith(line, "--- define ")) {
        if (!parseDefine()) return false;
        continue;
      }
      std::string_view t = trim(line);
      ++pos_;
      if (t.empty() || t.front() == '#') continue;
      if (startsWith(t, "include:")) {
        if (!cases().empty() || sawCase_) return fail("include must come before the cases");
        if (!include(std::string(trim(t.substr(8))))) return false;
        continue;
      }
      return fail("expected \"=== title\", \"--- define NAME\" or \"include:\", got: " +
                  visible(line));
    }
    return true;
  }

 private:
  std::vector<Case>& cases() { return out_.cases; }

  bool fail(const std::string& message) {
    if (out_.error.empty()) out_.error = path_ + ":" + std::to_string(lineNo_) + ": " + message;
    return false;
  }

  void splitLines(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
      size_t nl = text.find('\n', start);
      if (nl == std::string_view::npos) {
        lines_.push_back(text.substr(start));
        break;
      }
      lines_.push_back(text.substr(start, nl - start));
      start = nl + 1;
    }
  }

  bool include(const std::string& name) {
    if (depth_ > 8) return fail("includes nested too deeply");
    std::string full = !name.empty() && name.front() == '/' ? name : directoryOf(path_) + name;
    auto text = reader_(full);
    if (!text) return fail("cannot read included file " + full);
    ParseOutcome sub;
    sub.blocks = out_.blocks;
    Parser p(full, reader_, sub, depth_ + 1);
    if (!p.run(*text)) {
      out_.error = sub.error;
      return false;
    }
    if (!sub.cases.empty()) return fail("included file " + full + " holds cases");
    out_.blocks = std::move(sub.blocks);
    return true;
  }

  static bool isHeaderLine(std::string_view line) {
    return startsWith(line, "=== ") || startsWith(line, "--- ");
  }

  // Reads content lines after a block header at pos_ - 1, with the given
  // modifiers already split off.
  bool readBlockBody(bool escaped, std::string& bytes) {
    while (pos_ < lines_.size() && !isHeaderLine(lines_[pos_])) {
      std::string_view line = lines_[pos_];
      lineNo_ = static_cast<int>(pos_) + 1;
      ++pos_;
      if (startsWith(line, "@{") && line.size() > 3 && line.back() == '}') {
        std::string name(line.substr(2, line.size() - 3));
        auto it = out_.blocks.find(name);
        if (it == out_.blocks.end()) return fail("unknown block @" + name);
        bytes += it->second;
        continue;
      }
      if (escaped) {
        bool noNewline = false;
        std::string decoded;
        std::string err = decodeEscapes(line, decoded, &noNewline);
        if (!err.empty()) return fail(err);
        bytes += decoded;
        if (!noNewline) bytes += '\n';
      } else {
        bytes += line;
        bytes += '\n';
      }
    }
    return true;
  }

  struct Modifiers {
    bool escaped = false;
    bool ignore = false;
    std::string ref;
    std::vector<std::string> rest;  // other words (file names)
  };

  bool splitModifiers(std::string_view text, Modifiers& m) {
    std::vector<std::string> words;
    std::string err = splitWords(text, words);
    if (!err.empty()) return fail(err);
    for (auto& w : words) {
      if (w == "esc")
        m.escaped = true;
      else if (w == "ignore")
        m.ignore = true;
      else if (w.size() > 1 && w.front() == '@') {
        if (!m.ref.empty()) return fail("two block references");
        m.ref = w.substr(1);
      } else
        m.rest.push_back(w);
    }
    return true;
  }

  bool blockContent(const Modifiers& m, std::string& bytes) {
    if (!m.ref.empty()) {
      auto it = out_.blocks.find(m.ref);
      if (it == out_.blocks.end()) return fail("unknown block @" + m.ref);
      bytes = it->second;
    }
    return readBlockBody(m.escaped, bytes);
  }

  bool parseDefine() {
    std::string_view line = lines_[pos_];
    lineNo_ = static_cast<int>(pos_) + 1;
    ++pos_;
    Modifiers m;
    if (!splitModifiers(line.substr(11), m)) return false;
    if (m.rest.size() != 1 || m.ignore) return fail("expected \"--- define NAME [@BLOCK] [esc]\"");
    std::string bytes;
    if (!blockContent(m, bytes)) return false;
    if (out_.blocks.count(m.rest[0])) return fail("block " + m.rest[0] + " defined twice");
    out_.blocks[m.rest[0]] = bytes;
    return true;
  }

  bool parseCase() {
    sawCase_ = true;
    Case c;
    c.path = path_;
    c.line = lineNo_;
    c.index = static_cast<int>(cases().size()) + 1;
    c.title = std::string(trim(lines_[pos_].substr(4)));
    if (c.title.empty()) return fail("a case needs a title");
    if (c.title.find_first_of(";[]") != std::string::npos)
      return fail("a title must not contain ';', '[' or ']'");
    ++pos_;
    // Header lines.
    while (pos_ < lines_.size() && !isHeaderLine(lines_[pos_])) {
      std::string_view line = lines_[pos_];
      lineNo_ = static_cast<int>(pos_) + 1;
      ++pos_;
      std::string_view t = trim(line);
      if (t.empty() || t.front() == '#') continue;
      auto colon = t.find(':');
      if (colon == std::string_view::npos)
        return fail("expected \"key: value\", got: " + visible(line));
      std::string key(t.substr(0, colon));
      std::string_view value = trim(t.substr(colon + 1));
      if (!header(c, key, value)) return false;
    }
    // Blocks.
    bool sawOut = false, sawErr = false;
    while (pos_ < lines_.size() && startsWith(lines_[pos_], "--- ")) {
      std::string_view line = lines_[pos_];
      if (startsWith(line, "--- define ")) break;
      lineNo_ = static_cast<int>(pos_) + 1;
      ++pos_;
      std::string_view rest = line.substr(4);
      auto sp = rest.find(' ');
      std::string kind(rest.substr(0, sp));
      Modifiers m;
      if (sp != std::string_view::npos && !splitModifiers(rest.substr(sp + 1), m)) return false;
      if (kind == "stdout" || kind == "stderr") {
        bool& seen = kind == "stdout" ? sawOut : sawErr;
        if (seen) return fail("two " + kind + " blocks");
        seen = true;
        if (!m.rest.empty()) return fail("unexpected words after --- " + kind);
        if ((kind == "stdout" ? c.stdoutMode : c.stderrMode) != StreamMode::capture)
          return fail(kind + " is not captured in this case, so it has no block");
        Expected& e = kind == "stdout" ? c.out : c.err;
        e.ignore = m.ignore;
        if (!blockContent(m, e.bytes)) return false;
        if (e.ignore && !e.bytes.empty()) return fail("an ignored block has no content");
      } else if (kind == "file" || kind == "setup-file" || kind == "nofile") {
        if (m.rest.size() != 1 || m.ignore) return fail("expected \"--- " + kind + " NAME\"");
        FileSpec f;
        f.name = m.rest[0];
        if (!blockContent(m, f.bytes)) return false;
        if (kind == "nofile") {
          if (!f.bytes.empty()) return fail("a nofile block has no content");
          f.mustExist = false;
        }
        (kind == "setup-file" ? c.setupFiles : c.checkFiles).push_back(std::move(f));
      } else {
        return fail("unknown block kind: " + kind);
      }
    }
    if (!c.status) {
      lineNo_ = c.line;
      return fail("case \"" + c.title + "\" has no status");
    }
    for (auto& [name, mode] : pendingModes_) {
      bool found = false;
      for (auto& f : c.checkFiles)
        if (f.name == name) {
          f.mode = mode;
          found = true;
        }
      if (!found) {
        lineNo_ = c.line;
        return fail("file-mode names a file without a \"--- file\" block: " + name);
      }
    }
    pendingModes_.clear();
    cases().push_back(std::move(c));
    return true;
  }

  bool header(Case& c, const std::string& key, std::string_view value) {
    std::vector<std::string> words;
    std::string err = splitWords(value, words);
    if (!err.empty()) return fail(err);
    if (key == "args") {
      c.args.insert(c.args.end(), words.begin(), words.end());
    } else if (key == "args-repeat" || key == "args-long") {
      if (words.size() != 2) return fail(key + " takes a count and a word");
      auto n = parseNumber(words[0], 10);
      if (!n || *n < 0 || *n > 10'000'000) return fail("bad count: " + words[0]);
      if (key == "args-repeat") {
        c.args.insert(c.args.end(), static_cast<size_t>(*n), words[1]);
      } else {
        std::string w;
        for (long i = 0; i < *n; ++i) w += words[1];
        c.args.push_back(std::move(w));
      }
    } else if (key == "env") {
      for (auto& w : words) {
        auto eq = w.find('=');
        if (eq == std::string::npos || eq == 0)
          return fail("expected NAME=VALUE, got: " + visible(w));
        c.env.emplace_back(w.substr(0, eq), w.substr(eq + 1));
      }
    } else if (key == "status") {
      auto n = words.size() == 1 ? parseNumber(words[0], 10) : std::nullopt;
      if (!n || *n < 0 || *n > 255) return fail("bad status");
      c.status = static_cast<int>(*n);
    } else if (key == "tags") {
      c.tags.insert(c.tags.end(), words.begin(), words.end());
    } else if (key == "umask") {
      auto n = words.size() == 1 ? parseNumber(words[0], 8) : std::nullopt;
      if (!n || *n > 0777) return fail("bad umask");
      c.umask = static_cast<unsigned>(*n);
    } else if (key == "rename") {
      if (words.size() != 1 || words[0].empty() || words[0].find('/') != std::string::npos)
        return fail("rename takes one file name");
      c.rename = words[0];
    } else if (key == "stdout" || key == "stderr") {
      auto mode = words.size() == 1 ? streamMode(words[0]) : std::nullopt;
      if (!mode) return fail(key + ": expected closed, broken-pipe or full");
      (key == "stdout" ? c.stdoutMode : c.stderrMode) = *mode;
    } else if (key == "stdout-same-as") {
      c.stdoutSameAs = words;
    } else if (key == "timeout") {
      try {
        c.timeoutSeconds = std::stod(std::string(value));
      } catch (...) {
        return fail("bad timeout");
      }
    } else if (key == "file-mode") {
      auto n = words.size() == 2 ? parseNumber(words[1], 8) : std::nullopt;
      if (!n || *n > 07777) return fail("file-mode takes a file name and octal bits");
      pendingModes_.emplace_back(words[0], static_cast<unsigned>(*n));
    } else {
      return fail("unknown header: " + key);
    }
    return true;
  }

  const std::string& path_;
  const FileReader& reader_;
  ParseOutcome& out_;
  int depth_;
  std::vector<std::string_view> lines_;
  size_t pos_ = 0;
  int lineNo_ = 0;
  bool sawCase_ = false;
  std::vector<std::pair<std::string, unsigned>> pendingModes_;
};

}  // namespace

std::string decodeEscapes(std::string_view text, std::string& out, bool* noNewline) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return "a backslash ends the text";
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'e':
        out += '\x1b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case '0':
        out += '\0';
        break;
      case 'x': {
        int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return "\\x needs two hexadecimal digits";
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      case 'c':
        if (noNewline && i + 1 == text.size()) {
          *noNewline = true;
          break;
        }
        return "\\c is only allowed at the end of an esc block line";
      default:
        return std::string("unknown escape \\") + text[i];
    }
  }
  return {};
}

std::string splitWords(std::string_view line, std::vector<std::string>& words) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && (isBlank(line[i]) || line[i] == '\r')) ++i;
    if (i == line.size()) return {};
    std::string word;
    while (i < line.size() && !isBlank(line[i])) {
      char c = line[i];
      if (c == '\\') return "a backslash outside double quotes: quote the word";
      if (c != '"') {
        word += c;
        ++i;
        continue;
      }
      size_t close = i + 1;
      while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
      if (close >= line.size()) return "unterminated double quote";
      std::string err = decodeEscapes(line.substr(i + 1, close - i - 1), word, nullptr);
      if (!err.empty()) return err;
      i = close + 1;
    }
    words.push_back(std::move(word));
  }
}

std::string visible(std::string_view bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  auto escapeByte = [&](unsigned char b) {
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  };
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == '\t')
      out += "\\t", ++i;
    else if (b == '\n')
      out += "\\n", ++i;
    else if (b == '\r')
      out += "\\r", ++i;
    else if (b == '\\')
      out += "\\\\", ++i;
    else if (b < 0x20 || b == 0x7f)
      escapeByte(b), ++i;
    else if (b < 0x80)
      out += static_cast<char>(b), ++i;
    else {
      // Keep a well-formed UTF-8 sequence; escape each byte of anything else.
      size_t len = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b <= 0xdf ? 2 : 0;
      if (b >= 0xf5) len = 0;
      bool ok = len > 0 && i + len <= bytes.size();
      for (size_t k = 1; ok && k < len; ++k)
        ok = (static_cast<unsigned char>(bytes[i + k]) & 0xc0) == 0x80;
      if (ok && len >= 3) {
        unsigned char b1 = static_cast<unsigned char>(bytes[i + 1]);
        if (b == 0xe0 && b1 < 0xa0) ok = false;   // overlong
        if (b == 0xed && b1 >= 0xa0) ok = false;  // surrogate
        if (b == 0xf0 && b1 < 0x90) ok = false;   // overlong
        if (b == 0xf4 && b1 >= 0x90) ok = false;  // above U+10FFFF
      }
      if (ok) {
        out.append(bytes.substr(i, len));
        i += len;
      } else {
        escapeByte(b);
        ++i;
      }
    }
  }
  return out;
}

ParseOutcome parseCaseFile(std::string_view text, const std::string& path,
                           const FileReader& reader) {
  ParseOutcome out;
  Parser p(path, reader, out, 0);
  p.run(text);
  if (!out.error.empty()) out.cases.clear();
  return out;
}

ParseOutcome loadCaseFile(const std::string& path) {
  auto text = readFile(path);
  if (!text) {
    ParseOutcome out;
    out.error = path + ": cannot read the file";
    return out;
  }
  return parseCaseFile(*text, path, readFile);
}

}  // namespace e2e
