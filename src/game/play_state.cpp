#include "game/play_state.h"

uint8_t pit[10 * PIT_STRIDE];
uint8_t piece[3];
uint8_t next_piece[3];
int16_t piece_x = 2;
int16_t piece_y = 0;

int32_t score = 0;
int16_t level = 1;
int16_t fall_delay = 75;
int16_t delay_step = 4;
bool delay_clamped = false;
int16_t pieces_spawned = 0;
int16_t blocks_cleared = 0;
int16_t max_chain = 0;
bool first_step_pending = true;
bool special_handled = false;
bool danger_music = true;
bool opening_done = false;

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
