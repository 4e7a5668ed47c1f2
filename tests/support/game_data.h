#pragma once
// The data files built for the game, for tests that need a real game directory.
#include <filesystem>

std::filesystem::path game_data_dir();
// Copies every built data file into dir (a scratch game directory).
void copy_game_data(const std::filesystem::path& dir);
