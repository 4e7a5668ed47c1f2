/*
 * Serves a hall of fame for game runs over HTTP: posted recordings are replayed and ranked, and
 * boards, the daily challenge, stored recordings and the site's files can be fetched. hall_routes
 * ties each path to its handler. A submission goes through the cheap checks before the costly
 * replay, and the facts stored with it are those of the replay's verdict. The handlers share the
 * store and the configuration by reference, so both must outlive the server.
 */
#include "hall/hall_api.h"

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "frontend/common/daily.h"
#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "hall/hall_page.h"
#include "hall/rate_limit.h"
#include "hall/replay_slots.h"
#include "hall/site_files.h"

using nlohmann::json;

namespace {
constexpr int DEFAULT_LIMIT = 10, MAX_LIMIT = 100;
// How long a submission waits for a free replay slot before it is answered 503.
constexpr auto REPLAY_WAIT = std::chrono::milliseconds(10000);
constexpr size_t MAX_REPLAYS = 256;

void send_json(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Refusals share this shape: a fixed code for programs and a sentence for people.
void refuse(httplib::Response& res, int status, const std::string& code, const std::string& why) {
    send_json(res, status, {{"error", code}, {"message", why}});
}

// The daily field holds the run's date or null, not true or false.
json run_json(const StoredRun& r) {
    const RunFacts& f = r.facts;
    return {{"id", r.id},
            {"place", r.place},
            {"name", f.name},
            {"score", f.score},
            {"level", f.level},
            {"max_chain", f.max_chain},
            {"blocks_cleared", f.blocks_cleared},
            {"seed", f.seed},
            {"seeded_at", date_time_text(f.seeded_at)},
            {"entered_at", date_time_text(f.entered_at)},
            {"daily", f.daily ? json(date_text(f.seeded_at)) : json(nullptr)},
            {"language", f.language},
            {"machine_ms", f.machine_ms}};
}

// Recordings are text: UTF-8, no NUL bytes.
bool utf8_text(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no case, gets 0 and fails.
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        // The length is tested before the following bytes are read, so a sequence cut off by the
        // end of the text fails here.
        if (c == 0 || n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Counts calendar days and ignores the time of day: 31 December to 1 January is 1, and the other
// way round is -1.
int64_t days_between(const DateTime& from, const DateTime& to) {
    using namespace std::chrono;
    const auto day = [](const DateTime& d) {
        return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} /
                        std::chrono::day{static_cast<unsigned>(d.day)}};
    };
    return (day(to) - day(from)).count();
}

// A daily run belongs to yesterday, today or tomorrow in UTC (players live in all time zones)
// and starts at its date's challenge time.
bool daily_start_valid(const RecordingStart& s, std::string& why) {
    const DateTime want = daily_start(s.start.year, s.start.month, s.start.day);
    if (want.hour != s.start.hour || want.minute != s.start.minute ||
        want.second != s.start.second) {
        why = "a daily run of " + date_text(s.start) + " starts at " + date_time_text(want);
        return false;
    }
    const DateTime today = utc_today();
    const int64_t days = days_between(today, s.start);
    // With today the 10th, starts on the 9th, 10th and 11th pass; the 8th gives -2 and is closed.
    if (days < -1 || days > 1) {
        why = "the daily challenge of " + date_text(s.start) + " is closed";
        return false;
    }
    return true;
}

// One object serves all posts to /api/runs, so the rate limit and the replay slots count across
// requests.
class Submissions {
  public:
    // The number of slots is held between 1 and MAX_REPLAYS: a setting of 0 becomes 1, and 1000
    // becomes 256.
    Submissions(HallStore& store, const HallConfig& config)
        : store_(store),
          config_(config),
          limit_(config.submissions_per_minute, config.submission_burst),
          slots_(std::min<size_t>(std::max(1u, config.replays_at_once), MAX_REPLAYS)) {}

    void handle(const httplib::Request& req, httplib::Response& res) {
        int retry = 0;
        // Taken before anything else is looked at, so malformed recordings use up the allowance
        // too.
        if (!limit_.take(client_address(req), retry)) {
            res.set_header("Retry-After", std::to_string(retry));
            return refuse(
                res, 429, "rate_limited",
                "too many runs from this address; try again in " + std::to_string(retry) + " s");
        }
        if (req.body.size() > MAX_RECORDING_BYTES)
            return refuse(res, 413, "too_large", "a recording is at most 256 KB");
        Recording recording;
        std::string why;
        if (!utf8_text(req.body)) return refuse(res, 400, "malformed", "a recording is UTF-8 text");
        if (!recording_parse(req.body, recording, why)) return refuse(res, 400, "malformed", why);
        // The date is checked before the replay, so a closed day costs no slot.
        if (recording.start.daily && !daily_start_valid(recording.start, why))
            return refuse(res, 422, "not_the_daily", why);
        if (!slots_.acquire_for(REPLAY_WAIT))
            return refuse(res, 503, "busy", "the hall is busy replaying; try again soon");
        const Verdict v = replay_with_slot(recording);
        if (v.kind != Verdict::ACCEPTED) return refuse(res, 422, verdict_code(v.kind), v.reason);
        // Needs the facts from the replay, so it cannot join the earlier daily check. A run can
        // replay correctly and still fail here, when its seed is not the one of its date.
        if (v.facts.daily && v.facts.seed != daily_seed(recording.start.start))
            return refuse(res, 422, "not_the_daily", "the run's pieces are not the day's");
        store(req.body, v.facts, res);
    }

  private:
    Verdict replay_with_slot(const Recording& recording) {
        // To be called only after acquire_for has succeeded. held lives until replay_verify
        // returns or throws, so it spans the replay but not the storing that follows.
        const ReplaySlot held(slots_);
        return replay_verify(recording, config_.data_dirs, config_.budget);
    }

    void store(const std::string& body, const RunFacts& facts, httplib::Response& res) {
        Places places;
        // add_run also fills in places, so it has to come before the answer is built.
        const int64_t id = store_.add_run(facts, body, places);
        StoredRun run{id, places.all, facts};
        json out = run_json(run);
        // The answer names the narrower board, a daily run's date or another run's seed, and
        // board_place is the place on that one, while place counts all runs.
        const Board board = facts.daily ? Board{Board::DAILY, 0, date_text(facts.seeded_at)}
                                        : Board{Board::SEED, facts.seed, ""};
        out["board"] = board_text(board);
        out["board_place"] = places.board;
        out["replay"] = "/api/runs/" + std::to_string(id) + "/replay";
        out["watch"] = "/?replay=" + std::to_string(id);
        send_json(res, 201, out);
    }

    // Of a forwarded chain the last entry counts, the one added by the nearest proxy: "a, b" gives
    // "b". The forwarded_for setting therefore fits only a server behind a proxy that appends to
    // this header.
    std::string client_address(const httplib::Request& req) const {
        if (!config_.forwarded_for || !req.has_header("X-Forwarded-For")) return req.remote_addr;
        const std::string chain = req.get_header_value("X-Forwarded-For");
        const size_t comma = chain.rfind(',');
        const std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        // Drops the spaces after the comma. A blank entry is kept as it is, because substr would
        // throw if given npos as its start.
        return last.substr(
            last.find_first_not_of(' ') == std::string::npos ? 0 : last.find_first_not_of(' '));
    }

    HallStore& store_;
    const HallConfig& config_;
    RateLimit limit_;
    ReplaySlots slots_;
};

void top(HallStore& store, const httplib::Request& req, httplib::Response& res) {
    Board board;
    const std::string board_name = req.has_param("board") ? req.get_param_value("board") : "all";
    if (!board_parse(board_name, board))
        return refuse(res, 400, "bad_board", "board is all, seed/N (0-141) or daily/YYYY-MM-DD");
    int limit = DEFAULT_LIMIT;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        // With one to three digits and nothing else, std::stoi cannot throw, and signs or spaces
        // it would accept are refused. The range test then rejects 0 and 101 to 999.
        if (text.empty() || text.size() > 3 ||
            text.find_first_not_of("0123456789") != std::string::npos ||
            (limit = std::stoi(text)) < 1 || limit > MAX_LIMIT)
            return refuse(res, 400, "bad_limit", "limit is 1 to 100");
    }
    json runs = json::array();
    for (const StoredRun& r : store.top(board, limit)) runs.push_back(run_json(r));
    send_json(res, 200, {{"board", board_text(board)}, {"runs", runs}});
}

void today(httplib::Response& res) {
    const DateTime d = utc_today();
    send_json(res, 200,
              {{"date", date_text(d)},
               {"start", date_time_text(d)},
               {"seed", daily_seed(d)},
               {"board", "daily/" + date_text(d)}});
}

void replay_of(HallStore& store, const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    // Eighteen digits always fit the 64-bit result of std::stoll, which would throw on a larger
    // number. The route lets only digits through, so a longer id is simply answered as an unknown
    // run.
    if (id.size() > 18) return refuse(res, 404, "no_such_run", "no run " + id);
    const std::optional<std::string> recording = store.recording(std::stoll(id));
    if (!recording) return refuse(res, 404, "no_such_run", "no run " + id);
    res.set_content(*recording, "text/plain; charset=utf-8");
}

void hall(HallStore& store, httplib::Response& res) {
    // Read once, so heading, seed and board agree even when midnight passes during the request.
    const DateTime d = utc_today();
    const Board daily{Board::DAILY, 0, date_text(d)};
    std::vector<BoardView> boards = {
        {"Daily challenge " + date_text(d) + " (seed " + std::to_string(daily_seed(d)) + ")",
         store.top(daily, 20)},
        {"All runs", store.top(Board{}, 50)}};
    res.set_content(hall_page(boards), "text/html; charset=utf-8");
}

void allow_origin(const HallConfig& config, const httplib::Request& req, httplib::Response& res) {
    // Set even when the origin does not match, so that a shared cache keeps the answers for
    // different origins apart.
    res.set_header("Vary", "Origin");
    if (!config.allowed_origin.empty() && req.get_header_value("Origin") == config.allowed_origin)
        res.set_header("Access-Control-Allow-Origin", config.allowed_origin);
}
}  // namespace

void hall_routes(httplib::Server& server, HallStore& store, const HallConfig& config) {
    // Shared ownership keeps the object alive in the handler after hall_routes returns, and lets
    // the lambda be copied, which std::function requires.
    auto submissions = std::make_shared<Submissions>(store, config);
    server.set_payload_max_length(MAX_RECORDING_BYTES);
    // Runs ahead of the routes, so refusals carry the origin headers too; Unhandled lets the
    // routing go on.
    server.set_pre_routing_handler([&config](const httplib::Request& req, httplib::Response& res) {
        allow_origin(config, req, res);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Whatever a handler throws ends up here as a 500, and the exception's own text is not sent.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            refuse(res, 500, "storage", "the hall could not do that now");
        });
    server.Post("/api/runs", [submissions](const httplib::Request& req, httplib::Response& res) {
        submissions->handle(req, res);
    });
    // Answers the preflight a browser sends before some cross-origin requests; the allowed origin
    // itself is added by the pre-routing handler.
    server.Options("/api/.*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
    });
    server.Get("/api/top", [&store](const httplib::Request& req, httplib::Response& res) {
        top(store, req, res);
    });
    server.Get("/api/daily", [](const httplib::Request&, httplib::Response& res) { today(res); });
    server.Get(R"(/api/runs/(\d+)/replay)",
               [&store](const httplib::Request& req, httplib::Response& res) {
                   replay_of(store, req, res);
               });
    server.Get("/hall",
               [&store](const httplib::Request&, httplib::Response& res) { hall(store, res); });
    // Has to stay the last Get: httplib tries patterns in the order they were added, and this one
    // would also match the paths above.
    server.Get("/.*", [&config](const httplib::Request& req, httplib::Response& res) {
        site_files_serve(config.site, req, res);
    });
}
