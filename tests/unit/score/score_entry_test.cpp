/*
 * Runs score entry from typed keys to the score file and the screen. A test writes a score file,
 * sets a result and queues its keys; run_entry then plays the whole entry in one go, so everything
 * must be prepared before that call. Afterwards the test compares the file's bytes, the text rows,
 * the row colours, and the key, song and playing state kept by run_entry. A snapshot taken at a
 * chosen machine time shows the screen in the middle of the input.
 */
#include "score/score_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_result.h"
#include "game/play_state.h"
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/console.h"
#include "score/score_list.h"
#include "score/score_texts.h"
#include "score_machine.h"
#include "texts/language_table.h"

namespace {

// Strips the end only: leading spaces are part of the column layout and must still match.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// A table row as the dump shows it: "      %2d 位  " and the line.
std::string table_row(int number, const std::string& line) {
    char head[16];
    snprintf(head, sizeof head, "      %2d ", number);
    return trimmed(head + utf8("\x88\xCA  ") + utf8(line));
}

// Everything but the name and the result is fixed, so lines made here differ in those two alone.
std::string entry(const char* name, int32_t result) {
    char buffer[SCORE_SLOT_BYTES];
    format_score_line(buffer, name, result, 1, 1, 1, 2026, 1, 1, 0, 0, 0, "AAA");
    return buffer;
}

const std::string DEFAULT = DEFAULT_SCORE_LINE;
const std::string NOTE = utf8(LANGUAGE_JA.game.score_column_note + 3);
const std::string HEADING = trimmed(utf8(LANGUAGE_JA.game.score_table_heading + 4));

class EnterScore : public ScoreMachine {
  protected:
    void set_result(int32_t s, int16_t l, int16_t c, int16_t b) {
        score = s;
        level = l;
        max_chain = c;
        blocks_cleared = b;
    }
    // Runs score entry with the music loaded; song 5 is the only one with the note A.
    void run_entry() {
        write_data("vorn.bgm", "c*c*c*c*a*c*c*");
        run([&] {
            music_init(4096);
            music_load("vorn.bgm", 140, 0);
            key_ = enter_score();
            // Song and playing state are read before music_stop, so they show what enter_score
            // left behind.
            song_ = song_store.current_song;
            playing_ = music_player.playing;
            music_stop();
            music_finish();
        });
    }
    int cyan_rows() const {
        int rows = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                if ((machine().text_attr(c, r) & 7) == 6) {
                    // Packs the row numbers in base 100, top row first: cyan text in rows 6 and 7
                    // gives 607, in row 6 alone 6, and none gives 0. The break counts a row once
                    // however many cells are cyan.
                    rows = rows * 100 + r;
                    break;
                }
        return rows;
    }
    int key_ = -1;
    int song_ = -1;
    int playing_ = -1;
};

TEST_F(EnterScore, TypedNameEntersTheFileStampedWhenInputBegan) {
    // One second before the new year: a stamp taken after the typing, instead of when input began,
    // could already show 2027.
    boot(DateTime{2026, 12, 31, 23, 59, 59});
    write_file(new_score_file());
    set_result(1500, 7, 3, 120);
    type("abc");
    // Must stand between the name and Return. The next key's time is then Return's, and a
    // twentieth of a second earlier the whole name is on screen but not yet entered.
    snapshot_.at = next_key_time() - NS_PER_SECOND / 20;
    press(HostKeyKind::RETURN);
    // Return ends the name; this key then ends the wait at the table and becomes enter_score's
    // result.
    type("z");
    run_entry();

    char code[3];
    check_code("abc", 1500, 7, 3, 120, code);
    char line[SCORE_SLOT_BYTES];
    format_score_line(line, "abc", 1500, 7, 3, 120, 2026, 12, 31, 23, 59, 59, code);
    // The name is set to the right in 16 columns that begin at byte 1, so three letters follow 13
    // spaces.
    EXPECT_EQ(std::string(line + 1, 16), std::string(13, ' ') + "abc");
    std::string expected = disk_line(line);
    // The new line and nine of the old ones: the file stays at ten lines of 64 bytes, 640 in all.
    for (int i = 0; i < 9; ++i) expected += disk_line(DEFAULT);
    EXPECT_EQ(read_file(), expected);
    EXPECT_EQ(read_file().size(), 640u);
    EXPECT_EQ(game_result().table_line + "\n", line);

    ASSERT_TRUE(snapshot_.taken);
    EXPECT_EQ(dump_row(snapshot_.dump, 13), std::string(38, ' ') + "abc");
    EXPECT_EQ(snapshot_.display_page, 1);

    EXPECT_EQ(row(4), HEADING);
    EXPECT_EQ(row(6), table_row(1, line));
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(row(5 + i), table_row(i, DEFAULT)) << i;
    EXPECT_EQ(row(17), "");
    EXPECT_EQ(row(18), NOTE);
    EXPECT_EQ(cyan_rows(), 6);
    EXPECT_EQ(m().gfx_display_page(), 0);
    EXPECT_EQ(key_, 'z');
    EXPECT_EQ(song_, 5);
    EXPECT_EQ(playing_, 1);
}

// The place counts from 0, so place 0 is the first line of the table.
struct PlaceCase {
    const char* what;
    int32_t result;
    int place;
};

// GoogleTest finds this by its name and prints the case's text in place of its raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class EntryPlace : public EnterScore, public testing::WithParamInterface<PlaceCase> {};

TEST_P(EntryPlace, NewLineGoesAboveEqualScoresAndTheTenthIsLost) {
    const PlaceCase& c = GetParam();
    std::vector<std::string> old;
    std::string file;
    for (int i = 0; i < 10; ++i) {
        // Names 'a' to 'j' with results 1000, 900 and so on down to 100, so a line that moved can
        // be told by its name.
        old.push_back(entry(std::string(1, static_cast<char>('a' + i)).c_str(), 1000 - 100 * i));
        file += disk_line(old.back());
    }
    write_file(file);
    set_result(c.result, 1, 1, 1);
    type("N");
    press(HostKeyKind::RETURN);
    type(" ");
    run_entry();

    std::string disk = read_file();
    std::vector<std::string> lines;
    // Each piece keeps its CR LF, so a wrong line end shows in the comparison too.
    for (size_t at = 0, end; (end = disk.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(disk.substr(at, end - at + 2));
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        if (i == c.place)
            EXPECT_EQ(lines[i].substr(0, 27),
                      "                N " + entry("", c.result).substr(18, 9));
        else
            EXPECT_EQ(lines[i], disk_line(old[i < c.place ? i : i - 1])) << i;
    }
    EXPECT_EQ(cyan_rows(), 6 + c.place);
}

const PlaceCase ENTRY_PLACES[] = {
    {"equal to the first line", 1000, 0},
    {"equal to a middle line", 500, 5},
    {"equal to the last line", 100, 9},
    {"above all", 99999, 0},
};

INSTANTIATE_TEST_SUITE_P(Results, EntryPlace, testing::ValuesIn(ENTRY_PLACES));

TEST_F(EnterScore, ResultBelowAllTenShowsTheFileUnchanged) {
    write_file(new_score_file());
    set_result(999, 9, 9, 9);
    snapshot_.at = NS_PER_SECOND / 2;
    // No name is asked for, so this first key already ends the wait at the table.
    type("a");
    run_entry();

    EXPECT_EQ(read_file(), new_score_file());
    EXPECT_EQ(game_result().table_line, "");
    EXPECT_EQ(key_, 'a');
    EXPECT_EQ(song_, 5);
    EXPECT_EQ(playing_, 1);
    EXPECT_EQ(snapshot_.display_page, 0) << "no name input";
    EXPECT_EQ(cyan_rows(), 0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(row(5 + i), table_row(i, DEFAULT)) << i;
    EXPECT_EQ(row(16), "");
    EXPECT_EQ(row(17), NOTE) << "the tenth line has no LF, so the note is one row higher";
}

TEST_F(EnterScore, BlankNameAndDoubleByteNameEnterTheFile) {
    write_file(new_score_file());
    set_result(2000, 1, 1, 1);
    type("   ");
    press(HostKeyKind::RETURN);
    type(" ");
    run_entry();
    // One space, the 16 columns of the name and one more space: blanks count as a name.
    EXPECT_EQ(read_file().substr(0, 18), std::string(18, ' '));

    boot(DateTime{});
    set_result(3000, 1, 1, 1);
    // Fifteen letters leave one column, too little for the two-byte character that follows. No
    // Return is typed: the input ends all the same, and the file gets the fifteen letters with no
    // half character.
    type("ABCDEFGHIJKLMNO");
    // The input method hands over both bytes at once; the trail byte that did not fit is flushed.
    type_together("\x82\xA0");
    type("z");
    run_entry();
    EXPECT_EQ(read_file().substr(0, 19), "  ABCDEFGHIJKLMNO 0");
    EXPECT_EQ(key_, 'z');
}

TEST_F(EnterScore, WrittenFileReadsBackTheSameInRankingAndListing) {
    write_file(new_score_file());
    set_result(1200, 3, 2, 1);
    // Mixes a two-byte character, a single high byte, a space and a letter, so both readers have
    // to handle each kind.
    type("\x82\xA0\xB1 x");
    press(HostKeyKind::RETURN);
    type("zz");
    run_entry();
    const std::string written = read_file();
    ScoreTable table;
    // A second program on the same machine reads the file back in both ways, as a table and as a
    // listing.
    run([&] {
        load_score_table(&table);
        text_clear();
        show_score_list();
    });
    std::string listed;
    for (int i = 0; i < SCORE_LINES; ++i) {
        // The tenth slot comes back without its line feed, so one is added before comparing with
        // the file.
        listed += disk_line(std::string(table.slots[i]) + (i == 9 ? "\n" : ""));
        char head[32];
        snprintf(head, sizeof head, "     %2d ", i + 1);
        EXPECT_EQ(row(6 + i), trimmed(head + utf8("\x88\xCA ") + utf8(table.slots[i]))) << i;
    }
    EXPECT_EQ(listed, written);
    EXPECT_EQ(table.scores[0], 1200);
    // A result equal to the first line gets place 0, above it, the same rule that the entry
    // follows.
    EXPECT_EQ(score_place(&table, 1200), 0);
}

}  // namespace
