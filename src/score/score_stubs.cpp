// Placeholder bodies until the score records land.
#include "score/score_entry.h"
#include "score/score_file.h"
#include "score/score_list.h"

void create_score_file() {}
// The caller's table is left untouched, with no slots or scores filled in.
void load_score_table(ScoreTable*) {}
void format_score_line(char buffer[SCORE_SLOT_BYTES], const char*, int32_t, int16_t, int16_t,
                       int16_t, int16_t, int, int, int, int, int, const char*) {
    // Leaves a terminated, empty string.
    buffer[0] = 0;
}
void check_code(const char*, int32_t, int16_t, int16_t, int16_t, char code[3]) {
    // Three letters without a NUL, the same for every input.
    code[0] = code[1] = code[2] = 'A';
}
void save_score_table(const ScoreTable*) {}
int enter_score() { return 0; }
// Zero is the value for no key waiting.
uint16_t poll_key() { return 0; }
void sprinkle_sprite() {}
void show_score_list() {}
