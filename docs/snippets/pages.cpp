// The reference pages of a tree: a manual page and a Markdown page per
// available command, handed one by one to a sink. A sink that fails stops
// the writing and its error comes back as the result.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include <argot/command/command.hpp>
#include <argot/doc/pages.hpp>

using argot::command::Command;
using argot::command::Words;

Command rootCmd{"app", "An app"};
Command runCmd{"run", "Run it", "", [](Command&, const Words&) {}};

/// Keeps the pages in memory; a real sink writes files.
class MemorySink : public argot::doc::PageSink {
 public:
  argot::Status write(std::string_view fileName, std::string_view text) override {
    pages[std::string(fileName)] = std::string(text);
    return argot::Status::success();
  }
  std::map<std::string, std::string> pages;
};

int main() {
  argot::command::addChild(rootCmd, runCmd);

  MemorySink sink;
  const argot::doc::ManOptions options{"1", "2026-12-21", "app 1.0", "User Commands"};
  const argot::Status status = argot::doc::writeManPages(rootCmd, options, sink);
  // app.1 and app-run.1, each with its name, synopsis, description,
  // options and the pages around it.
  if (status.failed() || sink.pages.size() != 2 ||
      sink.pages["app-run.1"].find(".SH SEE ALSO\n.BR app (1)\n") == std::string::npos) {
    std::fprintf(stderr, "unexpected pages\n");
    return 1;
  }
  std::fputs(argot::doc::markdownPage(runCmd).c_str(), stdout);
  return 0;
}
