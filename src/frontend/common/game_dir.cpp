#include "frontend/common/game_dir.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "frontend/common/xdg_dirs.h"
#include "platform/machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
// Copies beside the target first and links it into place, so that neither a half-written copy
// nor a file the player made meanwhile is ever left under the data file's name.
bool copy_new(const fs::path& from, const fs::path& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    FileReplacement copy;
    if (!in) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": cannot read it";
        return false;
    }
    if (!copy.open(to, error)) return false;
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount());
        if (std::fwrite(chunk.data(), 1, n, copy.stream()) != n) break;
    }
    if (in.bad()) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": cannot read it";
        return false;
    }
    return copy.commit_new(error);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The game opens its files without regard to case, so "VORN.FNT" is the player's vorn.fnt.
bool holds(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == name) return true;
    }
    return false;
}

const fs::path* source_of(const std::string& name, const std::vector<fs::path>& sources) {
    std::error_code ec;
    for (const fs::path& dir : sources) {
        if (fs::is_regular_file(dir / name, ec)) return &dir;
    }
    return nullptr;
}
}  // namespace

const std::vector<std::string>& game_data_files() {
    static const std::vector<std::string> files = {"vorn.fnt", "vorn.gp0", "vorn.bgm"};
    return files;
}

fs::path default_game_dir() {
    const fs::path base = xdg_base_dir("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base / "vorn";
}

std::vector<fs::path> installed_data_dirs() {
    std::vector<fs::path> dirs;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        dirs.push_back((exe.parent_path().parent_path() / "share" / "vorn").lexically_normal());
#ifdef VORN_BUILD_DATA_DIR
    dirs.emplace_back(VORN_BUILD_DATA_DIR);
#endif
    return dirs;
}

bool game_dir_seed(const fs::path& dir, const std::vector<fs::path>& sources, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error = "cannot make the game directory " + dir.string() +
                (ec ? ": " + ec.message() : ": not a directory");
        return false;
    }
    for (const std::string& name : game_data_files()) {
        if (holds(dir, name)) continue;
        const fs::path* from = source_of(name, sources);
        if (from && !copy_new(*from / name, dir / name, error)) return false;
    }
    return true;
}
