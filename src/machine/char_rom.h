#pragma once
// The machine's character ROM: 16x16 double-byte and 8x16 half-width shapes, generated at build
// time (the tables live in the generated char_rom_data.cpp).
#include <cstddef>
#include <cstdint>

#include "machine/cp932.h"

// Per double-byte code: 0 when the ROM has no shape, else its row in CHARROM_KANJI_SHAPES.
extern const uint16_t CHARROM_KANJI_INDEX[SJIS_DOUBLE_CODES];
// 16 rows of a left byte then a right byte, MSB leftmost; row 0 is blank.
extern const uint8_t CHARROM_KANJI_SHAPES[][32];
// 16 rows of one byte per single-byte code; codes without a shape are blank.
extern const uint8_t CHARROM_HALF_SHAPES[256][16];

// The 32-byte shape of a double-byte code, or nullptr when the ROM has none.
const uint8_t* charrom_kanji(uint16_t sjis);

// A whole ROM's double-byte part in place of the built-in one (a build that leaves most of it
// out fetches it later): SJIS_DOUBLE_CODES index words, then the shapes they number. The
// tables must outlive every use; false, and nothing changed, for a table that does not hold
// together.
bool charrom_use_kanji(const uint16_t* index, const uint8_t (*shapes)[32], size_t shape_count);
