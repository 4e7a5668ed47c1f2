#include "game/game_result.h"

#include "game/play_state.h"
#include "score/score_entry.h"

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
