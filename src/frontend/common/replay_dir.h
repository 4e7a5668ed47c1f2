#pragma once
// A scratch game directory for the replay of a recording that holds its score file: the data
// files and the recorded table, so that a replay never touches the player's own file and gives
// the recorded run wherever it plays.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/recording.h"

class ReplayDir {
  public:
    ReplayDir() = default;
    ~ReplayDir();  // removes the directory and all in it
    ReplayDir(const ReplayDir&) = delete;
    ReplayDir& operator=(const ReplayDir&) = delete;

    // Makes it in the temporary directory with each data file from the first of `data_dirs`
    // that holds it, and the table unless it was ABSENT. False with a message in `error`. The
    // directory is locked while it lives; stale ones that runs killed left are swept first.
    bool make(const std::vector<std::filesystem::path>& data_dirs, const RecordedTable& table,
              std::string& error);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    int lock_ = -1;  // the directory's lock, held while it is in use
};

// Removes the scratch directories in `temp` that no live replay holds and that are older than a
// minute (a younger one may be one being made): this user's own, never through a link.
void replay_dirs_sweep(const std::filesystem::path& temp);

// The score file of a game directory as the game finds it (its name in any case).
std::filesystem::path score_file_path(const std::filesystem::path& game_dir);
