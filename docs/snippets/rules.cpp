// Required flags, flag groups and a one-way relation, all by handle:
// checked after the flags are read and before the action runs.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
using argot::Cmd;
using argot::Context;

argot::Tree tree{"larder", "A package manager", [](Cmd& c) {
  c.sub("add NAME", "Add a repository", [](Cmd& add) {
    auto name = add.arg<std::string>({.name = "NAME"});
    add.flag<std::string>({.name = "url", .required = true});  // does not run without it
    auto user = add.flag<std::string>({.name = "user"});
    auto password = add.flag<std::string>({.name = "password"});
    auto mirror = add.flag<std::string>({.name = "mirror"});
    auto fallback = add.flag<std::string>({.name = "fallback"});
    add.needs(password, user);         // --password needs --user; --user alone is fine
    add.together(mirror, fallback);    // both or neither
    add.run([=](Context& x) { x.out("added " + *name); });
  });
  c.sub("publish DIR", "Publish a package", [](Cmd& publish) {
    publish.arg<std::string>({.name = "DIR"});
    auto token = publish.flag<std::string>({.name = "token"});
    auto tokenFile = publish.flag<std::string>({.name = "token-file"});
    publish.oneRequired(token, tokenFile);  // at least one ...
    publish.exclusive(token, tokenFile);    // ... and at most one
    publish.run([](Context&) {});
  });
}};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;
    std::string line;  // the first line of standard error
  } cases[] = {
      {{"add", "main"}, "Error: required flag not set: --url"},
      {{"add", "main", "--url=u", "--password=p"}, "Error: flag --password requires --user"},
      {{"add", "main", "--url=u", "--mirror=m"},
       "Error: flags must be used together: --mirror, --fallback (missing --fallback)"},
      {{"publish", "dist"}, "Error: at least one of the flags is required: --token, --token-file"},
      {{"publish", "dist", "--token=t", "--token-file=f"},
       "Error: flags cannot be used together: --token, --token-file"},
      {{"add", "main", "--url=u", "--user=me"}, ""},  // fine: the action runs
  };
  int failures = 0;
  for (const auto& c : cases) {
    const std::string err = argot::testing::run(tree, c.words).err;
    if (err.substr(0, err.find('\n')) != c.line) {
      std::fprintf(stderr, "unexpected: %s", err.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
