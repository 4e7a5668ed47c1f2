// The board across courses over real databases (a SQLite file, a PostgreSQL server of the
// test's own), checked against its rule computed plainly here: each run by its place on its own
// course (score, then the earlier run), then the more contested course, the score, the earlier
// run. Random runs over a few courses with many equal scores and fields, databases made by an
// older hall and migrated, runs removed by an operator, and two halls storing at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <random>
#include <thread>
#include <tuple>

#include "hall/hall_schema.h"
#include "hall/hall_store.h"
#include "postgres_server.h"
#include "support/scratch_dir.h"

namespace {
// The migrations of a hall that ranked the board from the whole table on every request.
constexpr size_t OLD_SCHEMA = 8;

struct Placed {
    int64_t id;
    int seed;
    int score;
};

// Each course's runs by place.
std::map<int, std::vector<Placed>> course_boards(const std::vector<Placed>& runs) {
    std::map<int, std::vector<Placed>> courses;
    for (const Placed& r : runs) courses[r.seed].push_back(r);
    for (auto& [seed, course] : courses)
        std::sort(course.begin(), course.end(), [](const Placed& a, const Placed& b) {
            return a.score != b.score ? a.score > b.score : a.id < b.id;
        });
    return courses;
}

// The ids in the rule's order.
std::vector<int64_t> rule_order(const std::vector<Placed>& runs) {
    std::vector<std::tuple<size_t, long, int, int64_t>> ranked;  // place, -field, -score, id
    for (const auto& [seed, course] : course_boards(runs)) {
        for (size_t i = 0; i < course.size(); ++i)
            ranked.emplace_back(i + 1, -long(course.size()), -course[i].score, course[i].id);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<int64_t> ids;
    for (const auto& r : ranked) ids.push_back(std::get<3>(r));
    return ids;
}

size_t place_of(const std::vector<Placed>& runs, int64_t id) {
    const std::vector<int64_t> order = rule_order(runs);
    return std::find(order.begin(), order.end(), id) - order.begin() + 1;
}

NewRun new_run(int seed, int score, const std::string& key) {
    NewRun run;
    run.facts.seed = seed;
    run.facts.score = score;
    run.facts.name = "n" + key;
    run.facts.language = "en";
    run.facts.daily = key.back() == '3';  // daily runs count on their course too
    run.facts.seeded_at = DateTime{2026, 1, 1, 0, 0, seed};
    run.recording = key;
    run.run_key = key;
    return run;
}

Placed add(HallStore& store, int seed, int score, const std::string& key) {
    Entry entry;
    EXPECT_EQ(store.add_run(new_run(seed, score, key), entry), Added::STORED) << key;
    return {entry.id, seed, score};
}

// The first `limit` of the board across courses, as the store reads it, equal the rule's.
void expect_board(HallStore& store, const std::vector<Placed>& runs) {
    const std::vector<int64_t> order = rule_order(runs);
    for (size_t limit : {size_t{1}, size_t{7}, size_t{100}}) {
        std::vector<int64_t> ids;
        for (const StoredRun& r : store.top(Board{}, static_cast<int>(limit))) ids.push_back(r.id);
        EXPECT_EQ(
            ids, std::vector<int64_t>(order.begin(), order.begin() + std::min(limit, order.size())))
            << "limit " << limit;
    }
    // and the first three of each course, as /hall shows them: (id, place)
    std::vector<std::pair<int64_t, int>> expected, leaders;
    for (const auto& [seed, course] : course_boards(runs))
        for (size_t i = 0; i < std::min<size_t>(3, course.size()); ++i)
            expected.emplace_back(course[i].id, static_cast<int>(i + 1));
    for (const StoredRun& r : store.course_leaders(3)) leaders.emplace_back(r.id, r.place);
    EXPECT_EQ(leaders, expected);
}

// Statements run straight on the database, as an operator (or an older hall) would.
class Database {
  public:
    virtual ~Database() = default;
    virtual std::string url() const = 0;
    virtual void exec(const std::string& sql) = 0;
    // The schema of migrations [0, count), as the hall records it.
    void make_schema(SqlDialect dialect, size_t count) {
        exec("CREATE TABLE hall_schema (version INTEGER NOT NULL)");
        const std::vector<std::string> migrations = hall_migrations(dialect);
        for (size_t v = 0; v < count; ++v) {
            exec(migrations[v]);
            exec("INSERT INTO hall_schema (version) VALUES (" + std::to_string(v + 1) + ")");
        }
    }
};

class SqliteDatabase : public Database {
  public:
    std::string url() const override { return (dir_.path() / "hall.sqlite").string(); }
    void exec(const std::string& sql) override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(url().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

  private:
    ScratchDir dir_;
};

class PostgresDatabase : public Database {
  public:
    bool up() const { return !server_.url().empty(); }
    std::string error() const { return server_.error(); }
    std::string url() const override { return server_.url(); }
    void exec(const std::string& sql) override {
        pqxx::connection c(url());
        pqxx::work w(c);
        w.exec(sql);
        w.commit();
    }

  private:
    PostgresServer server_;
};

// A SQLite file, and a PostgreSQL database when the server starts.
struct Databases {
    SqliteDatabase sqlite;
    PostgresDatabase postgres;
    std::vector<std::pair<Database*, SqlDialect>> all() {
        std::vector<std::pair<Database*, SqlDialect>> dbs = {{&sqlite, SqlDialect::SQLITE}};
        if (postgres.up()) dbs.emplace_back(&postgres, SqlDialect::POSTGRESQL);
        return dbs;
    }
};

std::unique_ptr<HallStore> open_store(const Database& db) {
    std::string error;
    std::unique_ptr<HallStore> store = hall_store_open(db.url(), error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Random runs over four courses with scores of a few values: equal scores, places and fields.
TEST(HallBoards, EachStoredRunIsPlacedAndTheBoardReadAsTheRuleRanks) {
    Databases databases;
    for (auto [db, dialect] : databases.all()) {
        SCOPED_TRACE(db->url());
        const std::unique_ptr<HallStore> store = open_store(*db);
        ASSERT_TRUE(store);
        std::mt19937 random(24);
        std::vector<Placed> runs;
        for (int i = 0; i < 120; ++i) {
            const int seed = 10 * static_cast<int>(random() % 4);
            const int score = static_cast<int>(random() % 6);
            Entry entry;
            ASSERT_EQ(store->add_run(new_run(seed, score, "r" + std::to_string(i)), entry),
                      Added::STORED);
            runs.push_back({entry.id, seed, score});
            ASSERT_EQ(size_t(entry.places.all), place_of(runs, entry.id)) << "run " << i;
        }
        expect_board(*store, runs);
        // an operator removes runs: the fields follow
        for (size_t i : {50, 6, 5, 0}) {
            db->exec("DELETE FROM runs WHERE id = " + std::to_string(runs[i].id));
            runs.erase(runs.begin() + static_cast<long>(i));
        }
        expect_board(*store, runs);
        runs.push_back(add(*store, 20, 3, "after"));
        Entry again;
        ASSERT_EQ(store->add_run(new_run(20, 3, "after"), again), Added::REPEATED);
        EXPECT_EQ(size_t(again.places.all), place_of(runs, runs.back().id));
        expect_board(*store, runs);
    }
    if (!databases.postgres.up()) GTEST_SKIP() << "PostgreSQL: " << databases.postgres.error();
}

// A database of the older schema, with runs, opened by this hall: migrated, ranked the same.
TEST(HallBoards, AnOlderDatabaseIsMigratedWithItsRunsRanked) {
    Databases databases;
    for (auto [db, dialect] : databases.all()) {
        SCOPED_TRACE(db->url());
        db->make_schema(dialect, OLD_SCHEMA);
        std::vector<Placed> runs;
        // ids given, as the older hall gave them: three courses, one contested, equal scores
        const std::vector<std::pair<int, int>> stored = {{7, 50}, {7, 90}, {7, 50}, {8, 70},
                                                         {8, 90}, {9, 95}, {7, 10}, {9, 50}};
        for (size_t i = 0; i < stored.size(); ++i) {
            const auto [seed, score] = stored[i];
            const std::string id = std::to_string(i + 1);
            db->exec(
                "INSERT INTO runs (id, received_at, score, level, max_chain, blocks_cleared, "
                "name, seed, seeded_at, entered_at, daily_date, language, machine_ms, "
                "recording, run_key) VALUES (" +
                id + ", 'x', " + std::to_string(score) + ", 1, 1, 1, 'old', " +
                std::to_string(seed) +
                ", '2026-01-01 00:00:00', '2026-01-01 00:00:00', '', 'en', 1, 'r', 'old" + id +
                "')");
            runs.push_back({static_cast<int64_t>(i + 1), seed, score});
        }
        if (dialect == SqlDialect::POSTGRESQL)  // as an identity column left it after them
            db->exec("SELECT setval(pg_get_serial_sequence('runs', 'id'), 8)");
        const std::unique_ptr<HallStore> store = open_store(*db);
        ASSERT_TRUE(store);
        expect_board(*store, runs);
        for (const auto& [seed, score] :
             std::vector<std::pair<int, int>>{{9, 60}, {8, 90}, {5, 1}}) {
            const std::string key = "new" + std::to_string(seed);
            runs.push_back(add(*store, seed, score, key));
            Entry again;
            store->add_run(new_run(seed, score, key), again);
            EXPECT_EQ(size_t(again.places.all), place_of(runs, runs.back().id)) << key;
        }
        expect_board(*store, runs);
    }
    if (!databases.postgres.up()) GTEST_SKIP() << "PostgreSQL: " << databases.postgres.error();
}

// Two halls on one PostgreSQL database storing runs on the same courses at once: every run
// counted in its course's field, the board the rule's.
TEST(HallBoards, TwoHallsStoringAtOnceOnOneCourseKeepItsField) {
    PostgresDatabase postgres;
    if (!postgres.up()) GTEST_SKIP() << "PostgreSQL: " << postgres.error();
    const std::unique_ptr<HallStore> a = open_store(postgres), b = open_store(postgres);
    ASSERT_TRUE(a && b);
    std::mutex lock;
    std::vector<Placed> runs;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            HallStore& store = t % 2 ? *a : *b;
            for (int i = 0; i < 20; ++i) {
                const Placed r = add(store, i % 2, (t * 7 + i) % 5,
                                     "t" + std::to_string(t) + "-" + std::to_string(i));
                std::lock_guard<std::mutex> hold(lock);
                runs.push_back(r);
            }
        });
    for (std::thread& t : threads) t.join();
    expect_board(*a, runs);
}
}  // namespace
