#include "hall/run_outcome.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "frontend/common/text_lines.h"
#include "game/play_state.h"
#include "machine/cp932.h"

namespace {
constexpr size_t NAME_COLUMN = 1, NAME_WIDTH = 16;

// "  name 00001234 003 01 0012 2026/01/01 12:00:27 EUD": the fields behind the name.
bool parse_line(const std::string& line, RunFacts& facts, long& score) {
    if (line.size() < NAME_COLUMN + NAME_WIDTH + 1) return false;
    int level, chain, blocks;
    DateTime& at = facts.entered_at;
    char code[4];
    if (std::sscanf(line.c_str() + NAME_COLUMN + NAME_WIDTH, " %ld %d %d %d %d/%d/%d %d:%d:%d %3s",
                    &score, &level, &chain, &blocks, &at.year, &at.month, &at.day, &at.hour,
                    &at.minute, &at.second, code) != 11)
        return false;
    std::string name = line.substr(NAME_COLUMN, NAME_WIDTH);
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size()
                                                                   : name.find_first_not_of(' '));
    if (!cp932_to_utf8(name, facts.name)) facts.name += "?";
    return level == ::level && chain == max_chain && blocks == ::blocks_cleared;
}
}  // namespace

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

bool run_outcome_game_over() {
    return pit_cell(2, 0) != CELL_EMPTY || pit_cell(3, 0) != CELL_EMPTY ||
           pit_cell(4, 0) != CELL_EMPTY;
}

bool run_outcome_read(const std::string& before, const std::string& after, RunFacts& facts,
                      std::string& reason) {
    const std::vector<std::string> old_lines = text_lines(before), new_lines = text_lines(after);
    size_t i = 0;
    while (i < new_lines.size() && i < old_lines.size() && new_lines[i] == old_lines[i]) ++i;
    if (after == before || i == new_lines.size()) {
        reason = "no name was entered: the score did not enter the table it started from";
        return false;
    }
    long line_score = 0;
    facts.score = ::score;
    facts.level = ::level;
    facts.max_chain = ::max_chain;
    facts.blocks_cleared = ::blocks_cleared;
    if (!parse_line(new_lines[i], facts, line_score) || line_score != ::score) {
        reason = "the score file's new line does not match the game's result";
        return false;
    }
    return true;
}
