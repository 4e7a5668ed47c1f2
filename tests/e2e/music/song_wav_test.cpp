// Each of the game's songs played once on the machine and rendered as the speaker would sound
// it; the WAVs stay in the build tree for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frontend/common/beeper_synth.h"
#include "frontend/common/wav_writer.h"
#include "machine/machine.h"
#include "music/music.h"
#include "platform/machine_time.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"
#include "wav_measure.h"

namespace {

struct SongCase {
    int16_t song;
    const char* name;
    double seconds;   // once through
    double sounding;  // least share of that time with sound
};

const SongCase SONGS[] = {
    {1, "danger", 14.56, 0.8},      {2, "normal", 122.90, 0.8},
    {3, "opening", 3.29, 0.8},      {4, "game_over", 5.76, 0.8},
    {5, "score_entry", 33.51, 0.8}, {6, "stop", 3.29, 0.4},  // staccato, with a rest at the end
    {7, "title", 26.33, 0.8},
};

class SongWav : public ::testing::TestWithParam<SongCase> {};

TEST_P(SongWav, PlaysOnceWithSoundThenStops) {
    const SongCase& c = GetParam();
    ScratchDir dir;
    copy_game_data(dir.path());
    MachineConfig config;
    config.game_dir = dir.path();
    Machine m(config);
    machine_bind(&m);
    ASSERT_EQ(music_init(4096), 0);
    ASSERT_EQ(music_load("vorn.bgm", 140, 0), 0);
    ASSERT_EQ(music_select(c.song), 0);
    ASSERT_EQ(music_start(), 0);
    int64_t start = machine_now();
    ASSERT_EQ(music_wait_end(), 0);
    double seconds = double(machine_now() - start) / NS_PER_SECOND;
    machine_advance_to(machine_now() + NS_PER_SECOND / 2);
    music_finish();
    std::vector<int16_t> samples = synth_render_all(m.beep_log(), 2457600, m.now());
    machine_bind(nullptr);

    std::filesystem::path file = std::filesystem::path(VORN_SONG_WAVS) /
                                 ("song" + std::to_string(c.song) + "_" + c.name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(wav_write(file, samples, SYNTH_RATE, error)) << error;

    // The song's end waits for the next step of the sequencer: at most one step late.
    EXPECT_NEAR(seconds, c.seconds, 0.05);
    Pcm pcm = read_wav(file);
    double begin = double(start) / NS_PER_SECOND, end = begin + seconds;
    double sounding = 0;
    for (const Stretch& s : sound_stretches(pcm, 0.02, 0.02))
        sounding += std::min(s.end, end) - std::max(s.start, begin);
    EXPECT_GT(sounding / seconds, c.sounding);
    EXPECT_LT(rms(pcm, end + 0.1, end + 0.5), 0.002);
    auto [lo, hi] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    EXPECT_GT(*lo, -32768);
    EXPECT_LT(*hi, 32767);
}

INSTANTIATE_TEST_SUITE_P(Music, SongWav, ::testing::ValuesIn(SONGS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
