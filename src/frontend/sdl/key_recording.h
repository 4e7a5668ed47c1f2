#pragma once
// A session's keys as a key script that the headless runner replays.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "platform/machine/machine.h"

// The script text: a header naming the start's --time and --date (and `models`, the machine
// model options such as " --slow-clock"), then the keys in time order.
std::string key_recording_text(std::vector<ScriptedKey> keys, const DateTime& start,
                               const std::string& models = "");

// Writes it whole or not at all; false with a message in `error`.
bool key_recording_write(const std::filesystem::path& path, const std::vector<ScriptedKey>& keys,
                         const DateTime& start, std::string& error, const std::string& models = "");
