// The reference pages of a tree: a manual page and a Markdown page per
// available command, handed one by one to a sink. A sink that fails stops
// the writing and its error comes back as the result.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include <argot/argot.hpp>
#include <argot/doc/pages.hpp>

argot::Tree tree{"app", "An app", [](argot::Cmd& c) {
  c.sub("run", "Run it", [](argot::Cmd& run) { run.run([](argot::Context&) {}); });
}};

// [sink]
/// Keeps the pages in memory; a real sink writes files.
class MemorySink : public argot::doc::PageSink {
 public:
  argot::Status write(std::string_view fileName, std::string_view text) override {
    pages[std::string(fileName)] = std::string(text);
    return argot::Status::success();
  }
  std::map<std::string, std::string> pages;
};
// [/sink]

int main() {
  MemorySink sink;
  const argot::doc::ManOptions options{.date = "2026-12-21", .source = "app 1.0"};
  const argot::Status status = argot::doc::writeManPages(tree, options, sink);
  // app.1 and app-run.1, each with its name, synopsis, description,
  // options and the pages around it.
  if (status.failed() || sink.pages.size() != 2 ||
      sink.pages["app-run.1"].find(".SH SEE ALSO\n.BR app (1)\n") == std::string::npos) {
    std::fprintf(stderr, "unexpected pages\n");
    return 1;
  }
  sink.pages.clear();
  if (argot::doc::writeMarkdownPages(tree, sink).failed() || sink.pages.count("app-run.md") != 1) {
    std::fprintf(stderr, "unexpected Markdown pages\n");
    return 1;
  }
  return 0;
}
