#pragma once
// The machine's character generator: user-defined glyph memory and the character ROM.
#include <cstdint>

constexpr int UCG_COUNT = 256;
constexpr int UCG_BYTES = 32;  // 16 rows of a left byte then a right byte, MSB leftmost

void ucg_read(int index, uint8_t glyph[UCG_BYTES]);
void ucg_write(int index, const uint8_t glyph[UCG_BYTES]);
// The 16x16 shape of a double-byte Shift JIS code from the ROM; false when the ROM has none.
bool charrom_read(uint16_t sjis, uint8_t glyph[UCG_BYTES]);
// The user glyph index of a code in 0xEB9F-0xEC9E, or -1 when the code is not a user glyph.
int ucg_index_of(uint16_t sjis);
