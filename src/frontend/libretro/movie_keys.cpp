/*
 * Keeps the run of a recorded movie as one save state file, named by the movie's number, in the
 * game folder. Writing turns the run into bytes without a picture and hands them to replace_file;
 * reading loads them back and checks that the number inside agrees with the one asked for. Pruning
 * goes by file time alone and opens none of the files.
 */
#include "frontend/libretro/movie_keys.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

#include "frontend/common/capped_read.h"
#include "machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* EXTENSION = ".keys";

// Sixteen hex digits, padded with zeros: movie 255 lies in 00000000000000ff.keys.
fs::path keys_path(const fs::path& game_dir, uint64_t movie) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(movie));
    return game_dir / "movies" / (std::string(name) + EXTENSION);
}
}  // namespace

uint64_t movie_name_new() {
    std::random_device random;
    // Starting at 0 makes the loop draw at least once, and it draws again on 0, which stands for
    // no movie.
    uint64_t name = 0;
    while (name == 0) name = (uint64_t(random()) << 32) | random();
    return name;
}

bool movie_keys_write(const fs::path& game_dir, const SaveState& run, std::string& error) {
    const fs::path path = keys_path(game_dir, run.movie);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::vector<uint8_t> bytes = save_state_bytes(run);
    if (bytes.empty()) {
        error = "this movie has too many keys to keep";
        return false;
    }
    return replace_file(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

bool movie_keys_read(const fs::path& game_dir, uint64_t movie, SaveState& run, std::string& error) {
    const fs::path path = keys_path(game_dir, movie);
    std::string bytes;
    switch (read_capped(path, SAVE_STATE_BYTES, bytes, error)) {
        case CappedRead::MISSING:
            error = "the keys of this movie are not in " + path.parent_path().string();
            return false;
        case CappedRead::FAILED:
            return false;
        case CappedRead::READ:
            break;
    }
    if (!save_state_read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), run, error))
        return false;
    // A file renamed to another movie's name still carries its own number and is refused here.
    if (run.movie == movie) return true;
    error = "the keys in " + path.string() + " are another movie's";
    return false;
}

void movie_keys_prune(const fs::path& game_dir) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    for (fs::directory_iterator it(game_dir / "movies", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == EXTENSION)
            kept.emplace_back(it->last_write_time(ec), it->path());
    }
    if (kept.size() <= MOVIE_KEYS_KEPT) return;
    // Newest first, equal times ordered by path; of 35 files, those at 32 to 34 go.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a > b; });
    for (size_t i = MOVIE_KEYS_KEPT; i < kept.size(); ++i) fs::remove(kept[i].second, ec);
}
