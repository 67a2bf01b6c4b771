// e2e_runner: runs the cases of one or more case files against a program and
// reports each case as one GoogleTest test (suite = file name, test = number
// and title).
//
//   e2e_runner --program PATH [--wrapper WORD]... [--pass-env NAME|PREFIX*]...
//              [--env NAME=VALUE]... [--skip-tag TAG]... [--timeout SECONDS]
//              [--keep-temp] [gtest flags] FILE.case...
//   e2e_runner --in-process [--env NAME=VALUE]... [--skip-tag TAG]... FILE.case...
//
// With --in-process no program is started: every case, in file order, runs
// in this process against the one tree of the program (cmd::tree()), with a
// FakeSystem carrying the case's arguments and environment; standard output,
// standard error, the exit status and the debug file are compared with the
// case. So a tree run many times answers as many fresh processes. A fake
// cannot carry what needs the operating system itself: cases tagged posix
// (closed, broken or full streams, failing devices, permission bits) are
// skipped, as is any other case with a stream that is not captured or a
// file-mode check.
//
// Each option can also come from the environment: E2E_PROGRAM, E2E_WRAPPER
// (words separated by blanks), E2E_PASS_ENV, E2E_SKIP_TAGS (separated by
// blanks or commas), E2E_TIMEOUT. Options on the command line are added to
// those (--program replaces E2E_PROGRAM).
//
// The program gets exactly the case's argument bytes, standard input from
// /dev/null, and an environment made of PATH and HOME (when the runner has
// them), the variables named by --pass-env (a trailing '*' matches a prefix:
// "WINE*"), --env, and the case's own env lines, in that order, later ones
// replacing earlier ones. It runs in the case's temporary directory (@TMPDIR@).
// The case file format is described at the top of case_file.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>
#include "../../cmd/root.hpp"
#include "case_file.hpp"
#include "../support/process.hpp"

namespace e2e {

namespace {

// The settings of one run. runnerMain fills them from the E2E_* variables first and the command
// line second, and the registered tests then read them through a reference. The timeout is in
// seconds and gives way to a case's own value, and files keeps the order of the command line.
struct Options {
  std::string program;
  std::vector<std::string> wrapper;
  std::vector<std::string> passEnv;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> skipTags;
  double timeout = 20;
  bool keepTemp = false;
  bool inProcess = false;
  std::vector<std::string> files;
};

// Takes the result of getenv as it is: a null pointer, meaning an unset variable, gives an empty
// list. Runs of separators count as one, so "a, b" gives "a" and "b" with no empty word between
// them.
std::vector<std::string> splitList(const char* text) {
  std::vector<std::string> out;
  if (!text) return out;
  std::string cur;
  for (const char* p = text;; ++p) {
    // The terminating zero is handled as one more separator, so that the last word is stored
    // before the loop ends.
    if (*p == 0 || *p == ' ' || *p == ',' || *p == '\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (*p == 0) break;
    } else
      cur += *p;
  }
  return out;
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not expanded again and the loop ends. The searched text must not be empty; the callers
// here pass "@TMPDIR@" or a quote.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
  return s;
}

// strsignal may hand out a buffer that a later call overwrites, so the result is meant to be
// printed at once and not kept.
const char* signalName(int sig) {
  const char* d = ::strsignal(sig);
  return d ? d : "unknown signal";
}

// ---- diff ---------------------------------------------------------------

std::vector<std::string> splitKeepingEnds(const std::string& s) {
  // The pieces joined together give the input back. "a\nb" becomes "a\n" and "b", and an empty
  // text gives no lines at all. Because the line feed stays in the piece, a last line with and
  // without one compare as different.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < s.size()) {
    size_t nl = s.find('\n', start);
    size_t end = nl == std::string::npos ? s.size() : nl + 1;
    lines.push_back(s.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string showLine(const std::string& line) {
  // Only a missing line feed is pointed out. Without that note, two lines that differ in nothing
  // else would look the same in the diff.
  bool hasEnd = !line.empty() && line.back() == '\n';
  std::string body = visible(hasEnd ? line.substr(0, line.size() - 1) : line);
  if (!hasEnd) body += "   <- no line feed at the end";
  return body;
}

// A line diff (longest common subsequence), expected lines marked '-',
// actual lines '+', common lines ' '. Long outputs fall back to showing the
// region around the first difference.
std::string diff(const std::string& expected, const std::string& actual) {
  auto a = splitKeepingEnds(expected), b = splitKeepingEnds(actual);
  std::ostringstream o;
  // A zero-based offset. When one text is the beginning of the other it ends up as the length of
  // the shorter one: "ab" against "abc" gives 2.
  size_t firstByte = 0;
  while (firstByte < expected.size() && firstByte < actual.size() &&
         expected[firstByte] == actual[firstByte])
    ++firstByte;
  o << "  (" << a.size() << " expected lines, " << b.size()
    << " actual lines; first difference at byte " << firstByte << ")\n"
    << "  legend: '-' expected only, '+' actual only; \\t TAB, \\\\ backslash, \\xHH other bytes\n";
  // The table below needs one cell for each pair of lines, so its size grows with the product.
  // 2000 by 2000 lines is exactly the limit and still gets a full diff; 2001 by 2000 does not.
  if (a.size() * b.size() > 4'000'000) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    o << "  outputs too long for a full diff; first differing line " << i + 1 << ":\n";
    // Either side may have run out of lines here, when one output is the beginning of the other;
    // then just the longer one is shown.
    if (i < a.size()) o << "  - " << showLine(a[i]) << "\n";
    if (i < b.size()) o << "  + " << showLine(b[i]) << "\n";
    return o.str();
  }
  // lcs[i][j] is the length of the longest common subsequence of the lines from a[i] on and those
  // from b[j] on. The extra row and column stay 0 for an empty rest. Filling from the end lets the
  // walk below go forward and print lines in their natural order.
  std::vector<std::vector<unsigned>> lcs(a.size() + 1, std::vector<unsigned>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    // Equal lines are taken as common at once. Otherwise the walk drops the line whose loss keeps
    // the longer common rest, and on a tie the expected one, so a changed line shows as '-'
    // followed by '+'. Testing j == b.size() before the table keeps the index j + 1 within the
    // row.
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      o << "    " << showLine(a[i]) << "\n";
      ++i, ++j;
    } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
      o << "  - " << showLine(a[i]) << "\n";
      ++i;
    } else {
      o << "  + " << showLine(b[j]) << "\n";
      ++j;
    }
  }
  return o.str();
}

// ---- running a case -----------------------------------------------------

std::string describeArgs(const std::vector<std::string>& args) {
  std::string s;
  for (auto& a : args) {
    if (!s.empty()) s += ' ';
    // A word of more than 120 bytes is cut to its first 40 and its full length is given, so that
    // cases with huge arguments keep their failure messages readable.
    if (a.size() > 120) {
      s += '"' + replaceAll(visible(a.substr(0, 40)), "\"", "\\\"") + "\"... (" +
           std::to_string(a.size()) + " bytes)";
      continue;
    }
    s += '"' + replaceAll(visible(a), "\"", "\\\"") + '"';
  }
  // More than 60 words are cut a second time, by the length of the text already built; the count
  // in front tells how many there were.
  if (args.size() > 60) s = std::to_string(args.size()) + " words: " + s.substr(0, 400) + " ...";
  return s;
}

// Builds the child's whole environment as "NAME=VALUE" entries. The layers are applied from
// weakest to strongest, and set keeps names unique, so the order of the blocks below decides which
// value wins. @TMPDIR@ is replaced in the --env and case values, but inherited values are passed
// on as they are.
std::vector<std::string> buildEnvironment(const Options& opt, const Case& c,
                                          const std::string& tmp) {
  std::vector<std::pair<std::string, std::string>> vars;
  auto set = [&](const std::string& name, const std::string& value) {
    // A name that is already present gets the new value in its old place, so the child never
    // receives two entries for one name.
    for (auto& v : vars)
      if (v.first == name) {
        v.second = value;
        return;
      }
    vars.emplace_back(name, value);
  };
  for (const char* name : {"PATH", "HOME"})
    if (const char* v = std::getenv(name)) set(name, v);
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string name = entry.substr(0, eq);
    for (auto& pattern : opt.passEnv) {
      // For "WINE*" the star is left out and the first four characters of the name are compared,
      // so WINEPREFIX matches and WIN does not. A lone "*" compares no characters and therefore
      // lets the runner's entire environment through.
      bool prefix = !pattern.empty() && pattern.back() == '*';
      if (prefix ? name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0
                 : name == pattern) {
        set(name, entry.substr(eq + 1));
        break;
      }
    }
  }
  for (auto& [n, v] : opt.env) set(n, replaceAll(v, "@TMPDIR@", tmp));
  for (auto& [n, v] : c.env) set(n, replaceAll(v, "@TMPDIR@", tmp));
  std::vector<std::string> out;
  for (auto& [n, v] : vars) out.push_back(n + "=" + v);
  return out;
}

// Returns nothing when the file cannot be opened, which is different from an empty file: that one
// gives an empty string. Binary mode keeps the bytes exact for the comparison.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Owns the directory of one case and removes it at the end of the scope, which also covers the
// early returns of the ASSERT and GTEST_SKIP macros. A failed creation leaves path() empty, and
// the caller must check that before building file names from it.
class TempDir {
 public:
  explicit TempDir(bool keep) : keep_(keep) {
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = base + "/kelvane-e2e-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // zero-terminated copy of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (::mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempDir() {
    if (path_.empty()) return;
    if (keep_) {
      std::cerr << "kept temporary directory " << path_ << "\n";
      return;
    }
    // The overload with an error code reports a failed removal without throwing, since an
    // exception leaving a destructor would end the runner.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool keep_;
};

// Runs one case against a real child process: prepare the directory, start the program, compare
// status, streams and files, then do the optional second run. ASSERT and GTEST_SKIP return from
// this function, while EXPECT and ADD_FAILURE carry on, so one run can report several differences.
void runCase(const Options& opt, const Case& c) {
  for (auto& tag : c.tags)
    if (std::find(opt.skipTags.begin(), opt.skipTags.end(), tag) != opt.skipTags.end())
      GTEST_SKIP() << "tag " << tag << " is skipped in this run";

  // Must live until the end of the function, because both runs use it as working directory and the
  // file checks read from it.
  TempDir tmp(opt.keepTemp);
  ASSERT_FALSE(tmp.path().empty()) << "cannot create a temporary directory";
  auto sub = [&](const std::string& s) { return replaceAll(s, "@TMPDIR@", tmp.path()); };

  // @TMPDIR@ is replaced in the contents but not in the names. Opening a stream creates no
  // directories, so a name with a subdirectory that does not exist fails the assertion.
  for (auto& f : c.setupFiles) {
    std::ofstream o(tmp.path() + "/" + f.name, std::ios::binary);
    o << sub(f.bytes);
    ASSERT_TRUE(o.good()) << "cannot write setup file " << f.name;
  }

  std::string program = opt.program;
  if (!c.rename.empty()) {
    // Keep an extension such as ".exe" so that a wrapper still accepts it.
    std::filesystem::path p(program);
    // With the program "tool.exe" and the name "other" the copy becomes "other.exe"; a program
    // without an extension gets the plain name.
    std::string target = tmp.path() + "/" + c.rename + p.extension().string();
    std::error_code ec;
    std::filesystem::copy_file(p, target, ec);
    ASSERT_FALSE(ec) << "cannot copy the program to " << target << ": " << ec.message();
    ::chmod(target.c_str(), 0755);
    program = target;
  }

  SpawnRequest req;
  // Wrapper words come first, so with a wrapper its first word is what gets started and the
  // program is merely one of its arguments.
  req.argv = opt.wrapper;
  req.argv.push_back(program);
  for (auto& a : c.args) req.argv.push_back(sub(a));
  req.env = buildEnvironment(opt, c, tmp.path());
  req.directory = tmp.path();
  req.stdoutMode = c.stdoutMode;
  req.stderrMode = c.stderrMode;
  req.umask = c.umask.value_or(022);
  req.timeoutSeconds = c.timeoutSeconds.value_or(opt.timeout);

  std::string where = c.path + ":" + std::to_string(c.line);
  // Shows the words as the case file has them, before @TMPDIR@ is replaced, so the text can be
  // found again in the case.
  std::string invocation = "  args: " + describeArgs(c.args) + "\n";
  auto r = spawnAndWait(req);
  // With a spawn error the other fields of the result mean nothing, so the case stops here. The
  // trace is set up just after this, which is why the message names the location itself.
  ASSERT_TRUE(r.error.empty()) << where << ": " << r.error;
  SCOPED_TRACE(where + ": " + c.title);

  EXPECT_FALSE(r.timedOut) << "killed after " << req.timeoutSeconds << " s\n" << invocation;
  // A child that ran out of time was killed by the runner, so its signal is not reported as a
  // second failure.
  if (!r.timedOut) {
    EXPECT_EQ(r.signal, 0) << "the program was killed by signal " << r.signal << " ("
                           << signalName(r.signal) << ")\n"
                           << invocation;
  }
  // The status has a meaning only after a normal exit. The case's status is read without a check,
  // which relies on the parser to refuse a case that has none.
  if (r.exited) {
    EXPECT_EQ(r.status, *c.status) << "exit status\n" << invocation;
  }

  auto compare = [&](const char* name, const Expected& e, const std::string& actual) {
    if (e.ignore) return;
    // The expected text is expanded with this run's directory, because the name is different each
    // time and the program may print it.
    std::string expected = sub(e.bytes);
    if (expected != actual)
      ADD_FAILURE() << name << " differs\n" << invocation << diff(expected, actual);
  };
  if (c.stdoutMode == StreamMode::capture) compare("standard output", c.out, r.out);
  if (c.stderrMode == StreamMode::capture) compare("standard error", c.err, r.err);

  for (auto& f : c.checkFiles) {
    std::string path = tmp.path() + "/" + f.name;
    struct stat st {};
    // lstat does not follow symbolic links, so a dangling link counts as an existing file. It then
    // fails at reading its content and not as missing.
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!f.mustExist) {
      EXPECT_FALSE(exists) << "file " << f.name << " should not exist\n" << invocation;
      continue;
    }
    if (!exists) {
      ADD_FAILURE() << "file " << f.name << " does not exist\n" << invocation;
      continue;
    }
    auto content = readFile(path);
    if (!content) {
      ADD_FAILURE() << "cannot read file " << f.name;
      continue;
    }
    std::string expected = sub(f.bytes);
    if (expected != *content)
      ADD_FAILURE() << "file " << f.name << " differs\n" << invocation << diff(expected, *content);
    if (f.mode) {
      // Drops the file type and keeps the permission bits with setuid, setgid and sticky: 0100644
      // becomes 0644.
      unsigned mode = st.st_mode & 07777;
      EXPECT_EQ(mode, *f.mode) << "permission bits of " << f.name << ": expected 0" << std::oct
                               << *f.mode << ", actual 0" << mode << std::dec;
    }
  }

  // Comes after the file checks, so these see what the first run left and nothing of the second.
  // The second run starts in the same directory with the same environment, umask and timeout, and
  // its standard output alone is compared.
  if (c.stdoutSameAs && c.stdoutMode == StreamMode::capture) {
    SpawnRequest other = req;
    other.argv = opt.wrapper;
    other.argv.push_back(program);
    for (auto& a : *c.stdoutSameAs) other.argv.push_back(sub(a));
    other.stdoutMode = other.stderrMode = StreamMode::capture;
    auto r2 = spawnAndWait(other);
    ASSERT_TRUE(r2.error.empty()) << r2.error;
    if (r2.out != r.out)
      ADD_FAILURE() << "standard output differs from that of args: "
                    << describeArgs(*c.stdoutSameAs) << " (shown as expected)\n"
                    << invocation << diff(r2.out, r.out);
  }
}

// ---- running a case in this process ----------------------------------------

/// Where @TMPDIR@ points in a fake: no directory exists, the fake's files
/// are a list.
constexpr std::string_view kFakeDirectory = "/in-process";

// What runCaseInProcess compares after a run. The files are pairs of full path and content and
// start out as the case's setup files.
struct InProcessRun {
  int status = 0;
  std::string out, err;
  std::vector<std::pair<std::string, std::string>> files;
};

// Each call builds its own FakeSystem, so variables, files and output of one run cannot reach the
// next; the command tree is what the runs share. The words are a parameter of their own because
// the stdoutSameAs run uses the same case with other arguments.
InProcessRun invokeTree(const Options& opt, const Case& c, const std::vector<std::string>& words) {
  auto sub = [&](const std::string& s) { return replaceAll(s, "@TMPDIR@", kFakeDirectory); };
  argot::testing::FakeSystem system;
  // The environment consists of the --env and case entries alone. PATH, HOME and the --pass-env
  // variables are not copied from the runner, so a result does not depend on the machine through
  // them.
  for (auto& [n, v] : opt.env) system.env.emplace_back(n, sub(v));
  for (auto& [n, v] : c.env) system.env.emplace_back(n, sub(v));
  for (auto& f : c.setupFiles) {
    system.files.emplace_back(std::string(kFakeDirectory) + "/" + f.name, sub(f.bytes));
  }
  argot::command::Words args;
  for (auto& a : words) args.push_back(sub(a));
  const argot::command::InvocationResult result = argot::command::runInvocation(
      cmd::tree(), system, args, argot::completion::builtIns());
  InProcessRun run;
  // As the program ends: the first exit asked for, else 1 after a failure.
  run.status = system.exitStatus ? *system.exitStatus : argot::command::exitStatus(result);
  // The fake ends with this function, so its buffers are moved out and not copied. Nothing may
  // read them from the fake after this point.
  run.out = std::move(system.out.text);
  run.err = std::move(system.err.text);
  run.files = std::move(system.files);
  return run;
}

// The counterpart of runCase without a process. There is no signal or timeout to check, and the
// umask, rename and timeout of a case have no effect here. Whatever cannot be expressed by a fake
// must be skipped before the tree is invoked.
void runCaseInProcess(const Options& opt, const Case& c) {
  for (auto& tag : c.tags) {
    if (tag == "posix") GTEST_SKIP() << "tag posix: needs the operating system, not a fake";
    if (std::find(opt.skipTags.begin(), opt.skipTags.end(), tag) != opt.skipTags.end())
      GTEST_SKIP() << "tag " << tag << " is skipped in this run";
  }
  if (c.stdoutMode != StreamMode::capture || c.stderrMode != StreamMode::capture)
    GTEST_SKIP() << "a stream that is not captured needs the operating system";
  for (auto& f : c.checkFiles)
    if (f.mode) GTEST_SKIP() << "permission bits need the operating system";

  // Has to expand to the same directory as in invokeTree, otherwise output that mentions the
  // directory would never match.
  auto sub = [&](const std::string& s) { return replaceAll(s, "@TMPDIR@", kFakeDirectory); };
  const std::string where = c.path + ":" + std::to_string(c.line);
  const std::string invocation = "  args: " + describeArgs(c.args) + "\n";
  SCOPED_TRACE(where + ": " + c.title);
  const InProcessRun r = invokeTree(opt, c, c.args);

  EXPECT_EQ(r.status, *c.status) << "exit status\n" << invocation;
  auto compare = [&](const char* name, const Expected& e, const std::string& actual) {
    if (e.ignore) return;
    std::string expected = sub(e.bytes);
    if (expected != actual)
      ADD_FAILURE() << name << " differs\n" << invocation << diff(expected, actual);
  };
  compare("standard output", c.out, r.out);
  compare("standard error", c.err, r.err);

  for (auto& f : c.checkFiles) {
    const std::string path = std::string(kFakeDirectory) + "/" + f.name;
    // Paths are compared as plain text, so the program must have used exactly the directory, a
    // slash and the name from the case.
    auto found = std::find_if(r.files.begin(), r.files.end(),
                              [&](const auto& file) { return file.first == path; });
    if (!f.mustExist) {
      EXPECT_TRUE(found == r.files.end()) << "file " << f.name << " should not exist\n"
                                          << invocation;
      continue;
    }
    if (found == r.files.end()) {
      ADD_FAILURE() << "file " << f.name << " does not exist\n" << invocation;
      continue;
    }
    const std::string expected = sub(f.bytes);
    if (expected != found->second)
      ADD_FAILURE() << "file " << f.name << " differs\n" << invocation
                    << diff(expected, found->second);
  }

  if (c.stdoutSameAs) {
    // Starts again from the setup files, whereas the second run in runCase finds the directory as
    // the first one left it.
    const InProcessRun r2 = invokeTree(opt, c, *c.stdoutSameAs);
    if (r2.out != r.out)
      ADD_FAILURE() << "standard output differs from that of args: "
                    << describeArgs(*c.stdoutSameAs) << " (shown as expected)\n"
                    << invocation << diff(r2.out, r.out);
  }
}

// Turns a title into a part of a test name: other characters become one underscore per run, with
// none at either end. "Shows --help (short)" gives "Shows_help_short". The length stops at 60, and
// a title without letters or digits gives an empty text.
std::string slug(const std::string& title) {
  std::string s;
  // The unsigned type matters, since isalnum is undefined for the negative values that bytes above
  // 0x7F can have as plain char.
  for (unsigned char ch : title) {
    if (std::isalnum(ch))
      s += static_cast<char>(ch);
    else if (!s.empty() && s.back() != '_')
      s += '_';
    if (s.size() >= 60) break;
  }
  while (!s.empty() && s.back() == '_') s.pop_back();
  return s;
}

// Replaces character by character without joining runs, so "help--all.case" becomes "help__all".
std::string suiteName(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  std::string s;
  for (unsigned char ch : stem) s += std::isalnum(ch) ? static_cast<char>(ch) : '_';
  return s;
}

// Adapts a parsed case to GoogleTest, which creates the object through the factory given in
// runnerMain. The case is held by value, but the options are a reference and must outlive the
// tests.
class CaseTest : public testing::Test {
 public:
  CaseTest(const Options& o, Case c) : opt_(o), case_(std::move(c)) {}
  void TestBody() override {
    if (opt_.inProcess) {
      runCaseInProcess(opt_, case_);
    } else {
      runCase(opt_, case_);
    }
  }

 private:
  const Options& opt_;
  Case case_;
};

// Returns the exit status 2 so that callers can write "return usage(...)"; case files that do not
// parse end with the same status.
int usage(const std::string& message) {
  std::cerr << "e2e_runner: " << message << "\n"
            << "usage: e2e_runner --program PATH [--wrapper WORD]... [--pass-env NAME|PREFIX*]...\n"
               "                  [--env NAME=VALUE]... [--skip-tag TAG]... [--timeout SECONDS]\n"
               "                  [--keep-temp] [gtest flags] FILE.case...\n"
               "       e2e_runner --in-process [--env NAME=VALUE]... [--skip-tag TAG]... FILE.case...\n";
  return 2;
}

}  // namespace

int runnerMain(int argc, char** argv) {
  // Must come before the option loop: it takes the GoogleTest flags out of argv, and the loop
  // would refuse them as unknown options.
  testing::InitGoogleTest(&argc, argv);
  ::signal(SIGPIPE, SIG_IGN);

  // Static, because the tests hold references to it and the factory lambda below uses it without
  // capturing it.
  static Options opt;
  if (const char* p = std::getenv("E2E_PROGRAM")) opt.program = p;
  opt.wrapper = splitList(std::getenv("E2E_WRAPPER"));
  opt.passEnv = splitList(std::getenv("E2E_PASS_ENV"));
  opt.skipTags = splitList(std::getenv("E2E_SKIP_TAGS"));
  if (const char* t = std::getenv("E2E_TIMEOUT")) opt.timeout = std::atof(t);

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the value, so the loop does not look at that word again. The next word is
    // taken even when it starts with a dash, which allows "--wrapper --flag".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--program") {
      if (!value(opt.program)) return usage("--program needs a path");
    } else if (a == "--wrapper") {
      if (!value(v)) return usage("--wrapper needs a word");
      opt.wrapper.push_back(v);
    } else if (a == "--pass-env") {
      if (!value(v)) return usage("--pass-env needs a name");
      opt.passEnv.push_back(v);
    } else if (a == "--env") {
      if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
        return usage("--env needs NAME=VALUE");
      // Splits at the first '=', so "A=b=c" sets A to "b=c". The check above guarantees a name
      // that is not empty.
      opt.env.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    } else if (a == "--skip-tag") {
      if (!value(v)) return usage("--skip-tag needs a tag");
      opt.skipTags.push_back(v);
    } else if (a == "--timeout") {
      if (!value(v)) return usage("--timeout needs seconds");
      opt.timeout = std::atof(v.c_str());
    } else if (a == "--keep-temp") {
      opt.keepTemp = true;
    } else if (a == "--in-process") {
      opt.inProcess = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usage("unknown option " + a);
    } else {
      opt.files.push_back(a);
    }
  }
  if (opt.files.empty()) return usage("no case files");
  // The program runs in each case's own directory, so a relative path is
  // made absolute; a bare name that is no file here is left to PATH.
  {
    std::error_code ec;
    if (!opt.program.empty() && std::filesystem::exists(opt.program, ec))
      opt.program = std::filesystem::absolute(opt.program, ec).string();
  }

  // Listing the tests runs nothing, so it needs neither a program nor the check that one can be
  // executed.
  bool listing = testing::GTEST_FLAG(list_tests);
  if (opt.program.empty() && !listing && !opt.inProcess) return usage("no program (--program or E2E_PROGRAM)");
  if (!listing && !opt.inProcess && opt.wrapper.empty() && ::access(opt.program.c_str(), X_OK) != 0)
    return usage("cannot execute " + opt.program);

  // Errors are counted and not returned at once, so that one start reports the broken files
  // together. Any error then prevents the run, because a partial run could pass for a complete
  // one.
  int errors = 0;
  for (auto& file : opt.files) {
    auto parsed = loadCaseFile(file);
    if (!parsed.error.empty()) {
      std::cerr << parsed.error << "\n";
      ++errors;
      continue;
    }
    std::string suite = suiteName(file);
    for (auto& c : parsed.cases) {
      char number[16];
      // The position makes names unique within a file even when titles repeat, and the zeros keep
      // them in file order when sorted: case 7 becomes "007_...".
      std::snprintf(number, sizeof number, "%03d", c.index);
      std::string name = std::string(number) + "_" + slug(c.title);
      std::string path = c.path;
      int line = c.line;
      // The path and line of the case are passed on, so GoogleTest points to the case file and not
      // to this source. The factory carries its own copy of the case, since the parsed list is
      // gone when the tests run.
      testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, path.c_str(), line,
                            [c]() -> testing::Test* { return new CaseTest(opt, c); });
    }
  }
  if (errors) return 2;
  return RUN_ALL_TESTS();
}

}  // namespace e2e

int main(int argc, char** argv) { return e2e::runnerMain(argc, argv); }
