// Composing and scaling only what changed: after every change of a sequence, the frame rebuilt
// from the changed rectangles, and the window's picture scaled from them, equal a full
// composition scaled whole, at whole factors, in 4:3 and shrunk.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "frontend/common/frame_damage.h"
#include "frontend/sdl/picture_scale.h"
#include "machine/machine.h"
#include "platform/console.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"

namespace {

// Fills the buffers before anything is written, so a pixel that no changed rectangle ever covered
// still holds this value and fails the comparison.
constexpr uint32_t UNTOUCHED = 0x12345678;
constexpr size_t FRAME_PIXELS = static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT;

struct Place {
    const char* name;
    int out_w, out_h;
    PictureRect rect;
};

// Each rect is centred in its output: 2000 - 1920 leaves 80, so x is 40. The 4:3 place stretches
// by 2.25 across and 2.7 down, and the shrunk one is 375 high with its odd 25 spare rows halved
// down to 12.
const std::vector<Place> PLACES = {
    {"1x", 640, 400, {0, 0, 640, 400}},
    {"2x", 1280, 800, {0, 0, 1280, 800}},
    {"3x letterboxed", 2000, 1300, {40, 50, 1920, 1200}},
    {"4:3", 1920, 1080, {240, 0, 1440, 1080}},
    {"shrunk", 600, 400, {0, 12, 600, 375}},
};

void write_glyph(int index, uint8_t row0) {
    uint8_t glyph[UCG_BYTES] = {row0, 0x18, 0x3C};
    ucg_write(index, glyph);
}

void retraces(int n) {
    for (int i = 0; i < n; ++i) wait_retrace();
}

// A run of changes of every kind the frame is made from, with the blink phases passing.
std::vector<std::function<void()>> changes() {
    // Static, so the lambdas can use it without a capture after this function has returned. It
    // runs on from one call to the next: each place gets other bytes, yet a whole run repeats.
    static std::mt19937 random(7);
    return {
        [] { gfx_start(); },
        [] { console_write("\x1b[5;10HA"); },
        [] { console_write("\x1b[12;40H\x93\xfa\x96\x7b"); },
        [] { console_write("\x1b[5m\x1b[20;1Hblinking\x1b[m"); },
        [] { retraces(30); },         // the cursor and the blinking text change phase
        [] { text_locate(30, 15); },  // the cursor alone moves, in one phase or the other
        [] { retraces(24); },
        [] { text_locate(60, 3); },
        [] { console_write("\x1b[7;7H\xeb\x9f"); },  // user glyph 33 on row 7
        [] { write_glyph(33, 0xFF); },
        [] {
            // A plane has 80 bytes to a row, eight pixels each, over 400 rows.
            for (int i = 0; i < 40; ++i)
                vram_plane(random() % 4)[random() % (80 * 400)] = static_cast<uint8_t>(random());
        },
        [] { vram_plane(2)[399 * 80 + 79] ^= 0x01; },  // the last pixel
        [] {
            // Byte 100 lies in row 1, 20 bytes in, as 100 = 80 + 20.
            gfx_draw_page(1);
            vram_plane(0)[100] = 0xFF;
            gfx_display_page(1);
        },
        [] {
            // No plane byte changes here, so watching graphics memory alone would miss it.
            palette_table()[0] = {3, 5, 7};
            palette_apply();
        },
        [] { console_write("\x1b[24;1H\n"); },  // a scroll
        [] { cursor_hide(); },
        [] { retraces(50); },
        [] { fkey_line_hide(); },
        [] { console_write("\x1b[2J"); },
    };
}

class PictureDamageTest : public ::testing::Test {
  protected:
    // The console and graphics calls name no machine and act on the bound one, so binding comes
    // before any of them and is undone before machine_ is destroyed.
    PictureDamageTest() : machine_(config_) { machine_bind(&machine_); }
    ~PictureDamageTest() override { machine_bind(nullptr); }

    // Declared before machine_, which is constructed from it.
    MachineConfig config_;
    Machine machine_;
};

TEST_F(PictureDamageTest, TheChangedRectanglesRebuildTheFrameAndThePictureAtEveryPlace) {
    for (const Place& p : PLACES) {
        SCOPED_TRACE(p.name);
        // A new machine, damage tracker and scaler for each place, so no state carries over from
        // the last one.
        Machine m(config_);
        machine_bind(&m);
        FrameDamage damage;
        PictureScale scale;
        scale.set_place(p.rect);
        std::vector<uint32_t> uploaded(FRAME_PIXELS, UNTOUCHED), full(FRAME_PIXELS);
        std::vector<uint32_t> picture(static_cast<size_t>(p.out_w) * p.out_h, UNTOUCHED);
        std::vector<uint32_t> want = picture;
        int step = 0;
        for (const auto& change : changes()) {
            change();
            SCOPED_TRACE(step++);
            for (const FrameRect& r : damage.update(m)) {
                // Only the reported rectangles are copied, so uploaded builds up over the steps
                // and a missed change stays behind as an old pixel.
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::copy_n(damage.frame() + y * FRAME_WIDTH + r.x, r.w,
                                &uploaded[static_cast<size_t>(y) * FRAME_WIDTH + r.x]);
                scale.scale(damage.frame(), r, picture.data(), p.out_w);
            }
            // No retrace passes between the update and this composition, so both see the same
            // blink phase.
            m.compose(full.data());
            ASSERT_EQ(uploaded, full);
            scale.scale(full.data(), {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, want.data(), p.out_w);
            ASSERT_EQ(picture, want);
        }
        // Rebound before m goes out of scope, so the binding does not outlive it.
        machine_bind(&machine_);
    }
}

TEST_F(PictureDamageTest, ASmallChangeGivesASmallRectangleAndNoChangeNone) {
    FrameDamage damage;
    gfx_start();
    cursor_hide();
    ASSERT_EQ(damage.update(machine_).size(), 1u);  // the whole frame, the first time
    EXPECT_TRUE(damage.update(machine_).empty());
    console_write("\x1b[5;10HA");
    const std::vector<FrameRect> rects = damage.update(machine_);
    ASSERT_EQ(rects.size(), 1u);
    const FrameRect& r = rects[0];
    // Row 5, column 10 counts from one, so the cell spans x 72 to 80 and y 64 to 80.
    EXPECT_GE(r.x, 9 * 8);
    EXPECT_LE(r.x + r.w, 10 * 8);
    EXPECT_GE(r.y, 4 * 16);
    EXPECT_LE(r.y + r.h, 5 * 16);
    // A blink phase with nothing blinking and no cursor shown changes no pixel.
    retraces(100);
    EXPECT_TRUE(damage.update(machine_).empty());
}

TEST(PictureScale, WholeFactorsRepeatEachPixelAndRectanglesMapToTheirBlocks) {
    std::vector<uint32_t> frame(FRAME_PIXELS);
    // Every pixel holds its own index, which shows exactly where an output pixel came from. The
    // largest, 255999, is below UNTOUCHED.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i);
    PictureScale scale;
    scale.set_place({2, 1, 1920, 1200});
    std::vector<uint32_t> out(1924u * 1202u, UNTOUCHED);
    const PictureRect r = scale.scale(frame.data(), {10, 20, 3, 2}, out.data(), 1924);
    EXPECT_EQ(r.x, 2 + 30);
    EXPECT_EQ(r.y, 1 + 60);
    EXPECT_EQ(r.w, 9);
    EXPECT_EQ(r.h, 6);
    for (int y = 0; y < 1202; ++y) {
        for (int x = 0; x < 1924; ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            // Undoes the offset and the factor 3: output (35, 64) comes from frame pixel (11, 21).
            // Everything outside the block must be left unwritten.
            const uint32_t want =
                inside ? frame[((y - 1) / 3) * FRAME_WIDTH + (x - 2) / 3] : UNTOUCHED;
            ASSERT_EQ(out[static_cast<size_t>(y) * 1924 + x], want) << x << "," << y;
        }
    }
}

}  // namespace
