#pragma once
// What a finished game sends to a hall of fame, and what the player is shown of it before the
// first send: the name, the score, the keys and the table it started from.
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
