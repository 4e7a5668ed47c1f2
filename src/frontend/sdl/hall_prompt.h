#pragma once
// After a window game: the hall of fame, as hall.send says.
#include <SDL.h>

#include <filesystem>
#include <vector>

#include "frontend/common/options.h"
#include "frontend/common/recording.h"

void hall_after_game(const Options& options, const RecordingStart& start,
                     const std::vector<ScriptedKey>& keys, const std::filesystem::path& game_dir,
                     SDL_Window* window);
