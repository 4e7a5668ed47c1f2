#pragma once
// Verifying a submitted run: its recording replayed on a machine of its own, on a thread of its
// own (the game's state is per thread), over a scratch copy of the table it started from.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/recording.h"
#include "hall/run_facts.h"

struct ReplayBudget {
    int64_t machine_ns = int64_t{4} * 3600 * NS_PER_SECOND;
    // Nothing a player does comes after the last key: the name is stored at once.
    int64_t after_last_key_ns = 60 * NS_PER_SECOND;
    std::chrono::milliseconds wall{2000};
};

struct Verdict {
    enum Kind { ACCEPTED, MALFORMED, OVER_BUDGET, NOT_ENDED, NO_NAME, UNPLAYABLE };
    Kind kind = MALFORMED;
    std::string reason;  // one line for the player; empty when accepted
    RunFacts facts;      // ACCEPTED: what the replay found
};

// The short machine name of a kind ("no_name"), for the API.
const char* verdict_code(Verdict::Kind kind);

// Replays the recording with the data files found first in `data_dirs`.
Verdict replay_verify(const Recording& recording,
                      const std::vector<std::filesystem::path>& data_dirs,
                      const ReplayBudget& budget = {});
