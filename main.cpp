/*
 * Passes the process's arguments unchanged to cmd::Execute, which does the work.
 */
#include "cmd/root.hpp"

int main(int argc, char** argv) {
  cmd::Execute(argc, argv);
  return 0;
}
