/*
 * Speaks to a hall over HTTP and keeps two small text files, one line per hall: the URLs the
 * player has agreed to, and each URL with its key. Failures come back as values: an unanswered
 * HallAnswer, false with a message, or an empty key. Adding a line to either file rereads the old
 * text and replaces the whole file, so the lines of other halls are carried over.
 */
#include "frontend/common/hall_client.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "frontend/common/text_lines.h"
#include "machine/replace_file.h"

namespace {
constexpr int SEND_TIMEOUT_S = 20;
constexpr int DAILY_TIMEOUT_S = 5;

// A file that cannot be opened reads as empty, which the functions below take as no line yet for
// any hall.
std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

HallAnswer hall_send(const std::string& url, const std::string& recording,
                     const std::string& name_key) {
    httplib::Client client(url);
    client.set_connection_timeout(SEND_TIMEOUT_S);
    client.set_read_timeout(SEND_TIMEOUT_S);
    httplib::Headers headers;
    if (!name_key.empty()) headers.emplace("X-Vorn-Name-Key", name_key);
    const auto r = client.Post("/api/runs", headers, recording, "text/plain; charset=utf-8");
    HallAnswer a;
    if (!r) {
        a.message = httplib::to_string(r.error());
        return a;
    }
    a.answered = true;
    a.status = r->status;
    // Only one to nine digits reach stol, so it can neither throw nor overflow a 32-bit long. The
    // header's date form, or no header, leaves retry_after_s at -1.
    const std::string after = r->get_header_value("Retry-After");
    if (!after.empty() && after.size() < 10 &&
        after.find_first_not_of("0123456789") == std::string::npos)
        a.retry_after_s = std::stol(after);
    // With exceptions off, a body that is not JSON becomes a discarded value, not an object; the
    // answer then goes back with just its status and retry time.
    const auto body = nlohmann::json::parse(r->body, nullptr, false);
    if (!body.is_object()) return a;
    const auto text = [&](const char* key) {
        const auto v = body.find(key);
        return v != body.end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    const auto number = [&](const char* key) {
        const auto v = body.find(key);
        return v != body.end() && v->is_number_integer() ? v->get<long>() : 0L;
    };
    a.error = text("error");
    a.message = text("message");
    // 200: a run sent before, whose first answer did not arrive
    a.stored = (r->status == 201 || r->status == 200) && body.contains("id");
    a.place = number("place");
    a.board_place = number("board_place");
    a.score = number("score");
    a.board = text("board");
    a.name = text("name");
    const auto held = body.find("name_held");
    a.name_held = held != body.end() && held->is_boolean() && held->get<bool>();
    return a;
}

bool hall_daily_start(const std::string& url, DateTime& start, std::string& message) {
    httplib::Client client(url);
    client.set_connection_timeout(DAILY_TIMEOUT_S);
    client.set_read_timeout(DAILY_TIMEOUT_S);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", start.year, start.month, start.day);
    const auto r = client.Get(std::string("/api/daily?date=") + date);
    const auto body = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    DateTime d{};
    // The order matters: body.value throws on anything but an object, and body is null when no
    // response came. Parsing into d leaves start as it was unless all six numbers are read.
    if (!r || r->status != 200 || !body.is_object() ||
        std::sscanf(body.value("start", "").c_str(), "%d-%d-%d %d:%d:%d", &d.year, &d.month, &d.day,
                    &d.hour, &d.minute, &d.second) != 6) {
        message = "the hall at " + url + " did not tell the daily challenge" +
                  (body.is_object() ? ": " + body.value("message", "") : std::string());
        return false;
    }
    start = d;
    return true;
}

bool hall_consent_given(const std::filesystem::path& state_file, const std::string& url) {
    // The whole line must equal the URL, so another spelling of the same address counts as a hall
    // not yet agreed to.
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

std::string hall_name_key(const std::filesystem::path& key_file, const std::string& url) {
    const std::string kept = read_all(key_file);
    // The space is part of the match, so a URL that merely begins another one does not pick up its
    // key; a line with nothing after the space is passed over.
    for (const std::string& line : text_lines(kept))
        if (line.size() > url.size() + 1 && line.compare(0, url.size() + 1, url + " ") == 0)
            return line.substr(url.size() + 1);
    std::random_device random;  // the kernel's generator
    static const char digits[] = "0123456789abcdef";
    std::string key;
    // The low four bits of each draw pick one hex digit, so 64 draws make a 256-bit key.
    for (int i = 0; i < 64; ++i) key += digits[random() & 15];
    std::error_code ignored;
    std::filesystem::create_directories(key_file.parent_path(), ignored);
    std::string error;
    // An unsaved key would differ at the next send, so none is returned.
    if (!replace_file(key_file, kept + url + " " + key + "\n", error)) return "";
    std::filesystem::permissions(
        key_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ignored);
    return key;
}
