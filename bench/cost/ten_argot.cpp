// The same ten-flag program as ten_peer.cpp, on argot's short definitions:
// what the consumer's cost (bench/cost/run) compiles and links.
#include <string>

#include <argot/argot.hpp>

// Builds a one-command program whose definition function registers ten flags and keeps the handle
// each call returns; the run action later reads the values through those handles and prints them
// as one line. main passes the command and the arguments to argot::execute and returns its result
// as the exit status.
argot::Tree tree{"fetch", "Fetches a page", [](argot::Cmd& c) {
                   auto url = c.flag<std::string>({.name = "url", .usage = "the page"});
                   auto output = c.flag<std::string>(
                       {.name = "output", .shorthand = 'o', .usage = "where it goes", .value = "-"});
                   auto name = c.flag<std::string>({.name = "name", .usage = "the saved name"});
                   auto jobs = c.flag<int>(
                       {.name = "jobs", .shorthand = 'j', .usage = "parallel requests", .value = 4});
                   auto timeout = c.flag<int>({.name = "timeout", .usage = "seconds", .value = 30});
                   auto retries = c.flag<int>({.name = "retries", .usage = "tries after the first"});
                   auto depth = c.flag<int>({.name = "depth", .usage = "links to follow"});
                   auto verbose = c.flag<bool>(
                       {.name = "verbose", .shorthand = 'v', .usage = "say more"});
                   auto quiet = c.flag<bool>({.name = "quiet", .shorthand = 'q', .usage = "say less"});
                   auto force = c.flag<bool>({.name = "force", .shorthand = 'f', .usage = "overwrite"});
                   // The handles are locals of the definition function, so they are captured by
                   // copy; references would dangle once that function has returned.
                   c.run([=](argot::Context& x) {
                     // The three switches share the last field: --url u --name n --retries 1
                     // --depth 2 -vf prints "u - n 4 30 1 2 vf".
                     x.out(*url + " " + *output + " " + *name + " " + std::to_string(*jobs) + " " +
                           std::to_string(*timeout) + " " + std::to_string(*retries) + " " +
                           std::to_string(*depth) + " " + (*verbose ? "v" : "") +
                           (*quiet ? "q" : "") + (*force ? "f" : ""));
                   });
                 }};

int main(int argc, char** argv) { return argot::execute(tree.command(), argc, argv); }
