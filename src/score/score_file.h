#pragma once
// The score file: ten 80-byte lines, each with its check code; read, made and saved whole.
#include <cstdint>

constexpr int SCORE_LINES = 10;
constexpr int SCORE_SLOT_BYTES = 80;
// The most bytes the reader for ranking takes: ten full slots. What lies beyond cannot be part
// of the table, and a file without end is read no further.
constexpr int SCORE_READ_BYTES = SCORE_LINES * SCORE_SLOT_BYTES;

struct ScoreTable {
    char slots[SCORE_LINES][SCORE_SLOT_BYTES];
    int32_t scores[SCORE_LINES];
};

void create_score_file();
void load_score_table(ScoreTable* table);
void format_score_line(char buffer[SCORE_SLOT_BYTES], const char* name, int32_t score,
                       int16_t level, int16_t max_chain, int16_t blocks_cleared, int16_t year,
                       int month, int day, int hour, int minute, int second, const char code[3]);
void check_code(const char* name, int32_t score, int16_t level, int16_t max_chain,
                int16_t blocks_cleared, char code[3]);
void save_score_table(const ScoreTable* table);
