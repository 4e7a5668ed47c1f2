// music_load: what of a file reaches the song store, and the results of its failures.
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; k++) text += piece;
    return text;
}

TEST_F(MusicTest, ReadsTwelveKilobytesAndNoMore) {
    // Blanks are dropped, so only the notes at the ends of the file take room.
    std::string exact = "c" + std::string(12286, ' ') + "d";
    // One note, 12286 blanks and one note make 12 * 1024 bytes.
    ASSERT_EQ(exact.size(), 12288u);
    ASSERT_EQ(load_file(exact), 0);
    EXPECT_EQ(part_text(1, 0), "CD");

    // The "e" is byte 12289 and is left unread, yet the load succeeds. Its song is number 2, since
    // the first load's song stays in the store.
    ASSERT_EQ(load_file(exact + "e"), 0);
    EXPECT_EQ(part_text(2, 0), "CD");
}

TEST_F(MusicTest, MissingFileStoresNothing) {
    EXPECT_EQ(music_load("vorn.bgm", 140, 0), E_NOT_FOUND);
    EXPECT_EQ(song_store.song_count, 0);
    EXPECT_EQ(music_select(1), E_BAD_ARG);
}

TEST_F(MusicTest, LoadWithoutPlayerStoresNothing) {
    // TearDown calls music_finish again, so finishing twice has to work.
    music_finish();
    EXPECT_EQ(load_file("c"), E_NO_MEMORY);
    EXPECT_EQ(song_store.song_count, 0);
}

TEST_F(MusicTest, LoadSetsTheSongTempoWhenInRange) {
    ASSERT_EQ(load_file("c*d"), 0);
    EXPECT_EQ(song_store.song_tempo[1], 140);
    EXPECT_EQ(song_store.song_tempo[2], 140);
    // Loading also sets the player's tempo: 2106 is the timer count for 140 at the fast clock.
    EXPECT_EQ(music_player.timer_count, 2106);
    // 29 is just below the lowest tempo, 30. The load still succeeds, but song 3 gets 120 and the
    // player keeps the 140 of the load before.
    ASSERT_EQ(load_file("e", 29), 0);
    EXPECT_EQ(song_store.song_tempo[3], 120);
    EXPECT_EQ(music_player.tempo, 140);
}

TEST_F(MusicTest, FurtherLoadsAppend) {
    ASSERT_EQ(load_file("c*d"), 0);
    ASSERT_EQ(load_file("e"), 0);
    EXPECT_EQ(song_store.song_count, 3);
    EXPECT_EQ(part_text(3, 0), "E");
}

// Each case runs against part buffers of 4096 bytes, the size the fixture passes to music_init.
// The result and the song count are separate because a failure can leave earlier songs, or even
// the failing one, in the store.
struct CapacityCase {
    const char* name;
    std::string text;
    int16_t result;
    int16_t songs;
    char first_byte = 'C';  // of song 1's part 0
};

// A part's NUL takes room too: 4095 bytes and a NUL fill the 4096, one byte more fails. In the
// two-song case song 1 takes 3001 + 1 bytes, which leaves 1094 for a text of 1201, so song 2 fails
// and song 1 stays.
const CapacityCase CAPACITY_CASES[] = {
    {"text_of_4095_bytes_fits", "c" + std::string(4094, 'x'), 0, 1},
    {"text_to_the_last_byte_has_no_room_for_its_nul", "c" + std::string(4095, 'x'), E_NO_MEMORY, 0},
    {"part_2_to_the_last_byte", "c,," + std::string(4096, 'x'), E_NO_MEMORY, 0},
    {"a_longer_text_is_cut_and_fails", "c" + std::string(9000, 'x'), E_NO_MEMORY, 0},
    {"song_too_long_for_the_rest", "c" + std::string(3000, 'x') + "*d" + std::string(1200, 'x'),
     E_NO_MEMORY, 1},
    {"sixteen_songs", repeated("c*", 15) + "c", 0, 16},
    {"a_seventeenth_song", repeated("c*", 16) + "d", E_BAD_ARG, 16},
    {"part_0_of_the_first_song_without_a_note", ",c*d", E_BAD_DATA, 1, '\0'},
    {"later_songs_need_no_note", "c*,d*e", 0, 3},
};

class CapacityTest : public MusicTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityTest, StoresWhatFits) {
    const CapacityCase& c = GetParam();
    EXPECT_EQ(store(c.text), c.result);
    EXPECT_EQ(song_store.song_count, c.songs);
    // With no song stored there is no text of song 1 to look at.
    if (c.songs > 0) {
        EXPECT_EQ(part_text(1, 0)[0], c.first_byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Music, CapacityTest, ::testing::ValuesIn(CAPACITY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The failed song has filled part 1 with "x". The next song has no part 1, so its text there must
// be ended afresh, or the old bytes would be read as its notes.
TEST_F(MusicTest, FailedSongLeavesNothingBehindForTheNext) {
    ASSERT_EQ(store("c," + std::string(4096, 'x')), E_NO_MEMORY);
    ASSERT_EQ(store("d"), 0);
    EXPECT_EQ(part_text(1, 0), "D");
    EXPECT_EQ(part_text(1, 1), "");
    EXPECT_EQ(fetch_note(1), 0);
}

}  // namespace
