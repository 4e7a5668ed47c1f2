#pragma once
// Sending a finished window game to a hall of fame, once the player has seen what goes.
#include <filesystem>
#include <string>

#include "frontend/common/hall_submission.h"

// Posts the recording to URL/api/runs; `message` is the place it got or why not, one line.
bool hall_send(const std::string& url, const std::string& recording, std::string& message);

// Whether the player has already seen what goes to this hall (kept in `state_file`).
bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url);
void hall_consent_remember(const std::filesystem::path& state_file, const std::string& url);
