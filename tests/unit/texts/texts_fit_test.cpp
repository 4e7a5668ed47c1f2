// Every English text takes the cells of its Japanese original: written as the game writes it,
// no English row reaches further, every digit stands in the same cell, and the cursor ends on
// the same row, so that no layout moves and no number column shifts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "platform/console.h"
#include "score/score_file.h"
#include "score/score_texts.h"
#include "texts/game_texts.h"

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

TEST(Texts, EveryEnglishTextFitsTheCellsOfItsJapaneseOriginal) {
    for (const Case& c : CASES) {
        const Screen ja = render(japanese_texts, c.write);
        const Screen en = render(english_texts, c.write);
        EXPECT_EQ(en.cursor_row, ja.cursor_row) << c.what;
        for (int r = 0; r < ROWS; ++r) {
            const std::string& j = ja.rows[r];
            const std::string& e = en.rows[r];
            EXPECT_LE(extent(e), extent(j)) << c.what << ", row " << r + 1 << "\n"
                                            << j << "\n"
                                            << e;
            for (int col = 0; col < COLS; ++col) {
                const bool digit = std::isdigit(static_cast<unsigned char>(j[col])) ||
                                   std::isdigit(static_cast<unsigned char>(e[col]));
                if (!digit) continue;
                EXPECT_EQ(e[col], j[col]) << c.what << ", row " << r + 1 << "\n" << j << "\n" << e;
            }
        }
    }
}

// English is plain ASCII, one cell a character; only the user glyphs (0xEB, 0xEC lead bytes)
// of the panel's labels and the bonus are shared with the original.
TEST(Texts, EnglishIsPlainAsciiBesideTheUserGlyphs) {
    const GameTexts& t = english_texts;
    for (const char* text :
         {t.score_format, t.points_format, t.chain_format, t.blocks_format, t.bonus_notice,
          t.stop_message, t.score_file_created, t.score_table_heading, t.score_list_heading,
          t.score_table_line_format, t.score_table_new_line_format, t.score_list_line_format,
          t.score_column_note}) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
            if (*p < 0x80) continue;
            EXPECT_TRUE((*p == 0xEB || *p == 0xEC) && p[1] != 0) << text;
            ++p;
        }
    }
}

TEST(Texts, EnglishPlacesAreOrdinals) {
    const std::pair<int, const char*> places[] = {{1, "st"},  {2, "nd"},  {3, "rd"},   {4, "th"},
                                                  {10, "th"}, {11, "th"}, {12, "th"},  {13, "th"},
                                                  {21, "st"}, {22, "nd"}, {111, "th"}, {101, "st"}};
    for (const auto& [place, word] : places) EXPECT_STREQ(english_texts.place_word(place), word);
    EXPECT_STREQ(japanese_texts.place_word(7), "\x88\xCA");
}

// The system's country picks the table.
TEST(Texts, TheMachinesLanguageChoosesTheTable) {
    for (const auto& [language, table] :
         {std::pair{Language::JA, &japanese_texts}, std::pair{Language::EN, &english_texts}}) {
        MachineConfig config;
        config.language = language;
        Machine m(config);
        machine_bind(&m);
        EXPECT_EQ(&game_texts(), table);
        machine_bind(nullptr);
    }
}

}  // namespace
