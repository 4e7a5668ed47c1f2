#pragma once
// Text from a file or the command line as a message may show it: quoted, with every control
// byte and every byte that is no UTF-8 written as an escape, and cut to a readable length, so
// that a bad line can neither drive the terminal nor flood it.
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t QUOTED_TEXT_MAX = 60;  // bytes of the text shown before "..."

std::string quoted_text(std::string_view text, size_t max = QUOTED_TEXT_MAX);
