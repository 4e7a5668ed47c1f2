#include "game/play_state.h"

#include "game/speed_schedule.h"

thread_local uint8_t pit[10 * PIT_STRIDE];
thread_local uint8_t piece[3];
thread_local uint8_t next_piece[3];
thread_local int16_t piece_x;
thread_local int16_t piece_y;
thread_local bool landed;
thread_local bool piece_done;

thread_local int32_t score;
thread_local int16_t level;
thread_local int16_t fall_delay;
thread_local int16_t delay_step;
thread_local bool delay_clamped;
thread_local int16_t pieces_spawned;
thread_local int16_t blocks_cleared;
thread_local int16_t max_chain;
thread_local bool first_step_pending;
thread_local bool special_handled;
thread_local bool danger_music;
thread_local bool opening_done;

const char* block_glyph(uint8_t value) {
    // Block v shows glyph 0xEBAE + v; the special block has a glyph of its own.
    static constexpr const char* NUMBERED[10] = {"  ",       "\xEB\xAF", "\xEB\xB0", "\xEB\xB1",
                                                 "\xEB\xB2", "\xEB\xB3", "\xEB\xB4", "\xEB\xB5",
                                                 "\xEB\xB6", "\xEB\xB7"};
    if (value == CELL_SPECIAL) return "\xEB\xA1";
    if (value < 10) return NUMBERED[value];
    return "  ";
}

void clear_pit() {
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < PIT_STRIDE - 1; ++y) pit_cell(x, y) = CELL_EMPTY;
        pit_cell(x, PIT_STRIDE - 1) = 0xFF;
    }
}

void play_state_reset() {
    clear_pit();
    // As a fresh process has them, so that a second run in one process starts alike.
    for (uint8_t& block : piece) block = 0;
    for (uint8_t& block : next_piece) block = 0;
    piece_x = PIECE_START_X;
    piece_y = 0;
    landed = false;
    piece_done = false;
    score = 0;
    level = 1;
    fall_delay = START_FALL_DELAY;
    delay_step = START_DELAY_STEP;
    delay_clamped = false;
    pieces_spawned = 0;
    blocks_cleared = 0;
    max_chain = 0;
    first_step_pending = true;
    special_handled = false;
    // Set, so that the first pit without danger starts the normal song after the opening.
    danger_music = true;
    opening_done = false;
}
