// A root with a version gets --version (here also -V); it writes a line
// from a template to standard output, with exit status 0.
#include <cstdio>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/testing/fake_system.hpp>

using argot::command::Command;
using argot::command::Words;

argot::command::Root rootCmd{"larder", "A package manager for a local package store"};
Command installCmd{"install PACKAGE...", "Install packages", "", [](Command&, const Words&) {}};

std::string run(const Words& words) {
  argot::testing::FakeSystem system;
  (void)argot::command::runInvocation(rootCmd, system, words);
  return system.out.text;
}

int main() {
  argot::command::addChild(rootCmd, installCmd);
  rootCmd.settings().version = "1.4.2";
  rootCmd.settings().versionShorthand = "V";  // taken only while no flag of the root has it
  if (run({"--version"}) != "larder version 1.4.2\n") return 1;  // the default template

  // "{name}" and "{version}" are replaced; the template ends the line itself.
  rootCmd.settings().versionTemplate = "{name} {version} (local package store)\n";
  if (run({"-V"}) != "larder 1.4.2 (local package store)\n") return 1;

  // Help lists the flag with the root's other flags.
  const std::string help = run({"--help"});
  if (help.find("  -V, --version   version for larder\n") == std::string::npos) {
    std::fprintf(stderr, "unexpected help: %s", help.c_str());
    return 1;
  }
  return 0;
}
