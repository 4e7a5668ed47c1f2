/*
 * Draws small generated pictures, boxes and vertical lines on a 640 x 400 screen and compares the
 * result with expected pixels. Tests draw inside run, then read back: pixel checks place and
 * colour, while lit_pixels shows that nothing was drawn elsewhere. Pictures come from a colour
 * function that add_picture turns into a registered sprite; several tests use the same function
 * again to work out what a pixel should be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx_test.h"

namespace {

using SpriteScale = GfxTest;

// Splits the picture into four one-bit planes, plane k holding bit k of each colour, with the
// leftmost pixel in the top bit of its byte. Colour 6 (binary 0110) thus sets planes 1 and 2. The
// width must be a multiple of 8, as a row is width / 8 bytes.
int16_t add_picture(int width, int height, int (*colour)(int i, int j)) {
    int width_bytes = width / 8;
    std::vector<uint8_t> planes[4];
    for (auto& plane : planes) plane.assign(static_cast<size_t>(width_bytes) * height, 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            for (int k = 0; k < 4; ++k)
                if (colour(i, j) >> k & 1) planes[k][j * width_bytes + i / 8] |= 0x80 >> (i % 8);
    const uint8_t* const p[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                                 planes[3].data()};
    return sprite_register(width_bytes, height, p, 0);
}

// Row j of the tall picture in a colour of its own (rows 15 apart share one).
int row_colour(int, int j) {
    // Runs from 1 to 15 and never gives the transparent 0, so the whole picture is lit and can be
    // counted.
    return j % 15 + 1;
}
int column_colour(int i, int) {
    return i % 15 + 1;
}
int solid_six(int, int) {
    return 6;
}

struct ZoomRows {
    int16_t yzoom;
    std::vector<int> rows;  // the pattern row shown on each line, from y down
};

// The expected rows fit an accumulator that starts at 128, gains yzoom per pattern row and shows
// one line for each 256 it can give up. At 32, rows 0 to 3 bring it to 160, 192, 224 and 256, so
// row 3 is the first shown, then every eighth: 11, 19, 27.
TEST_F(SpriteScale, ZoomedRowsFollowTheAccumulator) {
    std::vector<int> even;
    for (int j = 0; j < 32; j += 2) even.push_back(j);
    std::vector<int> doubled;
    for (int j = 0; j < 32; ++j) doubled.insert(doubled.end(), {j, j});
    const ZoomRows cases[] = {{128, even}, {32, {3, 11, 19, 27}}, {512, doubled}};
    constexpr int X = 40, Y = 60;
    for (const ZoomRows& zoom : cases) {
        SCOPED_TRACE(zoom.yzoom);
        run([&] {
            sprite_registry_reset();
            sprite_put_zoomed(X, Y, add_picture(8, 32, row_colour), 256, zoom.yzoom);
        });
        for (size_t line = 0; line < zoom.rows.size(); ++line)
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(pixel(X + i, Y + static_cast<int>(line)), row_colour(i, zoom.rows[line]))
                    << line;
        // Catches lines drawn beyond the expected ones: at yzoom 32 just 4 lines of 8 pixels may
        // be lit.
        EXPECT_EQ(lit_pixels(), 8 * static_cast<int>(zoom.rows.size()));
    }
}

TEST_F(SpriteScale, ZoomedColumnsFollowTheAccumulator) {
    // xzoom 384 gives columns of 2, 1, 2, 1, ... pixels from the accumulator start of 128.
    run([] { sprite_put_zoomed(100, 10, add_picture(8, 1, column_colour), 384, 256); });
    // Column 1 takes the accumulator from 128 to 512, giving two pixels and leaving 0; column 2
    // reaches 384, giving one and leaving 128, and the pattern starts over.
    const int expected[] = {1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(pixel(100 + x, 10), expected[x]) << x;
    EXPECT_EQ(lit_pixels(), 12);
}

TEST_F(SpriteScale, ScaledBoxesAreClippedAtTheRightEdge) {
    // At scale 4 the picture is 128 x 4 pixels, but from x 634 only the 6 columns up to 639 fit.
    run([] { sprite_put_scaled(634, 100, add_picture(32, 1, solid_six), 4); });
    for (int y = 99; y <= 104; ++y)
        for (int x = 630; x < 640; ++x)
            ASSERT_EQ(pixel(x, y), (x >= 634 && y >= 100 && y <= 103) ? 6 : 0) << x << "," << y;
    EXPECT_EQ(lit_pixels(), 6 * 4);
    EXPECT_EQ(pixel(0, 101), 0);  // no wrap onto the next line
}

TEST_F(SpriteScale, ScaledBoxesAreClippedAtTheTopAndLeft) {
    run([] { sprite_put_scaled(-6, -2, add_picture(8, 2, solid_six), 3); });
    // 24 x 6 pixels from (-6, -2): what remains is x 0-17, y 0-3.
    EXPECT_EQ(lit_pixels(), 18 * 4);
    // The last remaining corner and its right neighbour pin down the place, which the count alone
    // would not.
    EXPECT_EQ(pixel(17, 3), 6);
    EXPECT_EQ(pixel(18, 3), 0);
}

// A 16 x 5 picture with every colour, transparent colour 0 among them.
int mixed_colour(int i, int j) {
    // As 7 and 16 share no factor, each row holds all 16 colours once. The transparent pixel moves
    // from row to row: column 0 in row 0, column 11 in row 1 (77 + 3 = 80).
    return (i * 7 + j * 3) % 16;
}

// Scale 1 drawn a byte at a time shows what one pixel at a time would: colour 0 leaves the
// background, every other colour replaces it, and all four edges clip without wrapping.
TEST_F(SpriteScale, UnscaledPutReplacesOpaquePixelsAndClips) {
    // Mixes x positions on and off byte boundaries with pictures cut by each edge, one wholly off
    // the left (-16) and one that just fits the bottom right corner (624 + 16 = 640, 395 + 5 =
    // 400).
    const int16_t places[][2] = {{40, 30},   {43, 31},   {-5, 10}, {-16, 10},  {630, 200},
                                 {637, 398}, {100, -3},  {-3, -4}, {624, 395}, {639, 0},
                                 {576, 100}, {581, 397}, {-8, 0}};
    for (const auto& place : places) {
        const int x0 = place[0], y0 = place[1];
        SCOPED_TRACE(testing::Message() << x0 << "," << y0);
        run([&] {
            sprite_registry_reset();
            // The background is not 0, so a transparent pixel that was wrongly written as 0
            // differs from one left alone.
            box_fill(0, 0, 639, 399, 9);
            sprite_put_scaled(place[0], place[1], add_picture(16, 5, mixed_colour), 1);
        });
        // Covers one row above and one below the picture at full width, so that pixels wrapping
        // onto a neighbouring line are seen.
        for (int y = std::max(0, y0 - 1); y <= std::min(399, y0 + 5); ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= x0 && x < x0 + 16 && y >= y0 && y < y0 + 5;
                const int colour = inside ? mixed_colour(x - x0, y - y0) : 0;
                ASSERT_EQ(pixel(x, y), colour != 0 ? colour : 9) << x << "," << y;
            }
    }
}

// Arguments of one box_fill, both corners inclusive, and the part of the box that lies on the
// screen.
struct Box {
    int16_t x1, y1, x2, y2;
    int left, top, right, bottom;  // the pixels filled; right < left for none
};

TEST_F(SpriteScale, BoxFillKeepsToItsBounds) {
    const Box boxes[] = {
        {181, 0, 331, 272, 181, 0, 331, 272},  // 151 x 273 pixels
        {10, -5, 20, 8, 10, 0, 20, 8},
        {-7, 3, 2, 3, 0, 3, 2, 3},
        {600, 390, 900, 700, 600, 390, 639, 399},
        {5, 5, 5, 5, 5, 5, 5, 5},
        {0, 400, 10, 410, 0, 0, -1, 0},
        {640, 0, 700, 10, 0, 0, -1, 0},
        {10, 5, 9, 8, 0, 0, -1, 0},
        {10, 5, 12, 4, 0, 0, -1, 0},
        {-20, -20, -10, -10, 0, 0, -1, 0},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message()
                     << box.x1 << "," << box.y1 << " " << box.x2 << "," << box.y2);
        run([&] { box_fill(box.x1, box.y1, box.x2, box.y2, 12); });
        // Both ends count, hence the + 1: the first box gives 151 * 273 = 41223 pixels.
        int area =
            box.right < box.left ? 0 : (box.right - box.left + 1) * (box.bottom - box.top + 1);
        EXPECT_EQ(lit_pixels(), area);
        // Empty cases carry right = -1 as a marker, which is no pixel to read.
        if (area > 0) {
            EXPECT_EQ(pixel(box.left, box.top), 12);
            EXPECT_EQ(pixel(box.right, box.bottom), 12);
        }
    }
}

struct Line {
    int16_t x, y1, y2;
    int top, bottom;  // bottom < top for none
};

TEST_F(SpriteScale, VlineKeepsToItsBounds) {
    // Unlike a box, a line that starts above the screen is not cut but dropped: y -5 to 20 lights
    // nothing. One that runs off the bottom is cut at 399.
    const Line lines[] = {
        {208, 16, 256, 16, 256}, {0, 0, 0, 0, 0},     {639, 390, 999, 390, 399}, {5, -5, 20, 0, -1},
        {-1, 0, 10, 0, -1},      {640, 0, 10, 0, -1}, {5, 400, 401, 0, -1},      {5, 20, 19, 0, -1},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(testing::Message() << line.x << " " << line.y1 << "-" << line.y2);
        run([&] { vline(line.x, line.y1, line.y2, 3); });
        EXPECT_EQ(lit_pixels(), std::max(0, line.bottom - line.top + 1));
        if (line.bottom >= line.top) {
            EXPECT_EQ(pixel(line.x, line.top), 3);
            EXPECT_EQ(pixel(line.x, line.bottom), 3);
        }
    }
}

}  // namespace
