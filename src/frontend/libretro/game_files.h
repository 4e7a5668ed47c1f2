#pragma once
// The core's game directory: <save directory>/vorn, where the score file lives. A data file it
// lacks comes from <system directory>/vorn, else from the core's own copy; a file already
// there is never replaced, so the player's own data files stay in use.
#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path core_game_dir(const std::filesystem::path& save_dir);
// Makes `dir` and fills in what it lacks; false with a message when it cannot.
bool core_game_dir_prepare(const std::filesystem::path& dir,
                           const std::filesystem::path& system_dir, std::string& error);

// The data files `dir` lacks (by name in any case).
std::vector<std::string> missing_data_files(const std::filesystem::path& dir);
// Whether `dir` holds a score file (by name in any case).
bool has_score_file(const std::filesystem::path& dir);
