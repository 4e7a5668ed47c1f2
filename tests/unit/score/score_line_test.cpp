/*
 * Checks the fixed-column text line of a score entry and the three-letter check code. One table of
 * cases drives both directions: format_score_line must produce the expected text, and
 * parse_score_line must turn that same text back into the values. Further tests feed broken lines
 * to the parser, rebuild the default line and push the formatter past its slot. The line tests
 * pass a literal code, so they do not depend on check_code, which is tested separately through
 * code_of.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "score/score_file.h"
#include "score/score_texts.h"

namespace {

// One entry with the exact line it must give; expected includes the closing LF and the literal
// code XYZ that both parameterized tests rely on.
struct LineCase {
    const char* what;
    const char* name;
    int32_t score;
    int16_t level, max_chain, blocks_cleared, year;
    int month, day, hour, minute, second;
    const char* expected;
};

// Widths are minimums. The name is right-aligned in 16 bytes after one leading blank, so abc has
// 14 blanks before it. A nine-digit score takes nine columns and moves everything after it one
// column right. The year is padded with a blank, not a zero, so 980 follows two blanks.
const LineCase LINE_CASES[] = {
    {"three-letter name padded to 16", "abc", 1234, 3, 2, 45, 2026, 1, 5, 9, 7, 3,
     "              abc 00001234 003 02 0045 2026/01/05 09:07:03 XYZ\n"},
    {"full 16-byte name", "ABCDEFGHIJKLMNOP", 0, 1, 0, 0, 1999, 12, 31, 23, 59, 59,
     " ABCDEFGHIJKLMNOP 00000000 001 00 0000 1999/12/31 23:59:59 XYZ\n"},
    {"blanks-only name", "   ", 50, 1, 1, 2, 2026, 6, 7, 0, 0, 0,
     "                  00000050 001 01 0002 2026/06/07 00:00:00 XYZ\n"},
    {"nine-digit score widens its field", "n", 123456789, 10, 1, 50, 2026, 1, 1, 0, 0, 0,
     "                n 123456789 010 01 0050 2026/01/01 00:00:00 XYZ\n"},
    {"level and chain past their widths", "n", 5, 1000, 100, 50, 2026, 1, 1, 0, 0, 0,
     "                n 00000005 1000 100 0050 2026/01/01 00:00:00 XYZ\n"},
    {"year below 1000 right-aligned", "n", 5, 1, 1, 1, 980, 1, 1, 0, 0, 0,
     "                n 00000005 001 01 0001  980/01/01 00:00:00 XYZ\n"},
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what;
}

class FormatScoreLine : public testing::TestWithParam<LineCase> {};

TEST_P(FormatScoreLine, WritesTheFixedColumns) {
    const LineCase& c = GetParam();
    char buffer[SCORE_SLOT_BYTES];
    format_score_line(buffer, c.name, c.score, c.level, c.max_chain, c.blocks_cleared, c.year,
                      c.month, c.day, c.hour, c.minute, c.second, "XYZ");
    EXPECT_EQ(std::string(buffer), c.expected) << c.what;
}

// What the line gives back is what was written, the name without the padding before it.
TEST_P(FormatScoreLine, ReadsBackWhatItWrote) {
    const LineCase& c = GetParam();
    ScoreLine line;
    ASSERT_TRUE(parse_score_line(c.expected, line)) << c.what;
    const std::string name = c.name;
    // For a name of blanks, find_first_not_of returns npos, and substr(npos) would throw. min caps
    // it at the size, so three blanks give substr(3), the empty string.
    EXPECT_EQ(line.name, name.substr(std::min(name.size(), name.find_first_not_of(' '))));
    EXPECT_EQ(line.score, c.score);
    EXPECT_EQ(line.level, c.level);
    EXPECT_EQ(line.max_chain, c.max_chain);
    EXPECT_EQ(line.blocks_cleared, c.blocks_cleared);
    EXPECT_EQ(line.year, c.year);
    EXPECT_EQ(line.month, c.month);
    EXPECT_EQ(line.day, c.day);
    EXPECT_EQ(line.hour, c.hour);
    EXPECT_EQ(line.minute, c.minute);
    EXPECT_EQ(line.second, c.second);
    EXPECT_EQ(std::string(line.code, 3), "XYZ");
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatScoreLine, testing::ValuesIn(LINE_CASES));

TEST(ParseScoreLine, RefusesWhatIsNotALine) {
    ScoreLine line;
    // The last two have as many fields as a valid line and must fail on content: dashes where the
    // date needs slashes, and a word where the score needs digits.
    for (const char* text : {"", "              abc", "              abc 00001234 003 02",
                             "              abc 00001234 003 02 0045 2026-01-05 09:07:03 XYZ",
                             "              abc one 003 02 0045 2026/01/05 09:07:03 XYZ"})
        EXPECT_FALSE(parse_score_line(text, line)) << text;
}

TEST(FormatScoreLine, RebuildsTheDefaultLineFromItsValues) {
    // The default name is 14 bytes, so three blanks stand before it and the score is at column 18.
    const char* name = "Zorq\x81\x69\x82\xDD\x82\xE3\x82\xE7\x81\x6A";
    ASSERT_EQ(strlen(name), 14u);
    char buffer[SCORE_SLOT_BYTES];
    format_score_line(buffer, name, 1000, 10, 1, 50, 1994, 11, 12, 0, 0, 0, "MWT");
    EXPECT_STREQ(buffer, DEFAULT_SCORE_LINE);
    EXPECT_EQ(strlen(DEFAULT_SCORE_LINE), 63u);
    EXPECT_EQ(std::string(DEFAULT_SCORE_LINE, 3), "   ");
    EXPECT_EQ(std::string(DEFAULT_SCORE_LINE + 17, 10), " 00001000 ");
}

TEST(FormatScoreLine, AnOverlongLineStillEndsInItsLineEnd) {
    // The extra byte past the slot holds a marker that changes if the formatter writes one byte
    // too far. INT32_MIN alone takes eleven characters where the score column has eight. The cut
    // line must still have its LF just before the terminator.
    char buffer[SCORE_SLOT_BYTES + 1];
    buffer[SCORE_SLOT_BYTES] = '#';
    format_score_line(buffer, "ABCDEFGHIJKLMNOP", INT32_MIN, INT16_MIN, INT16_MIN, INT16_MIN,
                      INT16_MIN, 1000000, 1000000, 1000000, 1000000, 1000000, "XYZ");
    EXPECT_EQ(strlen(buffer), size_t{SCORE_SLOT_BYTES - 1});
    EXPECT_EQ(buffer[SCORE_SLOT_BYTES - 2], '\n');
    EXPECT_EQ(buffer[SCORE_SLOT_BYTES], '#');
}

std::string code_of(const char* name, int32_t score, int16_t level = 10, int16_t chain = 2,
                    int16_t blocks = 40) {
    char code[3];
    check_code(name, score, level, chain, blocks, code);
    return std::string(code, 3);
}

TEST(CheckCode, GivesThreeCapitalLettersForAnyEntry) {
    const char* names[] = {"",
                           "    ",
                           "abc",
                           "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
                           "\x81\x40\x82\xA0\xB1\xB2",
                           "~~~~~~~~~~~~~~~~"};
    const int32_t scores[] = {0, 7, 1000, 999999999, INT32_MAX, -1, INT32_MIN};
    // Each counter goes into level, chain and blocks at once, giving 6 x 7 x 6 = 252 entries.
    // Negative values matter because a C++ remainder keeps the sign of the dividend, which could
    // put a letter below 'A'.
    const int16_t counters[] = {0, 1, 999, INT16_MAX, -1, INT16_MIN};
    for (const char* name : names)
        for (int32_t score : scores)
            for (int16_t counter : counters) {
                std::string code = code_of(name, score, counter, counter, counter);
                for (char c : code) ASSERT_TRUE(c >= 'A' && c <= 'Z') << name << " " << score;
            }
}

TEST(CheckCode, BlanksInTheNameDoNotCount) {
    EXPECT_EQ(code_of("abc", 1234), code_of("  a b c   ", 1234));
    EXPECT_EQ(code_of("    ", 1234), code_of("", 1234));
    // Without this, a code that ignored the name altogether would pass the two checks above.
    EXPECT_NE(code_of("abc", 1234), code_of("abd", 1234));
}

TEST(CheckCode, FollowsEveryValueOfTheEntry) {
    const std::string base = code_of("abc", 1234, 10, 2, 40);
    EXPECT_EQ(code_of("abc", 1234, 10, 2, 40), base);
    EXPECT_NE(code_of("abc", 1235, 10, 2, 40), base);
    EXPECT_NE(code_of("abc", 1234, 11, 2, 40), base);
    EXPECT_NE(code_of("abc", 1234, 10, 2, 41), base);
}

}  // namespace
