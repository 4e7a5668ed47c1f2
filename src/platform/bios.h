#pragma once
// The BIOS data bytes in segment 0 that the game reads and sets.
#include <cstdint>

#include "machine/machine_model.h"

uint8_t bios_byte(uint16_t offset);
void bios_byte_set(uint16_t offset, uint8_t value);
void bios_flag_set();      // saves the flag byte and sets its bit 5
void bios_flag_restore();  // writes the saved byte back; nothing when none was saved
