/*
 * Fills a game directory and tells what it holds. core_game_dir_prepare goes through the sources
 * in order: game_dir_seed with the system directory's folder, the score file from that folder,
 * then the embedded copies. The later steps ask has_file first, so what an earlier source supplied
 * stays.
 */
#include "frontend/libretro/game_files.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "frontend/common/game_dir.h"
#include "frontend/libretro/embedded_data.h"
#include "frontend/libretro/run_start.h"
#include "machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
// Written beside the target and linked into place: a file that appeared meanwhile is kept.
bool write_new(const fs::path& path, std::string_view bytes, std::string& error) {
    FileReplacement file;
    if (!file.open(path, error)) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file.stream());  // a failed write fails the commit
    return file.commit_new(error);
}

bool has_file(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string found = it->path().filename().string();
        for (char& c : found) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (found == name) return true;
    }
    return false;
}

// Scores kept beside the data files in the system directory come along the first time.
bool seed_scores(const fs::path& dir, const fs::path& from, std::string& error) {
    std::optional<std::string> scores;
    // Scores that cannot be read do not stop the preparation; only a failed write returns false.
    if (from.empty() || has_file(dir, "vorn.scr") || !read_score_file(from, scores, error))
        return true;
    return !scores || write_new(dir / "vorn.scr", *scores, error);
}
}  // namespace

fs::path core_game_dir(const fs::path& save_dir) {
    return save_dir / "vorn";
}

bool core_game_dir_prepare(const fs::path& dir, const fs::path& system_dir, std::string& error) {
    // An empty system directory must stay empty here: joined with "vorn" it would become a
    // relative path, looked up in the working directory.
    const fs::path own = system_dir.empty() ? fs::path() : system_dir / "vorn";
    std::vector<fs::path> sources;
    if (!own.empty()) sources.push_back(own);
    if (!game_dir_seed(dir, sources, error) || !seed_scores(dir, own, error)) return false;
    for (const EmbeddedFile& f : embedded_data_files()) {
        if (!has_file(dir, f.name) && !write_new(dir / f.name, f.bytes, error)) return false;
    }
    return true;
}

std::vector<std::string> missing_data_files(const fs::path& dir) {
    std::vector<std::string> missing;
    for (const std::string& name : game_data_files()) {
        if (!has_file(dir, name)) missing.push_back(name);
    }
    return missing;
}

bool has_score_file(const fs::path& dir) {
    return has_file(dir, "vorn.scr");
}
