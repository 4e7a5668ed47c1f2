/*
 * Turns a date and the server's secret into that date's start time, and tells whether its
 * challenge is open. The same secret and date give the same time, so no day's course has to be
 * stored. Groups of eight hex digits of a keyed digest pick the course, the hour and the minute in
 * turn, and the second is what remains.
 */
#include "hall/hall_daily.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "hall/digest.h"
#include "hall/run_facts.h"

namespace {
constexpr int COURSES = 142;  // hour + minute + second: 0 to 23 + 59 + 59
constexpr size_t SECRET_MIN_BYTES = 16;
constexpr int64_t EARLIEST_OFFSET_S = 14 * 3600;  // UTC+14 starts a date first
constexpr int64_t LATEST_OFFSET_S = 12 * 3600;    // UTC-12 ends it last

// A number from the digest's hex digits [from, from + 8).
uint32_t part(const std::string& digest, size_t from) {
    return static_cast<uint32_t>(std::stoul(digest.substr(from, 8), nullptr, 16));
}

// A value in [low, high] picked by `r`.
int pick(uint32_t r, int low, int high) {
    return low + static_cast<int>(r % static_cast<uint32_t>(high - low + 1));
}

int64_t utc_midnight(const DateTime& d) {
    using namespace std::chrono;
    const sys_days day = year{d.year} / month{static_cast<unsigned>(d.month)} /
                         std::chrono::day{static_cast<unsigned>(d.day)};
    return day.time_since_epoch().count() * int64_t{86400};
}
}  // namespace

DateTime HallDaily::start(const DateTime& date) const {
    const std::string digest = hmac_sha256_hex(secret_, "daily " + date_text(date));
    const int course = static_cast<int>(part(digest, 0) % COURSES);
    DateTime d = date;
    // The bounds leave a rest that minute and second can still make up, at most 59 + 59 = 118.
    // Course 130 allows hours 12 to 23; hour 20 leaves 110, so the minute is 51 to 59, and minute
    // 55 leaves second 55.
    d.hour = pick(part(digest, 8), std::max(0, course - 118), std::min(23, course));
    const int rest = course - d.hour;
    d.minute = pick(part(digest, 16), std::max(0, rest - 59), std::min(59, rest));
    d.second = rest - d.minute;
    return d;
}

bool HallDaily::open(const DateTime& date, std::time_t now) {
    const int64_t midnight = utc_midnight(date);
    return now >= midnight - EARLIEST_OFFSET_S && now < midnight + 86400 + LATEST_OFFSET_S;
}

bool daily_secret_read(const std::string& file, std::string& secret, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    secret = bytes.str();
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    // A file that opens but is empty passes here and is refused below as too short; line ends at
    // the end of the file don't count towards the 16 bytes.
    if (!in && secret.empty()) {
        error = "cannot read the daily secret " + file;
        return false;
    }
    if (secret.size() < SECRET_MIN_BYTES) {
        error = "the daily secret in " + file + " is shorter than 16 bytes";
        return false;
    }
    return true;
}
