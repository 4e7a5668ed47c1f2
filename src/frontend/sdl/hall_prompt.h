#pragma once
// After a window game: the hall of fame, as hall.send says.
#include <SDL.h>

#include <filesystem>
#include <vector>

#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "machine/records.h"

// Speaks the run's language.
void hall_after_game(const Options& options, Language language, const RecordingStart& start,
                     const std::vector<ScriptedKey>& keys, const std::filesystem::path& game_dir,
                     SDL_Window* window);
