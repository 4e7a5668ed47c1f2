/*
 * Checks at which corner positions sprinkle_sprite draws, and that it uses up the same random
 * numbers whether it draws or not. Each case searches for a generator state that yields its
 * corner, replays three draws to predict the pattern and the final state, then restores the state
 * and makes the real call on a cleared page 1. Counting lit pixels tells a drawn bar from a
 * skipped one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/random.h"
#include "gfx/sprite.h"
#include "platform/graphics.h"
#include "score/score_entry.h"
#include "score_machine.h"

namespace {

// Patterns 0-10 as 8x1 bars, pattern k in colour k + 1.
void register_bars() {
    static const bool done = [] {
        for (int k = 0; k <= 10; ++k) {
            static uint8_t planes[11][4];
            const uint8_t* rows[4];
            for (int p = 0; p < 4; ++p) {
                // Bit p of colour k + 1 fills plane p: k = 10 gives 11, binary 1011, so planes 0,
                // 1 and 3 are set.
                planes[k][p] = ((k + 1) >> p & 1) ? 0xFF : 0x00;
                rows[p] = &planes[k][p];
            }
            sprite_register(1, 1, rows, 0);
        }
        return true;
    }();
    (void)done;
}

// A generator state whose next two draws put the sprite's corner at (x, y).
uint32_t seed_for(int x, int y) {
    // Ends only when a state matches, and leaves random_state two draws past the one returned, so
    // the caller must set it again.
    for (uint32_t s = 0;; ++s) {
        random_state = s;
        if (random_next() % 616 == x && random_next() % 376 == y) return s;
    }
}

struct BandCase {
    int x, y;
    bool drawn;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

// The skipped corners span x 81 to 431 and y 161 to 207; 80, 432, 160 and 208 already draw.
const BandCase BAND_CASES[] = {
    {80, 184, true},   {432, 184, true}, {200, 160, true},  {200, 208, true}, {0, 0, true},
    {615, 375, true},  {81, 161, false}, {431, 207, false}, {81, 184, false}, {256, 184, false},
    {431, 161, false}, {80, 160, true},  {432, 208, true},
};

class SprinkleSprite : public ScoreMachine, public testing::WithParamInterface<BandCase> {};

TEST_P(SprinkleSprite, KeepsCornersOutOfTheNameBand) {
    const BandCase& c = GetParam();
    register_bars();
    const uint32_t seed = seed_for(c.x, c.y);
    random_state = seed;
    random_next();
    random_next();
    const int pattern = random_next() % 3 + 8;
    const uint32_t after = random_state;

    run([&] {
        gfx_draw_page(1);
        gfx_clear();
        random_state = seed;
        sprinkle_sprite();
    });
    EXPECT_EQ(random_state, after) << "three numbers drawn either way";
    int lit = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) lit += m().gfx_pixel(1, x, y) != 0;
    if (c.drawn) {
        EXPECT_EQ(lit, 8);
        EXPECT_EQ(m().gfx_pixel(1, c.x, c.y), pattern + 1);
        EXPECT_EQ(m().gfx_pixel(1, c.x + 7, c.y), pattern + 1);
    } else {
        EXPECT_EQ(lit, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, SprinkleSprite, testing::ValuesIn(BAND_CASES));

}  // namespace
