// Placeholder bodies until the game core lands.
#include "game/cues.h"
#include "game/game_end.h"
#include "game/main_loop.h"
#include "game/pit_resolution.h"
#include "game/play_state.h"
#include "game/random.h"
#include "platform/dos.h"

uint8_t pit[10 * PIT_STRIDE];
uint8_t piece[3];
uint8_t next_piece[3];
// Equals PIECE_START_X, the column where a new piece enters.
int16_t piece_x = 2;
int16_t piece_y = 0;
int32_t score = 0;
int16_t level = 1;
// 75 and the step of 4 below match START_FALL_DELAY and START_DELAY_STEP.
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
uint32_t random_state = 1;

const char* block_glyph(uint8_t) { return "  "; }
uint16_t random_next() { return 0; }
void tone(uint16_t, uint16_t) {}
void flush_keys() {}
// Declared [[noreturn]] in game_end.h, so the body has to leave through dos_exit and not run off
// its end.
void show_game_over() { dos_exit(1); }
void end_game() { dos_exit(1); }
int stop_key_handler() { dos_exit(1); }
void tile_score_background() {}
void game_main() { dos_exit(1); }
int resolve_pit() { return 1; }
