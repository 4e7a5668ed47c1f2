/*
 * Finds, fills, checks and tidies the directory the game plays in. Seeding copies in the data
 * files that are absent, from the first source directory that has them, and leaves alone those
 * already there. The problem report then looks at each file as the game would find it, matching
 * names without regard to case, and gathers all complaints into one line of text. The stale-file
 * sweep removes old temporaries that match the naming pattern of an interrupted replacement.
 */
#include "frontend/common/game_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "frontend/common/xdg_dirs.h"
#include "machine/replace_file.h"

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
    // The read that meets the end of the file fails but may still have delivered bytes, hence the
    // gcount() test. A file of 70000 bytes comes as 65536 and then 4464.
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
fs::path named(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == name) return it->path();
    }
    return {};
}

bool holds(const fs::path& dir, const std::string& name) {
    return !named(dir, name).empty();
}

// ".NAME.XXXXXX" as the replace helper names a temporary of one of the game's files.
bool is_own_temp(const std::string& file) {
    constexpr size_t SUFFIX = 7;  // ".XXXXXX"
    // The shortest match is a dot, one character of name and the suffix. In ".vorn.fnt.a1B2c3", 16
    // long, the second dot is at index 9 and the target is the 8 characters from index 1,
    // "vorn.fnt".
    if (file.size() < SUFFIX + 2 || file[0] != '.' || file[file.size() - SUFFIX] != '.')
        return false;
    for (size_t i = file.size() - SUFFIX + 1; i < file.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(file[i]))) return false;
    }
    const std::string target = lower(file.substr(1, file.size() - SUFFIX - 1));
    // The score file is not among the data files, so it is named on its own.
    return target == "vorn.scr" ||
           std::count(game_data_files().begin(), game_data_files().end(), target) > 0;
}

bool older_than(const fs::path& file, int seconds) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    // A file whose time cannot be read counts as new, so the sweep leaves it in place.
    return !ec && fs::file_time_type::clock::now() - written > std::chrono::seconds(seconds);
}

constexpr char UNREAD[] = ": the game plays without what it cannot read";

enum class DataFileState { USABLE, NOT_REGULAR, UNREADABLE, EMPTY, DAMAGED };

// The picture files are bitmap font files: a 32-byte header (its mark, then little-endian
// words: flags at 5, width 8, height 10, first and last code 12 and 14, extension size 28), the
// extension, a palette of 48 bytes when flag 0x80 is set, then the pictures: the glyph font 256
// of 16x16 dots (32 bytes each), the sprite set four planes of width/8 x height each.
constexpr char PICTURE_MARK[] = "BFNT\x1A";
constexpr size_t PICTURE_HEADER_BYTES = 32;

bool is_picture_file(const std::string& name) {
    return name == "vorn.fnt" || name == "vorn.gp0";
}

size_t word_at(const unsigned char* head, int at) {
    return head[at] | head[at + 1] << 8;
}

// The bytes a whole picture file of this header holds; 0 for a header no file can have.
size_t picture_file_bytes(const unsigned char* head, const std::string& name) {
    const size_t flags = head[5], width = word_at(head, 8), height = word_at(head, 10);
    const size_t first = word_at(head, 12), last = word_at(head, 14), ext = word_at(head, 28);
    // The mark is compared without the literal's closing zero, since the byte after it in the file
    // is the flags. The code range must not run backwards, or the count of pictures below would
    // wrap around.
    if (std::memcmp(head, PICTURE_MARK, sizeof PICTURE_MARK - 1) != 0 || last < first) return 0;
    const size_t start = PICTURE_HEADER_BYTES + ext + ((flags & 0x80) ? 48 : 0);
    if (name == "vorn.fnt") return start + 256 * 32;
    // Codes 0 to 99 of 16x16 dots with a palette and no extension need 32 + 48 + 100 * 2 * 16 * 4
    // = 12880 bytes.
    return start + (last - first + 1) * (width / 8) * height * 4;
}

// What the game would find in a file of the game directory; `why` says why it is unreadable.
DataFileState data_file_state(const fs::path& path, const std::string& name, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return DataFileState::UNREADABLE;
    }
    // The type is tested before opening, so that a FIFO or a device is reported without being
    // opened. O_NONBLOCK below keeps the open from waiting should the name become a FIFO in
    // between.
    if (!S_ISREG(st.st_mode)) return DataFileState::NOT_REGULAR;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return DataFileState::UNREADABLE;
    }
    unsigned char head[PICTURE_HEADER_BYTES];
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // An empty score file is accepted; an empty data file is not.
    if (got == 0 && name != "vorn.scr") return DataFileState::EMPTY;
    if (!is_picture_file(name)) return DataFileState::USABLE;
    // A picture file too short for its header gets size 0, which counts as damaged.
    const size_t whole =
        got == static_cast<ssize_t>(sizeof head) ? picture_file_bytes(head, name) : 0;
    // Only a file shorter than its header calls for is damaged; extra bytes at the end are let
    // pass.
    return whole == 0 || static_cast<size_t>(st.st_size) < whole ? DataFileState::DAMAGED
                                                                 : DataFileState::USABLE;
}

// The order of the sources is their priority. The result points into the caller's vector and is
// null when no source has the file.
const fs::path* source_of(const std::string& name, const std::vector<fs::path>& sources) {
    std::error_code ec;
    for (const fs::path& dir : sources) {
        if (fs::is_regular_file(dir / name, ec)) return &dir;
    }
    return nullptr;
}
}  // namespace

const std::vector<std::string>& game_data_files() {
    // Kept in lower case, because named() and is_own_temp() compare these with lowered file names.
    static const std::vector<std::string> files = {"vorn.fnt", "vorn.gp0", "vorn.bgm"};
    return files;
}

fs::path default_game_dir() {
    const fs::path base = xdg_base_dir("XDG_DATA_HOME", ".local/share");
    // An empty base is passed on as it is, so that the caller can tell there is none; joining
    // "vorn" to it would give a path relative to the working directory.
    return base.empty() ? base : base / "vorn";
}

std::vector<fs::path> installed_data_dirs() {
    std::vector<fs::path> dirs;
    std::error_code ec;
    // The data is looked for relative to the program: /usr/bin/vorn leads to /usr/share/vorn. If
    // the link cannot be read, this directory is left out.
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
    // The error code is tested, not the result of create_directories(), which is also false when
    // the directory already exists.
    if (ec || !fs::is_directory(dir, ec)) {
        error = "cannot make the game directory " + dir.string() +
                (ec ? ": " + ec.message() : ": not a directory");
        return false;
    }
    for (const std::string& name : game_data_files()) {
        // A player's own file is kept under any spelling of its name, so no second copy appears
        // beside a "VORN.FNT".
        if (holds(dir, name)) continue;
        const fs::path* from = source_of(name, sources);
        // A file that no source has is passed over without an error; game_dir_problems() reports
        // it as missing. A copy that fails ends the seeding, but the files already copied stay and
        // are skipped the next time.
        if (from && !copy_new(*from / name, dir / name, error)) return false;
    }
    return true;
}

bool game_dir_check(const fs::path& dir, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    error = "not a directory: " + dir.string();
    return false;
}

std::string game_dir_problems(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator listing(dir, ec);
    // Without this test an unreadable directory would look like one that lacks each of its files.
    if (ec) return "cannot look in " + dir.string() + ": " + ec.message() + UNREAD;
    std::vector<std::string> missing, unusable, others;
    std::vector<std::string> names = game_data_files();
    names.emplace_back("vorn.scr");
    for (const std::string& name : names) {
        const fs::path path = named(dir, name);
        if (path.empty()) {
            // A missing score file is no problem worth telling, but one that is there is checked
            // like the rest.
            if (name != "vorn.scr") missing.push_back(name);
            continue;
        }
        std::string why;
        switch (data_file_state(path, name, why)) {
            case DataFileState::USABLE:
                break;
            case DataFileState::NOT_REGULAR:
                unusable.push_back(path.filename().string());
                break;
            case DataFileState::UNREADABLE:
                others.push_back("cannot read " + path.filename().string() + " in " + dir.string() +
                                 ": " + why);
                break;
            case DataFileState::EMPTY:
                others.push_back(path.filename().string() + " in " + dir.string() + " is empty");
                break;
            case DataFileState::DAMAGED:
                others.push_back(path.filename().string() + " in " + dir.string() +
                                 " is damaged: its pictures are not all there");
                break;
        }
    }
    const auto list = [](const std::vector<std::string>& files) {
        std::string out;
        for (const std::string& f : files) out += (out.empty() ? "" : ", ") + f;
        return out;
    };
    std::string text;
    if (!missing.empty()) text = "no " + list(missing) + " in " + dir.string();
    if (!unusable.empty()) {
        text += (text.empty() ? "" : "; ") + list(unusable) + " in " + dir.string() +
                (unusable.size() == 1 ? " is" : " are") + " not a regular file";
    }
    for (const std::string& other : others) text += (text.empty() ? "" : "; ") + other;
    // An empty result means there is nothing to tell. Otherwise the parts are joined by semicolons
    // and the closing words come once, as in "no vorn.bgm in d; vorn.fnt in d is empty: the game
    // plays without what it cannot read".
    return text.empty() ? text : text + UNREAD;
}

void game_dir_remove_stale(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // A separate error code, so that a failure on one entry does not end the loop, which stops
        // on ec.
        std::error_code type_ec;
        // is_regular_file() follows links, so a link to a regular file needs its own test to be
        // spared. The age limit spares the temporary of another run that is still writing.
        if (is_own_temp(file.filename().string()) && it->is_regular_file(type_ec) &&
            !it->is_symlink(type_ec) && older_than(file, STALE_TEMP_AGE_SECONDS)) {
            fs::remove(file, type_ec);
        }
    }
}
