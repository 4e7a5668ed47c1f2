// A headless run's sound streamed to its WAV file as it is made: the same samples as the whole
// log rendered at the end, while the beeper's log never holds more than a moment's events.
#include "frontend/headless/headless_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frontend/headless/headless_host.h"
#include "platform/timing.h"
#include "platform/tone.h"
#include "support/scratch_dir.h"

namespace {

size_t longest_log = 0;

// Twenty seconds of short tones of changing pitch, as the game's cues sound.
void tones() {
    for (int i = 0; i < 2000; ++i) {
        beep_on(static_cast<uint16_t>(200 + i % 37 * 40));
        delay_ms(7);
        beep_off();
        delay_ms(3);
        longest_log = std::max(longest_log, machine().beep_log().size());
    }
}

std::vector<int16_t> wav_samples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                               static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return samples;
}

TEST(HeadlessSound, StreamedWavEqualsTheWholeLogRenderedAndTheLogStaysShort) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();

    Machine kept(config);  // no sound output: the whole log stays
    machine_bind(&kept);
    machine_run(kept, tones);
    const std::vector<int16_t> whole =
        synth_render_all(kept.beep_log(), kept.timer_clock_hz(), kept.now());
    ASSERT_EQ(kept.beep_log().size(), 6000u);  // divisor and on, then off

    HeadlessSound sound;
    std::string error;
    ASSERT_TRUE(sound.open(dir.path() / "s.wav", model_clock_hz(false), error)) << error;
    HeadlessHost host({}, &sound);
    Machine streamed(config, &host);
    machine_bind(&streamed);
    longest_log = 0;
    machine_run(streamed, tones);
    ASSERT_TRUE(sound.finish(streamed, error)) << error;
    EXPECT_LE(longest_log, 8u) << "events of one retrace at most";
    EXPECT_TRUE(streamed.beep_log().empty());
    const std::vector<int16_t> samples = wav_samples(dir.path() / "s.wav");
    ASSERT_EQ(samples.size(), whole.size());
    EXPECT_TRUE(samples == whole);
    machine_bind(nullptr);
}

TEST(HeadlessSound, WithoutAFileTheLogIsDroppedAsItGrows) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    HeadlessHost host({});
    Machine m(config, &host);
    machine_bind(&m);
    longest_log = 0;
    machine_run(m, tones);
    EXPECT_LE(longest_log, 8u);
    machine_bind(nullptr);
}

}  // namespace
