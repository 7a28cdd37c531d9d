#pragma once
// Texts the game writes out (dumps, logs, messages) may hold bytes from outside: a stored name,
// a path, a country code. These make them valid UTF-8 so that no writer fails on them.
#include <string>
#include <string_view>

namespace rf {

// `text` with every byte that does not start a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace rf
