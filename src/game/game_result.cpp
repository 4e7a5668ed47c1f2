/*
 * Copies the calling thread's counters into a value; game_over is derived from the pit at that
 * moment, so clearing the pit first loses it.
 */
#include "game/game_result.h"

#include "game/play_state.h"
#include "score/score_entry.h"

bool pit_top_reached() {
    return pit_cell(2, 0) != CELL_EMPTY || pit_cell(3, 0) != CELL_EMPTY ||
           pit_cell(4, 0) != CELL_EMPTY;
}

GameResult game_result() {
    GameResult r;
    r.score = score;
    r.level = level;
    r.max_chain = max_chain;
    r.blocks_cleared = blocks_cleared;
    r.game_over = pit_top_reached();
    r.table_line = stored_score_line();
    return r;
}
