#pragma once
// After a window game: the hall of fame, as hall.send says, asked and answered in the window
// over the game's last picture.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "frontend/sdl/sdl_host.h"
#include "machine/records.h"

// What came of it.
struct HallOutcome {
    bool closed = false;          // the window was closed (or a signal came): nothing more is shown
    std::string heading, answer;  // the hall's answer to show, in the run's language; or none
};

HallOutcome hall_after_game(const Options& options, Language language, const RecordingStart& start,
                            const std::vector<ScriptedKey>& keys,
                            const std::filesystem::path& game_dir, SdlHost& host, Machine& m);
