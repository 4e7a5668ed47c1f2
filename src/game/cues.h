#pragma once
// The game's short sounds and its key flush.
#include <cstdint>

// A sound cue: the frequency for the duration, then 20 ms of silence.
void tone(uint16_t hz, uint16_t ms);
// Drops up to sixteen waiting keys.
void flush_keys();
