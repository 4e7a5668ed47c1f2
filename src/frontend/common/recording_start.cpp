#include "frontend/common/recording_start.h"

#include <sstream>

#include "frontend/common/key_script.h"

namespace {
constexpr char HEADER[] = "# vorn --headless ";

// The header's words after "--keys" are not the start's.
std::vector<std::string> header_words(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(HEADER, 0) != 0) continue;
        std::istringstream in(line.substr(sizeof HEADER - 1));
        std::vector<std::string> words;
        for (std::string w; in >> w && w != "--keys";) words.push_back(w);
        return words;
    }
    return {};
}
}  // namespace

bool recording_start_apply(const std::string& text, Options& options, std::string& error) {
    const std::vector<std::string> words = header_words(text);
    DateTime start = options.start;
    bool time = false, date = false, slow = false, fixed = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const bool has_value = i + 1 < words.size();
        if (words[i] == "--time" && has_value) {
            time = parse_time_of_day(words[++i], start);
        } else if (words[i] == "--date" && has_value) {
            date = parse_date(words[++i], start);
        } else if (words[i] == "--slow-clock") {
            slow = true;
        } else if (words[i] == "--fixed-pitch") {
            fixed = true;
        }
    }
    if (!time || !date) {
        error = "not a vorn recording: no start time and date in its header";
        return false;
    }
    if (!options.given_option("--time")) {
        options.start.hour = start.hour, options.start.minute = start.minute;
        options.start.second = start.second, options.time_given = true;
    }
    if (!options.given_option("--date")) {
        options.start.year = start.year, options.start.month = start.month;
        options.start.day = start.day, options.date_given = true;
    }
    // The models decide the run, so the recording's hold over the settings'.
    if (!options.given_option("--slow-clock")) options.slow_clock = slow;
    if (!options.given_option("--fixed-pitch")) options.fixed_pitch = fixed;
    return true;
}

bool recording_start_load(const std::filesystem::path& file, Options& options, std::string& error) {
    std::string text;
    if (!read_key_script(file, text, error)) return false;
    if (!recording_start_apply(text, options, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}
