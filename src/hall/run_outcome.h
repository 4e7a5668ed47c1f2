#pragma once
// The outcome of a finished replay, from the game's own result: its counters, and the line its
// name entry stored in the score table.
#include <string>

#include "game/game_result.h"
#include "hall/run_facts.h"

// The counters, the name and the stamp of a result whose name entered the table; false with
// the reason when none did.
bool run_outcome_read(const GameResult& result, RunFacts& facts, std::string& reason);
