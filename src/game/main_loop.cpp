/*
 * Runs the endless cycle of a game: settle the pit, count the piece, bring it in, steer it until
 * it is placed. The loop has no exit of its own; game over and the stop key leave through
 * dos_exit.
 */
#include "game/main_loop.h"

#include "game/cues.h"
#include "game/level_up.h"
#include "game/pit_drawing.h"
#include "game/pit_resolution.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/steering.h"
#include "platform/timing.h"

namespace {

// At a count of 29 the preview gets the special block, which then enters as piece 30.
constexpr int SPECIAL_EVERY = 30;

void special_piece_sound() {
    tone(1000, 40);
    tone(1800, 40);
    tone(1500, 40);
    tone(1300, 40);
}

}  // namespace

void bring_in_piece() {
    for (int i = 0; i < 3; ++i) piece[i] = next_piece[i];
    for (uint8_t& block : next_piece) block = random_block();
    flush_keys();
    // The preview shows the special block while the piece before it falls.
    if ((pieces_spawned + 1) % SPECIAL_EVERY == 0) next_piece[1] = CELL_SPECIAL;
    show_preview();
    for (uint8_t block : piece)
        if (block == CELL_SPECIAL) special_piece_sound();
    flush_keys();
    landed = false;
    draw_piece();
    piece_done = false;
    // Comes last, so that the time taken by the special tones does not count towards the first
    // fall step.
    tick_reset();
}

void game_main() {
    start_up();
    for (;;) {
        resolve_pit();
        advance_level();
        bring_in_piece();
        steer_piece();
    }
}
