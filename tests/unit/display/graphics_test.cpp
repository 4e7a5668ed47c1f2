/*
 * Drives the graphics services and page ports on a bound machine and reads the outcome from the
 * machine's own pages. The palette table and tone that a program edits are separate from the
 * colours shown: palette_apply scales the one into the other. The fades run under a host that
 * notes the shown tone at each retrace, and the whole sequence is compared with one built by held.
 */
#include "platform/graphics.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "unit/display/display_fixture.h"

namespace {

class GraphicsTest : public DisplayTest {
  protected:
    GraphicsPages& pages() { return parts().graphics; }
    // Bit k of the colour fills or clears plane k over the whole page: colour 5 sets planes 0 and
    // 2 and clears 1 and 3.
    void fill_page(int page, uint8_t colour) {
        for (int k = 0; k < 4; ++k)
            std::memset(pages().plane_to_write(page, k), colour >> k & 1 ? 0xFF : 0,
                        VRAM_PLANE_BYTES);
    }
};

TEST_F(GraphicsTest, HiddenUntilStartedThenShowsPageZeroCleared) {
    // Pages, palette and tone are all moved off their defaults first, so the checks after
    // gfx_start can't pass on values that were there already.
    fill_page(0, 5);
    fill_page(1, 9);
    gfx_display_page(1);
    gfx_draw_page(1);
    palette_table()[3] = {1, 2, 3};
    palette_tone() = 40;
    std::vector<uint32_t> frame(640 * 400);
    m().compose(frame.data());
    EXPECT_EQ(frame[1000], 0xFF000000u);  // graphics not yet shown
    EXPECT_FALSE(pages().shown());

    gfx_start();
    EXPECT_TRUE(pages().shown());
    EXPECT_EQ(m().gfx_display_page(), 0);
    EXPECT_EQ(pages().draw_page(), 0);
    EXPECT_EQ(m().gfx_pixel(0, 123, 45), 0);  // the drawing page, 0, is cleared
    EXPECT_EQ(m().gfx_pixel(1, 123, 45), 9);  // page 1 is left as it was
    EXPECT_EQ(palette_tone(), 100);
    EXPECT_EQ(pages().tone(), 100);
    EXPECT_EQ(palette_table()[3].r, 15);  // table reset to the default
    EXPECT_EQ(palette_table()[3].g, 0);
    EXPECT_EQ(palette_table()[3].b, 15);
}

TEST_F(GraphicsTest, DefaultPaletteLevels) {
    gfx_start();
    struct Case {
        int colour, r, g, b;
    } cases[] = {{0, 0, 0, 0},  {1, 0, 0, 15},  {2, 15, 0, 0},   {3, 15, 0, 15},
                 {4, 0, 15, 0}, {5, 0, 15, 15}, {6, 15, 15, 0},  {7, 15, 15, 15},
                 {8, 7, 7, 7},  {9, 0, 0, 10},  {13, 0, 10, 10}, {15, 10, 10, 10}};
    for (const Case& c : cases) {
        const PaletteLevels& l = pages().colour(c.colour);
        EXPECT_EQ(l.r, c.r) << c.colour;
        EXPECT_EQ(l.g, c.g) << c.colour;
        EXPECT_EQ(l.b, c.b) << c.colour;
    }
}

TEST_F(GraphicsTest, PaletteApplyFormula) {
    // Up to tone 100 the level is scaled down and truncated: 7 at tone 40 is 280 / 100 = 2. Above
    // 100 the distance to 15 shrinks instead: 10 at tone 150 is 15 - 5 * 50 / 100 = 15 - 2 = 13.
    // Tones outside 0-200 act as the nearer end.
    struct Case {
        int tone, level, shown;
    } cases[] = {
        {0, 15, 0},    {0, 7, 0},    {40, 15, 6},  {40, 7, 2},   {40, 10, 4},
        {100, 7, 7},   {100, 0, 0},  {150, 0, 8},  {150, 7, 11}, {150, 10, 13},
        {150, 15, 15}, {200, 0, 15}, {200, 7, 15}, {-20, 15, 0}, {260, 0, 15},
    };
    for (const Case& c : cases) {
        palette_table()[2] = {static_cast<uint8_t>(c.level), 0, 15};
        palette_tone() = c.tone;
        palette_apply();
        EXPECT_EQ(pages().colour(2).r, c.shown) << c.tone << " " << c.level;
    }
    EXPECT_EQ(palette_tone(), 260);  // clamped only where applied
}

TEST_F(GraphicsTest, PagePortsAndServicesSelectPagesIndependently) {
    gfx_start();
    port_out(0xA4, 1);
    EXPECT_EQ(m().gfx_display_page(), 1);
    EXPECT_EQ(pages().draw_page(), 0);
    port_out(0xA6, 1);
    EXPECT_EQ(pages().draw_page(), 1);
    vram_plane(2)[0] = 0x80;  // plane 2 of the drawing page, pixel (0, 0)
    EXPECT_EQ(m().gfx_pixel(1, 0, 0), 4);
    EXPECT_EQ(m().gfx_pixel(0, 0, 0), 0);
    port_out(0xA4, 0);
    port_out(0x68, 1);  // not a page port
    EXPECT_EQ(m().gfx_display_page(), 0);
    EXPECT_EQ(pages().draw_page(), 1);
    // Clears the drawing page, still 1 here, although page 0 is the one displayed.
    gfx_clear();
    EXPECT_EQ(m().gfx_pixel(1, 0, 0), 0);
}

}  // namespace

namespace {

// Free-running, and notes the tone the display shows at every retrace.
class ToneRecorder : public Host {
  public:
    // Reports the awaited time as reached at once, so the fades take no real time.
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override { shown.push_back(m.parts().graphics.tone()); }
    std::vector<int> shown;
};

// Continues from the last tone of first in steps up to and including last, each tone repeated for
// the given retraces: {50, 100}, 196, 6, 1 gives 50, 100, 106 and so on to 196. The list must not
// be empty, and step must not be 0.
std::vector<int> held(std::initializer_list<int> first, int last, int step, int retraces) {
    std::vector<int> out(first);
    for (int t = out.back() + step; step > 0 ? t <= last : t >= last; t += step)
        out.insert(out.end(), retraces, t);
    return out;
}

struct FadeCase {
    const char* name;
    void (*fade)(int);
    int speed;
    std::vector<int> shown;  // at each retrace, the first before the fade began
    int final_tone;
};

class Fade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(Fade, AppliesTonesInStepsOfSixWaitingSpeedRetraces) {
    const FadeCase& c = GetParam();
    ToneRecorder recorder;
    MachineConfig config;
    Machine m(config, &recorder);
    machine_run(m, [&] {
        // Neither fade begins at 50, so the single leading 50 expected shows that one retrace
        // passes before the fade's first tone appears.
        palette_tone() = 50;
        palette_apply();
        recorder.shown.clear();
        c.fade(c.speed);
    });
    EXPECT_EQ(recorder.shown, c.shown);
    EXPECT_EQ(m.parts().graphics.tone(), c.final_tone);
    EXPECT_EQ(palette_tone(), c.final_tone);
}

// The end tones 200 and 100 are missing from the lists because they are applied after the last
// retrace; final_tone checks them.
INSTANTIATE_TEST_SUITE_P(Graphics, Fade,
                         ::testing::Values(FadeCase{"to_white_speed_3", fade_to_white, 3,
                                                    held({50, 100, 100, 100}, 196, 6, 3), 200},
                                           FadeCase{"to_white_speed_1", fade_to_white, 1,
                                                    held({50, 100}, 196, 6, 1), 200},
                                           FadeCase{"from_white_speed_3", fade_from_white, 3,
                                                    held({50, 200, 200, 200}, 104, -6, 3), 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
