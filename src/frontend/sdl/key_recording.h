#pragma once
// A session's keys as a key script that the headless runner replays.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "platform/machine.h"

// The script text: a header naming the start's --time and --date, then the keys in time order.
std::string key_recording_text(std::vector<ScriptedKey> keys, const DateTime& start);

// Writes it whole or not at all; false with a message in `error`.
bool key_recording_write(const std::filesystem::path& path, const std::vector<ScriptedKey>& keys,
                         const DateTime& start, std::string& error);
