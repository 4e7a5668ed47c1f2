#include "game/play_state.h"

thread_local uint8_t pit[10 * PIT_STRIDE];
thread_local uint8_t piece[3];
thread_local uint8_t next_piece[3];
thread_local int16_t piece_x = 2;
thread_local int16_t piece_y = 0;

thread_local int32_t score = 0;
thread_local int16_t level = 1;
thread_local int16_t fall_delay = 75;
thread_local int16_t delay_step = 4;
thread_local bool delay_clamped = false;
thread_local int16_t pieces_spawned = 0;
thread_local int16_t blocks_cleared = 0;
thread_local int16_t max_chain = 0;
thread_local bool first_step_pending = true;
thread_local bool special_handled = false;
thread_local bool danger_music = true;
thread_local bool opening_done = false;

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
