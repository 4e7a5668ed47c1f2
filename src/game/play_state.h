#pragma once
// The state of the one game of a run: the pit, the pieces and the counters.
#include <cstdint>

constexpr int PIT_COLUMNS = 8;
constexpr int PIT_ROWS = 15;
constexpr int PIT_STRIDE = 18;  // stored column by column, 10 columns of 18 cells
constexpr uint8_t CELL_EMPTY = 0;
constexpr uint8_t CELL_SPECIAL = 15;

extern uint8_t pit[10 * PIT_STRIDE];
inline uint8_t& pit_cell(int x, int y) {
    return pit[x * PIT_STRIDE + y];
}

extern uint8_t piece[3];
extern uint8_t next_piece[3];
extern int16_t piece_x;
extern int16_t piece_y;

extern int32_t score;
extern int16_t level;
extern int16_t fall_delay;
extern int16_t delay_step;
extern bool delay_clamped;
extern int16_t pieces_spawned;
extern int16_t blocks_cleared;
extern int16_t max_chain;
extern bool first_step_pending;
extern bool special_handled;
extern bool danger_music;
extern bool opening_done;

// The two-byte glyph text of a block value ("  " for an empty cell).
const char* block_glyph(uint8_t value);
// The pit, the pieces and the counters as a run starts them.
void play_state_reset();
// Every cell empty; row 17 of every column 0xFF.
void clear_pit();
