// The game's own music file: seven songs that load whole and whose parts keep together.
#include <fstream>
#include <iterator>

#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"
#include "platform/machine_time.h"

namespace {

std::string game_music() {
    std::ifstream file(VORN_MUSIC_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct SongCase {
    int16_t song;
    const char* name;
    double min_seconds, max_seconds;
};

// Songs played once are short; the loops last long enough not to tire, the play loop at
// least two minutes, as it plays for the whole of a game.
const SongCase SONGS[] = {
    {1, "danger", 10, 60},  {2, "normal", 120, 240},    {3, "opening", 2, 5},
    {4, "game_over", 3, 8}, {5, "score_entry", 10, 60}, {6, "stop", 1.5, 4},
    {7, "title", 15, 90},
};

class GameSongTest : public MusicTest, public ::testing::WithParamInterface<SongCase> {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        std::string bytes = game_music();
        ASSERT_LT(bytes.size(), 12288u);
        ASSERT_EQ(load_file(bytes), 0);
        ASSERT_EQ(song_store.song_count, 7);
    }
    // Units of part p of the selected song, read to its end.
    int part_units(int p) {
        rewind_part(p);
        int units = 0;
        while (fetch_note(p) == 1) units += music_part[p].remaining;
        return units;
    }
};

TEST_P(GameSongTest, PartsEndTogetherInTime) {
    const SongCase& c = GetParam();
    ASSERT_EQ(music_select(c.song), 0);
    int units = part_units(0);
    // A part that ran out early would hold its last note until the others end.
    EXPECT_EQ(part_units(1), units);
    EXPECT_EQ(part_units(2), units);
    double seconds = units * 60.0 * music_player.timer_count / 2457600;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);
}

TEST_P(GameSongTest, PlaysOnceInHearingRange) {
    const SongCase& c = GetParam();
    ASSERT_EQ(music_select(c.song), 0);
    ASSERT_EQ(music_start(), 0);
    int64_t start = machine_now();
    ASSERT_EQ(music_wait_end(), 0);
    EXPECT_LE(machine_now() - start, int64_t(c.max_seconds * NS_PER_SECOND));
    int sounded = 0;
    for (const BeepEvent& e : machine_->beep_log()) {
        if (!e.on) continue;
        double hz = 2457600.0 / (e.divisor ? e.divisor : 65536);
        if (hz > 20000) continue;  // a rest
        EXPECT_GE(hz, 55) << e.divisor;
        EXPECT_LE(hz, 2500) << e.divisor;
        sounded++;
    }
    EXPECT_GT(sounded, 0);
}

INSTANTIATE_TEST_SUITE_P(Music, GameSongTest, ::testing::ValuesIn(SONGS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
