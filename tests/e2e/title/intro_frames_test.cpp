// The intro as the player sees it: 56 frames of the banner turning over twice, one per retrace,
// each drawn out of sight and shown whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame_recorder.h"
#include "game/main_loop.h"
#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "platform/graphics.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {

struct IntroFrame {
    int16_t face, v;
};

std::vector<IntroFrame> expected_intro() {
    // Neither list repeats the other's end: 64 is followed by 32 and 224 by 256, so v changes at
    // every frame.
    const int16_t shrinking[] = {256, 224, 192, 160, 128, 96, 64};
    const int16_t growing[] = {32, 64, 96, 128, 160, 192, 224};
    std::vector<IntroFrame> frames;
    // One turn is four runs of seven, 28 frames: face 11 at indexes 0 to 6, 17 at 7 to 20 and 11
    // again at 21 to 27. Two turns give 56.
    for (int turn = 0; turn < 2; ++turn) {
        for (int16_t v : shrinking) frames.push_back({11, v});
        for (int16_t v : growing) frames.push_back({17, v});
        for (int16_t v : shrinking) frames.push_back({17, v});
        for (int16_t v : growing) frames.push_back({11, v});
    }
    return frames;
}

// The same frame drawn directly from the sprite set.
std::vector<Page> reference_frames(const std::filesystem::path& dir) {
    MachineConfig config;
    config.game_dir = dir;
    Machine m(config);
    machine_bind(&m);
    sprite_registry_reset();
    std::vector<Page> pages;
    machine_run(m, [&] {
        sprite_load_set("vorn.gp0");
        gfx_start();
        for (const IntroFrame& f : expected_intro()) {
            gfx_clear();
            // Six sprites stand 32 pixels apart from x 232, numbered face to face + 5. Their y
            // goes from 150 at v 256 to 164 at v 32.
            for (int16_t k = 0; k < 6; ++k)
                sprite_put_zoomed(232 + 32 * k, 150 + 16 - f.v / 16, f.face + k, 256, f.v);
            pages.push_back(shown_page(m));
        }
    });
    return pages;
}

bool blank(const Page& page) {
    return std::all_of(page.begin(), page.end(), [](uint8_t c) { return c == 0; });
}

TEST(Intro, ShowsFiftySixFramesOfTheTurningBannerThenHoldsTheLastButOne) {
    ScratchDir dir;
    copy_game_data(dir.path());
    FrameRecorder recorder({}, true);
    MachineConfig config;
    config.game_dir = dir.path();
    Machine game(config, &recorder);
    machine_bind(&game);
    game.set_time_limit(3 * NS_PER_SECOND);
    ASSERT_EQ(machine_run(game, [] { game_main(); }), 124);

    const std::vector<Page>& seen = recorder.pages();
    // The number of blank pages recorded before the banner does not matter: the comparison counts
    // from the first page with a nonzero colour.
    auto first = std::find_if(seen.begin(), seen.end(), [](const Page& p) { return !blank(p); });
    ASSERT_NE(first, seen.end());
    const std::vector<Page> expected = reference_frames(dir.path());
    ASSERT_EQ(expected.size(), 56u);
    // Indexes 56 and 57 are read below, so at least 58 pages must exist from the first lit one on.
    ASSERT_GE(seen.end() - first, 58);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(first[k] == expected[k]) << "intro frame " << k + 1;
    // The fade to white starts from the page of the 55th frame.
    EXPECT_TRUE(first[56] == expected[54]);
    // Index 54 is face 11 at v 192. The last frame, v 224 at index 55, is expected at a single
    // retrace before this one returns.
    EXPECT_TRUE(first[57] == expected[54]);
}

}  // namespace
