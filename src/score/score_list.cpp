/*
 * Lists the score file over a dimmed screen and waits for a key. show_score_list() sets the
 * palette tone, list_lines() numbers and prints what read_list_line() hands it, and one byte
 * budget runs through all the lines. A missing file still gives the heading, the note and the
 * wait.
 */
#include "score/score_list.h"

#include <cstdio>

#include "game/cues.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "texts/game_texts.h"

namespace {

constexpr int LIST_LINE_BYTES = 80;
constexpr int DIM_TONE = 40;

void list_lines(DosFile* file) {
    char line[LIST_LINE_BYTES];
    int budget = LIST_READ_BYTES;
    for (int number = 1; read_list_line(file, line, &budget); ++number) {
        char text[LIST_LINE_BYTES + 32];
        const GameTexts& texts = game_texts();
        snprintf(text, sizeof text, texts.score_list_line_format, number, texts.place_word(number),
                 line);
        console_write(text);
    }
}

}  // namespace

bool read_list_line(DosFile* file, char line[80], int* budget) {
    int len = 0;
    bool cut = false;
    // The budget is tested before the read, so no byte is taken once it is spent. Dropped bytes
    // count too.
    for (int c; *budget > 0 && (c = dos_getc(file)) >= 0;) {
        --*budget;
        if (c == 0) continue;
        if (c == '\n') {
            if (cut && ends_in_lead_byte(line, len)) --len;
            line[len] = '\n';
            line[len + 1] = 0;
            return true;
        }
        // Stopping at 78 leaves line[78] for the LF and line[79] for the NUL.
        if (len < LIST_LINE_BYTES - 2)
            line[len++] = static_cast<char>(c);
        else
            cut = true;
    }
    // The buffer has no terminator here, so the caller must not print it.
    return false;
}

void show_score_list() {
    palette_tone() = DIM_TONE;
    DosFile* file = dos_open("vorn.scr", "r");
    palette_apply();
    console_write(game_texts().score_list_heading);
    if (file) {
        list_lines(file);
        dos_close(file);
    }
    console_write(game_texts().score_column_note);
    flush_keys();
    key_get();
    palette_tone() = 100;
    palette_apply();
}
