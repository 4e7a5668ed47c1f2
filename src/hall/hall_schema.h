#pragma once
// The hall's schema as migrations, and its statements, in the SQL both databases speak. Values
// are always parameters ($1, $2, ...); SQLite reads $N as a named parameter numbered by first use.
#include <string>
#include <vector>

enum class SqlDialect { SQLITE, POSTGRESQL };

// Migration k (from 1) brings the schema from version k - 1 to k.
std::vector<std::string> hall_migrations(SqlDialect dialect);

// The columns of a run, in the order of the parameters of INSERT_RUN and of the SELECTs.
extern const char* const INSERT_RUN;             // ..., $13 recording, $14 run_key; RETURNING id
const char* top_all(SqlDialect dialect);         // $1 limit
const char* course_leaders(SqlDialect dialect);  // $1 rows of each course: by course, then place
extern const char* const TOP_SEED;               // $1 seed, $2 limit
extern const char* const TOP_DAILY;              // $1 date, $2 limit
extern const char* const PLACE_ALL;              // $1 id
extern const char* const PLACE_SEED;             // $1 score, $2 id, $3 seed
extern const char* const PLACE_DAILY;            // $1 score, $2 id, $3 date
extern const char* const RUN_BY_KEY;             // $1 run_key
extern const char* const CLAIM_NAME;             // $1 name, $2 key_hash, $3 time; nothing when held
extern const char* const ADD_SECRET;             // $1 name, $2 value; nothing when there is one
extern const char* const SECRET_OF;              // $1 name
extern const char* const NAME_HOLDER;            // $1 name: its key_hash
extern const char* const RECORDING_OF;
extern const char* const RUN_COUNT;
