/*
 * Converts boards between their text and Board, and chooses the database backend by the prefix of
 * its name. Text made from a parsed board parses back to the same board, though leading zeros go:
 * "seed/007" returns as "seed/7".
 */
#include "hall/hall_store.h"

#include "frontend/common/options.h"
#include "hall/postgres_store.h"
#include "hall/sqlite_store.h"

namespace {
// A seed is hour + minute + second, so 23:59:59 gives the largest, 141.
constexpr int MAX_SEED = 23 + 59 + 59;
}

bool board_parse(const std::string& text, Board& board) {
    if (text == "all") {
        board = {};
        return true;
    }
    if (text.rfind("seed/", 0) == 0) {
        const std::string n = text.substr(5);
        if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos)
            return false;
        // Three digits at most keep std::stoi from throwing. The board is filled before the range
        // check, so "seed/142" returns false but leaves it changed.
        board = {Board::SEED, std::stoi(n), ""};
        return board.seed <= MAX_SEED;
    }
    DateTime d;
    if (text.rfind("daily/", 0) == 0 && parse_date(text.substr(6), d)) {
        board = {Board::DAILY, 0, text.substr(6)};
        return true;
    }
    return false;
}

std::string board_text(const Board& board) {
    if (board.kind == Board::SEED) return "seed/" + std::to_string(board.seed);
    if (board.kind == Board::DAILY) return "daily/" + board.date;
    return "all";
}

std::unique_ptr<HallStore> hall_store_open(const std::string& db, std::string& error) {
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
        return postgres_store_open(db, error);
    return sqlite_store_open(db, error);
}
