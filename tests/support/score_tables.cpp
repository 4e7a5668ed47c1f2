/*
 * Joins ten formatted lines, numbered 9 down to 0, each with a carriage return inserted before its
 * last character.
 */
#include "support/score_tables.h"

#include "score/score_file.h"

std::string low_score_table() {
    std::string file;
    for (int i = 0; i < 10; ++i) {
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "old", 9 - i, 1, 1, 1, 2025, 12, 24, 18, 30, 0, "KQX");
        std::string text = line;
        file += text.insert(text.size() - 1, "\r");
    }
    return file;
}
