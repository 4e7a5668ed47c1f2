/*
 * Turns the result of a finished replay into the facts the hall stores, refusing one whose table
 * line is empty or cannot be parsed. The date formatters write zero-padded text, the form
 * sql_store.cpp stores and parses back.
 */
#include "hall/run_outcome.h"

#include <cstdio>

#include "machine/cp932.h"
#include "score/score_file.h"

std::string date_text(const DateTime& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string date_time_text(const DateTime& d) {
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", d.hour, d.minute, d.second);
    return date_text(d) + text;
}

bool run_outcome_read(const GameResult& result, RunFacts& facts, std::string& reason) {
    if (result.table_line.empty()) {
        reason = "no name was entered: the score did not enter the table it started from";
        return false;
    }
    // Assigns the base part alone, so the seed and the other fields RunFacts adds keep what the
    // caller set.
    static_cast<GameResult&>(facts) = result;
    ScoreLine line;
    if (!parse_score_line(result.table_line, line)) {
        reason = "the score file's new line does not match the game's result";
        return false;
    }
    facts.entered_at = {line.year, line.month, line.day, line.hour, line.minute, line.second};
    // A name that fails to convert is marked with a question mark; the run still counts.
    if (!cp932_to_utf8(line.name, facts.name)) facts.name += "?";
    return true;
}
