/*
 * Feeds bytes to the console and compares the cells, attributes and cursor that result. A table of
 * short strings covers the single rules of control codes, escape sequences and Shift JIS; separate
 * tests take what needs several steps, such as wrapping, scrolling, the function-key line and
 * sequences split across calls. A seeded random stream then checks what must hold after any
 * output: a cursor inside the screen and unbroken double-byte pairs. Positions count from 1, with
 * the column first in the helpers but the row first in the escape sequences.
 */
#include "platform/console.h"

#include <random>
#include <string>

#include "machine/text_screen.h"
#include "unit/display/display_fixture.h"

namespace {

// One table row: the bytes to write and the state expected afterwards. A case that leaves attr out
// expects cell (1, 1) in the normal attribute.
struct ConsoleCase {
    const char* name;
    const char* bytes;
    std::string row1;                 // the first line of the dump
    int col, row;                     // the cursor after
    uint8_t attr = TEXT_ATTR_NORMAL;  // of cell (1, 1)
};

// Each table row becomes a test with its own fixture, so no case sees another's output.
class ConsoleBytes : public DisplayTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleBytes, CellsAttributesAndCursor) {
    const ConsoleCase& c = GetParam();
    console_write(c.bytes);
    EXPECT_EQ(row_text(1), c.row1);
    EXPECT_EQ(m().cursor_col(), c.col);
    EXPECT_EQ(m().cursor_row(), c.row);
    EXPECT_EQ(m().text_attr(1, 1), c.attr);
}

// The attr column joins a colour number from 0 to 7 with these flags. Codes 30 to 37 set the plain
// colour and 40 to 47 the same colour reversed, so 41 gives 1 | REV and 46;5 gives 6 | REV |
// BLINK.
constexpr uint8_t REV = TEXT_REVERSE;
constexpr uint8_t BLINK = TEXT_BLINK;

// Some cases traced. In tab, A leaves the cursor at column 2, the tab takes it to 9 and B to 10.
// In cursor_moves, row 5, column 5 goes up 2 to row 3, right 3 to column 8 and left 1 to 7. In
// esc_equals_locates, row and column are bytes offset by 0x1F: 0x22 is 3 and 0x24 is 5. In
// overwrite_half_blanks_other, X lands on the first pair's right half, so its left half turns
// blank. The literal in other_controls_ignored is split because B would be read as another hex
// digit of \x7f.
INSTANTIATE_TEST_SUITE_P(
    Interpreter, ConsoleBytes,
    ::testing::Values(
        ConsoleCase{"plain", "AB", "AB", 3, 1}, ConsoleCase{"locate", "\x1b[4;58H", "", 58, 4},
        ConsoleCase{"locate_home", "\x1b[4;58H\x1b[HX", "X", 2, 1},
        ConsoleCase{"locate_row_only", "\x1b[3;9H\x1b[5H", "", 1, 5},
        ConsoleCase{"locate_f", "\x1b[2;3f", "", 3, 2},
        ConsoleCase{"locate_col_81_ignored", "\x1b[2;5H\x1b[1;81H", "", 5, 2},
        ConsoleCase{"locate_row_26_ignored", "\x1b[2;5H\x1b[26;1H", "", 5, 2},
        ConsoleCase{"locate_row_0_ignored", "\x1b[2;5H\x1b[0;1H", "", 5, 2},
        ConsoleCase{"locate_empty_row_defaults", "\x1b[;7H", "", 7, 1},
        ConsoleCase{"cyan", "\x1b[36mA", "A", 2, 1, 6},
        ConsoleCase{"red_reverse", "\x1b[41mA", "A", 2, 1, 1 | REV},
        ConsoleCase{"cyan_reverse_blink", "\x1b[46;5mA", "A", 2, 1, 6 | REV | BLINK},
        ConsoleCase{"white_reverse", "\x1b[47mA", "A", 2, 1, 7 | REV},
        ConsoleCase{"blink_reverse_colour", "\x1b[5;7;32mA", "A", 2, 1, 2 | REV | BLINK},
        ConsoleCase{"normal_resets", "\x1b[46;5m\x1b[mA", "A", 2, 1},
        ConsoleCase{"zero_then_colour", "\x1b[41m\x1b[0;33mA", "A", 2, 1, 3},
        ConsoleCase{"colours_in_order", "\x1b[30mA\x1b[34mB", "AB", 3, 1, 0},
        ConsoleCase{"backspace", "AB\bC", "AC", 3, 1},
        ConsoleCase{"backspace_stops_at_1", "\b\bA", "A", 2, 1},
        ConsoleCase{"carriage_return", "ABC\rX", "XBC", 2, 1},
        ConsoleCase{"line_feed_keeps_column", "AB\n", "AB", 3, 2},
        ConsoleCase{"tab", "A\tB", "A       B", 10, 1},
        ConsoleCase{"erase_to_line_end", "ABCDE\x1b[1;3H\x1b[K", "AB", 3, 1},
        ConsoleCase{"erase_display_homes", "ABC\x1b[3;4H\x1b[2J", "", 1, 1},
        ConsoleCase{"cursor_moves", "\x1b[5;5H\x1b[2A\x1b[3C\x1b[D", "", 7, 3},
        ConsoleCase{"unknown_csi_swallowed", "\x1b[12zA", "A", 2, 1},
        ConsoleCase{"unknown_private_swallowed", "\x1b[?25lA\x1b[>9hB", "AB", 3, 1},
        ConsoleCase{"unknown_escape_swallowed", "\x1bXA", "A", 2, 1},
        ConsoleCase{"many_parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;99999mA",
                    "A", 2, 1, 7 | REV | BLINK},
        ConsoleCase{"control_code_ends_sequence", "\x1b[3\rA", "A", 2, 1},
        ConsoleCase{"other_controls_ignored",
                    "A\x01\x1f\x7f"
                    "B",
                    "AB", 3, 1},
        ConsoleCase{"double_byte", "\x82\xa0X", "\u3042X", 4, 1},
        ConsoleCase{"half_width_katakana", "\xb1\xdf", "\uFF71\uFF9F", 3, 1},
        ConsoleCase{"user_glyph", "\xeb\x9f\xec\x4f\xec\x9e", "\uE021\uE0B0\uE0FE", 7, 1},
        ConsoleCase{"lead_without_trail_dropped", "\x82\rA", "A", 2, 1},
        ConsoleCase{"esc_cancels_lead", "\x82\x1b[36mA", "A", 2, 1, 6},
        ConsoleCase{"esc_equals_locates", "\x1b=\x22\x24", "", 5, 3},
        ConsoleCase{"overwrite_half_blanks_other", "\x82\xa0\x82\xa0\x1b[1;2HX", " X\u3042", 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, DoubleByteFillsTwoCellsWithOneCode) {
    console_write("\x1b[2;5H\xeb\xaf");
    EXPECT_EQ(m().text_code(5, 2), 0xEBAF);
    EXPECT_EQ(m().text_code(6, 2), 0xEBAF);
    // EB AF lies 0x10 after EB 9F, whose index is 0x21, hence U+E031.
    EXPECT_EQ(row_text(2), "    \uE031");
}

TEST_F(DisplayTest, DoubleByteSplitAcrossWrites) {
    // A pending lead byte, and below it a half-read escape sequence, must outlast the call.
    // console_put and console_write share that state.
    console_write("\x82");
    console_put(0xa0);
    console_write("\x1b[3");
    console_write("6mA");
    EXPECT_EQ(row_text(1), "\u3042A");
    // The pair takes columns 1 and 2, so A is in column 3.
    EXPECT_EQ(m().text_attr(3, 1), 6);
}

TEST_F(DisplayTest, TextLocateIgnoresOutsidePositions) {
    text_locate(10, 5);
    // One coordinate out of range drops the whole move; nothing is clamped, so (81, 5) leaves
    // column 10 and not 80.
    for (auto [col, row] : {std::pair{81, 5}, {0, 5}, {10, 0}, {10, 26}, {-1, -1}}) {
        text_locate(col, row);
        EXPECT_EQ(m().cursor_col(), 10);
        EXPECT_EQ(m().cursor_row(), 5);
    }
    // Row 25 can be reached even while the function-key line is shown there.
    text_locate(80, 25);
    EXPECT_EQ(m().cursor_col(), 80);
    EXPECT_EQ(m().cursor_row(), 25);
}

TEST_F(DisplayTest, WrapsAfterColumn80OnlyWhenTheNextCharacterComes) {
    console_write(std::string(80, 'a').c_str());
    // The 80th character is printed but the cursor still reports 80; b first moves to row 2, then
    // prints.
    EXPECT_EQ(m().cursor_col(), 80);
    EXPECT_EQ(m().cursor_row(), 1);
    console_write("b");
    EXPECT_EQ(row_text(2), "b");
    EXPECT_EQ(m().cursor_col(), 2);
}

TEST_F(DisplayTest, LeadByteAtColumn80WrapsFirst) {
    // The locate returns to column 80, where one cell is left. A pair needs two, so it goes whole
    // to row 2 and the Y stays.
    console_write("\x1b[1;79HXY\x1b[1;80H\x82\xa0");
    EXPECT_EQ(row_text(1), std::string(78, ' ') + "XY");
    EXPECT_EQ(row_text(2), "\u3042");
    EXPECT_EQ(m().cursor_col(), 3);
    EXPECT_EQ(m().cursor_row(), 2);
}

// Row 24 is the last while the function-key line shows, row 25 when it is hidden.
TEST_F(DisplayTest, ScrollsAtTheLastRow) {
    for (bool fkey_shown : {true, false}) {
        SCOPED_TRACE(fkey_shown);
        // Both passes use the same screen, so what the first left must go.
        text_clear();
        fkey_shown ? fkey_line_show() : fkey_line_hide();
        int last = fkey_shown ? 24 : 25;
        console_write("top\x1b[2;1Hsecond");
        text_locate(1, last);
        // The line feed on the last row moves every line up by one: the top line is lost and the
        // second takes row 1.
        console_write("bottom\n");
        EXPECT_EQ(row_text(1), "second");
        EXPECT_EQ(row_text(last - 1), "bottom");
        EXPECT_EQ(row_text(last), "");
        EXPECT_EQ(m().cursor_row(), last);
        // The word has six letters and a line feed keeps the column: 1 + 6 = 7.
        EXPECT_EQ(m().cursor_col(), 7);
    }
}

TEST_F(DisplayTest, WrapAtTheBottomRightScrolls) {
    fkey_line_hide();
    console_write("first\x1b[25;80HZ");
    EXPECT_EQ(row_text(1), "first");  // the credit-line case: ending at column 80 keeps the screen
    // This character carries out the pending wrap. Row 25 is the last, so the screen scrolls, Z
    // moves to row 24 and the new character starts row 25.
    console_write("!");
    EXPECT_EQ(row_text(24), std::string(79, ' ') + "Z");
    EXPECT_EQ(row_text(25), "!");
}

TEST_F(DisplayTest, TextClearBlanksInTheInitialAttribute) {
    // Leaves red reverse as the current attribute, so a clear that used it would show in cell (1,
    // 1).
    console_write("\x1b[41mred\x1b[5;5Hmore");
    text_clear();
    EXPECT_EQ(m().text_attr(1, 1), TEXT_ATTR_NORMAL);
    EXPECT_EQ(m().text_code(1, 1), ' ');
    EXPECT_EQ(row_text(5), "");
    EXPECT_EQ(m().cursor_col(), 1);
    EXPECT_EQ(m().cursor_row(), 1);
    console_write("A");  // the current attribute stays as it was
    EXPECT_EQ(m().text_attr(1, 1), 1 | TEXT_REVERSE);
}

TEST_F(DisplayTest, FunctionKeyLineShowsTheMachineLabels) {
    EXPECT_EQ(row_text(25),
              "   C1     CU     CA     S1     SU        VOID   NWL    INS    REP    ^Z");
    // The samples sit on box edges: the first label covers columns 4 to 9, 10 is the gap and 11
    // starts the second; 42 and 75 bound the right-hand group of five.
    for (int col : {4, 9, 11, 42, 75}) EXPECT_EQ(m().text_attr(col, 25), 7 | TEXT_REVERSE) << col;
    for (int col : {3, 10, 41, 76}) EXPECT_EQ(m().text_attr(col, 25), TEXT_ATTR_NORMAL) << col;
    fkey_line_hide();
    EXPECT_EQ(row_text(25), "");
    console_write("\x1b[25;1Hfree");
    fkey_line_hide();  // already hidden: row 25 stays
    EXPECT_EQ(row_text(25), "free");
    // Showing the line again replaces the text written to row 25 meanwhile.
    fkey_line_show();
    EXPECT_EQ(row_text(25).substr(0, 5), "   C1");
}

TEST_F(DisplayTest, CursorAndFunctionKeyFlags) {
    // Held by reference, so the later reads see what the calls in between changed.
    auto& text = parts().text;
    EXPECT_TRUE(text.cursor_shown());
    EXPECT_TRUE(text.fkey_line_shown());
    cursor_hide();
    fkey_line_hide();
    EXPECT_FALSE(text.cursor_shown());
    EXPECT_FALSE(text.fkey_line_shown());
    cursor_show();
    fkey_line_show();
    EXPECT_TRUE(text.cursor_shown());
    EXPECT_TRUE(text.fkey_line_shown());
}

TEST(EndsInLeadByte, CountsTheTrailingRunOfLeadRangeBytes) {
    struct Case {
        const char* text;
        int len, expected;
    } cases[] = {
        {"", 0, 0},
        {"abc", 3, 0},
        {"a\x82", 2, 1},
        {"a\x82\xa0", 3, 0},  // 0xA0 is outside both ranges
        {"\x82\x81", 2, 0},   // a pair of lead-range bytes
        {"\x82\x81\x9f", 3, 1},
        {"\xeb\x9f", 2, 0},
        {"a\xeb", 2, 1},
        {"\xff", 1, 1},
        {"\xb1", 1, 0},          // half-width katakana is a whole character
        {"\xa0\x82\xa0", 2, 1},  // only len bytes count
        {"x", -1, 0},
    };
    // The result is the length of the trailing run of lead-range bytes, modulo 2. 82 81 is a run
    // of two, a whole pair, so 0; 82 81 9F is a run of three, so its last byte still waits for a
    // trail byte and gives 1. A negative length counts as empty.
    for (const Case& c : cases) EXPECT_EQ(ends_in_lead_byte(c.text, c.len), c.expected) << c.len;
}

}  // namespace

namespace {

// Every double-byte character keeps both halves, whatever overwrites, erases or scrolls it.
void expect_pairs_whole(MachineParts& parts) {
    // The last row is left out, since the function-key line can cover it.
    for (int row = 1; row < TEXT_ROWS; ++row)
        for (int col = 1; col <= TEXT_COLS; ++col) {
            TextCell cell = parts.text.shown_cell(col, row);
            if (cell.half == TextHalf::LEFT) {
                // A left half in the last column would have no room for its partner. Stopping here
                // also keeps the read of col + 1 on the screen.
                ASSERT_LT(col, TEXT_COLS) << row;
                TextCell right = parts.text.shown_cell(col + 1, row);
                ASSERT_EQ(right.half, TextHalf::RIGHT) << col << "," << row;
                ASSERT_EQ(right.code, cell.code) << col << "," << row;
            }
            if (cell.half == TextHalf::RIGHT) {
                // The opposite direction finds a right half whose left was overwritten, which the
                // check above cannot see.
                ASSERT_GT(col, 1) << row;
                ASSERT_EQ(parts.text.shown_cell(col - 1, row).half, TextHalf::LEFT)
                    << col << "," << row;
            }
        }
}

// Random pieces of console output: characters of both widths, moves, erases and raw bytes.
std::string random_piece(std::mt19937& random) {
    static const char* const pieces[] = {
        "\x82\xa0", "\xeb\x9f", "A",       "\xb1",    "\n",     "\r",      "\b",
        "\t",       "\x1b[K",   "\x1b[1K", "\x1b[2K", "\x1b[J", "\x1b[1J", "\x1b[>1h",
        "\x1b[>1l", "\x1b[3D",  "\x1b[C",  "\x1b[s",  "\x1b[u", "\x82",
    };
    switch (random() % 4) {
        case 0:
            // Rows run from 0 to 26 and columns from 0 to 81, one past each edge, so moves that
            // must be ignored are sent too.
            return "\x1b[" + std::to_string(random() % 27) + ";" + std::to_string(random() % 82) +
                   "H";
        case 1:
            return std::string(1, static_cast<char>(random() % 256 == 7 ? 0 : random() % 256));
        default:
            // Two of the four draws end here, so about half the pieces come from the list. Its
            // last entry, a lone lead byte, leaves a pair open for whatever piece follows.
            return pieces[random() % std::size(pieces)];
    }
}

TEST_F(DisplayTest, RandomStreamsKeepTheScreenConsistent) {
    // The fixed seed repeats the same stream on each run, so a reported piece number can be
    // reached again.
    std::mt19937 random(2024);
    for (int i = 0; i < 20000; ++i) {
        std::string piece = random_piece(random);
        for (char byte : piece)
            if (byte != '\a') console_put(static_cast<uint8_t>(byte));  // the bell lets time pass
        ASSERT_GE(m().cursor_col(), 1);
        ASSERT_LE(m().cursor_col(), TEXT_COLS);
        ASSERT_GE(m().cursor_row(), 1);
        ASSERT_LE(m().cursor_row(), TEXT_ROWS);
        // A scan covers 24 * 80 = 1920 cells, so it runs on every tenth piece, while the cursor is
        // checked after each one.
        if (i % 10 == 0) expect_pairs_whole(parts());
        // A failed ASSERT in expect_pairs_whole returns only from that helper, so the loop has to
        // stop here.
        if (HasFatalFailure()) FAIL() << "after piece " << i;
    }
}

}  // namespace
