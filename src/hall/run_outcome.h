#pragma once
// The outcome of a finished replay, read from the game's own state: the play state's counters,
// and the line the name entry added to the score file.
#include <string>

#include "hall/run_facts.h"

// The line of `after` that is not in `before` (score files as bytes, text mode) gives the name
// and the stamp; the counters come from the play state of this thread's game. False with the
// reason when no line was added.
bool run_outcome_read(const std::string& before, const std::string& after, RunFacts& facts,
                      std::string& reason);
// Whether the game ended (the pit reached its top) rather than being stopped or left running.
bool run_outcome_game_over();
