/*
 * Checks composed frames pixel by pixel. The fixture fills the graphics page with one colour and
 * defines a user glyph of known shape, so a sampled pixel tells ink, cell background and graphics
 * apart. A test writes text or changes the display state, composes a frame and reads pixels back
 * from frame_. The retrace count is passed in, so blinking is tested without waiting.
 */
#include "machine/compositor.h"

#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "unit/display/display_fixture.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t CYAN = 0xFF00FFFF;
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BACKDROP = 0xFF00FF00;  // graphics colour 4 of the default palette

// A user glyph with ink in its left column only: pixel columns 0-3 of each row.
constexpr uint8_t LEFT_BAR = 0xF0;

class CompositorTest : public DisplayTest {
  protected:
    CompositorTest() : frame_(FRAME_WIDTH * FRAME_HEIGHT) {
        gfx_start();
        std::memset(vram_plane(2), 0xFF, VRAM_PLANE_BYTES);  // colour 4 everywhere
        uint8_t glyph[UCG_BYTES] = {};
        // A row is two bytes, left half first. Only the even bytes are set, so the glyph's right
        // cell stays empty.
        for (int r = 0; r < 16; ++r) glyph[2 * r] = LEFT_BAR;
        // Index 0x21 is the character the tests write as EB 9F.
        ucg_write(0x21, glyph);
        // A visible cursor could cover the cells being sampled.
        cursor_hide();
    }
    void compose(uint64_t retrace) {
        compose_frame(parts().text, parts().glyphs, parts().graphics, retrace, frame_.data());
    }
    // Pixel (x, y) within text cell (col, row).
    uint32_t at(int col, int row, int x, int y) const {
        // Cells are 8 by 16 pixels and count from 1: pixel (3, 8) of cell (10, 3) is x = 9 * 8 + 3
        // = 75, y = 2 * 16 + 8 = 40.
        return frame_[((row - 1) * 16 + y) * FRAME_WIDTH + (col - 1) * 8 + x];
    }

    std::vector<uint32_t> frame_;
};

TEST_F(CompositorTest, InkInTheTextColourOverGraphics) {
    console_write("\x1b[36m\xeb\x9f");
    compose(0);
    EXPECT_EQ(at(1, 1, 0, 5), CYAN);
    EXPECT_EQ(at(1, 1, 3, 5), CYAN);
    EXPECT_EQ(at(1, 1, 4, 5), BACKDROP);  // no ink: graphics show
    EXPECT_EQ(at(2, 1, 0, 5), BACKDROP);  // the right half of the glyph has no ink
    EXPECT_EQ(at(3, 1, 0, 5), BACKDROP);
}

TEST_F(CompositorTest, ReverseFillsTheCellAndShowsGraphicsThroughTheInk) {
    console_write("\x1b[41m\xeb\x9f");
    compose(0);
    EXPECT_EQ(at(1, 1, 0, 5), BACKDROP);
    EXPECT_EQ(at(1, 1, 4, 5), RED);
    EXPECT_EQ(at(2, 1, 0, 0), RED);
    EXPECT_EQ(at(2, 1, 7, 15), RED);
    EXPECT_EQ(at(3, 1, 0, 0), BACKDROP);
}

TEST_F(CompositorTest, TextColoursIgnoreThePalette) {
    console_write("\x1b[37m\xeb\x9f");
    palette_tone() = 0;
    palette_apply();
    compose(0);
    EXPECT_EQ(at(1, 1, 0, 0), WHITE);
    EXPECT_EQ(at(1, 1, 4, 0), 0xFF000000u);  // the graphics, at tone 0, are black
}

TEST_F(CompositorTest, BlinkingTextHidesFor24Of96Retraces) {
    // The first glyph is reversed and blinks; its empty right half makes column 2 solid cyan. The
    // second, at column 5, is steady and serves as the control.
    console_write("\x1b[46;5m\xeb\x9f\x1b[m\x1b[1;5H\x1b[36m\xeb\x9f");
    struct Phase {
        uint64_t retrace;
        bool visible;
    } phases[] = {{0, true},   {71, true}, {72, false},
                  {95, false}, {96, true}, {96 * 50 + 80, false}};
    // The cycle is 96 retraces, shown for 0 to 71 and hidden for 72 to 95. The last case is 4880,
    // which is 80 into its cycle.
    for (const Phase& p : phases) {
        compose(p.retrace);
        EXPECT_EQ(at(2, 1, 0, 0), p.visible ? CYAN : BACKDROP) << p.retrace;
        EXPECT_EQ(at(5, 1, 0, 0), CYAN) << p.retrace;  // not blinking
    }
}

TEST_F(CompositorTest, CursorBlinks24On24Off) {
    cursor_show();
    text_locate(10, 3);
    struct Phase {
        uint64_t retrace;
        bool on;
    } phases[] = {{0, true}, {23, true}, {24, false}, {47, false}, {48, true}};
    for (const Phase& p : phases) {
        compose(p.retrace);
        EXPECT_EQ(at(10, 3, 3, 8), p.on ? WHITE : BACKDROP) << p.retrace;
    }
    cursor_hide();
    // At retrace 0 a shown cursor would be lit, so the backdrop here comes from hiding it and not
    // from the blink.
    compose(0);
    EXPECT_EQ(at(10, 3, 3, 8), BACKDROP);
}

TEST_F(CompositorTest, ShowsTheDisplayPageInItsPalette) {
    // Page 0 keeps the fixture's backdrop, so the last check can tell the two pages apart.
    gfx_draw_page(1);
    std::memset(vram_plane(0), 0x0F, VRAM_PLANE_BYTES);  // pixels 4-7 of each byte colour 1
    // Each level from 0 to 15 is spread over a byte: 3, 6 and 9 come out as 0x33, 0x66 and 0x99.
    palette_table()[1] = {3, 6, 9};
    palette_apply();
    gfx_display_page(1);
    compose(0);
    EXPECT_EQ(frame_[200 * 640 + 3], 0xFF000000u);
    EXPECT_EQ(frame_[200 * 640 + 4], 0xFF336699u);
    gfx_display_page(0);
    compose(0);
    EXPECT_EQ(frame_[200 * 640 + 4], BACKDROP);
}

TEST_F(CompositorTest, FunctionKeyLineIsReverseWhite) {
    compose(0);
    // Column 3 lies before the first label's box, so its blank lets the graphics through.
    EXPECT_EQ(at(3, 25, 0, 0), BACKDROP);
    EXPECT_EQ(at(9, 25, 0, 0), WHITE);  // a blank of the box
    fkey_line_hide();
    compose(0);
    EXPECT_EQ(at(9, 25, 0, 0), BACKDROP);
}

}  // namespace
