/*
 * Copies the regular files at the top level of the built data directory, replacing files of the
 * same name; subdirectories are skipped.
 */
#include "support/game_data.h"

std::filesystem::path game_data_dir() {
    return VORN_DATA_DIR;
}

void copy_game_data(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(game_data_dir())) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), dir / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
}
