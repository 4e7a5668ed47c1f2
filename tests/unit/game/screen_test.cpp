/*
 * Draws pit, preview and falling piece on the emulated text screen and reads back single character
 * cells to check glyph, place and colour attribute.
 */
#include <gtest/gtest.h>

#include "game/pit_drawing.h"
#include "game/play_state.h"
#include "game/steering.h"
#include "game_fixture.h"

namespace {

using ScreenTest = GameTest;

struct CellCase {
    int col, row;
    uint16_t code;
};

// One glyph table for the pit, the preview and the falling piece; the frame around the pit.
TEST_F(ScreenTest, BlocksAndFrameShowTheirGlyphsInPlace) {
    // Pit cell (x, y) appears at text column 25 + 2x and row y + 2, so (0, 14) is found at 25,16
    // and the piece at (5, 7) starts at 35,9.
    pit_cell(0, 14) = 9;
    pit_cell(7, 0) = CELL_SPECIAL;
    pit_cell(3, 5) = 1;
    next_piece[0] = 9;
    next_piece[1] = CELL_SPECIAL;
    next_piece[2] = 1;
    piece[0] = CELL_SPECIAL;
    piece[1] = 9;
    piece[2] = 1;
    piece_x = 5;
    piece_y = 7;
    run([] {
        draw_pit();
        show_preview();
        draw_piece();
    });
    const CellCase cells[] = {
        {25, 16, 0xEBB7}, {39, 2, 0xEBA1},  {31, 7, 0xEBAF},  {27, 16, 0x20},   {65, 4, 0xEBB7},
        {67, 4, 0xEBA1},  {69, 4, 0xEBAF},  {35, 9, 0xEBA1},  {37, 9, 0xEBB7},  {39, 9, 0xEBAF},
        {23, 1, 0xEC4F},  {25, 1, 0xEC50},  {39, 1, 0xEC50},  {41, 1, 0xEC51},  {23, 2, 0xEC5F},
        {41, 16, 0xEC61}, {23, 17, 0xEC6F}, {33, 17, 0xEC70}, {41, 17, 0xEC71}, {22, 9, 0x20},
    };
    for (const CellCase& c : cells)
        EXPECT_EQ(machine_->text_code(c.col, c.row), c.code) << c.col << "," << c.row;
    // The frame has one attribute throughout the two places tested, and it differs from that of
    // the 9.
    EXPECT_EQ(machine_->text_attr(23, 1), machine_->text_attr(41, 9));
    EXPECT_NE(machine_->text_attr(23, 1), machine_->text_attr(25, 16));
}

TEST_F(ScreenTest, ErasingThePieceBlanksItsSixColumns) {
    piece[0] = piece[1] = piece[2] = 4;
    piece_x = 0;
    piece_y = 14;
    run([] {
        draw_piece();
        erase_piece();
    });
    // Three blocks of two columns each, starting at column 25 for piece_x 0.
    for (int col = 25; col <= 30; ++col) EXPECT_EQ(machine_->text_code(col, 16), 0x20) << col;
}

}  // namespace
