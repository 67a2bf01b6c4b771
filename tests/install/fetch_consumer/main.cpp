/*
 * Runs greeter's tree on the command line and returns its status.
 */
#include <argot/argot.hpp>

#include "tree.hpp"

int main(int argc, char** argv) { return argot::execute(greeter::root(), argc, argv); }
