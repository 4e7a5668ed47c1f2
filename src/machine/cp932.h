#pragma once
// The machine's character set: Shift JIS through the CP932 table, to and from UTF-8.
#include <cstdint>
#include <string>

// Shift JIS double-byte codes: lead bytes 0x81-0x9F, 0xE0-0xFC; trail bytes 0x40-0x7E, 0x80-0xFC.
constexpr int SJIS_DOUBLE_CODES = 60 * 188;
bool sjis_is_lead(uint8_t byte);
bool sjis_is_trail(uint8_t byte);

// False when a character has no counterpart (what was converted before it is kept).
bool utf8_to_cp932(const std::string& utf8, std::string& sjis);
bool cp932_to_utf8(const std::string& sjis, std::string& utf8);
