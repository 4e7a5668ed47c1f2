/*
 * Pins the random numbers to fixed sequences, so that a given seed keeps yielding the same blocks.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sequence {
    uint32_t seed;
    std::vector<uint16_t> results;
    std::vector<int> blocks;
};

TEST(RandomNext, SequencesFromASeed) {
    const Sequence cases[] = {
        {0, {0, 346, 130, 10982, 1090, 11656}, {1, 5, 5, 3, 2, 2}},
        {1, {346, 130, 10982, 1090, 11656, 7117}, {5, 5, 3, 2, 2, 8}},
        {100, {1862, 11548, 3973, 4846, 9095, 16503}, {9, 2, 5, 5, 6, 7}},
    };
    for (const Sequence& c : cases) {
        random_state = c.seed;
        for (uint16_t expected : c.results) EXPECT_EQ(random_next(), expected) << "seed " << c.seed;
        // Seeding again replays the same numbers as blocks: each is the result modulo 9, plus 1,
        // so 346 gives 4 + 1 = 5.
        random_state = c.seed;
        for (int expected : c.blocks) EXPECT_EQ(random_block(), expected) << "seed " << c.seed;
    }
}

TEST(RandomNext, StaysIn15BitsWhenTheStateWraps) {
    random_state = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i) EXPECT_LE(random_next(), 32767);
}

}  // namespace
