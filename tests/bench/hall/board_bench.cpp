// The cost of the hall's boards as its database grows: for each N, a fresh database (SQLite, or
// a PostgreSQL server of the bench's own) filled with N runs over the 142 courses by SQL, a
// vorn-hall over it, and the time of GET /api/top?board=all, /hall and a course's board, and of
// storing a run with its places (the store's add_run: insert, places, commit; no replay).
//   hall_boards sqlite|postgresql N [N ...]
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <pqxx/pqxx>
#include <random>
#include <stdexcept>

#include "hall/hall_store.h"
#include "hall_process.h"
#include "postgres_server.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {
using Clock = std::chrono::steady_clock;
// Each figure is the median of as many tries as fit in this much time (at least one, at most 50).
constexpr double TRY_SECONDS = 3.0;
constexpr size_t MAX_TRIES = 50;

// Runs FIRST to LAST in one statement: random courses and scores (with ties), a tenth of them daily
// runs over a month, a recording of 200 bytes; the columns of the hall's schema, its key unique.
std::string fill_sql(long first, long last, bool postgres) {
    const std::string rnd =
        postgres ? "floor(random() * 1e9)::bigint" : "abs(random() % 1000000000)";
    const std::string rows = postgres ? "generate_series(" + std::to_string(first) + ", " +
                                            std::to_string(last) + ") AS g(i)"
                                      : "g";
    const std::string with = postgres ? ""
                                      : "WITH RECURSIVE g(i) AS (SELECT " + std::to_string(first) +
                                            " UNION ALL SELECT i + 1 "
                                            "FROM g WHERE i < " +
                                            std::to_string(last) + ") ";
    return with +
           "INSERT INTO runs (received_at, score, level, max_chain, blocks_cleared, name, seed, "
           "seeded_at, entered_at, daily_date, language, machine_ms, recording, run_key) "
           "SELECT '2026-01-01T00:00:00Z', s % 20000, 1 + s % 30, s % 7, s % 500, 'bench' || i, "
           "(s / 20000) % 142, '2026-01-01 12:00:00', '2026-01-01 12:10:00', CASE WHEN i % 10 = 0 "
           "THEN '2026-01-' || (10 + i % 20) ELSE '' END, 'en', 600000, '" +
           std::string(200, 'k') + "', 'bench-' || i FROM (SELECT i, " + rnd + " AS s FROM " +
           rows + ") AS f";
}

void fill_sqlite(const std::string& file, long n) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, fill_sql(1, n, false).c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sqlite fill: " + message);
}

void fill_postgres(const std::string& url, long n) {
    pqxx::connection c(url);
    // in transactions of the size of a busy hall's minutes, not one of millions of runs
    for (long first = 1; first <= n; first += 10000) {
        pqxx::work w(c);
        w.exec(fill_sql(first, std::min(n, first + 9999), true));
        w.commit();
    }
    // the tables as autovacuum leaves them in time
    pqxx::nontransaction(c).exec("VACUUM ANALYZE");
}

// The median time of f() in milliseconds.
template <typename F>
double median_ms(F f) {
    std::vector<double> ms;
    const auto end = Clock::now() + std::chrono::duration<double>(TRY_SECONDS);
    while (ms.empty() || (ms.size() < MAX_TRIES && Clock::now() < end)) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double get_ms(int port, const std::string& path) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(600);
    return median_ms([&] {
        const auto r = c.Get(path);
        if (!r || r->status != 200) throw std::runtime_error("GET " + path + " failed");
    });
}

// Runs stored as a replay would store them: random courses and scores, each its own key.
double add_run_ms(HallStore& store, long n) {
    std::mt19937 random(static_cast<unsigned>(n));
    long made = 0;
    return median_ms([&] {
        NewRun run;
        run.facts.score = static_cast<int32_t>(random() % 20000);
        run.facts.seed = static_cast<int>(random() % 142);
        run.facts.name = "added" + std::to_string(made);
        run.facts.language = "en";
        run.facts.seeded_at = DateTime{2026, 1, 1, 12, 0, 0};
        run.facts.entered_at = DateTime{2026, 1, 1, 12, 10, 0};
        run.recording = "added";
        run.run_key = "added-" + std::to_string(n) + "-" + std::to_string(made++);
        Entry entry;
        if (store.add_run(run, entry) != Added::STORED) throw std::runtime_error("not stored");
    });
}

void measure(const std::string& kind, const std::string& db, long n) {
    std::string error;
    // the schema first (the store migrates), then the runs straight into it
    if (!hall_store_open(db, error)) throw std::runtime_error(error);
    const auto t0 = Clock::now();
    if (kind == "sqlite")
        fill_sqlite(db, n);
    else
        fill_postgres(db, n);
    const double fill_s = std::chrono::duration<double>(Clock::now() - t0).count();
    HallProcess hall({"--db", db, "--data", game_data_dir().string(), "--rate", "0"});
    if (hall.port() == 0) throw std::runtime_error("the hall did not start: " + hall.output());
    const std::unique_ptr<HallStore> store = hall_store_open(db, error);
    if (!store) throw std::runtime_error(error);
    std::printf(
        "%-10s %8ld runs (filled in %.1f s): all %9.2f ms  all/100 %9.2f ms  "
        "/hall %9.2f ms  seed %7.2f ms  add_run %9.2f ms\n",
        kind.c_str(), n, fill_s, get_ms(hall.port(), "/api/top?board=all"),
        get_ms(hall.port(), "/api/top?board=all&limit=100"), get_ms(hall.port(), "/hall"),
        get_ms(hall.port(), "/api/top?board=seed/7"), add_run_ms(*store, n));
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if ((kind != "sqlite" && kind != "postgresql") || argc < 3) {
        std::fprintf(stderr, "usage: hall_boards sqlite|postgresql N [N ...]\n");
        return 2;
    }
    try {
        ScratchDir dir;
        std::unique_ptr<PostgresServer> pg;
        if (kind == "postgresql") {
            pg = std::make_unique<PostgresServer>();
            if (pg->url().empty()) throw std::runtime_error(pg->error());
        }
        for (int i = 2; i < argc; ++i) {
            const long n = std::atol(argv[i]);
            std::string db = (dir.path() / ("hall" + std::to_string(i) + ".sqlite")).string();
            if (pg) {
                // a database of its own for each N
                const std::string name = "hall" + std::to_string(i);
                pqxx::connection c(pg->url());
                pqxx::nontransaction(c).exec("CREATE DATABASE " + name);
                db = pg->url().substr(0, pg->url().rfind('/') + 1) + name;
            }
            measure(kind, db, n);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hall_boards: %s\n", e.what());
        return 1;
    }
    return 0;
}
