#pragma once
// CP932 to UTF-8 and back over a table of the double-byte codes, with iconv's contract.
#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/machine.h"

struct Cp932Tables {
    std::array<uint16_t, SJIS_DOUBLE_CODES> unicode{};  // by double-byte index, 0 for none
    std::array<uint16_t, 0x10000> sjis{};               // by BMP code point, 0 for none
};

// Index of a double-byte code (lead 0x81-0x9F or 0xE0-0xFC, trail 0x40-0xFC but 0x7F), and back.
int cp932_index(uint8_t lead, uint8_t trail);
uint16_t cp932_code(int index);

// Fills `sjis` from `unicode`. A code point with several codes takes the lowest, leaving the
// NEC-selected IBM rows (lead 0xED, 0xEE) for last as Windows does.
void cp932_fill_reverse(Cp932Tables& tables);

enum class Cp932Direction { FROM_CP932, TO_CP932 };

// Converts whole characters as iconv does: 0 when all input went, else -1 with errno EILSEQ (no
// such character), EINVAL (input ends inside one) or E2BIG (output full); the pointers and counts
// stand after the last character converted.
size_t cp932_convert(const Cp932Tables& tables, Cp932Direction direction, char** in, size_t* inleft,
                     char** out, size_t* outleft);
