// The version flag: a tree setting. --version (here also -V) writes a line
// from a template to standard output, with exit status 0.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
argot::Tree tree{"larder", "A package manager",
                 {.version = "1.4.2", .versionShorthand = "V"},  // -V only while no flag has it
                 [](argot::Cmd& c) { c.sub("install", "Install packages", [](argot::Cmd&) {}); }};
// [/tree]

bool shows(const std::vector<std::string>& words, const std::string& part) {
  const std::string out = argot::testing::run(tree, words).out;
  if (out.find(part) != std::string::npos) return true;
  std::fprintf(stderr, "unexpected: %s", out.c_str());
  return false;
}

int main() {
  bool ok = shows({"--version"}, "larder version 1.4.2\n");  // the default template
  ok = shows({"--help"}, "  -V, --version   version for larder\n") && ok;
  // "{name}" and "{version}" are replaced; a template ends the line itself.
  tree.settings().versionTemplate = "{name} {version} (local package store)\n";
  ok = shows({"-V"}, "larder 1.4.2 (local package store)\n") && ok;
  return ok ? 0 : 1;
}
