// larder: a package manager for a local package store, built on argot.
//
//   larder [--root DIR] [-v...] [--color auto|always|never] [--config FILE]
//     install PACKAGE...       remove PACKAGE...      search QUERY
//     repo add NAME            repo remove NAME       publish DIR
//     config get KEY           config set KEY VALUE
//     completion bash|zsh|fish|powershell             help [command]
//
// The tree is in larder/larder.cpp; this file only runs it.
#include <argot/argot.hpp>

#include "larder/larder.hpp"

int main(int argc, char** argv) { return argot::execute(larder::root(), argc, argv); }
