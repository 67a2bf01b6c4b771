/*
 * Answers system calls from plain lists and strings that a test fills in beforehand and inspects
 * afterwards. Lookups walk those lists in order, so the position of an entry decides which
 * duplicate wins. Output and appended files share one limited append that can inject a write
 * failure, while opened files go through an in-memory handle. Program runs are recorded first,
 * then resolved to a listed entry whose function is called with the fake itself.
 */
#include <argot/testing/fake_system.hpp>

#include <algorithm>
#include <map>

namespace argot::testing {

namespace {

// Appends what fits before the fault's limit; the fault's error when
// anything did not fit.
Status appendLimited(std::string& content, std::string_view bytes,
                     const std::optional<WriteFault>& fault) {
  if (!fault) {
    content.append(bytes);
    return {};
  }
  // The limit counts the whole content, not this write: with afterBytes 5 and "abc" already held,
  // room is 2, so "defg" adds "de" and fails. The comparison keeps the unsigned subtraction from
  // wrapping once the content is past the limit.
  const std::size_t room =
      fault->afterBytes > content.size() ? fault->afterBytes - content.size() : 0;
  content.append(bytes.substr(0, std::min(room, bytes.size())));
  if (bytes.size() > room) return Error(fault->message);
  return {};
}

}  // namespace

Status FakeOutput::write(std::string_view bytes) { return appendLimited(text, bytes, fault); }

// The last entry of a name wins, as when a variable is set again later.
std::optional<std::string> FakeSystem::getEnv(std::string_view name) {
  for (auto it = env.rbegin(); it != env.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

// Every path can be opened; the first entry of a path is its content.
std::optional<Status> FakeSystem::appendToFile(std::string_view path, std::string_view text) {
  for (auto& [name, content] : files) {
    if (name == path) return appendLimited(content, text, fileFault);
  }
  files.emplace_back(std::string(path), std::string());
  return appendLimited(files.back().second, text, fileFault);
}

namespace {

/// A file in memory: reads from a copy of its content, writes into the
/// listed content.
class MemoryFile final : public platform::OpenFile {
 public:
  // A null target makes the handle read-only. Otherwise it points at a string the handle does not
  // own, which must stay in place while the handle is used; adding entries to files can move it.
  MemoryFile(std::string bytes, std::string* target) : bytes_(std::move(bytes)), target_(target) {}
  Result<std::size_t> read(char* data, std::size_t size) override {
    // position_ never passes the size of bytes_, so the subtraction cannot wrap, and at the end of
    // the content n is 0.
    const std::size_t n = std::min(size, bytes_.size() - position_);
    bytes_.copy(data, n, position_);
    position_ += n;
    return n;
  }
  Status write(std::string_view bytes) override {
    if (target_ == nullptr) return Error("bad file descriptor");
    target_->append(bytes);
    return {};
  }

 private:
  std::string bytes_;
  std::string* target_;
  std::size_t position_ = 0;
};

}  // namespace

std::optional<std::string> FakeSystem::readLine(std::string_view prompt, bool hidden) {
  (void)err.write(prompt);
  // The length of readsHidden doubles as the cursor into typed, so the push must come before the
  // check. With two typed lines, the third call makes the length 3 and returns nothing, yet is
  // still recorded.
  readsHidden.push_back(hidden);
  if (readsHidden.size() > typed.size()) return std::nullopt;
  return typed[readsHidden.size() - 1];
}

std::unique_ptr<platform::OpenFile> FakeSystem::standardInput() {
  return std::make_unique<MemoryFile>(input, nullptr);
}

platform::OpenedFile FakeSystem::openFile(std::string_view path,
                                          const platform::OpenRequest& request) {
  for (auto& [name, content] : files) {
    if (name != path) continue;
    platform::OpenedFile opened;
    if (request.access == platform::OpenRequest::Access::Read) {
      opened.file = std::make_unique<MemoryFile>(content, nullptr);
    } else {
      // Write access empties the content on opening, even if nothing is written afterwards; the
      // remaining access keeps it, and writes go to its end.
      if (request.access == platform::OpenRequest::Access::Write) content.clear();
      opened.file = std::make_unique<MemoryFile>(std::string(), &content);
    }
    return opened;
  }
  return System::openFile(path, request);
}

namespace {

std::string pathOf(const FakeProgram& program) {
  return program.path.empty() ? "/fake/bin/" + program.name : program.path;
}

}  // namespace

const FakeProgram* FakeSystem::programAt(std::string_view path) const {
  for (const FakeProgram& program : programs) {
    if (pathOf(program) == path || program.name == path) return &program;
  }
  return nullptr;
}

// As the real search: a program that cannot be run gives way to a later one.
std::optional<platform::FoundProgram> FakeSystem::findProgram(std::string_view name) {
  std::optional<platform::FoundProgram> unrunnable;
  for (const FakeProgram& program : programs) {
    if (program.name != name) continue;
    if (program.executable) return platform::FoundProgram{pathOf(program), true};
    // Only the first unrunnable match is remembered, and it is returned only if the loop meets no
    // runnable one.
    if (!unrunnable) unrunnable = platform::FoundProgram{pathOf(program), false};
  }
  return unrunnable;
}

std::vector<std::pair<std::string, std::string>> FakeSystem::programsStartingWith(
    std::string_view prefix) {
  // The map sorts the results by the remainder of the name, and emplace keeps the first program
  // for each. For the prefix "larder-", "larder-hello" is listed as "hello", while a program named
  // just "larder-" is skipped.
  std::map<std::string, std::string> found;
  for (const FakeProgram& program : programs) {
    if (!program.executable || program.name.size() <= prefix.size() ||
        !program.name.starts_with(prefix)) {
      continue;
    }
    found.emplace(program.name.substr(prefix.size()), pathOf(program));
  }
  return {found.begin(), found.end()};
}

platform::ProgramExit FakeSystem::runProgram(std::string_view path,
                                             const std::vector<std::string>& arguments,
                                             platform::ProgramStreams streams,
                                             std::chrono::milliseconds timeLimit) {
  // Recording comes before the lookup, so failed starts are listed too and ran and limits keep
  // matching indexes. The reference must not be used once the program's function is called, since
  // a nested run can grow ran and invalidate it.
  std::vector<std::string>& record = ran.emplace_back(1, std::string(path));
  record.insert(record.end(), arguments.begin(), arguments.end());
  limits.push_back(timeLimit);
  const FakeProgram* program = programAt(path);
  platform::ProgramExit result;
  // Checked ahead of the missing function below, so a hanging program needs no run function.
  if (program != nullptr && program->executable && program->hangs) {
    // Without a limit the run would never end: a test's mistake, told as one.
    result.outcome = timeLimit.count() > 0 ? platform::ProgramExit::Outcome::TimedOut
                                           : platform::ProgramExit::Outcome::NotStarted;
    result.reason = timeLimit.count() > 0 ? "timed out" : "it hangs, and the run has no time limit";
    return result;
  }
  if (program == nullptr || !program->executable || !program->run) {
    result.outcome = platform::ProgramExit::Outcome::NotStarted;
    result.reason = program == nullptr ? "No such file or directory" : "Permission denied";
    return result;
  }
  return program->run(arguments, streams, *this);
}

}  // namespace argot::testing
