#pragma once
// Sending a finished window game to a hall of fame: what goes (the name, the keys, the table it
// started from) is shown to the player before the first send to a hall.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/recording.h"

struct HallSubmission {
    std::string name;  // as typed, UTF-8
    long score = 0;
    size_t keys = 0;
    std::string recording;
};

// The run's line in the score file as it stands now against the table it started from; false
// when no name was entered.
bool hall_submission_of(const RecordingStart& start, const std::vector<ScriptedKey>& keys,
                        const std::string& table_now, HallSubmission& submission);
// What the player is shown before sending.
std::string hall_submission_summary(const HallSubmission& submission, const std::string& url);
// Posts the recording to URL/api/runs; `message` is the place it got or why not, one line.
bool hall_send(const std::string& url, const std::string& recording, std::string& message);

// Whether the player has already seen what goes to this hall (kept in `state_file`).
bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url);
void hall_consent_remember(const std::filesystem::path& state_file, const std::string& url);
