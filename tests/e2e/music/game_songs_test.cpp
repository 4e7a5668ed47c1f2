// The real game's choice of songs, heard in its headless WAV: every song of a test music file
// is one steady pitch of its own, so the sound tells which song plays when.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "wav_measure.h"

namespace {

// Below the game's own tone cues (600 Hz and up). Songs 3, 4 and 6 are a whole note, played once.
const char* TEST_MUSIC =
    "o4 l1 gggggggggggggggg*\n"  // 1 danger: G4
    "o4 l1 eeeeeeeeeeeeeeee*\n"  // 2 normal: E4
    "o4 c1*\n"                   // 3 opening: C4
    "o4 a1*\n"                   // 4 game over: A4
    "o4 l1 dddddddddddddddd*\n"  // 5 score entry: D4
    "o3 f1*\n"                   // 6 STOP: F3
    "o3 l1 aaaaaaaaaaaaaaaa\n";  // 7 title: A3
const double SONG_HZ[8] = {0, 392.0, 329.6, 261.6, 440.0, 293.7, 174.6, 220.0};
constexpr double WHOLE_NOTE_SECONDS = 32 * 60 * 2106 / 2457600.0;
constexpr double FRAME = 0.05;

struct Heard {
    int song;
    double start, seconds;
};

// The songs heard one after another, each for at least three frames; cues and silence left out.
std::vector<Heard> songs_heard(const Pcm& pcm) {
    std::vector<Heard> heard;
    int run_song = 0, run_frames = 0;
    double run_start = 0;
    auto close_run = [&] {
        if (run_song == 0 || run_frames < 3) return;
        if (!heard.empty() && heard.back().song == run_song)
            heard.back().seconds = run_start + run_frames * FRAME - heard.back().start;
        else
            heard.push_back({run_song, run_start, run_frames * FRAME});
    };
    for (double t = 0; t + FRAME <= pcm.seconds(); t += FRAME) {
        int song = 0;
        if (rms(pcm, t, t + FRAME) > 0.02) {
            double hz = pitch_hz(pcm, t, t + FRAME);
            for (int n = 1; n <= 7; n++)
                if (std::abs(hz / SONG_HZ[n] - 1) < 0.03) song = n;
        }
        if (song == run_song) {
            run_frames++;
            continue;
        }
        close_run();
        run_song = song;
        run_frames = 1;
        run_start = t;
    }
    close_run();
    return heard;
}

std::string order(const std::vector<Heard>& heard) {
    std::string s;
    for (const Heard& h : heard) s += char('0' + h.song);
    return s;
}

double seconds_of(const std::vector<Heard>& heard, int song) {
    for (const Heard& h : heard)
        if (h.song == song) return h.seconds;
    return 0;
}

std::vector<Heard> play(const std::string& keys, const char* run_for, int expected_exit) {
    ScratchDir dir;
    copy_game_data(dir.path());
    std::ofstream(dir.path() / "vorn.bgm", std::ios::binary) << TEST_MUSIC;
    std::ofstream(dir.path() / "keys.txt") << keys;
    RunResult run = run_vorn(
        {"--headless", "--keys", "keys.txt", "--run-for", run_for, "--wav", "out.wav"}, dir.path());
    EXPECT_EQ(run.exit_code, expected_exit) << run.err;
    return songs_heard(read_wav(dir.path() / "out.wav"));
}

// Past the title (a key for the title screen, one for the score listing).
const char* TITLE_KEYS = "8 SPACE\n10 SPACE\n";

TEST(GameMusic, TitleOpeningNormalDangerGameOverScoreEntry) {
    std::ostringstream keys;
    keys << TITLE_KEYS;
    // Pieces pushed straight down pile up fast; then Return for the game-over sign and the table.
    for (int k = 0; k < 150; k++) keys << 14 + k * 0.15 << " 2\n";
    for (int t = 40; t < 400; t += 3) keys << t << " RETURN\n";
    std::vector<Heard> heard = play(keys.str(), "400", 1);
    EXPECT_TRUE(std::regex_match(order(heard), std::regex("732[12]*145"))) << order(heard);
    EXPECT_NEAR(seconds_of(heard, 3), WHOLE_NOTE_SECONDS, 0.1);
    EXPECT_NEAR(seconds_of(heard, 4), WHOLE_NOTE_SECONDS, 0.1);
}

TEST(GameMusic, StopKeyPlaysTheStopSongOnceAndEnds) {
    std::vector<Heard> heard = play(std::string(TITLE_KEYS) + "20 STOP\n", "60", 1);
    EXPECT_EQ(order(heard), "7326");
    EXPECT_NEAR(seconds_of(heard, 6), WHOLE_NOTE_SECONDS, 0.1);
}

}  // namespace
