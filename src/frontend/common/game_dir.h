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

// False with "not a directory: DIR" when `dir` is no directory (missing, or something else).
bool game_dir_check(const std::filesystem::path& dir, std::string& error);

// One line naming the data files and the score file that `dir` lacks or holds as something
// other than a regular file (which the game does not read), and where it looked; empty when
// all is in place. A missing score file is made by the game and not named.
std::string game_dir_problems(const std::filesystem::path& dir);

// Temporaries of the game's own files (".vorn.scr.XXXXXX") that a run killed while it wrote
// left behind. Only those older than STALE_TEMP_AGE are removed: a younger one may be another
// run's, still being written.
constexpr int STALE_TEMP_AGE_SECONDS = 60;
void game_dir_remove_stale(const std::filesystem::path& dir);
