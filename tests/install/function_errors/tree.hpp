/*
 * Declares the root by reference, so every caller shares one command.
 */
#pragma once

#include <argot/argot.hpp>

namespace wrong {
argot::command::Command& root();
}
