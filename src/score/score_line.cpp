/*
 * Writes a result as one line of padded columns and reads such a line back. The name is cut out by
 * position, as it may hold blanks itself; the fields after it are scanned one after another, so a
 * number wider than its padding still reads.
 */
#include <cstdio>

#include "score/score_file.h"

namespace {
// " name 00001234 003 01 0012 2026/01/01 12:00:27 EUD": the name right-aligned in its field.
constexpr size_t NAME_COLUMN = 1, NAME_WIDTH = 16;
}  // namespace

void format_score_line(char buffer[SCORE_SLOT_BYTES], const char* name, int32_t score,
                       int16_t level, int16_t max_chain, int16_t blocks_cleared, int16_t year,
                       int month, int day, int hour, int minute, int second, const char code[3]) {
    // %16s pads but does not cut: a name over 16 bytes would shift the columns that
    // parse_score_line counts on.
    int len = snprintf(buffer, SCORE_SLOT_BYTES,
                       " %16s %08ld %03d %02d %04d %4d/%02d/%02d %02d:%02d:%02d %c%c%c\n", name,
                       static_cast<long>(score), level, max_chain, blocks_cleared, year, month, day,
                       hour, minute, second, code[0], code[1], code[2]);
    // Widened fields that overrun the slot still leave a whole line.
    if (len >= SCORE_SLOT_BYTES) {
        // The cut text fills bytes 0 to 78 with the NUL at 79, so byte 78 gives way to the LF.
        buffer[SCORE_SLOT_BYTES - 2] = '\n';
        buffer[SCORE_SLOT_BYTES - 1] = 0;
    }
}

bool parse_score_line(const std::string& line, ScoreLine& out) {
    // At least 18 bytes, so that the scan from offset 17 starts inside the line.
    if (line.size() < NAME_COLUMN + NAME_WIDTH + 1) return false;
    long score = 0;
    char code[4];
    // All 11 fields must convert; on failure `out` may already hold some of them.
    if (std::sscanf(line.c_str() + NAME_COLUMN + NAME_WIDTH, " %ld %d %d %d %d/%d/%d %d:%d:%d %3s",
                    &score, &out.level, &out.max_chain, &out.blocks_cleared, &out.year, &out.month,
                    &out.day, &out.hour, &out.minute, &out.second, code) != 11)
        return false;
    out.score = static_cast<int32_t>(score);
    for (int i = 0; i < 3 && code[i] != 0; ++i) out.code[i] = code[i];
    const std::string field = line.substr(NAME_COLUMN, NAME_WIDTH);
    const size_t first = field.find_first_not_of(' ');
    out.name = first == std::string::npos ? std::string() : field.substr(first);
    return true;
}
