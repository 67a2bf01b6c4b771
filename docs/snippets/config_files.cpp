// Every flag settable from a TOML file: the command line wins over the
// environment, the environment over the file, the file over the default.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/config/config.hpp>
#include <argot/testing/run.hpp>

// [tree]
using argot::Cmd;
using argot::Context;

// The handles `root`, `jobs` and `exclude` are captured by copy, since the action runs long after
// these definition functions have returned. They are read only inside the action, once the values
// are settled.
void defineRoot(Cmd& c) {
  auto root = c.persistent<std::string>({.name = "root", .defaultValue = "/var/lib/larder"});
  c.persistent<std::string>({.name = "config", .usage = "the configuration file"});
  c.sub("install", "Install packages", [=](Cmd& install) {
    // With the sample file's `jobs = 9`, `-j 3` gives 3, `LARDER_JOBS=5` gives 5, and with no
    // source at all the default 4 stands.
    auto jobs = install.flag<unsigned>({.name = "jobs",
                                        .shorthand = 'j',
                                        .defaultValue = 4,
                                        .env = "LARDER_JOBS",
                                        .check = argot::between(1, 64)});
    auto exclude = install.flag<std::vector<std::string>>({.name = "exclude"});
    install.run([=](Context& x) {
      x.out("root=" + *root + " jobs=" + jobs.text() + " exclude=" + exclude.text());
    });
  });
}

// The file --config names, else $XDG_CONFIG_HOME/larder/config.toml.
argot::Tree tree{"larder", "A package manager",
                 {.valueSource = argot::config::file({.flag = "config"})}, defineRoot};
// [/tree]

int main() {
  const std::string file = (std::filesystem::temp_directory_path() / "larder-guide.toml").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the first run reads it. `root` has to stand above `[install]`: below that header
  // TOML would make it a key of the install table.
  std::ofstream(file) << "root = \"/srv/store\"\n"
                         "[install]\n"
                         "jobs = 9\n"
                         "exclude = [\"docs\", \"tests\"]\n";
  const struct {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> env;
    std::string out;
  } cases[] = {
      {{"--config", file, "install"}, {}, "root=/srv/store jobs=9 exclude=[docs,tests]\n"},
      {{"--config", file, "install", "-j", "3"},
       {},
       "root=/srv/store jobs=3 exclude=[docs,tests]\n"},
      {{"--config", file, "install"},
       {{"LARDER_JOBS", "5"}},
       "root=/srv/store jobs=5 exclude=[docs,tests]\n"},
      {{"install"}, {}, "root=/var/lib/larder jobs=4 exclude=[]\n"},  // no HOME: no file
  };
  int failures = 0;
  for (const auto& c : cases) {
    // Only the variables listed in the case are passed in, so the last case finds no configuration
    // directory.
    const argot::testing::RunResult result = argot::testing::run(tree, c.words, c.env);
    if (result.out != c.out) {
      std::fprintf(stderr, "unexpected: %s%s", result.out.c_str(), result.err.c_str());
      ++failures;
    }
  }
  // Reached after failed cases too, because the loop counts failures instead of returning.
  std::filesystem::remove(file);
  return failures == 0 ? 0 : 1;
}
