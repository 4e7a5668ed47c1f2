#pragma once
// Reading the machine's text dump as a player reads the screen.
#include <cstdint>
#include <string>

// Row `row` (1-based) of a dump, or "" past its end.
std::string dump_row(const std::string& dump, int row);
// How the dump shows a user-defined glyph code: U+E000 + its index, in UTF-8.
std::string glyph_utf8(uint16_t sjis);
