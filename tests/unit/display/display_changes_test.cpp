// The machine's count of display changes: every change that may show moves it, writes that
// change nothing leave it, and while it stands still the composed frame stays the same.
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "machine/compositor.h"
#include "platform/console.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "unit/display/display_fixture.h"

namespace {

struct Action {
    const char* name;
    std::function<void()> act;
};

void write_glyph(int index, uint8_t row0) {
    uint8_t glyph[UCG_BYTES] = {row0};
    ucg_write(index, glyph);
}

// Each changes something the frame is made from, on the screen SetUp leaves.
const std::vector<Action> CHANGES = {
    {"a character", [] { console_write("A"); }},
    {"a double-byte character", [] { console_write("\x93\xfa"); }},
    {"a character in another colour", [] { console_write("\x1b[1;1H\x1b[31mX"); }},
    {"the cursor's place", [] { text_locate(5, 5); }},
    {"the cursor hidden", [] { cursor_hide(); }},
    {"the function-key line hidden", [] { fkey_line_hide(); }},
    {"a scroll", [] { console_write("\x1b[24;1H\n"); }},
    {"an erase", [] { console_write("\x1b[2J"); }},
    {"a user glyph", [] { write_glyph(7, 0x81); }},
    {"a plane written", [] { vram_plane(1)[100] = 0xFF; }},
    {"a plane handed out", [] { vram_plane(0); }},
    {"the page cleared", [] { gfx_clear(); }},
    {"the page shown", [] { gfx_display_page(1); }},
    {"the palette applied",
     [] {
         palette_table()[3] = {1, 2, 3};
         palette_apply();
     }},
    {"the tone applied",
     [] {
         palette_tone() = 50;
         palette_apply();
     }},
};

// Each leaves the frame as it was, in this order.
const std::vector<Action> SAME = {
    {"the cursor where it is", [] { text_locate(1, 1); }},
    {"the cursor shown again", [] { cursor_show(); }},
    {"the function-key line shown again", [] { fkey_line_show(); }},
    {"an attribute without a character", [] { console_write("\x1b[32m\x1b[m"); }},
    {"the same user glyph", [] { write_glyph(3, 0x42); }},
    {"the page shown again", [] { gfx_display_page(0); }},
    {"the page drawn on", [] { gfx_draw_page(1); }},
    {"the same palette applied", [] { palette_apply(); }},
    {"the palette table without applying",
     [] {
         palette_table()[5] = {0, 0, 0};
     }},
};

class DisplayChangesTest : public DisplayTest {
  protected:
    void SetUp() override {
        gfx_start();
        console_write("\x1b[1;1HZ\x1b[1;1H");
        write_glyph(3, 0x42);
    }
};

TEST_F(DisplayChangesTest, EveryChangeThatMayShowMovesTheCount) {
    for (const Action& a : CHANGES) {
        const uint64_t before = m().display_changes();
        a.act();
        EXPECT_GT(m().display_changes(), before) << a.name;
    }
}

TEST_F(DisplayChangesTest, WritesThatChangeNothingLeaveTheCount) {
    for (const Action& a : SAME) {
        const uint64_t before = m().display_changes();
        a.act();
        EXPECT_EQ(m().display_changes(), before) << a.name;
    }
}

// Retraces alone move the count by the phase steps only: one every 24 retraces.
TEST_F(DisplayChangesTest, RetracesMoveTheCountOnlyByTheirPhaseSteps) {
    const uint64_t changes = m().display_changes();
    const uint64_t steps = m().display_phase_steps();
    const uint64_t first = parts().clock.retraces_run();
    for (int i = 0; i < 100; ++i) wait_retrace();
    const uint64_t last = parts().clock.retraces_run();
    EXPECT_EQ(m().display_phase_steps() - steps, last / 24 - first / 24);
    EXPECT_EQ(m().display_changes() - changes, m().display_phase_steps() - steps);
}

TEST(TextScreenChanges, ACellRewrittenWithWhatItHoldsCountsOnlyTheCursorStep) {
    TextScreen text;
    text.put_double(0x93FA);
    text.locate(1, 1);
    const uint64_t before = text.changes();
    text.put_double(0x93FA);
    EXPECT_EQ(text.changes(), before + 1);
}

TEST(BlinkPhaseSteps, StepWhereverAPhaseChanges) {
    for (uint64_t r = 1; r < 400; ++r) {
        const bool changed = cursor_phase_on(r) != cursor_phase_on(r - 1) ||
                             blink_phase_visible(r) != blink_phase_visible(r - 1);
        if (changed) {
            EXPECT_NE(blink_phase_steps(r), blink_phase_steps(r - 1)) << r;
        }
    }
}

// Random runs of both kinds, with retraces between: a count that stands still means the same
// frame, so a window that skips composing then shows no stale picture.
TEST_F(DisplayChangesTest, AStillCountMeansTheSameFrame) {
    std::vector<Action> all = CHANGES;
    all.insert(all.end(), SAME.begin(), SAME.end());
    all.push_back({"a retrace", [] { wait_retrace(); }});
    all.push_back({"the page shown back", [] { gfx_display_page(0); }});
    all.push_back({"the cursor back", [] { cursor_show(); }});
    std::mt19937 random(12);
    std::vector<uint32_t> last(FRAME_WIDTH * FRAME_HEIGHT), frame(last.size());
    m().compose(last.data());
    uint64_t count = m().display_changes();
    for (int i = 0; i < 600; ++i) {
        const Action& a = all[random() % all.size()];
        a.act();
        m().compose(frame.data());
        if (m().display_changes() == count) {
            ASSERT_EQ(frame, last) << i << ": " << a.name;
        }
        count = m().display_changes();
        last.swap(frame);
    }
}

}  // namespace
