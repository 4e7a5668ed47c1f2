#pragma once
// Where accepted runs live: SQLite (one file) or PostgreSQL (shared by several servers), with
// one schema and one list of migrations for both. Every statement takes its values as
// parameters; one transaction per accepted run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/run_facts.h"

// A board: all runs, the runs of one seed, or the daily runs of one date.
struct Board {
    enum Kind { ALL, SEED, DAILY };
    Kind kind = ALL;
    int seed = 0;
    std::string date;  // YYYY-MM-DD
};

// "all", "seed/N" (0-141) or "daily/YYYY-MM-DD"; false for anything else.
bool board_parse(const std::string& text, Board& board);
std::string board_text(const Board& board);

struct StoredRun {
    int64_t id = 0;
    int place = 0;  // on the board it was read from
    RunFacts facts;
};

// The places a new run took.
struct Places {
    int all = 0;
    int board = 0;  // on its seed's board, or its day's for a daily run
};

// A run to store: what its replay found, the recording, the key that tells it from every other
// run, and the hash of the secret of the client that sent it (empty: none).
struct NewRun {
    RunFacts facts;
    std::string recording;
    std::string run_key;
    std::string name_key_hash;
};

// Where a stored run stands, and whether its name is held by the secret that sent it.
struct Entry {
    int64_t id = 0;
    Places places;
    bool name_held = false;
};

enum class Added {
    STORED,
    REPEATED,    // this very recording is stored already: a client's retry
    DUPLICATE,   // another recording of that key is stored
    NAME_TAKEN,  // the name is held by another client's secret
};

class HallStore {
  public:
    virtual ~HallStore() = default;
    // The run, its recording and the claim on its name, in one transaction; its entry when
    // STORED or REPEATED. A name is claimed by the first run that carries a secret.
    virtual Added add_run(const NewRun& run, Entry& entry) = 0;
    virtual std::vector<StoredRun> top(const Board& board, int limit) = 0;
    // The first `rows` of every course's board that has runs, in one read: by course, then place.
    virtual std::vector<StoredRun> course_leaders(int rows) = 0;
    virtual std::optional<std::string> recording(int64_t id) = 0;
    virtual int64_t run_count() = 0;
    // The secret of that name, shared by every hall on the database: made at its first use.
    virtual std::string secret(const std::string& name) = 0;
    // True when the database answers now.
    virtual bool reachable() = 0;
};

// "postgresql://..." or "postgres://..." for PostgreSQL, anything else a SQLite file name.
// Brings the schema up to date. Null with a message in `error` when it cannot be opened.
std::unique_ptr<HallStore> hall_store_open(const std::string& db, std::string& error);
