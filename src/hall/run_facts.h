#pragma once
// What the replay of a submitted run found: nothing here comes from the client.
#include <cstdint>
#include <string>

#include "game/game_result.h"
#include "machine/records.h"

// The game's own result (its counters; game_over and table_line as the replay ended), and what
// the hall makes of the run around it.
struct RunFacts : GameResult {
    std::string name;           // as typed in the name entry, UTF-8
    int seed = 0;               // hour + minute + second when the pieces were seeded, 0-141
    DateTime seeded_at;         // the machine's date and time at that moment
    DateTime entered_at;        // the machine's date and time stamped on the score line
    bool daily = false;         // a daily challenge run, of the date of seeded_at
    std::string language;       // the game's texts
    int64_t machine_ms = 0;     // machine time the replay ran
    int64_t game_over_ns = -1;  // machine time the pit filled (every key after it is the name's)
};

// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
std::string date_text(const DateTime& d);
std::string date_time_text(const DateTime& d);
