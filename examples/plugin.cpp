// larder-hello: an external command of larder's, a program of its own that
// larder runs for "larder hello ..." when it is on PATH. Built on argot, it
// answers the completion request itself, so that "larder hello --<TAB>"
// offers its flags.
#include <string>

#include <argot/argot.hpp>

namespace {

void defineHello(argot::Cmd& c) {
  c.about("Greets the packages it is given; larder runs it as \"larder hello\".");
  auto names = c.arg<std::vector<std::string>>(
      {.name = "PACKAGE",
       .complete =
           argot::complete::values({"acorn\tsmall file synchroniser", "bracken\tlog viewer"})});
  auto greeting = c.flag<std::string>(
      {.name = "greeting", .usage = "the word to greet with", .defaultValue = "hello"});
  auto loud = c.flag<bool>({.name = "loud", .shorthand = 'l', .usage = "greet in capitals"});
  auto exitWith = c.flag<int>({.name = "exit", .usage = "end with this status"});
  c.run([=](argot::Context& x) {
    std::string line = *greeting;
    for (const std::string& name : *names) line += " " + name;
    if (*loud) {
      for (char& ch : line) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      }
    }
    x.out("larder-hello: " + line);
    if (*exitWith != 0) x.system().exit(*exitWith);
  });
}

}  // namespace

int main(int argc, char** argv) {
  static argot::Tree tree{"larder-hello", "Greet packages", defineHello};
  return argot::execute(tree.command(), argc, argv);
}
