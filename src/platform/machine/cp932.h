#pragma once
// The machine's character set: Shift JIS through the CP932 table, to and from UTF-8.
#include <string>

// False when a character has no counterpart (what was converted before it is kept).
bool utf8_to_cp932(const std::string& utf8, std::string& sjis);
bool cp932_to_utf8(const std::string& sjis, std::string& utf8);
