// greeter's tree, apart from main() so that its test runs the same one.
#pragma once

#include <argot/argot.hpp>

namespace greeter {

/// The root, with its one command "greet"; the same one on every call.
argot::command::Command& root();

}  // namespace greeter
