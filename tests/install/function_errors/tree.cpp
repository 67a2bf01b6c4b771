/*
 * Makes the root on the first call, with no action.
 */
#include "tree.hpp"

argot::command::Command& wrong::root() {
  static argot::command::Command rootCmd{"wrong", "Is called wrongly"};
  return rootCmd;
}
