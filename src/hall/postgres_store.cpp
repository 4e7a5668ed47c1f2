#include "hall/postgres_store.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pqxx/pqxx>

#include "hall/sql_store.h"

namespace {
constexpr size_t POOL_SIZE = 8;
// A request waits no longer than this for a pooled connection: the hall answers 503 instead.
constexpr auto POOL_WAIT = std::chrono::milliseconds(1000);
constexpr const char* CONNECT_TIMEOUT_S = "2";
// Servers that start together take turns to migrate.
constexpr int64_t MIGRATION_LOCK = 0x766f726e;

class ConnectionPool {
  public:
    explicit ConnectionPool(const std::string& url) : url_(url) {}
    std::unique_ptr<pqxx::connection> take() {
        std::unique_lock<std::mutex> hold(lock_);
        if (!freed_.wait_for(hold, POOL_WAIT, [&] { return !idle_.empty() || made_ < POOL_SIZE; }))
            throw std::runtime_error("every database connection is busy");
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
        ++made_;
        hold.unlock();
        try {
            auto c = std::make_unique<pqxx::connection>(url_);
            // The hall's statements read a few rows through indexes, but the planner's guesses
            // of some (a limit it cannot see) are high enough for JIT compilation, which costs
            // them 10 to 120 ms each time.
            c->set_variable("jit", "off");
            return c;
        } catch (...) {
            give_back(nullptr);
            throw;
        }
    }
    // A broken connection is dropped; the next take makes a new one.
    void give_back(std::unique_ptr<pqxx::connection> c) {
        std::lock_guard<std::mutex> hold(lock_);
        if (c && c->is_open())
            idle_.push_back(std::move(c));
        else
            --made_;
        freed_.notify_one();
    }

  private:
    std::string url_;
    std::mutex lock_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    size_t made_ = 0;
};

// A pooled connection held for one scope: given back, or dropped when it broke, however the
// scope ends (a transaction that cannot even begin included).
class Lease {
  public:
    explicit Lease(ConnectionPool& pool) : pool_(pool), connection_(pool.take()) {}
    ~Lease() { pool_.give_back(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pqxx::connection& connection() { return *connection_; }

  private:
    ConnectionPool& pool_;
    std::unique_ptr<pqxx::connection> connection_;
};

class PostgresTransaction : public SqlTransaction {
  public:
    explicit PostgresTransaction(ConnectionPool& pool) : lease_(pool), work_(lease_.connection()) {}
    std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params) override {
        std::vector<std::string> text;
        for (const SqlValue& v : params)
            text.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v))
                                                              : std::get<std::string>(v));
        pqxx::result result;
        try {
            result = work_.exec_params(sql, pqxx::prepare::make_dynamic_params(text));
        } catch (const pqxx::unique_violation& e) {
            throw SqlConflict(e.what());
        }
        std::vector<SqlRow> rows;
        for (const auto& r : result) {
            SqlRow row;
            for (const auto& field : r) row.push_back(field.is_null() ? "" : field.c_str());
            rows.push_back(std::move(row));
        }
        return rows;
    }
    void commit() override { work_.commit(); }

  private:
    Lease lease_;
    pqxx::work work_;  // aborts unless committed, before the lease gives its connection back
};

class PostgresStore : public SqlStore {
  public:
    explicit PostgresStore(const std::string& url) : SqlStore(SqlDialect::POSTGRESQL), pool_(url) {}
    void open() {
        const std::unique_ptr<SqlTransaction> t = begin();
        t->query("SELECT pg_advisory_xact_lock($1)", {MIGRATION_LOCK});
        migrate(*t, hall_migrations(SqlDialect::POSTGRESQL));
        t->commit();
    }

  protected:
    std::unique_ptr<SqlTransaction> begin() override {
        return std::make_unique<PostgresTransaction>(pool_);
    }

  private:
    ConnectionPool pool_;
};
}  // namespace

std::unique_ptr<HallStore> postgres_store_open(const std::string& url, std::string& error) {
    // A database host that does not answer costs a connection attempt 2 s, not the system's
    // TCP timeout (the URL's connect_timeout, or an operator's PGCONNECT_TIMEOUT, wins).
    setenv("PGCONNECT_TIMEOUT", CONNECT_TIMEOUT_S, 0);
    auto store = std::make_unique<PostgresStore>(url);
    try {
        store->open();
    } catch (const std::exception& e) {
        error = std::string("cannot open the hall's PostgreSQL database: ") + e.what();
        return nullptr;
    }
    return store;
}
