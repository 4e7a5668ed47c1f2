#pragma once
// Sending a finished window game to a hall of fame, once the player has seen what goes.
#include <filesystem>
#include <string>

#include "frontend/common/hall_submission.h"
#include "machine/records.h"

// Posts the recording to URL/api/runs with the client's secret for its name (none when empty);
// `message` is the place it got, and whether the name is the player's, or why not, one line.
bool hall_send(const std::string& url, const std::string& recording, const std::string& name_key,
               std::string& message);

// The day's challenge start as the hall at `url` tells it (GET /api/daily for the date of
// `start`): true with `start` set, else false with why in `message`.
bool hall_daily_start(const std::string& url, DateTime& start, std::string& message);

// This client's secret for its names in the hall at `url`, kept in `key_file` (one line per
// hall: URL and key); made and stored at the first send. Empty when it cannot be kept.
std::string hall_name_key(const std::filesystem::path& key_file, const std::string& url);

// Whether the player has already seen what goes to this hall (kept in `state_file`).
bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url);
void hall_consent_remember(const std::filesystem::path& state_file, const std::string& url);
