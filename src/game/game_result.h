#pragma once
// What a run of the game found, as a value for those that run it (the hall's replays): the
// play state's counters, whether the pit filled, and the line the name entry stored.
#include <cstdint>
#include <string>

struct GameResult {
    int32_t score = 0;
    int level = 0;
    int max_chain = 0;
    int blocks_cleared = 0;
    bool game_over = false;  // the pit reached its top, rather than a stop or a run cut short
    std::string table_line;  // stored in the score table, without its newline; empty: none
};

// The result of this thread's game as it stands now (its run ended or cut short).
GameResult game_result();
// The game-over rule, as it stands now: a block stays in the top row of the three middle
// columns. A host that watches a run learns from it when the game ended.
bool pit_top_reached();
