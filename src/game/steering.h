#pragma once
// The falling piece under the player's keys and the tick counter.
#include <cstdint>

// The piece cannot fall further and is to be placed.
extern thread_local bool landed;
// The piece has been placed; the steering loop ends.
extern thread_local bool piece_done;

void draw_piece();
void erase_piece();
// Acts on the character code of one key.
void steer_key(uint8_t code);
// One pass of the steering loop: one key, then the fall step when it is due.
void steering_pass();
// Passes until the piece has been placed.
void steer_piece();
