/*
 * Follows the piece counter through level, fall delay and special block. advance_level counts a
 * piece and sets level and delay; bring_in_piece then moves the preview into play and fills a new
 * one, so the tests call them in that order. Some tests set pieces_spawned just below the piece of
 * interest instead of playing up to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level_up.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "game_fixture.h"

namespace {

using LevelTest = GameTest;

// Level L is reached as piece 6L - 7 enters (level 1 from the start) and keeps its delay.
TEST_F(LevelTest, SpeedScheduleOfLevels1To40) {
    const std::vector<int16_t> delay_of_level = {
        75, 70, 64, 57, 49, 40, 30, 19, 7,  3,  49, 42, 34, 25, 15, 3, 43, 35, 26, 16,
        5,  3,  37, 29, 20, 10, 3,  32, 23, 13, 3,  28, 18, 7,  3,  3, 3,  3,  3,  3};
    run([&] {
        // The last piece is 6 x 41 - 8 = 238, one before level 41 would begin, so the loop ends on
        // level 40.
        for (int16_t piece_number = 1; piece_number <= 6 * 41 - 8; ++piece_number) {
            advance_level();
            int16_t want_level = piece_number < 5 ? 1 : (piece_number + 7) / 6;
            // A wrong level leaves the lambda at once, which also keeps it from indexing the table
            // below.
            ASSERT_EQ(level, want_level) << "piece " << piece_number;
            EXPECT_EQ(fall_delay, delay_of_level[level - 1]) << "level " << level;
            EXPECT_TRUE(first_step_pending);
        }
    });
    EXPECT_EQ(level, 40);
}

TEST_F(LevelTest, LevelUpAtThe5thAnd11thPiece) {
    std::vector<int16_t> level_after;
    run([&] {
        for (int i = 0; i < 12; ++i) {
            advance_level();
            level_after.push_back(level);
        }
    });
    EXPECT_EQ(level_after, (std::vector<int16_t>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3}));
}

// A delay pushed above level 35 by some other path still drops to 3 on the next piece.
TEST_F(LevelTest, AboveLevel35EveryPieceIsFastest) {
    level = 36;
    fall_delay = 40;
    // The next piece is number 2, which brings no level-up, so the new delay must come from the
    // level alone.
    pieces_spawned = 1;
    run([] { advance_level(); });
    EXPECT_EQ(fall_delay, 3);
}

TEST_F(LevelTest, EveryThirtiethPieceCarriesTheSpecialBlock) {
    std::vector<int> special_in_preview;
    run([&] {
        for (int i = 0; i < 90; ++i) {
            advance_level();
            bring_in_piece();
            // The block shows in the preview one piece ahead: it is seen at count 29 and is in
            // play at count 30.
            if (next_piece[1] == CELL_SPECIAL) special_in_preview.push_back(pieces_spawned);
            EXPECT_NE(next_piece[0], CELL_SPECIAL);
            EXPECT_NE(next_piece[2], CELL_SPECIAL);
            if (pieces_spawned % 30 == 0) {
                EXPECT_EQ(piece[1], CELL_SPECIAL);
            }
        }
    });
    EXPECT_EQ(special_in_preview, (std::vector<int>{29, 59, 89}));
}

TEST_F(LevelTest, LevelUpNoticeLastsForItsTones) {
    pieces_spawned = 4;
    run([] { advance_level(); });
    std::vector<Sound> want;
    for (uint16_t hz : {1000, 1100, 1300, 1400, 1500}) want.push_back(tone_sound(hz, 10));
    EXPECT_EQ(sounds_in(machine_->beep_log()), want);
    std::string dump = machine_->text_dump();
    // The notice is already erased when advance_level returns, while the panel keeps the new
    // level.
    EXPECT_EQ(dump.find("Level Up!"), std::string::npos);
    EXPECT_NE(dump.find("Level  2"), std::string::npos);
}

// Piece 29 shows the special block in the middle of the preview; piece 30 enters with it and
// its four tones.
TEST_F(LevelTest, SpecialPiecePreviewAndTones) {
    // Piece 29 enters as three plain 4s, so any special block in the preview must have been put
    // there by bring_in_piece.
    pieces_spawned = 28;
    next_piece[0] = next_piece[1] = next_piece[2] = 4;
    std::vector<Sound> sounds_29, sounds_30;
    uint16_t preview_29[3] = {};
    run([&] {
        advance_level();
        // The log position is taken after advance_level because piece 29 is also a level-up piece
        // (6 x 6 - 7 = 29), whose tones must not be counted here.
        size_t first = machine_->beep_log().size();
        bring_in_piece();
        sounds_29 = sounds_in(machine_->beep_log(), first);
        for (int i = 0; i < 3; ++i) preview_29[i] = machine_->text_code(65 + 2 * i, 4);
        advance_level();
        first = machine_->beep_log().size();
        bring_in_piece();
        sounds_30 = sounds_in(machine_->beep_log(), first);
    });
    EXPECT_EQ(pieces_spawned, 30);
    EXPECT_TRUE(sounds_29.empty());
    EXPECT_EQ(preview_29[1], 0xEBA1);
    EXPECT_NE(preview_29[0], 0xEBA1);
    EXPECT_NE(preview_29[2], 0xEBA1);
    EXPECT_EQ(sounds_30, (std::vector<Sound>{tone_sound(1000, 40), tone_sound(1800, 40),
                                             tone_sound(1500, 40), tone_sound(1300, 40)}));
}

}  // namespace
