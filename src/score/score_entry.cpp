#include "score/score_entry.h"

#include <cstdio>
#include <cstring>

#include "game/cues.h"
#include "game/play_state.h"
#include "game/program_state.h"
#include "gfx/glyph.h"
#include "music/music.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "score/kept_lines.h"
#include "score/score_texts.h"
#include "texts/game_texts.h"

namespace {

constexpr int16_t SCORE_SONG = 5;
constexpr int NAME_COL = 39;
constexpr int NAME_ROW = 13;
constexpr int PROMPT_X = 120;
constexpr int PROMPT_Y = 192;
constexpr int PROMPT_STEP = 16;
constexpr int PROMPT_COLOUR = 15;

thread_local char stored_line[SCORE_SLOT_BYTES];

struct EntryStamp {
    DosTime time;
    DosDate date;
};

// The check code is computed from the same name and counters that go into the line, so the two
// agree.
void make_entry_line(char line[SCORE_SLOT_BYTES], const char* name, const EntryStamp& stamp) {
    char code[3];
    check_code(name, score, level, max_chain, blocks_cleared, code);
    format_score_line(line, name, score, level, max_chain, blocks_cleared,
                      static_cast<int16_t>(stamp.date.year), stamp.date.month, stamp.date.day,
                      stamp.time.hour, stamp.time.minute, stamp.time.second, code);
}

// The new line takes the slot of its place; the lines below move down and the tenth is dropped.
void insert_line(ScoreTable* table, int place, const char line[SCORE_SLOT_BYTES]) {
    // Copies from the bottom up, so that no slot is overwritten before it has moved: for place 7,
    // slot 8 goes to 9, then 7 to 8. Only the slots move; table->scores keeps the old order and
    // must not be used for ranking afterwards.
    for (int i = SCORE_LINES - 1; i > place; --i)
        memcpy(table->slots[i], table->slots[i - 1], SCORE_SLOT_BYTES);
    memcpy(table->slots[place], line, SCORE_SLOT_BYTES);
}

// Another run may have rewritten the file since it was read for ranking: the line is ranked
// again against the file as it is now, read and rewritten under its lock, together with the
// lines of runs that could not have the lock. The place it took. A run that cannot have the
// lock keeps its line for the next run, and shows it at its place.
int store_line(ScoreTable* table, const char line[SCORE_SLOT_BYTES]) {
    const int lock = dos_lock("vorn.scr");
    if (lock == DOS_LOCK_GAVE_UP) {
        keep_line(line);
        const int place = score_place(table, score);
        if (place < SCORE_LINES) insert_line(table, place, line);
        return place;
    }
    load_score_table(table);
    int kept_lock = -1;
    const bool kept = take_kept_lines(table, &kept_lock);
    const int place = score_place(table, score);
    if (place < SCORE_LINES) {
        insert_line(table, place, line);
        std::memcpy(stored_line, line, SCORE_SLOT_BYTES);
    }
    const bool saved = (kept || place < SCORE_LINES) && save_score_table(table) == 0;
    if (kept) release_kept_lines(kept_lock, saved);
    dos_unlock(lock);
    return place;
}

int take_entry(ScoreTable* table) {
    EntryStamp stamp;
    // The stamp is taken before the prompt, so the time spent typing does not count.
    dos_get_time(&stamp.time);
    dos_get_date(&stamp.date);
    text_clear();
    text_locate(NAME_COL, NAME_ROW);
    cursor_show();
    // Keys left over from play would otherwise become the first letters of the name.
    flush_keys();
    gfx_display_page(1);
    glyph_text_draw(PROMPT_X, PROMPT_Y, PROMPT_STEP, NAME_PROMPT_TEXT, PROMPT_COLOUR);
    char name[NAME_BYTES + 1];
    enter_name(name);
    flush_keys();
    char line[SCORE_SLOT_BYTES];
    make_entry_line(line, name, stamp);
    return store_line(table, line);
}

void show_score_table(const ScoreTable* table, int place) {
    text_clear();
    console_write(game_texts().score_table_heading);
    cursor_hide();
    gfx_start();
    flush_keys();
    const GameTexts& texts = game_texts();
    for (int i = 0; i < SCORE_LINES; ++i) {
        char text[SCORE_SLOT_BYTES + 32];
        // place counts from 0 and the printed number from 1. A place of SCORE_LINES matches no
        // row, so nothing is highlighted.
        snprintf(text, sizeof text,
                 i == place ? texts.score_table_new_line_format : texts.score_table_line_format,
                 i + 1, texts.place_word(i + 1), table->slots[i]);
        console_write(text);
    }
    console_write(game_texts().score_column_note);
}

}  // namespace

// Expects scores in descending order. With 500, 300, 300, 100 a result of 300 gets place 1, above
// the older equal ones.
int score_place(const ScoreTable* table, int32_t result) {
    int place = 0;
    while (place < SCORE_LINES && table->scores[place] > result) ++place;
    return place;
}

int enter_score() {
    ScoreTable table;
    load_score_table(&table);
    text_clear();
    int place = score_place(&table, score);
    music_select(SCORE_SONG);
    music_start();
    if (place < SCORE_LINES) place = take_entry(&table);
    show_score_table(&table, place);
    flush_keys();
    return key_get();
}

std::string stored_score_line() {
    const std::string slot(stored_line, strnlen(stored_line, SCORE_SLOT_BYTES));
    return slot.substr(0, slot.find('\n'));
}

StateBlock stored_line_state() {
    return state_block(stored_line);
}

void score_entry_reset() {
    std::memset(stored_line, 0, SCORE_SLOT_BYTES);
}
