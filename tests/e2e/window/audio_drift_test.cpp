// The audio drift control against simulated devices whose clocks run off the wall clock: the
// queue settles at its target and never runs dry, the ratio follows the device within its
// limit, and a device that starts late is waited for. The resampler keeps the sound.
#include "frontend/sdl/audio_drift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double FRAME_MS = 17.72;  // a top-up at every retrace
constexpr double BUFFER_MS = 10;    // the device takes this much at a time

struct DriftRun {
    double lowest_after_settling = 1e9, highest_after_settling = 0;
    double mean_ratio_late = 0;
    int dry = 0;
};

// A device at `rate` times the nominal, silent for `stall_s` at first, for `seconds`.
DriftRun simulate(double rate, double seconds, double stall_s = 0) {
    DriftControl control(12);
    double queued = 20, device_clock = 0, ratio_sum = 0;
    control.pushed(20);
    DriftRun run;
    int late = 0;
    for (double t = 0; t < seconds; t += FRAME_MS / 1000) {
        if (t >= stall_s) device_clock += FRAME_MS * rate;
        while (device_clock >= BUFFER_MS) {
            device_clock -= BUFFER_MS;
            if (queued < BUFFER_MS) ++run.dry;
            queued = std::max(0.0, queued - BUFFER_MS);
        }
        const double ratio = control.update(queued, FRAME_MS / 1000);
        EXPECT_LE(std::abs(ratio - 1), DriftControl::MAX_DEVIATION + 1e-12);
        if (t > stall_s + 5) {
            run.lowest_after_settling = std::min(run.lowest_after_settling, queued);
            run.highest_after_settling = std::max(run.highest_after_settling, queued);
        }
        if (t > seconds - 5) ratio_sum += ratio, ++late;
        const double push = control.started() ? FRAME_MS * ratio : std::max(0.0, 20 - queued);
        control.pushed(push);
        queued += push;
    }
    run.mean_ratio_late = ratio_sum / late;
    return run;
}

TEST(DriftControl, FollowsDevicesFastAndSlowWithoutRunningDryOrFillingUp) {
    for (double rate : {1.0, 1.0003, 0.9997, 1.004, 0.975, 1.02}) {
        SCOPED_TRACE(rate);
        const DriftRun run = simulate(rate, 30);
        EXPECT_NEAR(run.mean_ratio_late, rate, 0.002);
        EXPECT_GT(run.lowest_after_settling, 0.5);
        EXPECT_LT(run.highest_after_settling, 25);
    }
}

TEST(DriftControl, WaitsForADeviceThatStartsLate) {
    const DriftRun run = simulate(1.0, 20, 1.5);
    EXPECT_NEAR(run.mean_ratio_late, 1.0, 0.002);
    EXPECT_GT(run.lowest_after_settling, 0.5);
    EXPECT_LT(run.highest_after_settling, 25);
}

TEST(DriftControl, ADeviceBeyondTheLimitGetsTheLimit) {
    DriftControl control(12);
    double queued = 12;
    for (int i = 0; i < 2000; ++i) {
        queued += FRAME_MS * control.ratio() - FRAME_MS * 0.9;
        control.pushed(FRAME_MS * control.ratio());
        control.update(queued, FRAME_MS / 1000);
    }
    EXPECT_DOUBLE_EQ(control.ratio(), 1 - DriftControl::MAX_DEVIATION);
}

TEST(DriftResampler, RatioOnePassesTheSamplesThroughOneLate) {
    DriftResampler r;
    std::vector<int16_t> out;
    r.process({1, 2, 3}, 1.0, out);
    r.process({4, 5}, 1.0, out);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 1, 2, 3, 4}));
}

TEST(DriftResampler, OtherRatiosGiveTheirShareOfSamplesAndKeepTheirShape) {
    for (double ratio : {0.96, 0.999, 1.003, 1.04}) {
        SCOPED_TRACE(ratio);
        DriftResampler r;
        std::vector<int16_t> out;
        const std::vector<int16_t> held(851, 1000);
        for (int chunk = 0; chunk < 100; ++chunk) r.process(held, ratio, out);
        EXPECT_NEAR(static_cast<double>(out.size()), 85100 * ratio, 2);
        // The first two lie between the silence before and the level.
        EXPECT_TRUE(std::all_of(out.begin() + 2, out.end(), [](int16_t s) { return s == 1000; }));
        std::vector<int16_t> rising(1000), up;
        std::iota(rising.begin(), rising.end(), int16_t{0});
        DriftResampler s;
        s.process(rising, ratio, up);
        EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    }
}

}  // namespace
