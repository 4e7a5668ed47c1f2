#pragma once
// What a run starts from, besides the keys: the machine model, the date and time of day, the
// language, and the score file as it lay in the game directory. A save state begins with it.
#include <filesystem>
#include <optional>
#include <string>

#include "machine/machine.h"

struct RunStart {
    DateTime start;
    bool slow_clock = false;
    bool fixed_pitch = false;
    Language language = Language::JA;
    std::optional<std::string> score_file;  // its bytes; none when the file was missing

    // The largest score file a run start holds (the game's own is ten short lines).
    static constexpr std::size_t MAX_SCORE_BYTES = 64 * 1024;
};

// The score file of `dir` as the game would open it (its name in any case). False with a
// message when it is there but cannot be read or is larger than MAX_SCORE_BYTES.
bool read_score_file(const std::filesystem::path& dir, std::optional<std::string>& bytes,
                     std::string& error);

MachineConfig machine_config(const RunStart& start, const std::filesystem::path& game_dir);
