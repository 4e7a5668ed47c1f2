#include "game/pit_resolution.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "game/play_state.h"
#include "game_fixture.h"
#include "music/music.h"
#include "music/music_store.h"
#include "platform/dos.h"
#include "score/score_file.h"

namespace {

using PitResolutionTest = GameTest;

// Songs 1 to 3 of one note each: the danger, normal and opening songs.
void write_songs(const ScratchDir& dir) {
    std::ofstream bgm(dir.path() / "vorn.bgm");
    bgm << "a*c*e\r\n";
}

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

TEST_F(PitResolutionTest, PassesSoundTheirClicksFlashesAndFalls) {
    const Sound click = tone_sound(2000, 0);
    const std::vector<Sound> flash = {tone_sound(1000, 10), tone_sound(900, 10)};
    const std::vector<Sound> fall = {tone_sound(800, 10), tone_sound(850, 10), tone_sound(900, 10),
                                     tone_sound(600, 10)};
    struct SoundCase {
        const char* name;
        PitPicture pit;
        std::vector<std::vector<Sound>> passes;
    };
    const SoundCase cases[] = {
        {"settled pit: two quiet passes after the skipped scan",
         {"12......"},
         {{click}, {click}, {click}}},
        // The dropped block is heard at the start of the second pass.
        {"a block drops", {"123.....", "45......"}, {{click}, fall, {click}, {click}}},
        // Two flashed cells, then a pass without a scan; removal is not heard as a fall.
        {"one pair", {"38......"}, {{click}, {click}, flash, flash, {click}, {click}, {click}}},
    };
    for (const SoundCase& c : cases) {
        reset_game_state();
        set_pit(c.pit);
        size_t first = machine_->beep_log().size();
        run([] { resolve_pit(); });
        std::vector<Sound> want;
        for (const auto& pass : c.passes) want.insert(want.end(), pass.begin(), pass.end());
        EXPECT_EQ(sounds_in(machine_->beep_log(), first), want) << c.name;
    }
}

TEST_F(PitResolutionTest, FloorBonusIsShownAndErased) {
    set_pit({"S......."});
    run([] { resolve_pit(); });
    EXPECT_EQ(score, 2004);
    std::string dump = machine_->text_dump();
    EXPECT_EQ(dump.find("ボーナス"), std::string::npos);
    EXPECT_NE(dump.find("    2004 点"), std::string::npos);
}

TEST_F(PitResolutionTest, FirstCallShowsThePanelAndPlaysTheOpening) {
    write_songs(dir);
    opening_done = false;
    danger_music = true;
    int16_t song = 0;
    run([&] {
        music_init(4096);
        music_load("vorn.bgm", 140, 0);
        resolve_pit();
        song = song_store.current_song;
        music_finish();
    });
    EXPECT_TRUE(opening_done);
    EXPECT_FALSE(danger_music);
    EXPECT_EQ(song, 2);
    std::string dump = machine_->text_dump();
    const std::string sep = glyph_utf8(0xEBBB);
    for (const std::string& text :
         {std::string("Next:"), std::string("Level  1"), sep + "           0 点",
          "追加ﾎﾟｲﾝﾄ" + sep + "        0 点", "連鎖" + sep + "             0 回",
          "消したブロック" + sep + "   0 個"})
        EXPECT_NE(dump.find(text), std::string::npos) << text;
}

// The height of the stack at row 3, tested in quiet passes, picks the song; a song is selected
// only when the height crosses the row.
TEST_F(PitResolutionTest, DangerSongFollowsRow3) {
    write_songs(dir);
    struct Step {
        int column, height;
        int16_t song_selected;  // 0: none
    };
    const Step steps[] = {{0, 12, 1}, {0, 11, 2}, {7, 12, 1}, {7, 12, 0}, {3, 3, 2}, {5, 2, 0}};
    run([&] {
        music_init(4096);
        music_load("vorn.bgm", 140, 0);
        for (const Step& s : steps) {
            clear_pit();
            for (int i = 0; i < s.height; ++i) pit_cell(s.column, PIT_ROWS - 1 - i) = 2 + i % 2;
            song_store.current_song = 0;
            resolve_pit();
            EXPECT_EQ(song_store.current_song, s.song_selected) << s.column << "/" << s.height;
            EXPECT_EQ(danger_music, s.height >= 12) << s.column << "/" << s.height;
        }
        music_finish();
    });
}

// The game-over test comes before the end of the call: the last landing's points and chain are
// shown but never reach score and max_chain, which score entry reads.
TEST_F(PitResolutionTest, LastLandingAtGameOverIsNotCounted) {
    score = 500;
    max_chain = 0;
    for (int y = 0; y < PIT_ROWS; ++y) pit_cell(3, y) = y % 2 ? 2 : 3;
    pit_cell(5, 14) = 3;
    pit_cell(6, 14) = 8;
    for (int i = 1; i <= 6; ++i)
        machine_->schedule_key(i * NS_PER_SECOND, HostKey{HostKeyKind::RETURN});
    int rc = run([] {
        create_score_file();
        resolve_pit();
    });
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(blocks_cleared, 2);
    EXPECT_EQ(score, 500);
    EXPECT_EQ(max_chain, 0);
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
