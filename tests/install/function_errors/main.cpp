/*
 * Runs a root that has no subcommands and no action.
 */
#include <argot/argot.hpp>

#include "tree.hpp"

int main(int argc, char** argv) { return argot::execute(wrong::root(), argc, argv); }
