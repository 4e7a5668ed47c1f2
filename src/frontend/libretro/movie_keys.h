#pragma once
// The keys of a movie RetroArch records from the core's start, kept by the core beside the
// game's files. RetroArch's own record of the pad is not enough to play a run back: 1.14 writes
// every reading twice and reads it back once, and no version before 1.16 keeps the keyboard. The
// state a movie begins with names its keys here, and its playback takes them from here.
#include <cstdint>
#include <filesystem>
#include <string>

#include "frontend/libretro/save_state.h"

// Movies whose keys are kept; an older one's go when a new movie begins.
constexpr size_t MOVIE_KEYS_KEPT = 32;

// A new movie's name: never 0, and unlike the names of earlier movies.
uint64_t movie_name_new();

// Writes `run` (start, frames so far and keys) under its name `run.movie` in `game_dir`'s
// `movies` folder, whole or not at all; false with a message.
bool movie_keys_write(const std::filesystem::path& game_dir, const SaveState& run,
                      std::string& error);
// The run movie `movie` recorded; false with a message when there is none or it is damaged.
bool movie_keys_read(const std::filesystem::path& game_dir, uint64_t movie, SaveState& run,
                     std::string& error);
// Removes all but the MOVIE_KEYS_KEPT newest movies' keys.
void movie_keys_prune(const std::filesystem::path& game_dir);
