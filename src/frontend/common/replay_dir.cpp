/*
 * Builds a temporary game directory for a replay, removes it afterwards and clears out those that
 * killed runs left behind. ReplayDir::make sweeps first, then creates the directory, locks it,
 * seeds it with the data files and writes the recorded table last. The flock marks a directory as
 * in use: the kernel drops it when its process dies, so an old directory whose lock can be taken
 * is abandoned.
 */
#include "frontend/common/replay_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "frontend/common/game_dir.h"
#include "machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
constexpr char SCORE_FILE[] = "vorn.scr";
constexpr char PREFIX[] = "vorn-replay-";
constexpr int STALE_SECONDS = 60;

// A scratch directory by its name: the prefix and mkdtemp's six characters.
bool is_scratch_name(const std::string& name) {
    // sizeof counts the terminating null, hence the -1: the prefix has 12 characters, so a scratch
    // name has 18.
    const size_t prefix = sizeof PREFIX - 1;
    return name.size() == prefix + 6 && name.compare(0, prefix, PREFIX) == 0;
}

// Locks the directory; -1 when it cannot be opened or another holds it.
int lock_dir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::close(fd);
    return -1;
}

// lstat does not follow a link, so a link to a directory fails S_ISDIR. The age covers the gap in
// make between mkdtemp and the lock, when a new directory is still unlocked.
bool stale(const fs::path& dir) {
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           std::time(nullptr) - st.st_mtime > STALE_SECONDS;
}
}  // namespace

void replay_dirs_sweep(const fs::path& temp) {
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path dir = it->path();
        if (!is_scratch_name(dir.filename().string()) || !stale(dir)) continue;
        const int fd = lock_dir(dir);
        if (fd < 0) continue;  // a live replay's
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        ::close(fd);
    }
}

ReplayDir::~ReplayDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    if (lock_ >= 0) ::close(lock_);
}

bool ReplayDir::make(const std::vector<fs::path>& data_dirs, const RecordedTable& table,
                     std::string& error) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ec) replay_dirs_sweep(temp);
    std::string pattern = (temp / (std::string(PREFIX) + "XXXXXX")).string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        error =
            "cannot make a scratch directory for the replay: " + std::string(std::strerror(errno));
        return false;
    }
    // Set before the seeding, so that the destructor also removes a directory whose making failed
    // halfway.
    path_ = pattern;
    lock_ = lock_dir(path_);
    if (!game_dir_seed(path_, data_dirs, error)) return false;
    if (table.state != RecordedTable::PRESENT) return true;
    return replace_file(path_ / SCORE_FILE, table.bytes, error);
}

fs::path score_file_path(const fs::path& game_dir) {
    std::error_code ec;
    // The exact name wins; otherwise the first match in directory order does. With no match the
    // plain name comes back, for a file yet to be made.
    if (fs::exists(game_dir / SCORE_FILE, ec)) return game_dir / SCORE_FILE;
    for (fs::directory_iterator it(game_dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == SCORE_FILE) return it->path();
    }
    return game_dir / SCORE_FILE;
}
