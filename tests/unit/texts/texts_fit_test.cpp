// Every language of the table: each translated text takes the cells of its Japanese original
// (written as the game writes it, no row reaches further, every digit stands in the same cell,
// and the cursor ends on the same row, so that no layout moves and no number column shifts), and
// each record fills every field the frontends and the page read.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "platform/console.h"
#include "score/score_file.h"
#include "score/score_texts.h"
#include "texts/language_table.h"

namespace {

constexpr int ROWS = 25, COLS = 80;

// A row as cells: the digit itself, ' ' for a blank cell, '#' for any other.
struct Screen {
    std::vector<std::string> rows;
    int cursor_col, cursor_row;
};

Screen render(const GameTexts& texts, const std::function<void(const GameTexts&)>& write) {
    Machine m{MachineConfig{}};
    machine_bind(&m);
    write(texts);
    Screen s{{}, m.cursor_col(), m.cursor_row()};
    for (int row = 1; row <= ROWS; ++row) {
        std::string cells;
        for (int col = 1; col <= COLS; ++col) {
            const uint16_t code = m.text_code(col, row);
            cells += code == 0 || code == ' '     ? ' '
                     : code >= '0' && code <= '9' ? static_cast<char>(code)
                                                  : '#';
        }
        s.rows.push_back(cells);
    }
    machine_bind(nullptr);
    return s;
}

void write_format(int col, int row, const char* format, long value) {
    char line[160];
    std::snprintf(line, sizeof line, format, value);
    text_locate(col, row);
    console_write(line);
}

// The panel with small and with the widest values of its fields.
void write_panel(const GameTexts& t) {
    const long wide[] = {99999999, 9999999, 999, 9999};
    const char* formats[] = {t.score_format, t.points_format, t.chain_format, t.blocks_format};
    for (int i = 0; i < 4; ++i) {
        write_format(53, 8 + 2 * i, formats[i], i);
        write_format(53, 9 + 2 * i, formats[i], wide[i]);
    }
}

// Heading, eleven lines (the fourth in cyan) and the note, as after a game and before one.
void write_table(const GameTexts& t, bool listing) {
    console_write(listing ? t.score_list_heading : t.score_table_heading);
    char slot[SCORE_SLOT_BYTES];
    format_score_line(slot, "vrn", 12345678, 12, 3, 456, 2026, 1, 2, 3, 4, 5, "ABC");
    for (int place = 1; place <= 11; ++place) {
        const char* format = listing      ? t.score_list_line_format
                             : place == 4 ? t.score_table_new_line_format
                                          : t.score_table_line_format;
        char line[SCORE_SLOT_BYTES + 32];
        std::snprintf(line, sizeof line, format, place, t.place_word(place),
                      place == 1 ? DEFAULT_SCORE_LINE : slot);
        console_write(line);
    }
    console_write(t.score_column_note);
}

struct Case {
    const char* what;
    std::function<void(const GameTexts&)> write;
};

const Case CASES[] = {
    {"panel", write_panel},
    {"bonus notice", [](const GameTexts& t) { console_write(t.bonus_notice); }},
    {"STOP message", [](const GameTexts& t) { console_write(t.stop_message); }},
    {"score file made", [](const GameTexts& t) { console_write(t.score_file_created); }},
    {"table", [](const GameTexts& t) { write_table(t, false); }},
    {"listing", [](const GameTexts& t) { write_table(t, true); }},
};

size_t extent(const std::string& row) {
    const size_t last = row.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

const LanguageRecord& original() {
    return language_record(ORIGINAL_LANGUAGE);
}

// Every language but the original.
std::vector<const LanguageRecord*> translations() {
    std::vector<const LanguageRecord*> out;
    for (const LanguageRecord* record : languages()) {
        if (record->language != ORIGINAL_LANGUAGE) out.push_back(record);
    }
    return out;
}

std::vector<const char*> game_strings(const GameTexts& t) {
    return {t.score_format,
            t.points_format,
            t.chain_format,
            t.blocks_format,
            t.bonus_notice,
            t.stop_message,
            t.score_file_created,
            t.score_table_heading,
            t.score_list_heading,
            t.score_table_line_format,
            t.score_table_new_line_format,
            t.score_list_line_format,
            t.score_column_note};
}

TEST(Texts, EveryTranslatedTextFitsTheCellsOfItsJapaneseOriginal) {
    for (const LanguageRecord* language : translations()) {
        for (const Case& c : CASES) {
            const Screen ja = render(original().game, c.write);
            const Screen tr = render(language->game, c.write);
            const std::string what = std::string(language->code) + ": " + c.what;
            EXPECT_EQ(tr.cursor_row, ja.cursor_row) << what;
            for (int r = 0; r < ROWS; ++r) {
                const std::string& j = ja.rows[r];
                const std::string& e = tr.rows[r];
                EXPECT_LE(extent(e), extent(j)) << what << ", row " << r + 1 << "\n"
                                                << j << "\n"
                                                << e;
                for (int col = 0; col < COLS; ++col) {
                    const bool digit = std::isdigit(static_cast<unsigned char>(j[col])) ||
                                       std::isdigit(static_cast<unsigned char>(e[col]));
                    if (!digit) continue;
                    EXPECT_EQ(e[col], j[col]) << what << ", row " << r + 1 << "\n"
                                              << j << "\n"
                                              << e;
                }
            }
        }
    }
}

// A translation is plain ASCII, one cell a character; only the user glyphs (0xEB, 0xEC lead
// bytes) of the panel's labels and the bonus are shared with the original.
TEST(Texts, TranslationsArePlainAsciiBesideTheUserGlyphs) {
    for (const LanguageRecord* language : translations()) {
        for (const char* text : game_strings(language->game)) {
            for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
                if (*p < 0x80) continue;
                EXPECT_TRUE((*p == 0xEB || *p == 0xEC) && p[1] != 0) << language->code << text;
                ++p;
            }
        }
    }
}

TEST(Texts, EnglishPlacesAreOrdinals) {
    const std::pair<int, const char*> places[] = {{1, "st"},  {2, "nd"},  {3, "rd"},   {4, "th"},
                                                  {10, "th"}, {11, "th"}, {12, "th"},  {13, "th"},
                                                  {21, "st"}, {22, "nd"}, {111, "th"}, {101, "st"}};
    for (const auto& [place, word] : places) EXPECT_STREQ(LANGUAGE_EN.game.place_word(place), word);
    EXPECT_STREQ(LANGUAGE_JA.game.place_word(7), "\x88\xCA");
}

// The system's country picks the table.
TEST(Texts, TheMachinesLanguageChoosesTheTable) {
    for (const LanguageRecord* language : languages()) {
        MachineConfig config;
        config.language = language->language;
        Machine m(config);
        machine_bind(&m);
        EXPECT_EQ(&game_texts(), &language->game) << language->code;
        machine_bind(nullptr);
    }
}

// A record in its place, with a code and a country of its own, and every word filled: the
// window's, the core's, and the page's (the same words in the same order as the original's).
TEST(Texts, EveryRecordIsWhole) {
    std::set<std::string> codes;
    std::set<int> countries;
    for (size_t i = 0; i < languages().size(); ++i) {
        const LanguageRecord& r = *languages()[i];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(size_t(r.language), i);
        EXPECT_EQ(language_of_code(r.code), r.language);
        EXPECT_TRUE(codes.insert(r.code).second);
        EXPECT_TRUE(countries.insert(r.dos_country).second);
        EXPECT_NE(r.name, nullptr);
        for (const char* text : game_strings(r.game)) EXPECT_NE(text, nullptr);
        EXPECT_NE(r.game.place_word, nullptr);
        const WindowTexts& w = r.window;
        const ActionWords& a = w.actions;
        for (const char* text :
             {w.paused,          w.focus_paused, w.again,      w.help_title,   w.help_closes,
              w.in_game,         w.in_window,    w.panel,      w.digits,       w.close_once,
              w.close_twice,     a.left,         a.right,      a.up,           a.down,
              a.space,           a.enter,        a.backspace,  a.escape,       a.stop,
              a.pause,           a.screenshot,   a.fullscreen, a.fast_forward, a.help,
              r.core.end_message})
            EXPECT_TRUE(text != nullptr && *text != '\0');
        const CoreTexts& c = r.core;
        const CoreButtonTexts& b = c.buttons;
        for (const char* text : {b.left, b.right, b.cycle, b.drop, b.space, b.backspace, b.start,
                                 b.select, c.language_auto})
            EXPECT_TRUE(text != nullptr && *text != '\0');
        for (const CoreOptionText& o :
             {c.next_start, c.at_once, c.clock, c.pitch, c.language, c.aspect, c.volume})
            EXPECT_TRUE(o.label != nullptr && *o.label != '\0' && o.info != nullptr && *o.info);
        EXPECT_EQ(w.panel_words.size(), original().window.panel_words.size());
        ASSERT_EQ(r.page.size(), original().page.size());
        for (size_t k = 0; k < r.page.size(); ++k) {
            EXPECT_STREQ(r.page[k].id, original().page[k].id);
            EXPECT_TRUE(r.page[k].text != nullptr && *r.page[k].text != '\0') << r.page[k].id;
        }
    }
    std::set<std::string> ids;
    for (const PageWord& word : original().page) EXPECT_TRUE(ids.insert(word.id).second) << word.id;
    EXPECT_FALSE(language_of_code("xx").has_value());
}

}  // namespace
