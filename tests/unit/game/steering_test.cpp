/*
 * Tests control of the falling piece at three depths. steer_key is called directly to check what
 * one key does to position, blocks and the landed flag; steering_pass is repeated to time the fall
 * steps; steer_piece runs a piece from key press to placement, or until Ctrl-C ends the run. The
 * tests set the global piece state themselves, since no piece is brought in first.
 */
#include "game/steering.h"

#include <gtest/gtest.h>

#include "game/play_state.h"
#include "game_fixture.h"
#include "platform/machine_time.h"
#include "platform/timing.h"

namespace {

using SteeringTest = GameTest;

struct KeyCase {
    const char* name;
    int16_t x, y;
    int block_x, block_y;  // a block in the pit, or -1
    uint8_t key;
    int16_t want_x, want_y;
    bool want_landed;
};

TEST_F(SteeringTest, MovesStopAtWallsAndBlocks) {
    // piece_x is the left end of a piece three blocks wide, so in eight columns it ranges from 0
    // to 5. A piece at 2 covers columns 2 to 4, which is why a block in column 5 stops a move
    // right.
    const KeyCase cases[] = {
        {"left at the wall", 0, 0, -1, -1, 0x34, 0, 0, false},
        {"left free", 3, 0, -1, -1, 0x34, 2, 0, false},
        {"cursor left free", 3, 4, -1, -1, 0x08, 2, 4, false},
        {"left into a block", 3, 4, 2, 4, 0x34, 3, 4, false},
        {"left past a block one row down", 3, 4, 2, 5, 0x34, 2, 4, false},
        {"right at the wall", 5, 0, -1, -1, 0x36, 5, 0, false},
        {"right free", 2, 0, -1, -1, 0x36, 3, 0, false},
        {"cursor right free", 4, 7, -1, -1, 0x0C, 5, 7, false},
        {"right into a block", 2, 0, 5, 0, 0x36, 2, 0, false},
        {"down free", 2, 0, -1, -1, 0x32, 2, 1, false},
        {"cursor down free", 2, 13, -1, -1, 0x0A, 2, 14, false},
        {"space free", 0, 5, -1, -1, 0x20, 0, 6, false},
        {"down on the bottom row", 2, 14, -1, -1, 0x32, 2, 14, true},
        {"down over a block under the right end", 2, 9, 4, 10, 0x32, 2, 9, true},
        {"down over a block under the left end", 5, 9, 5, 10, 0x20, 5, 9, true},
        {"backspace is not left", 3, 0, -1, -1, 0x0F, 3, 0, false},
        {"other keys do nothing", 3, 0, -1, -1, 0x37, 3, 0, false},
    };
    run([&] {
        for (const KeyCase& c : cases) {
            clear_pit();
            if (c.block_x >= 0) pit_cell(c.block_x, c.block_y) = 4;
            piece_x = c.x;
            piece_y = c.y;
            // Cleared for each case, or a landing in one would carry over into the next.
            landed = false;
            steer_key(c.key);
            EXPECT_EQ(piece_x, c.want_x) << c.name;
            EXPECT_EQ(piece_y, c.want_y) << c.name;
            EXPECT_EQ(landed, c.want_landed) << c.name;
        }
    });
}

TEST_F(SteeringTest, CycleTurnsTheBlocksRight) {
    run([] {
        piece[0] = 3;
        piece[1] = 7;
        piece[2] = 9;
        steer_key(0x35);
        EXPECT_EQ(piece[0], 9);
        EXPECT_EQ(piece[1], 3);
        EXPECT_EQ(piece[2], 7);
        steer_key(0x0B);
        EXPECT_EQ(piece[0], 7);
        EXPECT_EQ(piece[1], 9);
        EXPECT_EQ(piece[2], 3);
    });
}

// Fall steps come every fall_delay ticks, but the first one not before 20.
TEST_F(SteeringTest, FirstFallStepWaitsAtLeast20Ticks) {
    struct Speed {
        int16_t fall_delay;
        uint64_t first_step, later_step;
    };
    // With a delay of 3 the first step comes after 20 retraces and the next after 3 more; a delay
    // of 75 is above the minimum and applies to both.
    for (const Speed& s : {Speed{75, 75, 75}, Speed{3, 20, 3}, Speed{20, 20, 20}}) {
        uint64_t retraces[3] = {};
        run([&] {
            fall_delay = s.fall_delay;
            first_step_pending = true;
            piece_x = 2;
            piece_y = 0;
            piece_done = false;
            tick_start();
            tick_reset();
            // Counting starts right after the tick reset, and no key is scheduled, so the retraces
            // measured up to each new row belong to fall steps alone.
            retraces[0] = machine_retrace_count();
            for (int row = 1; row <= 2; ++row) {
                while (piece_y < row) steering_pass();
                retraces[row] = machine_retrace_count();
            }
        });
        EXPECT_EQ(retraces[1] - retraces[0], s.first_step) << "delay " << s.fall_delay;
        EXPECT_EQ(retraces[2] - retraces[1], s.later_step) << "delay " << s.fall_delay;
    }
}

// A down key that finds the row below blocked places the piece at once.
TEST_F(SteeringTest, BlockedDownPlacesThePieceInTheSamePass) {
    piece[0] = 1;
    piece[1] = 2;
    piece[2] = 3;
    piece_x = 4;
    piece_y = 14;
    machine_->schedule_key(NS_PER_SECOND / 100, HostKey{HostKeyKind::DOWN});
    uint64_t retraces = 0;
    run([&] {
        tick_reset();
        steer_piece();
        retraces = machine_retrace_count();
    });
    // The key arrives after 10 ms; a bound of 20 retraces shows that the key placed the piece, not
    // a later fall step.
    EXPECT_LT(retraces, 20u);
    EXPECT_EQ(pit_picture(), PitPicture{"....123."});
    // Placing the piece also puts the position back to the entry point and clears landed, ready
    // for the next piece.
    EXPECT_EQ(piece_x, 2);
    EXPECT_EQ(piece_y, 0);
    EXPECT_FALSE(landed);
}

TEST_F(SteeringTest, CtrlCStopsTheRun) {
    machine_->schedule_key(NS_PER_SECOND, HostKey{HostKeyKind::CTRL_C});
    EXPECT_EQ(run([] { steer_piece(); }), 1);
    std::string dump = machine_->text_dump();
    // rfind from position 0 can match only at the very start, so the message must open the screen.
    EXPECT_EQ(dump.rfind("うわーー ストップキーが押された～～ 強制終了します", 0), 0u) << dump;
    EXPECT_NE(dump.find("vorn"), std::string::npos);
}

}  // namespace
