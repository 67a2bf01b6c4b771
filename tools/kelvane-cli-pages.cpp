// Writes kelvane-cli's reference pages from its command tree, at build time,
// so that the program's own help and the pages never part:
//
//   kelvane-cli-pages man DIR DATE SOURCE   manual pages, DIR/kelvane-cli*.1
//   kelvane-cli-pages markdown DIR          Markdown pages, DIR/kelvane-cli*.md
//   kelvane-cli-pages check DIR             the Markdown pages in DIR are current
//
// Exit status 0, or 1 with the reason on standard error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <argot/completion/completion_command.hpp>
#include <argot/doc/pages.hpp>

#include "../cmd/root.hpp"

namespace {

namespace fs = std::filesystem;

/// Compares instead of writing; remembers what it saw, for the stale files.
class CheckSink : public argot::doc::PageSink {
 public:
  explicit CheckSink(fs::path folder) : folder_(std::move(folder)) {}
  argot::Status write(std::string_view fileName, std::string_view text) override {
    seen.insert(std::string(fileName));
    std::ifstream in(folder_ / fs::path(std::string(fileName)), std::ios::binary);
    const std::string present{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || present != text) stale.push_back(std::string(fileName));
    return argot::Status::success();
  }
  std::set<std::string> seen;
  std::vector<std::string> stale;

 private:
  fs::path folder_;
};

int fail(const std::string& message) {
  std::cerr << "kelvane-cli-pages: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  argot::command::Command& root = cmd::tree();
  // The completion command is added by every invocation; its pages belong
  // with the others.
  argot::completion::addCompletionCommand(root, {});
  std::error_code ignored;
  if (mode == "man" && argc == 5) {
    fs::create_directories(argv[2], ignored);
    argot::doc::FolderSink sink(argv[2]);
    const argot::Status status = argot::doc::writeManPages(root, {"1", argv[3], argv[4]}, sink);
    return status.ok() ? 0 : fail(status.error().message());
  }
  if (mode == "markdown" && argc == 3) {
    fs::create_directories(argv[2], ignored);
    argot::doc::FolderSink sink(argv[2]);
    const argot::Status status = argot::doc::writeMarkdownPages(root, sink);
    return status.ok() ? 0 : fail(status.error().message());
  }
  if (mode == "check" && argc == 3) {
    CheckSink sink(argv[2]);
    (void)argot::doc::writeMarkdownPages(root, sink);
    for (const auto& entry : fs::directory_iterator(argv[2], ignored)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".md" && !sink.seen.count(name)) sink.stale.push_back(name + " (no such command)");
    }
    for (const std::string& name : sink.stale) std::cerr << "out of date: " << name << "\n";
    if (!sink.stale.empty()) {
      return fail("rewrite them with: kelvane-cli-pages markdown " + std::string(argv[2]));
    }
    return 0;
  }
  return fail("usage: kelvane-cli-pages man DIR DATE SOURCE | markdown DIR | check DIR");
}
