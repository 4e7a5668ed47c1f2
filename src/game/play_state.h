#pragma once
// The state of the one game of a run: the pit, the pieces and the counters. Each thread plays
// a run of its own (the hall replays several at once), so all game state is per thread.
#include <cstdint>

constexpr int PIT_COLUMNS = 8;
constexpr int PIT_ROWS = 15;
constexpr int PIT_STRIDE = 18;  // stored column by column, 10 columns of 18 cells
constexpr uint8_t CELL_EMPTY = 0;
constexpr uint8_t CELL_SPECIAL = 15;

extern thread_local uint8_t pit[10 * PIT_STRIDE];
inline uint8_t& pit_cell(int x, int y) {
    return pit[x * PIT_STRIDE + y];
}

extern thread_local uint8_t piece[3];
extern thread_local uint8_t next_piece[3];
extern thread_local int16_t piece_x;
extern thread_local int16_t piece_y;
constexpr int16_t PIECE_START_X = 2;
// The piece cannot fall further and is to be placed.
extern thread_local bool landed;
// The piece has been placed; the steering loop ends.
extern thread_local bool piece_done;

extern thread_local int32_t score;
extern thread_local int16_t level;
extern thread_local int16_t fall_delay;
extern thread_local int16_t delay_step;
extern thread_local bool delay_clamped;
extern thread_local int16_t pieces_spawned;
extern thread_local int16_t blocks_cleared;
extern thread_local int16_t max_chain;
extern thread_local bool first_step_pending;
extern thread_local bool special_handled;
extern thread_local bool danger_music;
extern thread_local bool opening_done;

// The two-byte glyph text of a block value ("  " for an empty cell).
const char* block_glyph(uint8_t value);
// Every cell empty; row 17 of every column 0xFF.
void clear_pit();
// Everything above as a game starts: an empty pit, the first level's speed, the opening to come.
void play_state_reset();
