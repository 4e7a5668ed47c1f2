#pragma once
// The hall's store over any SQL database that runs the statements of hall_schema.h; a
// database supplies transactions that run a statement with parameters.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "hall/hall_schema.h"
#include "hall/hall_store.h"

using SqlValue = std::variant<int64_t, std::string>;

// Thrown by a statement that broke a unique index because a transaction at the same moment
// stored the same row first.
struct SqlConflict : std::runtime_error {
    using std::runtime_error::runtime_error;
};
using SqlRow = std::vector<std::string>;  // every column as text

class SqlTransaction {
  public:
    virtual ~SqlTransaction() = default;  // rolls back unless committed
    virtual std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params) = 0;
    virtual void commit() = 0;
};

class SqlStore : public HallStore {
  public:
    explicit SqlStore(SqlDialect dialect) : dialect_(dialect) {}
    Added add_run(const NewRun& run, Entry& entry) override;
    std::vector<StoredRun> top(const Board& board, int limit) override;
    std::vector<StoredRun> course_leaders(int rows) override;
    std::optional<std::string> recording(int64_t id) override;
    int64_t run_count() override;
    bool reachable() override;
    std::string secret(const std::string& name) override;

  protected:
    // Throws std::runtime_error when the database fails.
    virtual std::unique_ptr<SqlTransaction> begin() = 0;
    // Applies what `migrations` holds beyond the stored version; the caller holds the lock
    // that keeps two servers from migrating at once.
    static void migrate(SqlTransaction& t, const std::vector<std::string>& migrations);

  private:
    Added add_run_once(const NewRun& run, Entry& entry);

    SqlDialect dialect_;
};
