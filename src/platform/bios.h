#pragma once
// The BIOS data bytes in segment 0 that the game reads and sets.
#include <cstdint>

constexpr uint16_t BIOS_FLAG_BYTE = 0x500;   // bit 0 set: tone pitch can be set
constexpr uint16_t BIOS_MODEL_BYTE = 0x501;  // bit 7 set: 1.9968 MHz timer clock

uint8_t bios_byte(uint16_t offset);
void bios_byte_set(uint16_t offset, uint8_t value);
void bios_flag_set();      // saves the flag byte and sets its bit 5
void bios_flag_restore();  // writes the saved byte back; nothing when none was saved
