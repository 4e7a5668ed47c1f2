#include "frontend/common/replay_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "frontend/common/game_dir.h"
#include "machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
constexpr char SCORE_FILE[] = "vorn.scr";
}

ReplayDir::~ReplayDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

bool ReplayDir::make(const std::vector<fs::path>& data_dirs, const RecordedTable& table,
                     std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "vorn-replay-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        error =
            "cannot make a scratch directory for the replay: " + std::string(std::strerror(errno));
        return false;
    }
    path_ = pattern;
    if (!game_dir_seed(path_, data_dirs, error)) return false;
    if (table.state != RecordedTable::PRESENT) return true;
    return replace_file(path_ / SCORE_FILE, table.bytes, error);
}

fs::path score_file_path(const fs::path& game_dir) {
    std::error_code ec;
    if (fs::exists(game_dir / SCORE_FILE, ec)) return game_dir / SCORE_FILE;
    for (fs::directory_iterator it(game_dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == SCORE_FILE) return it->path();
    }
    return game_dir / SCORE_FILE;
}
