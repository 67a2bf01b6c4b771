// Completion from the definitions: what each flag and argument says it
// takes, and a candidate function where the program knows more. Run in the
// process, it checks the answers a shell would get.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
using argot::Completions;

argot::Tree tree{"larder", "A package manager", [](argot::Cmd& c) {
  c.sub("install PACKAGE...", "Install packages", [](argot::Cmd& i) {
    // Fixed values, filtered by what was typed: directive 4 (no file names).
    i.arg<std::vector<std::string>>(
        {.name = "PACKAGE",
         .min = 1,
         .complete = argot::complete::values({"zlib\tcompression", "zstd\tfaster compression"})});
    // Files with these extensions (and folders to walk into): directive 8.
    i.flag<std::string>({.name = "manifest", .complete = argot::complete::files({"toml", "lock"})});
    // Folders only: directive 16.
    i.flag<std::string>({.name = "dest", .complete = argot::complete::directories()});
    // Offered first for "" and "-" until given.
    i.flag<std::string>({.name = "url", .usage = "repository address", .required = true});
    // Once one is given, the other is not offered.
    auto latest = i.flag<bool>({.name = "latest"});
    auto oldest = i.flag<bool>({.name = "oldest"});
    i.exclusive(latest, oldest);
    // A function, for what only the program knows; it filters by the typed text itself.
    i.flag<std::string>(
        {.name = "mirror",
         .complete = [](argot::command::Command&, const argot::command::Words&,
                        std::string_view typed) {
           Completions answer{{}, argot::ShellCompDirectiveNoFileComp |
                                      argot::ShellCompDirectiveKeepOrder};
           for (const char* mirror : {"near", "far", "fallback"}) {
             if (std::string_view(mirror).starts_with(typed)) {
               answer.candidates.emplace_back(mirror);
             }
           }
           return answer;
         }});
    i.run([](argot::Context&) {});
  });
}};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;  // after __complete, the last one being completed
    std::string answer;
  } cases[] = {
      {{"install", "--manifest", ""}, "toml\nlock\n:8\n"},
      {{"install", "--dest", ""}, ":16\n"},
      {{"install", "--url", "x", "z"}, "zlib\tcompression\nzstd\tfaster compression\n:4\n"},
      {{"install", ""},
       "--url\trepository address\nzlib\tcompression\nzstd\tfaster compression\n:4\n"},
      {{"install", "--latest", "--o"}, ":4\n"},
      {{"install", "--mirror", "f"}, "far\nfallback\n:36\n"},
  };
  int failures = 0;
  for (const auto& c : cases) {
    std::vector<std::string> request{"__complete"};
    request.insert(request.end(), c.words.begin(), c.words.end());
    const std::string answer = argot::testing::run(tree, request).out;
    if (answer != c.answer) {
      std::fprintf(stderr, "unexpected answer:\n%s", answer.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
