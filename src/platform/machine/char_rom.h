#pragma once
// The machine's character ROM: 16x16 double-byte and 8x16 half-width shapes, generated at build
// time (the tables live in the generated char_rom_data.cpp).
#include <cstdint>

// Shift JIS double-byte codes: lead bytes 0x81-0x9F, 0xE0-0xFC; trail bytes 0x40-0x7E, 0x80-0xFC.
constexpr int CHARROM_KANJI_CODES = 60 * 188;

// Per double-byte code: 0 when the ROM has no shape, else its row in CHARROM_KANJI_SHAPES.
extern const uint16_t CHARROM_KANJI_INDEX[CHARROM_KANJI_CODES];
// 16 rows of a left byte then a right byte, MSB leftmost; row 0 is blank.
extern const uint8_t CHARROM_KANJI_SHAPES[][32];
// 16 rows of one byte per single-byte code; codes without a shape are blank.
extern const uint8_t CHARROM_HALF_SHAPES[256][16];

bool sjis_is_lead(uint8_t byte);
bool sjis_is_trail(uint8_t byte);
// The 32-byte shape of a double-byte code, or nullptr when the ROM has none.
const uint8_t* charrom_kanji(uint16_t sjis);
