#pragma once
// The game's random numbers: one 32-bit state, seeded from the time of day at start-up.
#include <cstdint>

extern thread_local uint32_t random_state;
// 0 to 32767.
uint16_t random_next();
// A block number 1 to 9.
uint8_t random_block();
