/*
 * Lays out one score line in fixed columns: one blank and a 16-cell name put the score at column
 * 18, where the table reader looks for it. With no field over its width the line is 62 characters
 * and an LF.
 */
#include <cstdio>

#include "score/score_file.h"

void format_score_line(char buffer[SCORE_SLOT_BYTES], const char* name, int32_t score,
                       int16_t level, int16_t max_chain, int16_t blocks_cleared, int16_t year,
                       int month, int day, int hour, int minute, int second, const char code[3]) {
    int len = snprintf(buffer, SCORE_SLOT_BYTES,
                       " %16s %08ld %03d %02d %04d %4d/%02d/%02d %02d:%02d:%02d %c%c%c\n", name,
                       static_cast<long>(score), level, max_chain, blocks_cleared, year, month, day,
                       hour, minute, second, code[0], code[1], code[2]);
    // Widened fields that overrun the slot still leave a whole line.
    if (len >= SCORE_SLOT_BYTES) {
        buffer[SCORE_SLOT_BYTES - 2] = '\n';
        buffer[SCORE_SLOT_BYTES - 1] = 0;
    }
}
