/*
 * Finds the score file of a game folder, reads its bytes for a run start, and turns a run start
 * into a machine configuration. The search tries the exact name first and scans the folder only
 * when that fails. machine_config passes on the clock, pitch, date and language; the score bytes
 * stay with the RunStart.
 */
#include "frontend/libretro/run_start.h"

#include <fstream>
#include <system_error>

#include "frontend/common/language_choice.h"
#include "run/run_config.h"

namespace {
constexpr const char* SCORE_FILE = "vorn.scr";

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::filesystem::path score_path(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::exists(dir / SCORE_FILE, ec)) return dir / SCORE_FILE;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (same_name_ignoring_case(entry.path().filename().string(), SCORE_FILE))
            return entry.path();
    }
    return {};
}
}  // namespace

bool read_score_file(const std::filesystem::path& dir, std::optional<std::string>& bytes,
                     std::string& error) {
    bytes.reset();
    const std::filesystem::path path = score_path(dir);
    // A missing file is a valid start: bytes stays empty and the call succeeds.
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    std::string data;
    // One byte over the limit is asked for, so that a file of 65537 bytes or more can be told from
    // one of exactly 65536.
    data.resize(RunStart::MAX_SCORE_BYTES + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file shorter than the buffer sets both fail and eof, which is expected; a failure without
    // eof, as when the file did not open, is an error.
    if (in.bad() || (!in && !in.eof())) {
        error = "cannot read " + path.string();
        return false;
    }
    data.resize(static_cast<size_t>(in.gcount()));
    if (data.size() > RunStart::MAX_SCORE_BYTES) {
        error = path.string() + " is larger than a score file can be";
        return false;
    }
    bytes = std::move(data);
    return true;
}

MachineConfig machine_config(const RunStart& start, const std::filesystem::path& game_dir) {
    RecordingStart recorded;
    recorded.start = start.start;
    recorded.slow_clock = start.slow_clock;
    recorded.fixed_pitch = start.fixed_pitch;
    recorded.language = language_name(start.language);
    return run_config(recorded, game_dir);
}
