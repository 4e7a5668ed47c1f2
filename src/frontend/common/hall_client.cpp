#include "frontend/common/hall_client.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/machine/cp932.h"
#include "platform/machine/replace_file.h"

namespace {
constexpr int SEND_TIMEOUT_S = 20;

std::vector<std::string> text_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes.substr(0, bytes.find('\x1A'))) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

bool hall_submission_of(const RecordingStart& start, const std::vector<ScriptedKey>& keys,
                        const std::string& table_now, HallSubmission& submission) {
    if (start.table.state == RecordedTable::UNRECORDED) return false;
    const std::vector<std::string> before = text_lines(start.table.bytes);
    const std::vector<std::string> after = text_lines(table_now);
    size_t i = 0;
    while (i < after.size() && i < before.size() && after[i] == before[i]) ++i;
    if (table_now == start.table.bytes || i == after.size() || after[i].size() < 26) return false;
    std::string name = after[i].substr(1, 16);
    name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
    if (!cp932_to_utf8(name, submission.name)) submission.name += "?";
    submission.score = std::atol(after[i].substr(18, 9).c_str());
    submission.keys = keys.size();
    submission.recording = recording_text(start, keys);
    return true;
}

std::string hall_submission_summary(const HallSubmission& s, const std::string& url) {
    return "Send this game to the hall of fame at " + url + "?\n\nName: " + s.name +
           "\nScore: " + std::to_string(s.score) + "\n\nWhat is sent: the recording of the game (" +
           std::to_string(s.keys) +
           " keys with their times, the start time and date), with your score table as it was "
           "at the start (names and scores of earlier games). The hall plays the game again to "
           "find its score and shows it to everyone with the name.";
}

bool hall_send(const std::string& url, const std::string& recording, std::string& message) {
    httplib::Client client(url);
    client.set_connection_timeout(SEND_TIMEOUT_S);
    client.set_read_timeout(SEND_TIMEOUT_S);
    const auto r = client.Post("/api/runs", recording, "text/plain; charset=utf-8");
    if (!r) {
        message = "the hall at " + url + " did not answer (" + httplib::to_string(r.error()) + ")";
        return false;
    }
    const auto body = nlohmann::json::parse(r->body, nullptr, false);
    if (r->status == 201 && body.is_object()) {
        message = "In the hall: place " + std::to_string(body.value("place", 0)) +
                  " of all runs, " + std::to_string(body.value("board_place", 0)) + " on " +
                  body.value("board", "") + ", score " + std::to_string(body.value("score", 0));
        return true;
    }
    message = "the hall did not take the game: " +
              (body.is_object() ? body.value("message", "") : "HTTP " + std::to_string(r->status));
    return false;
}

bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url) {
    for (const std::string& line : text_lines(read_all(state_file)))
        if (line == url) return true;
    return false;
}

void hall_consent_remember(const std::filesystem::path& state_file, const std::string& url) {
    std::error_code ignored;
    std::filesystem::create_directories(state_file.parent_path(), ignored);
    std::string error;
    replace_file(state_file, read_all(state_file) + url + "\n", error);
}
