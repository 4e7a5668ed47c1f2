#pragma once
// The player's game directory: where it is, and seeding it with the installed data files.
#include <filesystem>
#include <string>
#include <vector>

// The data files a game directory needs.
const std::vector<std::string>& game_data_files();

// $XDG_DATA_HOME/vorn (~/.local/share/vorn); empty when there is no home directory.
std::filesystem::path default_game_dir();

// Where installed data files may be, best first: ../share/vorn beside the running program,
// then the build tree's data directory when this is a build that has one.
std::vector<std::filesystem::path> installed_data_dirs();

// Creates `dir` and copies in each data file it lacks, from the first source that holds it. A
// file already there is never replaced. False with a message when the directory cannot be made
// or a copy fails; a file that no source holds is left for the game to report.
bool game_dir_seed(const std::filesystem::path& dir,
                   const std::vector<std::filesystem::path>& sources, std::string& error);
