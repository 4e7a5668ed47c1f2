#pragma once
// The falling piece under the player's keys and the tick counter.
#include <cstdint>

void draw_piece();
void erase_piece();
// Acts on the character code of one key.
void steer_key(uint8_t code);
// One pass of the steering loop: one key, then the fall step when it is due.
void steering_pass();
// Passes until the piece has been placed.
void steer_piece();
