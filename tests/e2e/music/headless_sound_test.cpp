// The headless game's sound of a small music file: pitch, note length and silent rests.
#include <gtest/gtest.h>

#include <fstream>

#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "wav_measure.h"

namespace {

// Song 7 plays on the title screen: A of octave 4 for a quarter, a quarter's rest, over again.
const char* TEST_MUSIC = "r*r*r*r*r*r*\n; the title song\no4 a4 r4\n";
constexpr double QUARTER_SECONDS = 480 * 2106 / 2457600.0;  // 480 interrupts at tempo 140

TEST(HeadlessMusic, TitleSongSoundsAsWritten) {
    ScratchDir dir;
    copy_game_data(dir.path());
    std::ofstream(dir.path() / "vorn.bgm", std::ios::binary) << TEST_MUSIC;
    RunResult run = run_vorn({"--headless", "--run-for", "14", "--wav", "out.wav"}, dir.path());
    ASSERT_EQ(run.exit_code, 124) << run.err;
    Pcm pcm = read_wav(dir.path() / "out.wav");
    ASSERT_NEAR(pcm.seconds(), 14, 0.01);

    std::vector<Stretch> notes = sound_stretches(pcm, 0.02, 0.05);
    ASSERT_GE(notes.size(), 6u);
    // Note after note at a steady pace, measured over all the whole ones.
    size_t last = notes.size() - 2;
    EXPECT_NEAR((notes[last].start - notes[1].start) / double(last - 1), 2 * QUARTER_SECONDS,
                0.001);
    // The first and the last note may be cut by the start of the song or the end of the run.
    for (size_t k = 1; k + 1 < notes.size(); k++) {
        const Stretch& n = notes[k];
        EXPECT_NEAR(n.end - n.start, QUARTER_SECONDS, 0.01) << "note " << k;
        EXPECT_NEAR(pitch_hz(pcm, n.start + 0.05, n.end - 0.05), 440, 0.5) << "note " << k;
        // The rest keeps the generator on far above hearing: nothing comes out.
        EXPECT_LT(rms(pcm, n.end + 0.03, notes[k + 1].start - 0.03), 0.002) << "rest " << k;
    }
}

}  // namespace
