#pragma once
// The score file: ten 80-byte lines, each with its check code; read, made and saved whole.
#include <cstdint>
#include <string>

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
// A line as format_score_line writes it, read back.
struct ScoreLine {
    std::string name;  // the name's bytes (Shift JIS) without the padding before them
    int32_t score = 0;
    int level = 0, max_chain = 0, blocks_cleared = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char code[3] = {};
};
// False for a line that is not laid out so.
bool parse_score_line(const std::string& line, ScoreLine& out);
void check_code(const char* name, int32_t score, int16_t level, int16_t max_chain,
                int16_t blocks_cleared, char code[3]);
// 0, or -1 when the table did not reach the disk.
int save_score_table(const ScoreTable* table);
