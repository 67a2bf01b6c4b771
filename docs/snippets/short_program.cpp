// hello in the short form: the tree is a value the program owns, each
// command written in one place, each flag in one statement.
#include <optional>
#include <string>

#include <argot/argot.hpp>

argot::Tree tree{"hello", "Says hello", [](argot::Cmd& c) {
                   c.about("hello says hello to whoever you name.");
                   // A persistent flag: accepted by hello and every command below it.
                   auto loud = c.persistent<bool>(
                       {.name = "loud", .shorthand = 'l', .usage = "shout the greeting"});
                   // A child, defined only when an invocation (or help) first needs it.
                   c.sub("to", "Say hello to someone", [loud](argot::Cmd& to) {
                     to.about("Says hello to name, or to you.");
                     auto name = to.arg<std::optional<std::string>>({.name = "name"});
                     to.run([=](argot::Context& x) {
                       x.out("hello, " + name->value_or("you") + (*loud ? "!" : ""));
                     });
                   });
                 }};

int main(int argc, char** argv) { return argot::execute(tree.command(), argc, argv); }
