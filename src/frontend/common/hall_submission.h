#pragma once
// What a finished game sends to a hall of fame: the name and score the player is shown, and the
// recording with the table it started from.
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
