#include "score/score_file.h"

#include <cstring>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/timing.h"
#include "score/score_texts.h"
#include "texts/game_texts.h"

namespace {

constexpr int SCORE_FIELD_COLUMN = 18;
constexpr int SCORE_FIELD_CHARS = 9;
constexpr int SLOT_TEXT_MAX = SCORE_SLOT_BYTES - 2;  // room for the LF and the NUL

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The score field read as a signed decimal number: blanks, one sign, digits up to a non-digit.
int32_t score_field_value(const char* slot) {
    const char* field = slot + SCORE_FIELD_COLUMN;
    int i = 0;
    while (i < SCORE_FIELD_CHARS && is_blank(field[i])) ++i;
    bool negative = false;
    if (i < SCORE_FIELD_CHARS && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    int32_t value = 0;
    for (; i < SCORE_FIELD_CHARS && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

// A line cut at the slot's width must not end in half a double-byte character.
int cut_line_end(const char* text, int col, bool cut) {
    return cut && ends_in_lead_byte(text, col) ? col - 1 : col;
}

// Fills the slots line by line; lines beyond the tenth are not read, a longer line keeps its
// first 78 bytes, NUL bytes are dropped so that they cannot hide a line end, and no more than
// SCORE_READ_BYTES bytes are taken.
void read_slots(DosFile* file, ScoreTable* table) {
    int slot = 0;
    int col = 0;
    bool line_ended = false;
    bool cut = false;
    int budget = SCORE_READ_BYTES;
    for (int c; budget-- > 0 && (c = dos_getc(file)) >= 0;) {
        if (c == 0) continue;
        if (line_ended) {
            if (slot == SCORE_LINES - 1) break;
            ++slot;
            col = 0;
            line_ended = cut = false;
        }
        char* text = table->slots[slot];
        if (c == '\n') {
            col = cut_line_end(text, col, cut);
            text[col] = '\n';
            text[col + 1] = 0;
            line_ended = true;
        } else if (col < SLOT_TEXT_MAX) {
            text[col++] = static_cast<char>(c);
        } else {
            cut = true;
        }
    }
    col = cut_line_end(table->slots[slot], col, cut && !line_ended);
    table->slots[slot][col] = 0;
}

// Every slot but the tenth ends in its LF, so that a short file's lines never run together.
void end_lines(ScoreTable* table) {
    for (int i = 0; i < SCORE_LINES - 1; ++i) {
        char* text = table->slots[i];
        size_t len = strlen(text);
        if (len == 0 || text[len - 1] != '\n') {
            text[len] = '\n';
            text[len + 1] = 0;
        }
    }
}

// What a newly created file reads as: ten default lines, the last without its LF.
void fill_default(ScoreTable* table) {
    for (char* text : table->slots) strcpy(text, DEFAULT_SCORE_LINE);
    table->slots[SCORE_LINES - 1][strlen(DEFAULT_SCORE_LINE) - 1] = 0;
}

}  // namespace

void create_score_file() {
    DosFile* file = dos_open("vorn.scr", "w");
    if (!file) return;
    for (int i = 0; i < SCORE_LINES; ++i) dos_puts(file, DEFAULT_SCORE_LINE);
    if (dos_close(file) != 0) return;
    console_write(game_texts().score_file_created);
    DosFile* append = dos_open("vorn.scr", "r+b");
    if (append) {
        if (dos_seek(append, 0, DOS_SEEK_END) == 0) dos_write(append, "\x1A", 1);
        dos_close(append);
    }
    delay_ms(1000);
}

void load_score_table(ScoreTable* table) {
    memset(table, 0, sizeof *table);
    DosFile* file = dos_open("vorn.SCR", "r");
    if (file) {
        read_slots(file, table);
        dos_close(file);
        end_lines(table);
    } else {
        fill_default(table);
    }
    for (int i = 0; i < SCORE_LINES; ++i) table->scores[i] = score_field_value(table->slots[i]);
}

int save_score_table(const ScoreTable* table) {
    DosFile* file = dos_open("vorn.scr", "w");
    if (!file) return -1;
    for (const char* text : table->slots) dos_puts(file, text);
    return dos_close(file);
}
