// Files as values and a person at the terminal: a manifest opened while the
// command line is read, a URL asked for where it is missing, a hidden token,
// and a confirmation that --yes answers. Run here in the process against a
// system whose standard input is a terminal with lines typed at it.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>

// [tree]
argot::Tree tree{"larder", "A package manager", [](argot::Cmd& c) {
  c.sub("install", "Install packages", [](argot::Cmd& install) {
    // Opened as the command line is read: "-" is standard input.
    auto manifest = install.flag<argot::File>({.name = "manifest", .usage = "what to install"});
    install.run([=](argot::Context& x) -> argot::Status {
      argot::Result<std::string> text = manifest->read();
      if (!text.ok()) return text.error();
      x.out("manifest: " + text.value());
      return {};
    });
  });
  c.sub("add NAME", "Add a repository", [](argot::Cmd& add) {
    auto name = add.arg<std::string>({.name = "NAME"});
    auto url = add.flag<std::string>({.name = "url", .required = true, .prompt = "URL"});
    auto token = add.flag<std::string>({.name = "token", .prompt = "Token", .hideInput = true});
    add.run([=](argot::Context& x) {
      x.out(*name + " at " + *url + (token->empty() ? "" : ", token"));
    });
  });
  c.sub("remove NAME...", "Remove repositories", [](argot::Cmd& remove) {
    auto names = remove.arg<std::vector<std::string>>({.name = "NAME", .min = 1});
    auto yes =
        remove.flag<bool>({.name = "yes", .shorthand = 'y', .usage = "remove without asking"});
    remove.confirm(yes, [=](argot::Context&) {
      return "Remove " + std::to_string(names->size()) + " repositories?";
    });
    remove.run([=](argot::Context& x) { x.out("removed"); });
  });
}};
// [/tree]

struct Case {
  std::vector<std::string> words;
  std::vector<std::string> typed;  // lines typed at the terminal
  std::string out, err;
};

int main() {
  const Case cases[] = {
      {{"add", "main"}, {"https://example.org", "s3cret"}, "main at https://example.org, token\n",
       "URL: Token: "},
      {{"remove", "main", "extra"}, {"y"}, "removed\n", "Remove 2 repositories? [y/N]: "},
      {{"remove", "main", "--yes"}, {}, "removed\n", ""},
      {{"install", "--manifest", "-"}, {}, "manifest: acorn 1.4\n\n", ""},
  };
  int failed = 0;
  for (const Case& c : cases) {
    argot::testing::FakeSystem system;
    system.inputTerminal = true;
    system.typed = c.typed;
    system.input = "acorn 1.4\n";
    const argot::testing::RunResult result = argot::testing::run(tree, c.words, system);
    if (result.out != c.out || result.err != c.err) {
      std::fprintf(stderr, "%s: %s%s", c.words[0].c_str(), result.out.c_str(), result.err.c_str());
      failed = 1;
    }
  }
  return failed;
}
