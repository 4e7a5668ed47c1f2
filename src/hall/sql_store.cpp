/*
 * Runs the hall's operations as SQL statements inside transactions that a derived class supplies
 * through begin(). An operation opens a transaction, queries and commits; leaving earlier, by
 * return or exception, makes the transaction's destructor roll back. Rows arrive as text and are
 * read by column position, which ties this code to the column order of the statements in
 * hall_schema.h. The derived class must have run migrate before the other operations are used.
 */
#include "hall/sql_store.h"

#include <ctime>

#include "hall/digest.h"

namespace {
constexpr const char* CREATE_VERSION_TABLE =
    "CREATE TABLE IF NOT EXISTS hall_schema (version INTEGER NOT NULL)";

std::string now_utc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool parse_date_time(const std::string& text, DateTime& d) {
    // Reads back what date_time_text wrote; %d takes "08" as decimal 8, where %i would take the
    // leading zero as octal.
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &d.year, &d.month, &d.day, &d.hour,
                       &d.minute, &d.second) == 6;
}

// A row of TOP_*: id and the run columns in their order.
StoredRun run_of(const SqlRow& row, int place) {
    StoredRun r;
    r.id = std::stoll(row.at(0));
    r.place = place;
    RunFacts& f = r.facts;
    f.score = static_cast<int32_t>(std::stoll(row.at(1)));
    f.level = std::stoi(row.at(2));
    f.max_chain = std::stoi(row.at(3));
    f.blocks_cleared = std::stoi(row.at(4));
    f.name = row.at(5);
    f.seed = std::stoi(row.at(6));
    parse_date_time(row.at(7), f.seeded_at);
    parse_date_time(row.at(8), f.entered_at);
    // insert_run stores an empty day for a run that is not a daily one, so the column doubles as
    // the flag.
    f.daily = !row.at(9).empty();
    f.language = row.at(10);
    f.machine_ms = std::stoll(row.at(11));
    return r;
}
int64_t insert_run(SqlTransaction& t, const NewRun& run) {
    const RunFacts& f = run.facts;
    const std::string day = f.daily ? date_text(f.seeded_at) : "";
    const std::vector<SqlRow> id_row =
        t.query(INSERT_RUN, {now_utc(), int64_t{f.score}, int64_t{f.level}, int64_t{f.max_chain},
                             int64_t{f.blocks_cleared}, f.name, int64_t{f.seed},
                             date_time_text(f.seeded_at), date_time_text(f.entered_at), day,
                             f.language, f.machine_ms, run.recording, run.run_key});
    return std::stoll(id_row.at(0).at(0));
}

Places places_of(SqlTransaction& t, const RunFacts& f, int64_t id) {
    Places places;
    // Needs the run's row to be in the table already, since the id is all this statement is given.
    places.all = std::stoi(t.query(PLACE_ALL, {id}).at(0).at(0));
    const std::vector<SqlRow> board =
        f.daily ? t.query(PLACE_DAILY, {int64_t{f.score}, id, date_text(f.seeded_at)})
                : t.query(PLACE_SEED, {int64_t{f.score}, id, int64_t{f.seed}});
    places.board = std::stoi(board.at(0).at(0));
    return places;
}
}  // namespace

void SqlStore::migrate(SqlTransaction& t, const std::vector<std::string>& migrations) {
    t.query(CREATE_VERSION_TABLE, {});
    const std::vector<SqlRow> rows =
        t.query("SELECT COALESCE(MAX(version), 0) FROM hall_schema", {});
    // The stored version is the count of migrations applied. With version 2 and four migrations,
    // indexes 2 and 3 run and are recorded as 3 and 4. New migrations must therefore be appended:
    // one inserted earlier in the list would be skipped by a database already past it.
    for (size_t v = std::stoul(rows.at(0).at(0)); v < migrations.size(); ++v) {
        t.query(migrations[v].c_str(), {});
        t.query("INSERT INTO hall_schema (version) VALUES ($1)", {static_cast<int64_t>(v + 1)});
    }
}

// The same run sent twice at once: the one that lost the race finds the winner's entry.
Added SqlStore::add_run(const NewRun& run, Entry& entry) {
    try {
        return add_run_once(run, entry);
    } catch (const SqlConflict&) {
        // The first attempt's transaction was rolled back as the exception left it, so this one
        // starts afresh and can see the winner's row. A second conflict goes to the caller.
        return add_run_once(run, entry);
    }
}

Added SqlStore::add_run_once(const NewRun& run, Entry& entry) {
    const RunFacts& f = run.facts;
    const std::unique_ptr<SqlTransaction> t = begin();
    const std::vector<SqlRow> same = t->query(RUN_BY_KEY, {run.run_key});
    // One key with a different recording is a duplicate; with the same recording it is a repeat,
    // which gets its existing id and fresh places below.
    if (!same.empty() && same[0].at(1) != run.recording) return Added::DUPLICATE;
    // The claim precedes the lookup of the holder, so a name claimed just now is found as held by
    // this run. A run without a key hash claims nothing.
    if (same.empty() && !run.name_key_hash.empty())
        t->query(CLAIM_NAME, {f.name, run.name_key_hash, now_utc()});
    const std::vector<SqlRow> holder = t->query(NAME_HOLDER, {f.name});
    const bool held = !holder.empty() && holder[0].at(0) == run.name_key_hash;
    // A new run is refused when the name has a holder with another hash; returning without a
    // commit undoes the transaction. A repeated run is let through, as its row is already stored.
    if (same.empty() && !holder.empty() && !held) return Added::NAME_TAKEN;
    entry.name_held = held && !run.name_key_hash.empty();
    entry.id = same.empty() ? insert_run(*t, run) : std::stoll(same[0].at(0));
    entry.places = places_of(*t, f, entry.id);
    t->commit();
    return same.empty() ? Added::STORED : Added::REPEATED;
}

std::vector<StoredRun> SqlStore::top(const Board& board, int limit) {
    const std::unique_ptr<SqlTransaction> t = begin();
    std::vector<SqlRow> rows;
    switch (board.kind) {
        case Board::ALL:
            rows = t->query(top_all(dialect_), {int64_t{limit}});
            break;
        case Board::SEED:
            rows = t->query(TOP_SEED, {int64_t{board.seed}, int64_t{limit}});
            break;
        case Board::DAILY:
            rows = t->query(TOP_DAILY, {board.date, int64_t{limit}});
            break;
    }
    t->commit();
    std::vector<StoredRun> runs;
    // Places are the row's position counted from 1, so the statements must return the best run
    // first.
    for (const SqlRow& row : rows) runs.push_back(run_of(row, static_cast<int>(runs.size()) + 1));
    return runs;
}

std::vector<StoredRun> SqlStore::course_leaders(int rows) {
    const std::unique_ptr<SqlTransaction> t = begin();
    // The leading :: picks the function that supplies the statement; without it the name would
    // mean this method.
    const std::vector<SqlRow> leaders = t->query(::course_leaders(dialect_), {int64_t{rows}});
    t->commit();
    std::vector<StoredRun> runs;
    for (const SqlRow& row : leaders) {
        // Numbering restarts when the seed changes, so a course's rows must be adjacent and best
        // first: seeds 5, 5, 9 give places 1, 2, 1.
        const bool same_course = !runs.empty() && runs.back().facts.seed == std::stoi(row.at(6));
        runs.push_back(run_of(row, same_course ? runs.back().place + 1 : 1));
    }
    return runs;
}

std::optional<std::string> SqlStore::recording(int64_t id) {
    const std::unique_ptr<SqlTransaction> t = begin();
    const std::vector<SqlRow> rows = t->query(RECORDING_OF, {id});
    t->commit();
    if (rows.empty()) return std::nullopt;
    return rows[0].at(0);
}

int64_t SqlStore::run_count() {
    const std::unique_ptr<SqlTransaction> t = begin();
    const std::vector<SqlRow> rows = t->query(RUN_COUNT, {});
    t->commit();
    return std::stoll(rows.at(0).at(0));
}

bool SqlStore::reachable() {
    try {
        const std::unique_ptr<SqlTransaction> t = begin();
        t->query("SELECT 1", {});
        t->commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string SqlStore::secret(const std::string& name) {
    const std::unique_ptr<SqlTransaction> t = begin();
    t->query(ADD_SECRET, {name, random_hex(32)});
    // The secret is read back instead of returning the random value just made, so the caller gets
    // what the table holds.
    const std::vector<SqlRow> rows = t->query(SECRET_OF, {name});
    t->commit();
    return rows.at(0).at(0);
}
