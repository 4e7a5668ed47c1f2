/*
 * Writes and reads recordings: "#" header lines with the start, the language and the score file,
 * then a key script. recording_start_of collects the header from a machine configuration and
 * recording_text puts the lines together. Reading goes the other way: recording_parse passes each
 * "#" line to parse_header_line, then gives the whole text to parse_key_script.
 */
#include "frontend/common/recording.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "frontend/common/base64.h"
#include "frontend/common/capped_read.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/options.h"
#include "frontend/common/replay_dir.h"
#include "machine/replace_file.h"

namespace fs = std::filesystem;

namespace {
// Both the marker of the start line and the beginning of a command that replays the keys, so its
// options are spelled as on the command line.
constexpr char START_LINE[] = "# vorn --headless ";
constexpr char LANGUAGE_LINE[] = "# vorn-language ";
constexpr char TABLE_LINE[] = "# vorn-score-file ";
constexpr char TABLE_ABSENT[] = "none";
constexpr char TABLE_BASE64[] = "base64 ";

bool starts_with(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Outside text in a message: control bytes escaped, cut short.
std::string shown(const std::string& text) {
    std::string out = "'";
    // The limit counts bytes of the input, not of the output, where one control byte takes four
    // characters: a tab becomes \x09.
    for (size_t i = 0; i < text.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c < 0x20 || c == 0x7F ? std::string(hex) : std::string(1, text[i]);
    }
    return out + (text.size() > 40 ? "...'" : "'");
}

// The flags appear only when set, and the closing "--keys FILE" is where parse_start stops
// reading.
std::string start_line(const RecordingStart& s) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s--time %02d:%02d:%02d --date %04d-%02d-%02d%s%s%s --keys FILE\n", START_LINE,
                  s.start.hour, s.start.minute, s.start.second, s.start.year, s.start.month,
                  s.start.day, s.slow_clock ? " --slow-clock" : "",
                  s.fixed_pitch ? " --fixed-pitch" : "", s.daily ? " --daily" : "");
    return line;
}

// An UNRECORDED table writes no line, which keeps it distinct from ABSENT, written as "none".
std::string table_line(const RecordedTable& table) {
    if (table.state == RecordedTable::ABSENT) return TABLE_LINE + std::string(TABLE_ABSENT) + "\n";
    if (table.state == RecordedTable::PRESENT)
        return TABLE_LINE + std::string(TABLE_BASE64) + base64_encode(table.bytes) + "\n";
    return "";
}

// The words of the start line up to "--keys": the time, the date and the models.
bool parse_start(const std::string& line, RecordingStart& s) {
    // sizeof counts the terminating zero, hence the - 1 to skip just the prefix.
    std::istringstream in(line.substr(sizeof START_LINE - 1));
    bool time = false, date = false;
    std::vector<std::string> words;
    for (std::string w; in >> w && w != "--keys";) words.push_back(w);
    for (size_t i = 0; i < words.size(); ++i) {
        // Without this, a "--time" at the end of the line would index past the words.
        const bool has_value = i + 1 < words.size();
        if (words[i] == "--time" && has_value) {
            time = parse_time_of_day(words[++i], s.start);
        } else if (words[i] == "--date" && has_value) {
            date = parse_date(words[++i], s.start);
        } else if (words[i] == "--slow-clock") {
            s.slow_clock = true;
        } else if (words[i] == "--fixed-pitch") {
            s.fixed_pitch = true;
        } else if (words[i] == "--daily") {
            s.daily = true;
        }
    }
    // Time and date are both required; the other flags are optional and unknown words are skipped.
    return time && date;
}

bool parse_table(const std::string& value, RecordedTable& table, std::string& error) {
    if (value == TABLE_ABSENT) {
        table.state = RecordedTable::ABSENT;
        return true;
    }
    // "?" is no base64 character, so a value without the prefix fails in the decoder and gets the
    // same message.
    const std::string encoded =
        starts_with(value, TABLE_BASE64) ? value.substr(sizeof TABLE_BASE64 - 1) : std::string("?");
    // Base64 turns each started group of 3 bytes into 4 characters, so 4 bytes need (4 + 2) / 3 *
    // 4 = 8. Testing the length first avoids decoding an oversized text.
    if (encoded.size() > (RECORDED_TABLE_MAX_BYTES + 2) / 3 * 4) {
        error = "the score file in the recording is over " +
                std::to_string(RECORDED_TABLE_MAX_BYTES / 1024) + " KiB";
        return false;
    }
    if (!base64_decode(encoded, table.bytes)) {
        error = "the score file in the recording is not base64: " + shown(value);
        return false;
    }
    table.state = RecordedTable::PRESENT;
    return true;
}

// One header line; lines of other header kinds are comments to this reader.
bool parse_header_line(const std::string& line, RecordingStart& s, bool& have_start,
                       std::string& error) {
    // A start line that lacks a time or date leaves have_start false, so a later one may still
    // serve. Once one has been accepted, further ones are ignored.
    if (starts_with(line, START_LINE) && !have_start) {
        have_start = parse_start(line, s);
        return true;
    }
    if (starts_with(line, LANGUAGE_LINE)) {
        s.language = line.substr(sizeof LANGUAGE_LINE - 1);
        if (language_valid(s.language)) return true;
        error = "bad language " + shown(s.language);
        return false;
    }
    if (starts_with(line, TABLE_LINE)) {
        // The state doubles as the mark that a score file line was already read.
        if (s.table.state != RecordedTable::UNRECORDED) {
            error = "two score files in one recording";
            return false;
        }
        return parse_table(line.substr(sizeof TABLE_LINE - 1), s.table, error);
    }
    return true;
}
}  // namespace

// Checks the form only, not whether the language exists: "ja" passes, "en-US" does not.
bool language_valid(const std::string& language) {
    return language.size() >= 2 && language.size() <= 8 &&
           std::all_of(language.begin(), language.end(),
                       [](char c) { return c >= 'a' && c <= 'z'; });
}

RecordingStart recording_start_of(const MachineConfig& config, std::string& warning) {
    RecordingStart s;
    s.start = config.start;
    s.slow_clock = config.slow_clock;
    s.fixed_pitch = config.fixed_pitch;
    s.daily = config.calendar_from_first_read;
    s.language = language_name(config.language);
    std::string error;
    // Reads the score file as it is now, so call this before the run can change it.
    switch (read_capped(score_file_path(config.game_dir), RECORDED_TABLE_MAX_BYTES, s.table.bytes,
                        error)) {
        case CappedRead::READ:
            s.table.state = RecordedTable::PRESENT;
            break;
        case CappedRead::MISSING:
            s.table.state = RecordedTable::ABSENT;
            break;
        case CappedRead::FAILED:
            // Drops whatever bytes were read. The failure is a warning, and the recording goes on
            // without a score file.
            s.table = {};
            warning = "the recording does not hold the score file: " + error;
            break;
    }
    return s;
}

// Takes the keys by value to sort its own copy. The sort is stable, so keys with equal times keep
// their order.
std::string recording_text(const RecordingStart& start, std::vector<ScriptedKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.t < b.t; });
    return "# vorn key recording; replay with vorn --replay FILE, or:\n" + start_line(start) +
           LANGUAGE_LINE + start.language + "\n" + table_line(start.table) +
           format_key_script(keys);
}

bool recording_write(const fs::path& path, const RecordingStart& start,
                     const std::vector<ScriptedKey>& keys, std::string& error) {
    if (replace_file(path, recording_text(start, keys), error)) return true;
    error = "cannot write " + path.string();
    return false;
}

bool recording_parse(const std::string& text, Recording& recording, std::string& error) {
    if (text.size() > RECORDING_MAX_BYTES) {
        error = "a recording is at most " + std::to_string(RECORDING_MAX_BYTES >> 20) + " MiB";
        return false;
    }
    // Filled apart and moved out at the end, so a failed parse leaves the caller's recording
    // unchanged.
    Recording r;
    bool have_start = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Lets files with CRLF line ends through; a stray \r would make the language invalid.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Header lines count wherever they stand, even between keys, and `number` runs over all
        // lines so that messages match the file.
        if (line.empty() || line[0] != '#') continue;
        if (!parse_header_line(line, r.start, have_start, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    if (!have_start) {
        error = "not a vorn recording: no start time and date in its header";
        return false;
    }
    // Gets the header lines as well, so the key script parser has to accept "#" lines.
    if (!parse_key_script(text, r.keys, error)) return false;
    std::stable_sort(r.keys.begin(), r.keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.t < b.t; });
    recording = std::move(r);
    return true;
}

bool recording_read(const fs::path& path, Recording& recording, std::string& error) {
    std::string text;
    // A missing file gets a message here, while on FAILED the text from read_capped is passed on
    // as it is.
    switch (read_capped(path, RECORDING_MAX_BYTES, text, error)) {
        case CappedRead::MISSING:
            error = "cannot read " + path.string() + ": no such file";
            return false;
        case CappedRead::FAILED:
            return false;
        case CappedRead::READ:
            break;
    }
    if (recording_parse(text, recording, error)) return true;
    error = path.string() + ": " + error;
    return false;
}
