// The framework's texts in the program's words: a catalogue replaces some
// or all of them, each by its key. A text must hold its key's placeholders,
// every one and no other; a refused one is a definition error of the tree.
#include <cstdio>
#include <memory>
#include <string>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/testing/run.hpp>

std::shared_ptr<const argot::Catalogue> german() {
  return std::make_shared<argot::Catalogue>(argot::Catalogue{
      {"errorLabel", "Fehler:"},
      {"unknownCommand", "unbekannter Befehl {word} für {path}"},
      {"didYouMean", "Meinten Sie das?"},
      {"runForUsage", "Siehe '{path} --help'."},
  });
}

void define(argot::Cmd& c) {
  c.sub("install PACKAGE", "Install a package", [](argot::Cmd& install) {
    auto package = install.arg<std::string>({.name = "PACKAGE"});
    install.run([=](argot::Context& x) { x.out("installed " + *package); });
  });
}

int main() {
  argot::Tree tree{"larder", "A package manager", {.catalogue = german()}, define};
  const argot::testing::RunResult run = argot::testing::run(tree, {"instal"});
  if (run.err != "Fehler: unbekannter Befehl \"instal\" für \"larder\"\n\n"
                 "Meinten Sie das?\n\tinstall\n\nSiehe 'larder --help'.\n") {
    std::fprintf(stderr, "unexpected error: %s", run.err.c_str());
    return 1;
  }
  // Every key with its built-in text, for a whole replacement.
  for (const argot::Catalogue::Entry& entry : argot::Catalogue::builtIn()) {
    if (entry.key == "unknownCommand" && entry.text != "unknown command {word} for {path}") return 1;
  }
  // A text without {path} is refused: checkDefinitions lists it, a run ends with 1.
  argot::Tree faulty{"larder", "A package manager",
                     {.catalogue = std::make_shared<argot::Catalogue>(
                          argot::Catalogue{{"unknownCommand", "unbekannt: {word}"}})},
                     define};
  if (argot::command::checkDefinitions(faulty.command()).size() != 1) return 1;
  return argot::testing::run(faulty, {"install", "x"}).status == 1 ? 0 : 1;
}
