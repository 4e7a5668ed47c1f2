/*
 * Supplies SqlStore with transactions on a single SQLite connection shared by the threads of the
 * process. A transaction first takes the store's mutex, then SQLite's write lock, and keeps the
 * mutex until it is destroyed, not just until commit. A thread must therefore let one transaction
 * go before it begins another. Failures are thrown as std::runtime_error with SQLite's message,
 * except while opening, where they become the error text and a null store.
 */
#include "hall/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

#include "hall/sql_store.h"

namespace {
// A locked database is waited for this long, then the request is answered 503.
constexpr int BUSY_TIMEOUT_MS = 800;
// Bounds the wait for other threads here, while the busy timeout bounds the wait for other
// connections; a request may meet both in turn.
constexpr auto TURN_WAIT = std::chrono::milliseconds(800);

// The one connection's turn, given up when the wait is too long.
std::unique_lock<std::timed_mutex> turn(std::timed_mutex& lock) {
    std::unique_lock<std::timed_mutex> hold(lock, TURN_WAIT);
    if (!hold.owns_lock()) throw std::runtime_error("sqlite: the database is busy");
    return hold;
}

class SqliteTransaction : public SqlTransaction {
  public:
    SqliteTransaction(sqlite3* db, std::timed_mutex& lock) : db_(db), hold_(turn(lock)) {
        // IMMEDIATE takes the write lock at once, so a transaction that reads first and writes
        // later cannot find another writer in between. If this throws, the destructor body does
        // not run, but hold_ is still released.
        exec("BEGIN IMMEDIATE");
    }
    ~SqliteTransaction() override {
        // Runs before the members are destroyed, so the mutex is still held during the rollback.
        if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* raw = nullptr;
        // Compiles just the first statement in the text, so each call must pass a single one.
        if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) fail();
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        for (size_t i = 0; i < params.size(); ++i) bind(raw, i, params[i]);
        std::vector<SqlRow> rows;
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                // The text is fetched before its length, because the fetch may convert the column
                // and change the byte count. The explicit length keeps embedded zero bytes, and
                // NULL becomes an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                row.emplace_back(text ? std::string(text, sqlite3_column_bytes(raw, c)) : "");
            }
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) fail();
        return rows;
    }
    void commit() override {
        exec("COMMIT");
        // Set after COMMIT succeeds, so a failed commit still leads to a rollback.
        committed_ = true;
    }

  private:
    // $N by name: SQLite numbers named parameters in the order they first appear.
    void bind(sqlite3_stmt* stmt, size_t i, const SqlValue& value) {
        const int at = sqlite3_bind_parameter_index(stmt, ("$" + std::to_string(i + 1)).c_str());
        if (at == 0)
            throw std::runtime_error("statement without parameter $" + std::to_string(i + 1));
        const int rc =
            std::holds_alternative<int64_t>(value)
                ? sqlite3_bind_int64(stmt, at, std::get<int64_t>(value))
                : sqlite3_bind_text(stmt, at, std::get<std::string>(value).data(),
                                    static_cast<int>(std::get<std::string>(value).size()),
                                    SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) fail();
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() {
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    std::unique_lock<std::timed_mutex> hold_;
    bool committed_ = false;
};

class SqliteStore : public SqlStore {
  public:
    explicit SqliteStore(sqlite3* db) : SqlStore(SqlDialect::SQLITE), db_(db) {}
    ~SqliteStore() override { sqlite3_close(db_); }
    // Separate from the constructor, so a throw here leaves a complete object whose destructor
    // closes the connection.
    void open() {
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        const std::unique_ptr<SqlTransaction> t = begin();
        migrate(*t, hall_migrations(SqlDialect::SQLITE));
        t->commit();
    }

  protected:
    std::unique_ptr<SqlTransaction> begin() override {
        return std::make_unique<SqliteTransaction>(db_, lock_);
    }

  private:
    sqlite3* db_;
    std::timed_mutex lock_;  // one connection, one transaction at a time
};
}  // namespace

std::unique_ptr<HallStore> sqlite_store_open(const std::string& file, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    // The store takes the handle before rc is checked, because a failed open can still return one
    // that must be closed; closing a null handle does nothing.
    auto store = std::make_unique<SqliteStore>(db);
    try {
        if (rc != SQLITE_OK) throw std::runtime_error(db ? sqlite3_errmsg(db) : "out of memory");
        store->open();
    } catch (const std::exception& e) {
        error = "cannot open the hall's database " + file + ": " + e.what();
        return nullptr;
    }
    return store;
}
