// vorn-hall end to end: games recorded by the headless program are sent to a real server over
// a real SQLite file or a real PostgreSQL server, and found on the boards with what the replay
// gives; tampered, unfinished and wrong daily runs are refused or scored by what they do.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <tuple>

#include "frontend/common/daily.h"
#include "frontend/common/hall_client.h"
#include "frontend/common/hall_words.h"
#include "hall/hall_daily.h"
#include "hall/run_facts.h"
#include "hall_process.h"
#include "postgres_server.h"
#include "score/score_file.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::string read(const fs::path& file) {
    return file_bytes(file);
}

// Title and listing, fast drops until the pit fills, the key after the game-over sign, a name
// and the keys that end the table: about 32 s of play.
std::string game_keys(const std::string& name, double title_wait = 5) {
    char first[64];
    std::snprintf(first, sizeof first, "%.2f RETURN\n%.2f RETURN\n", title_wait, title_wait + 1);
    std::string keys = first;
    // With the default wait of 5 the script has RETURN at 5.00 and 6.00, drops from 7.00 to 21.95
    // in steps of 0.05, RETURN at 27.00, the name at 29.00 and RETURN at 30.00 and 32.00. Other
    // tests cut or edit recordings at these times, so a change here must be followed there.
    for (int k = 0; k < 300; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%.2f SPACE\n", title_wait + 2 + k * 0.05);
        keys += line;
    }
    char end[96];
    // snprintf cuts the text at 95 characters. With five-character times the fixed part takes 51,
    // which leaves 44 bytes for the name before the last RETURN would suffer.
    std::snprintf(end, sizeof end, "%.2f RETURN\n%.2f TEXT %s\n%.2f RETURN\n%.2f RETURN\n",
                  title_wait + 22, title_wait + 24, name.c_str(), title_wait + 25, title_wait + 27);
    return keys + end;
}

// A game played by the headless program with --record; its recording and its score line.
struct RecordedGame {
    std::string recording;
    std::string table;  // the score file after the game
    int exit_code = -1;
};

RecordedGame record_game(const std::string& keys, std::vector<std::string> start) {
    ScratchDir dir;
    copy_game_data(dir.path());
    // Each temporary stream closes at the end of its statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
    std::ofstream(dir.path() / "keys", std::ios::binary) << keys;
    std::vector<std::string> args{"--headless", "--keys",   "keys",    "--run-for",
                                  "90",         "--record", "game.rec"};
    args.insert(args.end(), start.begin(), start.end());
    const RunResult r = run_vorn(args, dir.path());
    // The strings are filled before `dir` is destroyed, so the result does not depend on the
    // scratch folder.
    return {read(dir.path() / "game.rec"), read(dir.path() / "vorn.scr"), r.exit_code};
}

// The score of the first line of a table as the game wrote it.
long first_score(const std::string& table) {
    // The score field is the 8 characters from offset 18. stol skips leading blanks; a table
    // shorter than 18 bytes or a field without a number throws, which fails the test.
    return std::stol(table.substr(18, 8));
}

// What a headless replay of a recording gives: its final score file.
std::string replayed_table(const std::string& recording) {
    // The replay runs in a new folder, so nothing left by the recording run can reach it, and the
    // table is taken from --dump-score.
    ScratchDir dir;
    std::ofstream(dir.path() / "r.rec", std::ios::binary) << recording;
    run_vorn({"--headless", "--replay", "r.rec", "--run-for", "90", "--dump-score", "end.scr"},
             dir.path());
    return read(dir.path() / "end.scr");
}

struct Reply {
    // Stays 0 when no HTTP answer came at all, which no expected status matches.
    int status = 0;
    json body;
};

Reply post(int port, const std::string& recording, const std::string& name_key = "") {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30);
    httplib::Headers headers;
    if (!name_key.empty()) headers.emplace("X-Vorn-Name-Key", name_key);
    const auto r = c.Post("/api/runs", headers, recording, "text/plain");
    if (!r) return {};
    return {r->status, json::parse(r->body, nullptr, false)};
}

json get_json(int port, const std::string& path) {
    httplib::Client c("127.0.0.1", port);
    // The status is dropped here; a failed connection gives a null value.
    const auto r = c.Get(path);
    return r ? json::parse(r->body, nullptr, false) : json();
}

std::vector<std::string> hall_args(const std::string& db) {
    // a replay's wall budget far beyond any machine's speed: the outcome never hangs on it
    return {"--db",   db,  "--data",        game_data_dir().string(),
            "--rate", "0", "--wall-budget", "120000"};
}

// A fixed machine clock makes the recordings repeatable and gives the entry date that the first
// board test looks for.
const std::vector<std::string> NOON = {"--time", "12:00:00", "--date", "2026-01-01"};

// The order of the members matters: the folder must exist before the server opens its database in
// it, and reverse destruction stops the server before the folder goes. GoogleTest builds a new
// fixture for each test, so each starts with an empty database.
class HallSqlite : public ::testing::Test {
  protected:
    ScratchDir dir;
    HallProcess hall{hall_args((dir.path() / "hall.sqlite").string())};
};

TEST_F(HallSqlite, ARecordedGameIsOnTheBoardsWithTheScoreItsReplayGives) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    const RecordedGame game = record_game(game_keys("<b>&"), NOON);
    ASSERT_EQ(game.exit_code, 1);
    const long score = first_score(game.table);
    ASSERT_GT(score, 9) << "the game did not enter its table";

    const Reply r = post(hall.port(), game.recording);
    ASSERT_EQ(r.status, 201) << r.body.dump();
    EXPECT_EQ(r.body["score"], score);
    EXPECT_EQ(r.body["name"], "<b>&");
    EXPECT_EQ(r.body["place"], 1);
    EXPECT_EQ(r.body["entered_at"].get<std::string>().substr(0, 10), "2026-01-01");
    const int seed = r.body["seed"];
    const std::string id = std::to_string(r.body["id"].get<int64_t>());

    for (const std::string& board : {std::string("all"), "seed/" + std::to_string(seed)}) {
        const json top = get_json(hall.port(), "/api/top?board=" + board);
        ASSERT_EQ(top["runs"].size(), 1u) << board << top.dump();
        EXPECT_EQ(top["runs"][0]["score"], score) << board;
    }
    EXPECT_TRUE(
        get_json(hall.port(), "/api/top?board=seed/" + std::to_string((seed + 1) % 142))["runs"]
            .empty());
    httplib::Client c("127.0.0.1", hall.port());
    // HEAD tells the length and sends nothing more: the next answer on the connection is whole
    c.set_keep_alive(true);
    const auto head = c.Head("/api/runs/" + id + "/replay");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(game.recording.size()));
    EXPECT_EQ(c.Get("/api/runs/" + id + "/replay")->body, game.recording);
    const std::string page = c.Get("/hall")->body;
    EXPECT_NE(page.find("&lt;b&gt;&amp;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    EXPECT_NE(page.find("/?replay=" + id), std::string::npos);
    // the daily and the run's course lead; the board across courses comes last
    const size_t daily = page.find("Daily challenge"),
                 course = page.find("Course " + std::to_string(seed)),
                 across = page.find("All runs across courses");
    EXPECT_TRUE(daily < course && course < across && across != std::string::npos) << page;
}

TEST_F(HallSqlite, TamperedRunsAreRefusedOrScoredByWhatTheyReallyDo) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    const RecordedGame game = record_game(game_keys("ok"), NOON);
    const long honest = first_score(game.table);

    // A claimed score in any form is only a comment to the replay.
    std::string claimed = game.recording;
    claimed.insert(claimed.find("\n") + 1, "# score 99999999\n# vorn-score 99999999\n");
    const Reply c = post(hall.port(), claimed);
    ASSERT_EQ(c.status, 201) << c.body.dump();
    EXPECT_EQ(c.body["score"], honest);

    // Changed keys: the first drops become moves to the left, which changes the game.
    std::string changed = game.recording;
    for (const char* at : {"7.00 SPACE", "7.05 SPACE", "7.1 SPACE", "7.15 SPACE"}) {
        const size_t pos = changed.find(std::string("\n") + at + "\n");
        if (pos != std::string::npos)
            changed.replace(pos + 1, std::strlen(at),
                            std::string(at).replace(std::strlen(at) - 5, 5, "LEFT"));
    }
    ASSERT_NE(changed, game.recording);
    const Reply t = post(hall.port(), changed);
    const std::string table = replayed_table(changed);
    if (t.status == 201) {
        EXPECT_EQ(t.body["score"], first_score(table)) << t.body.dump();
    } else {
        EXPECT_EQ(t.status, 422) << t.body.dump();
        EXPECT_EQ(table, low_score_table()) << "refused, yet its replay entered the table";
    }

    const std::string no_name = game.recording.substr(0, game.recording.find("27 RETURN"));
    const std::pair<std::string, std::pair<int, const char*>> refused[] = {
        {no_name, {422, "no_name"}},
        {game.recording.substr(0, game.recording.find("7.5 SPACE")) + "7.5 STOP\n",
         {422, "not_ended"}},
        {"1 SPACE\n", {400, "malformed"}},
        {std::string(300 * 1024, '#'), {413, "too_large"}},
        {"# vorn --headless --time 12:00:00 --date 2026-01-01 --keys FILE\n\xff\xfe\n",
         {400, "malformed"}},
    };
    for (const auto& [recording, want] : refused) {
        const Reply r = post(hall.port(), recording);
        EXPECT_EQ(r.status, want.first) << r.body.dump() << recording.substr(0, 120);
        if (*want.second) {
            EXPECT_EQ(r.body.value("error", ""), want.second) << r.body.dump();
        }
    }
    EXPECT_EQ(get_json(hall.port(), "/api/top")["runs"].size(), 2u);
}

TEST_F(HallSqlite, OneRunOneEntryAndANameHeldByTheFirstSecretThatSentIt) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    const std::string alice(40, 'a'), mallory(40, 'm');
    const RecordedGame game = record_game(game_keys("alice"), NOON);
    // the name is recorded a character a line: the same letters in another order
    std::string renamed = game.recording;
    const size_t a = renamed.rfind(" a\n"), e = renamed.rfind(" e\n");
    ASSERT_TRUE(a != std::string::npos && e != std::string::npos);
    renamed[a + 1] = 'e';
    renamed[e + 1] = 'a';
    // and the same game said to be played in the other language
    std::string translated = renamed;
    const size_t lang = translated.find("# vorn-language ja\n");
    ASSERT_NE(lang, std::string::npos) << translated.substr(0, 200);
    translated.replace(lang, 18, "# vorn-language en");
    const RecordedGame other = record_game(game_keys("alice", 6), NOON);
    const RecordedGame third = record_game(game_keys("alice", 7), NOON);
    const RecordedGame bob = record_game(game_keys("bob", 5.5), NOON);
    const struct {
        const std::string& recording;
        const std::string& key;
        int status;
        const char* error;
    } sends[] = {
        {game.recording, alice, 201, ""},
        {game.recording, alice, 200, ""},      // a retry: the same entry again
        {renamed, mallory, 409, "duplicate"},  // the same game under another name
        {translated, mallory, 409, "duplicate"},
        {other.recording, mallory, 409, "name_taken"},
        {other.recording, "", 409, "name_taken"},
        {other.recording, alice, 201, ""},
        {third.recording, "short", 400, "bad_name_key"},
        {bob.recording, "", 201, ""},  // a name nobody holds, sent without a secret
    };
    std::vector<json> answers;
    for (const auto& s : sends) {
        const Reply r = post(hall.port(), s.recording, s.key);
        EXPECT_EQ(r.status, s.status) << r.body.dump();
        if (*s.error) {
            EXPECT_EQ(r.body.value("error", ""), s.error) << r.body.dump();
        }
        answers.push_back(r.body);
    }
    EXPECT_EQ(answers[1].value("id", -1), answers[0].value("id", -2));
    EXPECT_TRUE(answers[1].value("name_held", false)) << answers[1].dump();
    EXPECT_EQ(get_json(hall.port(), "/api/top")["runs"].size(), 3u);
    // what the operators see of it
    httplib::Client c("127.0.0.1", hall.port());
    const std::string metrics = c.Get("/metrics")->body;
    for (const char* line :
         {"vorn_hall_runs_accepted_total 3\n",
          "vorn_hall_runs_refused_total{reason=\"duplicate\"} 2\n",
          "vorn_hall_runs_refused_total{reason=\"name_taken\"} 2\n", "vorn_hall_replays_total 8\n"})
        EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
}

TEST_F(HallSqlite, AcrossCoursesALoneRunOnItsOwnCourseDoesNotLead) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    // the pieces are seeded a few seconds after the start: two players on course 18, and one
    // alone on course 19, where the same keys score more
    const RecordedGame first = record_game(game_keys("first"), NOON);
    const RecordedGame second =
        record_game(game_keys("second", 6), {"--time", "11:59:59", "--date", "2026-01-01"});
    const RecordedGame alone = record_game(game_keys("alone", 6), NOON);
    std::vector<int> scores;
    for (const RecordedGame* g : {&first, &second, &alone}) {
        const Reply r = post(hall.port(), g->recording);
        ASSERT_EQ(r.status, 201) << r.body.dump();
        scores.push_back(r.body["score"]);
    }
    ASSERT_GT(scores[2], scores[0]) << "the lone course is not the easier one";
    const json top = get_json(hall.port(), "/api/top?board=all");
    std::vector<std::string> order;
    for (const json& run : top["runs"]) order.push_back(run["name"]);
    // the contested course's leader, then the lone course's, then the second place
    EXPECT_EQ(order, (std::vector<std::string>{"first", "alone", "second"})) << top.dump();
}

// A secret whose course today is `course` (the test's bot game must enter the table on it).
std::string secret_for_course(int course) {
    for (int n = 0;; ++n) {
        const std::string secret = "a secret for the test " + std::to_string(n);
        const DateTime d = HallDaily(secret).start(utc_today());
        if (d.hour + d.minute + d.second == course) return secret;
    }
}

TEST(HallDailyRuns, ADailyRunHasTheDaysPiecesHoweverLongTheTitleTook) {
    ScratchDir dir;
    const fs::path secret = dir.path() / "daily-secret";
    std::ofstream(secret) << secret_for_course(daily_seed(utc_today()));
    std::vector<std::string> args = hall_args((dir.path() / "hall.sqlite").string());
    args.insert(args.end(), {"--daily-secret", secret.string()});
    HallProcess hall(args);
    ASSERT_NE(hall.port(), 0) << hall.output();
    // the day's challenge as the hall tells it: its start comes from the hall's secret
    const json daily = get_json(hall.port(), "/api/daily");
    const std::string date = daily["date"], start = daily["start"];
    const std::string time = start.substr(11);
    int seeds[2] = {-1, -2};
    for (int i = 0; i < 2; ++i) {
        const RecordedGame game = record_game(game_keys("day", i == 0 ? 5 : 9.5),
                                              {"--daily", "--date", date, "--time", time});
        const Reply r = post(hall.port(), game.recording);
        ASSERT_EQ(r.status, 201) << i << r.body.dump() << game.recording.substr(0, 200);
        EXPECT_EQ(r.body["daily"], date);
        EXPECT_EQ(r.body["board"], std::string("daily/") + date);
        seeds[i] = r.body["seed"];
        if (i == 1) {
            // the day's start written over with another time: not the day's challenge
            std::string moved = game.recording;
            const size_t at = moved.find("--time ") + 7;
            moved.replace(at, 8, moved.substr(at, 8) == "00:00:00" ? "00:00:01" : "00:00:00");
            const Reply m = post(hall.port(), moved);
            EXPECT_EQ(m.status, 422) << m.body.dump();
            EXPECT_EQ(m.body.value("error", ""), "not_the_daily");
        }
    }
    EXPECT_EQ(seeds[0], daily["seed"]);
    EXPECT_EQ(seeds[1], daily["seed"]);
    EXPECT_EQ(get_json(hall.port(), std::string("/api/top?board=daily/") + date)["runs"].size(),
              2u);
}

TEST_F(HallSqlite, TheWindowsClientShowsWhatGoesAndSendsIt) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    const RecordedGame game = record_game(game_keys("me"), NOON);
    Recording r;
    std::string error;
    ASSERT_TRUE(recording_parse(game.recording, r, error)) << error;
    HallSubmission s;
    EXPECT_FALSE(hall_submission_of(r.start, r.keys, low_score_table(), s))
        << "no name, nothing to send";
    ASSERT_TRUE(hall_submission_of(r.start, r.keys, game.table, s));
    EXPECT_EQ(s.name, "me");
    EXPECT_EQ(s.score, first_score(game.table));
    const std::string url = "http://127.0.0.1:" + std::to_string(hall.port());
    for (const auto& [language, name, keys] :
         {std::tuple{Language::EN, "Name: me", "Keys: "}, {Language::JA, "名前: me", "キー数: "}}) {
        const std::string prompt = hall_prompt_words(language, s, url);
        for (const std::string& shown : {url, std::string(name), keys + std::to_string(s.keys),
                                         s.recording.substr(0, s.recording.find('\n'))})
            EXPECT_NE(prompt.find(shown), std::string::npos) << prompt;
    }
    const fs::path keys = dir.path() / "state" / "hall.keys";
    const std::string key = hall_name_key(keys, url);
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(hall_name_key(keys, url), key) << "kept, not made again";
    EXPECT_NE(hall_name_key(keys, url + "/other"), key) << "one secret per hall";
    const HallAnswer stored = hall_send(url, s.recording, key);
    ASSERT_TRUE(stored.stored) << stored.status << stored.message;
    EXPECT_EQ(
        hall_answer_words(Language::EN, stored, s.name).find("Place 1 in the hall, 1 on course "),
        0u)
        << hall_answer_words(Language::EN, stored, s.name);
    EXPECT_NE(hall_answer_words(Language::EN, stored, s.name).find("The name me is yours"),
              std::string::npos);
    EXPECT_EQ(hall_answer_words(Language::JA, stored, s.name).find("殿堂で 1 位、コース "), 0u)
        << hall_answer_words(Language::JA, stored, s.name);
    // a refusal in the player's words; a code the client does not know in the hall's; no hall
    const HallAnswer refused = hall_send(url, "1 UP\n", key);
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.error, "malformed");
    EXPECT_EQ(hall_answer_words(Language::JA, refused, s.name),
              "送れません: " + hall_word(Language::JA, "refusals.malformed"));
    HallAnswer unknown = refused;
    unknown.error = "something_new";
    unknown.retry_after_s = 150;
    EXPECT_EQ(hall_answer_words(Language::EN, unknown, s.name),
              "The hall did not take the game: " + refused.message + " Try again in 3 min.");
    const HallAnswer none = hall_send("http://127.0.0.1:1", s.recording, key);
    EXPECT_FALSE(none.answered);
    EXPECT_EQ(hall_answer_words(Language::EN, none, s.name),
              hall_word(Language::EN, "hallNoAnswer"));
    std::string message;
    // the window's daily asks the hall
    DateTime day = utc_today();
    ASSERT_TRUE(hall_daily_start(url, day, message)) << message;
    EXPECT_EQ(date_time_text(day), get_json(hall.port(), "/api/daily")["start"]);
    day.year += 1;
    EXPECT_FALSE(hall_daily_start(url, day, message)) << "a daily of next year is not told";

    const fs::path seen = dir.path() / "state" / "hall.seen";
    EXPECT_FALSE(hall_consent_given(seen, url));
    hall_consent_remember(seen, url);
    EXPECT_TRUE(hall_consent_given(seen, url));
    EXPECT_FALSE(hall_consent_given(seen, url + "/other"));
}

TEST(HallLimits, TheBudgetAndTheRateLimitRefuseWithTheirReasons) {
    ScratchDir dir;
    const std::string db = (dir.path() / "hall.sqlite").string();
    // The two limits are set to 1 on purpose: a full game cannot be replayed within such a budget,
    // and a short burst of posts uses up the rate.
    HallProcess tight(
        {"--db", db, "--data", game_data_dir().string(), "--wall-budget", "1", "--rate", "1"});
    ASSERT_NE(tight.port(), 0) << tight.output();
    const RecordedGame game = record_game(game_keys("slow"), NOON);
    const Reply first = post(tight.port(), game.recording);
    EXPECT_EQ(first.status, 422) << first.body.dump();
    EXPECT_EQ(first.body.value("error", ""), "over_budget");
    // the burst spent, the next runs wait their turn
    Reply limited;
    // Malformed runs are quick to refuse yet still count towards the rate. The loop ends at the
    // first 429 and gives up after 12 posts.
    for (int i = 0; i < 12 && limited.status != 429; ++i) limited = post(tight.port(), "1 UP\n");
    EXPECT_EQ(limited.status, 429) << limited.body.dump();
    EXPECT_EQ(limited.body.value("error", ""), "rate_limited");
    EXPECT_TRUE(get_json(tight.port(), "/api/top")["runs"].empty());
}

TEST(HallSite, ThePagesFilesPrecompressedWhenPresentAndCorsOnlyForThePagesOrigin) {
    ScratchDir dir;
    const fs::path site = dir.path() / "site";
    fs::create_directories(site / ".hidden");
    std::ofstream(site / "index.html") << "<p>vorn</p>";
    std::ofstream(site / "vorn.js") << "plain();";
    // These bytes are not real gzip data. They differ from the plain file, so the body shows which
    // of the two was served and that it was passed on unchanged.
    std::ofstream(site / "vorn.js.gz", std::ios::binary) << "GZIPPED-BYTES";
    std::ofstream(site / ".hidden" / "secret") << "no";
    HallProcess hall({"--db", (dir.path() / "h.sqlite").string(), "--site", site.string(),
                      "--origin", "https://page.example"});
    ASSERT_NE(hall.port(), 0) << hall.output();
    httplib::Client c("127.0.0.1", hall.port());
    // Without this the client would try to unpack the made-up gzip body and the comparison of raw
    // bytes would fail.
    c.set_decompress(false);
    const auto zipped = c.Get("/vorn.js", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(zipped->body, "GZIPPED-BYTES") << "sent as stored, not compressed again";
    EXPECT_EQ(c.Get("/vorn.js")->body, "plain();");
    EXPECT_EQ(c.Get("/")->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // The three paths are a file in a dot folder, the database lying next to the site folder, and
    // a name that does not exist. They get the same 404, so the answer does not tell them apart.
    for (const char* path : {"/.hidden/secret", "/../h.sqlite", "/nothing.js"})
        EXPECT_EQ(c.Get(path)->status, 404) << path;
    const auto ours = c.Get("/api/top", {{"Origin", "https://page.example"}});
    EXPECT_EQ(ours->get_header_value("Access-Control-Allow-Origin"), "https://page.example");
    // Another origin gets no permission header at all, and so a browser keeps the answer from that
    // page's script.
    const auto theirs = c.Get("/api/top", {{"Origin", "https://other.example"}});
    EXPECT_FALSE(theirs->has_header("Access-Control-Allow-Origin"));
}

TEST(HallPostgres, TwoServersOnOneDatabaseBothAcceptRunsAndShowThemAll) {
    PostgresServer pg;
    if (pg.url().empty()) GTEST_SKIP() << pg.error();
    HallProcess a(hall_args(pg.url())), b(hall_args(pg.url()));
    ASSERT_NE(a.port(), 0) << a.output();
    ASSERT_NE(b.port(), 0) << b.output();
    const RecordedGame first = record_game(game_keys("one"), NOON);
    const RecordedGame second = record_game(game_keys("two", 6), NOON);
    const Reply ra = post(a.port(), first.recording);
    const Reply rb = post(b.port(), second.recording);
    ASSERT_EQ(ra.status, 201) << ra.body.dump();
    ASSERT_EQ(rb.status, 201) << rb.body.dump();
    EXPECT_EQ(ra.body["score"], first_score(first.table));
    EXPECT_EQ(rb.body["score"], first_score(second.table));
    for (int port : {a.port(), b.port()}) {
        const json top = get_json(port, "/api/top?board=all&limit=5");
        ASSERT_EQ(top["runs"].size(), 2u) << top.dump();
        EXPECT_NE(top["runs"][0]["id"], top["runs"][1]["id"]);
    }
}

// A page sent twice at once (two clicks, two tabs), through two halls on one database: one entry,
// and every sender told where it stands.
TEST(HallPostgres, OneRecordingSentAtOnceIsStoredOnceAndEveryoneGetsItsEntry) {
    PostgresServer pg;
    if (pg.url().empty()) GTEST_SKIP() << pg.error();
    std::vector<std::string> args = hall_args(pg.url());
    args.insert(args.end(), {"--replay-share", "0"});
    HallProcess a(args), b(args);
    ASSERT_NE(a.port(), 0) << a.output();
    ASSERT_NE(b.port(), 0) << b.output();
    const RecordedGame game = record_game(game_keys("twice"), NOON);
    const std::string key(40, 't');
    std::vector<Reply> replies(8);
    std::vector<std::thread> senders;
    for (size_t i = 0; i < replies.size(); ++i)
        senders.emplace_back(
            [&, i] { replies[i] = post(i % 2 ? a.port() : b.port(), game.recording, key); });
    for (std::thread& t : senders) t.join();
    int stored = 0;
    for (const Reply& r : replies) {
        EXPECT_TRUE(r.status == 201 || r.status == 200) << r.status << r.body.dump();
        stored += r.status == 201;
        EXPECT_EQ(r.body.value("id", -1), replies[0].body.value("id", -2)) << r.body.dump();
    }
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(get_json(a.port(), "/api/top")["runs"].size(), 1u);
}
}  // namespace
