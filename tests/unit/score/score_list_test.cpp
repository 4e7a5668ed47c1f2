/*
 * Runs show_score_list on a scripted machine and reads the text screen afterwards. The tests put a
 * score file in place or leave it out, schedule keys, run the program and compare rows. The
 * snapshot host catches the dimmed palette while the listing still waits for its key.
 * read_list_line is also called directly, with lines too long for its buffer.
 */
#include "score/score_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "score/score_texts.h"
#include "score_machine.h"
#include "texts/language_table.h"

namespace {

// A listed row as the dump shows it: "     %2d 位 " and the line.
std::string list_row(int number, const std::string& line) {
    char head[32];
    snprintf(head, sizeof head, "     %2d ", number);
    std::string row = head + utf8("\x88\xCA ") + utf8(line);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// sizeof counts the terminator, so subtracting 2 drops both it and the LF: 64 - 2 leaves 62 bytes.
const std::string DEFAULT_TEXT(DEFAULT_SCORE_LINE, sizeof DEFAULT_SCORE_LINE - 2);

struct ListCase {
    const char* what;
    std::string file;
    std::vector<std::string> listed;  // lines without their LF
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<ListCase> list_cases() {
    std::vector<std::string> ten(10, DEFAULT_TEXT);
    std::vector<std::string> eleven;
    std::string eleven_file;
    for (int i = 1; i <= 11; ++i) {
        eleven.push_back(" line " + std::to_string(i));
        eleven_file += eleven.back() + "\r\n";
    }
    return {
        {"a new file lists its ten lines", new_score_file(), ten},
        {"all of eleven lines are listed", eleven_file, eleven},
        {"a last line without its line end is not listed", "a\r\nb\r\nc", {"a", "b"}},
        {"an empty file lists nothing", "", {}},
    };
}

class ScoreList : public ScoreMachine, public testing::WithParamInterface<ListCase> {};

TEST_P(ScoreList, ListsEveryEndedLineOverDimmedGraphics) {
    const ListCase& c = GetParam();
    write_file(c.file);
    // The snapshot falls at half a second, before the first key at one second, so it sees the
    // listing still open. Of the two keys, a closes it and b must be left for key_get.
    snapshot_.at = NS_PER_SECOND / 2;
    type("ab");
    int next_key = -1;
    run([&] {
        show_score_list();
        next_key = key_get();
    });
    EXPECT_EQ(row(4), utf8(std::string(LANGUAGE_JA.game.score_list_heading + 4,
                                       strlen(LANGUAGE_JA.game.score_list_heading) - 7)));
    // Ten lines take rows 6 to 15, with rows 16 and 17 blank and the note on row 18; with no lines
    // the note is on row 8.
    const int count = static_cast<int>(c.listed.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(row(6 + i), list_row(i + 1, c.listed[i])) << i;
    EXPECT_EQ(row(6 + count), "");
    EXPECT_EQ(row(7 + count), "");
    EXPECT_EQ(row(8 + count), utf8(LANGUAGE_JA.game.score_column_note + 3));
    EXPECT_EQ(snapshot_.tone, 40);
    EXPECT_EQ(palette_tone(), 100);
    EXPECT_EQ(next_key, 'b') << "only the one key ends the listing";
}

INSTANTIATE_TEST_SUITE_P(Files, ScoreList, testing::ValuesIn(list_cases()));

TEST_F(ScoreMachine, ListedLineKeepsItsFirst78BytesAndItsLineEnd) {
    // After 77 bytes of y one more would fit, but the next character takes two, so it is dropped
    // whole rather than split. 78 bytes, the LF and the terminator fill line[80] exactly.
    write_file(std::string(100, 'x') + "\r\n" + std::string(77, 'y') + "\x82\xA0z\r\ntail");
    std::vector<std::string> lines;
    run([&] {
        DosFile* file = dos_open("vorn.scr", "r");
        char line[80];
        int budget = LIST_READ_BYTES;
        while (read_list_line(file, line, &budget)) lines.push_back(line);
        dos_close(file);
    });
    EXPECT_EQ(lines,
              (std::vector<std::string>{std::string(78, 'x') + "\n", std::string(77, 'y') + "\n"}));
}

TEST_F(ScoreMachine, ListingWithoutAFileShowsHeadingAndNote) {
    type("a");
    run(show_score_list);
    EXPECT_EQ(row(8), utf8(LANGUAGE_JA.game.score_column_note + 3));
    EXPECT_EQ(palette_tone(), 100);
}

}  // namespace
