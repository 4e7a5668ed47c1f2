#pragma once
// Sending a finished window game to a hall of fame, once the player has seen what goes.
#include <filesystem>
#include <string>

#include "frontend/common/hall_submission.h"
#include "machine/records.h"

// What the hall answered to a run sent to it.
struct HallAnswer {
    bool answered = false;  // false: no answer came (`message` says why)
    bool stored = false;    // in the hall: a new entry, or the one a first send made
    int status = 0;
    std::string error;        // a refusal's code ("duplicate"), empty when none was given
    std::string message;      // the hall's own words for a refusal
    long retry_after_s = -1;  // when the hall asks to try again
    // a stored run's
    long place = 0, board_place = 0, score = 0;
    std::string board, name;  // the board as the hall names it: "seed/12", "daily/2027-01-03"
    bool name_held = false;

    // Whether sending again may do better: no answer, a hall too busy, a server or proxy fault.
    bool worth_again() const { return !stored && (!answered || status == 429 || status >= 500); }
};

// Posts the recording to URL/api/runs with the client's secret for its name (none when empty).
HallAnswer hall_send(const std::string& url, const std::string& recording,
                     const std::string& name_key);

// The day's challenge start as the hall at `url` tells it (GET /api/daily for the date of
// `start`): true with `start` set, else false with why in `message`.
bool hall_daily_start(const std::string& url, DateTime& start, std::string& message);

// This client's secret for its names in the hall at `url`, kept in `key_file` (one line per
// hall: URL and key); made and stored at the first send. Empty when it cannot be kept.
std::string hall_name_key(const std::filesystem::path& key_file, const std::string& url);

// Whether the player has already seen what goes to this hall (kept in `state_file`).
bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url);
void hall_consent_remember(const std::filesystem::path& state_file, const std::string& url);
