/*
 * Answers the hall's HTTP requests: it takes in recordings, replays them and stores those that
 * hold up, and it serves boards, the daily challenge, replays, metrics and the site's files.
 * HallRoutes holds the hooks for the server: screen judges a POST by its head, answer routes a
 * request, finish adds security headers and counts refusals. A submission goes through the cheap
 * checks first, then the cost budget and the wait for a replay slot, then the replay, and only an
 * accepted run reaches the store. Limits, costs, slots and metrics are shared by the requests of
 * one HallRoutes.
 */
#include "hall/hall_api.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frontend/common/daily.h"
#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "hall/cost_budget.h"
#include "hall/digest.h"
#include "hall/hall_daily.h"
#include "hall/hall_metrics.h"
#include "hall/hall_page.h"
#include "hall/rate_limit.h"
#include "hall/replay_slots.h"
#include "hall/site_files.h"

using nlohmann::json;

namespace {
constexpr int DEFAULT_LIMIT = 10, MAX_LIMIT = 100;
constexpr int COURSE_ROWS = 5;  // of each course on the hall's page
constexpr auto REPLAY_WAIT = std::chrono::milliseconds(10000);
// Upper bound on the replay slots, however many the configuration asks for.
constexpr size_t MAX_REPLAYS = 256;
// The client's secret for the name it sends: made at its first send, kept by the client.
constexpr const char* NAME_KEY_HEADER = "X-Vorn-Name-Key";
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// What the page needs and no more: its own scripts and WebAssembly, the inline styles of its
// controls, no frames around it.
// What the page needs and no more: its own scripts and WebAssembly, the inline scripts of its
// index.html by their hashes (read at the start), the inline styles of its controls, no frames
// around it.
std::string content_security_policy(const std::filesystem::path& site) {
    std::string scripts;
    std::ostringstream page_bytes;
    // Read in binary, because a browser hashes the exact bytes between the tags. With no site or
    // no readable index.html the page is empty and the policy simply lists no hashes.
    if (!site.empty()) page_bytes << std::ifstream(site / "index.html", std::ios::binary).rdbuf();
    const std::string page = page_bytes.str();
    // Finds only script tags without attributes, which are the inline ones; scripts loaded from
    // the site's own files come under 'self'.
    for (size_t at = 0; (at = page.find("<script>", at)) != std::string::npos;) {
        const size_t end = page.find("</script>", at);
        if (end == std::string::npos) break;
        // The 8 is the length of the opening tag, so the hash covers just what stands between the
        // tags.
        scripts += " 'sha256-" + sha256_base64(page.substr(at + 8, end - at - 8)) + "'";
        at = end;
    }
    return "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" + scripts +
           "; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; media-src 'self' "
           "data: blob:; connect-src 'self'; worker-src 'self'; object-src 'none'; base-uri "
           "'none'; form-action 'self'; frame-ancestors 'none'";
}

HttpResponse send_json(int status, const json& body) {
    HttpResponse res;
    res.status = status;
    res.content_type = "application/json";
    res.body = body.dump();
    return res;
}

json run_json(const StoredRun& r) {
    // Serves both the rows of a board and the answer to a submission. The daily field is the run's
    // date, or null for a run that is not a daily one.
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
        // The high bits of the first byte give the length of the sequence: 0xC3 shifted right by 5
        // is 6, so two bytes. A continuation byte in this place, such as 0xA9, matches no case and
        // gives 0.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        // The length test comes before the loop below, so a sequence cut off by the end of the
        // text is refused without reading past it.
        if (c == 0 || n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// A daily run is of a date that is the date somewhere on Earth now, and starts at that date's
// challenge time (which is told only then).
bool daily_start_valid(const HallDaily& daily, const RecordingStart& s, std::string& why) {
    // Must come before the comparison of times: the refusal further down names the start time,
    // which would otherwise be told for a date that is not open.
    if (!HallDaily::open(s.start, std::time(nullptr))) {
        why = "the daily challenge of " + date_text(s.start) + " is not open";
        return false;
    }
    const DateTime want = daily.start(s.start);
    if (want.hour != s.start.hour || want.minute != s.start.minute ||
        want.second != s.start.second) {
        why = "a daily run of " + date_text(s.start) + " starts at " + date_time_text(want);
        return false;
    }
    return true;
}

// Takes one submission from request to answer. One instance serves them all, so that the rate
// limit, the cost budget and the slots hold across requests. It keeps references to the store, the
// configuration and the metrics, which must outlive it.
class Submissions {
  public:
    // The number of slots is kept within 1 and MAX_REPLAYS: a configured 0 gives 1, and 1000 gives
    // 256.
    Submissions(HallStore& store, const HallConfig& config, HallMetrics& metrics)
        : store_(store),
          config_(config),
          metrics_(metrics),
          daily_(config.daily_secret),
          limit_(config.submissions_per_minute, config.submission_burst),
          costs_(cost_rates(config.budget, config.replay_share)),
          slots_(std::min<size_t>(std::max(1u, config.replays_at_once), MAX_REPLAYS)) {}

    HttpResponse handle(const HttpRequest& req) {
        const std::string address = client_address(req);
        int retry = 0;
        // Taken before the body is looked at, so malformed submissions count against the address
        // as well.
        if (!limit_.take(address, retry)) {
            HttpResponse res = http_refusal(
                429, "rate_limited",
                "too many runs from this address; try again in " + std::to_string(retry) + " s");
            res.set_header("Retry-After", std::to_string(retry));
            return res;
        }
        // The key is optional: a request without one passes here, and store then hands on an empty
        // string in place of its hash.
        const std::string secret = req.header(NAME_KEY_HEADER);
        if (!secret.empty() && !secret_text(secret))
            return http_refusal(400, "bad_name_key",
                                "the name's key is 32 to 128 letters, digits, '-' or '_'");
        Recording recording;
        std::string why;
        if (!utf8_text(req.body))
            return http_refusal(400, "malformed", "a recording is UTF-8 text");
        if (!recording_parse(req.body, recording, why)) return http_refusal(400, "malformed", why);
        if (recording.start.daily && !daily_start_valid(daily_, recording.start, why))
            return http_refusal(422, "not_the_daily", why);
        // The machine time can be worked out from the recording, so it is booked before the
        // replay. The wall time is known only afterwards and follows through charge_wall.
        if (!costs_.admit(address, machine_seconds(recording), retry)) {
            HttpResponse res =
                http_refusal(429, "over_cost_budget",
                             "this address's runs took the replays' share of time; try again in " +
                                 std::to_string(retry) + " s");
            res.set_header("Retry-After", std::to_string(retry));
            return res;
        }
        const auto asked = Clock::now();
        // The share already spent goes along with the request for a slot, to order the queue. An
        // address new to the budget passes 0.
        if (!slots_.acquire_for(REPLAY_WAIT, costs_.spent(address)))
            return http_refusal(503, "busy", "the hall is busy replaying; try again soon");
        // Splits the time in two: from asked to began is the wait for a slot, from began on the
        // replay. Only the second is charged to the address, while the metrics get both.
        const auto began = Clock::now();
        const Verdict v = replay_with_slot(recording);
        const double took = seconds(Clock::now() - began);
        // Stands before the verdict is looked at, so a replay that ends in a refusal is charged
        // too.
        costs_.charge_wall(address, took);
        metrics_.replayed(took, seconds(began - asked));
        if (v.kind != Verdict::ACCEPTED) return http_refusal(422, verdict_code(v.kind), v.reason);
        // Can be checked only now, because the seed is a fact that the replay brings out. The
        // start time was compared before it, in daily_start_valid.
        if (v.facts.daily && v.facts.seed != daily_seed(recording.start.start))
            return http_refusal(422, "not_the_daily", "the run's pieces are not the day's");
        return store(req, recording, v.facts);
    }

    // The client's address: the peer's, or behind a trusted proxy the last X-Forwarded-For
    // entry that is not itself a trusted proxy.
    std::string client_address(const HttpRequest& req) const {
        std::string address = req.remote_addr;
        // The header counts only when the peer is a listed proxy; otherwise the peer's own address
        // stands, whatever the header says.
        if (!trusted(address)) return address;
        std::vector<std::string> chain;
        std::istringstream entries(req.header("X-Forwarded-For"));
        for (std::string entry; std::getline(entries, entry, ',');) {
            const size_t from = entry.find_first_not_of(' ');
            const size_t to = entry.find_last_not_of(' ');
            // Surrounding spaces are cut off and blank entries dropped, so that an entry can match
            // the proxy list exactly.
            if (from != std::string::npos) chain.push_back(entry.substr(from, to - from + 1));
        }
        // Walks from the right, the end to which proxies append. With peer P1, the header "A, B,
        // P2" and both P1 and P2 listed, P2 is passed over and B is the answer; A is not looked
        // at. If every entry is listed, the leftmost one remains.
        while (!chain.empty() && trusted(address)) {
            address = chain.back();
            chain.pop_back();
        }
        return address;
    }

  private:
    bool trusted(const std::string& address) const {
        // Compared as plain text, so the list has to spell an address just as it arrives here.
        const auto& list = config_.trusted_proxies;
        return std::find(list.begin(), list.end(), address) != list.end();
    }

    // The machine time a replay of it takes: to its last key and the wait after it, at most the
    // budget's.
    double machine_seconds(const Recording& r) const {
        // The time of the last key stands for the length of the recording, which relies on the
        // keys being in order of time. A recording without keys counts only the wait.
        const int64_t last = r.keys.empty() ? 0 : r.keys.back().t;
        const int64_t ns =
            std::min(last + config_.budget.after_last_key_ns, config_.budget.machine_ns);
        return static_cast<double>(ns) / NS_PER_SECOND;
    }

    // Per address: `share` replays' budgets at once, half of that back each minute of wall time
    // and each ten minutes of machine time; no limit for a share of 0.
    static CostRates cost_rates(const ReplayBudget& b, unsigned share) {
        CostRates r;
        const double wall = std::chrono::duration<double>(b.wall).count();
        const double machine = static_cast<double>(b.machine_ns) / NS_PER_SECOND;
        // Leaves the rates at 0, which CostBudget takes as no limit.
        if (share == 0) return r;
        // With a share of 4 and a replay budget of 60 s of wall time and 600 s of machine time,
        // the buckets hold 240 s and 2400 s, and 120 s of each come back a minute.
        r.wall_seconds = share * wall;
        r.wall_per_minute = share * wall / 2;
        r.machine_seconds = share * machine;
        r.machine_per_minute = share * machine / 20;
        return r;
    }

    Verdict replay_with_slot(const Recording& recording) {
        // The guard's scope is just this function, so it ends with the replay and the run is
        // stored after it.
        const ReplaySlot held(slots_);
        return replay_verify(recording, config_.data_dirs, config_.budget);
    }

    HttpResponse store(const HttpRequest& req, const Recording& recording, const RunFacts& facts) {
        const std::string secret = req.header(NAME_KEY_HEADER);
        // The name's key goes to the store as its SHA-256 instead of the text the client sent.
        const NewRun added{facts, req.body, run_key(recording, facts),
                           secret.empty() ? "" : sha256_hex(secret)};
        Entry entry;
        const Added added_as = store_.add_run(added, entry);
        // Both a new run and a repeated one go on to a full answer built from the entry; the other
        // two outcomes end here with 409.
        switch (added_as) {
            case Added::STORED:
            case Added::REPEATED:
                break;
            case Added::DUPLICATE:
                return http_refusal(409, "duplicate", "this run is in the hall already");
            case Added::NAME_TAKEN:
                return http_refusal(409, "name_taken",
                                    "the name " + facts.name + " is another player's");
        }
        const int64_t id = entry.id;
        // Two ranks are reported: place is the one among all runs, board_place the one on the
        // run's own board, which is the day's for a daily run and the seed's for any other.
        StoredRun run{id, entry.places.all, facts};
        json out = run_json(run);
        const Board board = facts.daily ? Board{Board::DAILY, 0, date_text(facts.seeded_at)}
                                        : Board{Board::SEED, facts.seed, ""};
        out["board"] = board_text(board);
        out["board_place"] = entry.places.board;
        out["name_held"] = entry.name_held;
        out["replay"] = "/api/runs/" + std::to_string(id) + "/replay";
        out["watch"] = "/?replay=" + std::to_string(id);
        // A retry of a run whose first answer was lost gets that answer again.
        if (added_as == Added::REPEATED) return send_json(200, out);
        // Reached only by a newly stored run, so a repeated submission does not raise the count.
        metrics_.accepted();
        return send_json(201, out);
    }

    // What makes a run this run: its start and its keys until the pit filled, whatever name
    // was typed after and whatever language or machine model it says it was played in (the
    // same keys at the same times from the same start are a copy, not a game of one's own).
    static std::string run_key(const Recording& r, const RunFacts& f) {
        std::string key = date_time_text(r.start.start) + (r.start.daily ? " daily" : "") + "\n";
        for (const ScriptedKey& k : r.keys) {
            // With the game over at 500, keys at 400 and 500 go into the hash and one at 600 does
            // not, so typing another name afterwards leaves the key the same. A negative
            // game_over_ns means no end to cut at, and all keys count. Stopping at the first late
            // key needs them in order of time.
            if (f.game_over_ns >= 0 && k.t > f.game_over_ns) break;
            key += std::to_string(k.t) + " " + std::to_string(static_cast<int>(k.key.kind)) + " " +
                   std::to_string(k.key.byte) + " " + std::to_string(k.key.shift) + "\n";
        }
        return sha256_hex(key);
    }

    static bool secret_text(const std::string& s) {
        return s.size() >= 32 && s.size() <= 128 &&
               s.find_first_not_of(
                   "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
                   std::string::npos;
    }

    HallStore& store_;
    const HallConfig& config_;
    HallMetrics& metrics_;
    HallDaily daily_;
    RateLimit limit_;
    CostBudget costs_;
    ReplaySlots slots_;
};

HttpResponse top(HallStore& store, const HttpRequest& req) {
    Board board;
    // Stays "all" when the request names no board.
    std::string board_name = "all";
    req.param("board", board_name);
    if (!board_parse(board_name, board))
        return http_refusal(400, "bad_board", "board is all, seed/N (0-141) or daily/YYYY-MM-DD");
    int limit = DEFAULT_LIMIT;
    std::string text;
    if (req.param("limit", text)) {
        // The order matters: stoi runs only on one to three digits, so it can neither throw nor
        // overflow, and the range is tested on its result.
        if (text.empty() || text.size() > 3 ||
            text.find_first_not_of("0123456789") != std::string::npos ||
            (limit = std::stoi(text)) < 1 || limit > MAX_LIMIT)
            return http_refusal(400, "bad_limit", "limit is 1 to 100");
    }
    json runs = json::array();
    for (const StoredRun& r : store.top(board, limit)) runs.push_back(run_json(r));
    return send_json(200, {{"board", board_text(board)}, {"runs", runs}});
}

// The day's challenge of ?date=YYYY-MM-DD (the player's own date; UTC's by default), only
// while that date is the date somewhere on Earth.
HttpResponse daily_of(const HallDaily& daily, const HttpRequest& req) {
    DateTime d = utc_today();
    std::string text;
    if (req.param("date", text)) {
        Board asked;
        // sscanf alone would accept text trailing after the day, so the date must first pass as
        // the name of a daily board. It then overwrites the year, month and day of the default.
        if (!board_parse("daily/" + text, asked) ||
            std::sscanf(text.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day) != 3)
            return http_refusal(400, "bad_date", "date is YYYY-MM-DD");
    }
    if (!HallDaily::open(d, std::time(nullptr)))
        return http_refusal(404, "not_open",
                            "the daily challenge of " + date_text(d) + " is not open");
    const DateTime start = daily.start(d);
    return send_json(200, {{"date", date_text(d)},
                           {"start", date_time_text(start)},
                           {"seed", daily_seed(start)},
                           {"board", "daily/" + date_text(d)}});
}

// "/api/runs/ID/replay": the ID, or empty.
std::string replay_id(const std::string& path) {
    const std::string head = "/api/runs/", tail = "/replay";
    // The path must be longer than both ends together, so they cannot overlap and the ID has at
    // least one character. In "/api/runs/42/replay", 19 characters, the ends take 10 and 7 and
    // leave "42".
    if (path.size() <= head.size() + tail.size() || path.compare(0, head.size(), head) != 0 ||
        path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return "";
    const std::string id = path.substr(head.size(), path.size() - head.size() - tail.size());
    return id.find_first_not_of("0123456789") == std::string::npos ? id : "";
}

HttpResponse replay_of(HallStore& store, const std::string& id) {
    // Up to 18 digits fit in 64 bits, so stoll cannot overflow. That the ID is digits only and not
    // empty is settled by replay_id and the test in route.
    if (id.size() > 18) return http_refusal(404, "no_such_run", "no run " + id);
    const std::optional<std::string> recording = store.recording(std::stoll(id));
    if (!recording) return http_refusal(404, "no_such_run", "no run " + id);
    HttpResponse res;
    res.content_type = "text/plain; charset=utf-8";
    res.body = *recording;
    return res;
}

HttpResponse hall(HallStore& store, const HallDaily& daily) {
    // The challenge's start rather than the plain date, because daily_seed is worked out from the
    // start here as it is in daily_of.
    const DateTime d = daily.start(utc_today());
    const Board today{Board::DAILY, 0, date_text(d)};
    // The fair comparisons first: the day's, then each course's; the board across courses last.
    std::vector<BoardView> boards = {
        {"Daily challenge " + date_text(d) + " (seed " + std::to_string(daily_seed(d)) + ")",
         store.top(today, 20)}};
    for (StoredRun& run : store.course_leaders(COURSE_ROWS)) {
        // Relies on the rows coming course by course with the first place leading: places 1, 2, 3,
        // 1, 2 make one board of three rows and one of two. A row with another place joins the
        // board opened last.
        if (run.place == 1) boards.push_back({"Course " + std::to_string(run.facts.seed), {}});
        boards.back().runs.push_back(std::move(run));
    }
    boards.push_back({"All runs across courses (the course chosen counts as much as the play)",
                      store.top(Board{}, 20)});
    HttpResponse res;
    res.content_type = "text/html; charset=utf-8";
    res.body = hall_page(boards);
    return res;
}

// Whether the database answers: what a load balancer asks before it sends players here.
HttpResponse health(HallStore& store) {
    if (!store.reachable())
        return http_refusal(503, "database_unreachable", "the hall's database does not answer");
    return send_json(200, {{"status", "ok"}});
}

std::string refusal_code(const HttpResponse& res) {
    // Parsed with exceptions off: a body that is not JSON gives a value that is no object and is
    // counted as "other".
    const json body = json::parse(res.body, nullptr, false);
    return body.is_object() ? body.value("error", "other") : "other";
}

// "scheme://host[:port]" without its scheme.
std::string origin_host(const std::string& origin) {
    // An origin without "://", such as the "null" that browsers send for an opaque origin, gives
    // an empty host.
    const size_t at = origin.find("://");
    return at == std::string::npos ? "" : origin.substr(at + 3);
}

// Ties the endpoints to the server's hooks. The policy is built once in the constructor, so a
// changed index.html gets its new script hashes only when a new instance is made.
class HallRoutes : public HttpRoutes {
  public:
    HallRoutes(HallStore& store, const HallConfig& config)
        : store_(store),
          config_(config),
          daily_(config.daily_secret),
          policy_(content_security_policy(config.site)),
          submissions_(store, config, metrics_) {}

    // An empty result lets the request go on. Methods other than POST are not judged here; route
    // deals with them.
    std::optional<HttpResponse> screen(const HttpRequest& head) override {
        if (head.method != "POST") return std::nullopt;
        if (head.path != "/api/runs") {
            HttpResponse res = http_refusal(405, "method_not_allowed", "only runs are sent here");
            res.set_header("Allow", "GET, HEAD");
            return res;
        }
        if (!text_plain(head.header("Content-Type")))
            return http_refusal(415, "wrong_content_type",
                                "a recording is sent as Content-Type: text/plain");
        // A request without an Origin header passes, as clients other than browsers need not send
        // one.
        if (head.has_header("Origin") && !own_or_listed(head))
            return http_refusal(403, "foreign_origin",
                                "runs are sent from the hall's own page only");
        return std::nullopt;
    }

    // A POST may wait up to REPLAY_WAIT for a slot and then replay a whole recording.
    bool slow(const HttpRequest& request) const override { return request.method == "POST"; }

    HttpResponse answer(const HttpRequest& req) override {
        HttpResponse res = route(req);
        const std::string origin = req.header("Origin");
        // Set even when no origin is allowed, since a cache must not give an answer made for one
        // origin to another.
        res.set_header("Vary", "Origin");
        if (listed(origin)) res.set_header("Access-Control-Allow-Origin", origin);
        return res;
    }

    void finish(HttpResponse& res) override {
        // Counted by the code in the body, so the body must be in its final form by now.
        if (res.status >= 400) metrics_.refused(refusal_code(res));
        res.set_header("Content-Security-Policy", policy_);
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Referrer-Policy", "no-referrer");
    }

  private:
    HttpResponse route(const HttpRequest& req) {
        // The path is not looked at, because screen refuses a POST to any path but "/api/runs";
        // screen therefore has to run first.
        if (req.method == "POST") return submissions_.handle(req);
        // A browser asks this way before a page of another origin may send the name-key header.
        // The allowed origin itself is added in answer, without which the browser would not go on.
        if (req.method == "OPTIONS" && req.path.compare(0, 5, "/api/") == 0) {
            HttpResponse res;
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "GET, POST");
            res.set_header("Access-Control-Allow-Headers",
                           std::string("Content-Type, ") + NAME_KEY_HEADER);
            return res;
        }
        if (req.method != "GET") {
            HttpResponse res =
                http_refusal(405, "method_not_allowed", "the hall answers GET, HEAD and POST");
            res.set_header("Allow", "GET, HEAD, POST");
            return res;
        }
        if (req.path == "/api/top") return top(store_, req);
        if (req.path == "/api/daily") return daily_of(daily_, req);
        if (req.path == "/hall") return hall(store_, daily_);
        if (req.path == "/healthz") return health(store_);
        if (req.path == "/metrics") {
            HttpResponse res;
            res.content_type = "text/plain; version=0.0.4";
            res.body = metrics_.prometheus_text();
            return res;
        }
        // A path that does not fit the pattern, or whose ID is not a number, gives an empty string
        // and falls through to the site's files.
        const std::string id = replay_id(req.path);
        if (!id.empty()) return replay_of(store_, id);
        return site_files_serve(config_.site, req);
    }

    static bool text_plain(const std::string& type) {
        // Parameters after the semicolon are ignored and so is case: "Text/Plain; charset=utf-8"
        // passes.
        const std::string mime = type.substr(0, type.find(';'));
        return strcasecmp(mime.c_str(), "text/plain") == 0;
    }

    bool listed(const std::string& origin) const {
        // The test for an empty origin keeps requests without the header from ever matching an
        // entry.
        return !origin.empty() && std::find(config_.origins.begin(), config_.origins.end(),
                                            origin) != config_.origins.end();
    }

    bool own_or_listed(const HttpRequest& head) const {
        const std::string origin = head.header("Origin");
        // A page's own origin is recognised by host and port, which must equal the Host header as
        // text; the scheme is left out of the comparison.
        return listed(origin) || origin_host(origin) == head.header("Host");
    }

    HallStore& store_;
    const HallConfig& config_;
    HallMetrics metrics_;
    HallDaily daily_;
    std::string policy_;
    // Declared after metrics_, to which it holds a reference, so it is built later and destroyed
    // earlier.
    Submissions submissions_;
};
}  // namespace

// The routes keep references to both arguments, so the store and the configuration must outlive
// the object returned.
std::unique_ptr<HttpRoutes> hall_routes(HallStore& store, const HallConfig& config) {
    return std::make_unique<HallRoutes>(store, config);
}
