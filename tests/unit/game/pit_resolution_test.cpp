#include "game/pit_resolution.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/play_state.h"
#include "game_fixture.h"
#include "platform/dos.h"

namespace {

using PitResolutionTest = GameTest;

struct ResolveCase {
    const char* name;
    PitPicture before;
    PitPicture after;
    int32_t score;
    int16_t blocks_cleared;
    int16_t max_chain;
};

TEST_F(PitResolutionTest, PairsChainsAndTheSpecialBlock) {
    const ResolveCase cases[] = {
        {"horizontal 3 and 8", {"38......"}, {}, 7, 2, 1},
        {"horizontal 8 and 3 at the right wall", {"......83"}, {}, 7, 2, 1},
        {"vertical 3 over 8", {"3.......", "8......."}, {}, 7, 2, 1},
        {"vertical 8 over 3", {".......8", ".......3"}, {}, 7, 2, 1},
        {"horizontal 1 and 1 stay", {"11......"}, {"11......"}, 0, 0, 0},
        {"vertical 1 over 1", {"...1....", "...1...."}, {}, 7, 2, 1},
        {"horizontal 5 and 5 stay", {"55......"}, {"55......"}, 0, 0, 0},
        {"vertical 5 over 5 stay", {"5.......", "5......."}, {"5.......", "5......."}, 0, 0, 0},
        // The 6 is marked twice: m = 4, but the pit loses only three blocks.
        {"6 with a 5 left and a 5 below", {"56......", "25......"}, {"2......."}, 12, 3, 1},
        // The 9 and the 7 fall into the cleared cells; the 7 then pairs with the 4.
        {"chain of two passes", {"97......", "384....."}, {"9......."}, 21, 4, 2},
        {"a block over a hole drops", {"123.....", "45......"}, {"12......", "453....."}, 0, 0, 0},
        // Resting on a 7: every 7 and the special block itself.
        {"special on a block", {"...S....", "7..7.72."}, {"......2."}, 12, 4, 1},
        {"special falls to the floor", {"....S...", "........", "........"}, {}, 2004, 1, 1},
    };
    for (const ResolveCase& c : cases) {
        reset_game_state();
        set_pit(c.before);
        run([] { resolve_pit(); });
        EXPECT_EQ(pit_picture(), c.after) << c.name;
        EXPECT_EQ(score, c.score) << c.name;
        EXPECT_EQ(blocks_cleared, c.blocks_cleared) << c.name;
        EXPECT_EQ(max_chain, c.max_chain) << c.name;
        EXPECT_FALSE(special_handled) << c.name;
    }
}

TEST_F(PitResolutionTest, PointsGrowWithLevelAndEarlierClears) {
    level = 3;
    blocks_cleared = 100;
    max_chain = 5;
    set_pit({"47......"});
    run([] { resolve_pit(); });
    // 2 x (2 + 1) x level 3 x chain 1, plus half of the 102 blocks cleared by now.
    EXPECT_EQ(score, 18 + 51);
    EXPECT_EQ(max_chain, 5);
}

// Every cell of a full 5/6 checkerboard pairs with each neighbour, and the special block in the
// corner marks every 6 besides: far more marks than cells.
TEST_F(PitResolutionTest, CrowdedPitClearsWhole) {
    PitPicture rows;
    for (int y = 0; y < PIT_ROWS; ++y) {
        std::string row;
        for (int x = 0; x < PIT_COLUMNS; ++x) row += (x + y) % 2 ? '6' : '5';
        rows.push_back(row);
    }
    rows[0][0] = 'S';
    set_pit(rows);
    run([] { resolve_pit(); });
    EXPECT_EQ(pit_picture(), PitPicture{});
    EXPECT_EQ(blocks_cleared, 120);
    // 61 special marks and 215 pairs: m = 491.
    EXPECT_EQ(score, 2 * 492 + 491 / 2);
    EXPECT_EQ(max_chain, 1);
}

class GameOverTest : public GameTest, public ::testing::WithParamInterface<int> {};

// A full column of 2s and 3s never clears; its top block sits in row 0.
TEST_P(GameOverTest, OnlyTheEntryColumnsEndTheGame) {
    int x = GetParam();
    bool ends = x >= 2 && x <= 4;
    for (int i = 0; i < 40; ++i)
        machine_->schedule_key(int64_t{i + 1} * 5 * NS_PER_SECOND, HostKey{HostKeyKind::RETURN});
    EXPECT_EXIT(
        {
            for (int y = 0; y < PIT_ROWS; ++y) pit_cell(x, y) = y % 2 ? 2 : 3;
            std::exit(run([] {
                resolve_pit();
                dos_exit(0);
            }));
        },
        ::testing::ExitedWithCode(ends ? 1 : 0), "");
}

INSTANTIATE_TEST_SUITE_P(Columns, GameOverTest, ::testing::Values(0, 1, 2, 3, 4, 5, 7));

}  // namespace
