// Whether <charconv> reads floating-point numbers (from_chars of double):
// libstdc++ and the Windows libraries do, libc++ 14 does not. One answer for
// every part of the framework that parses them, and for toml++'s setting.
#pragma once

#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ARGOT_FLOAT_FROM_CHARS 1
#else
#define ARGOT_FLOAT_FROM_CHARS 0
#endif
