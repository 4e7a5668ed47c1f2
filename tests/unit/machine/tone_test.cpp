/*
 * Checks how tones become divisors and log entries, and how the BIOS flag byte is saved and
 * restored. A program switches the tone generator while machine time passes; afterwards the test
 * reads the beep log, whose entries carry a time, the divisor and whether the tone is on. The slow
 * clock and the fixed pitch are chosen in MachineConfig before the machine is built.
 */
#include "platform/tone.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/beeper.h"
#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/timing.h"

namespace {
struct DivisorCase {
    uint32_t clock;
    uint16_t hz;
    uint16_t divisor;  // 0 stands for 65536
};

TEST(Tone, DivisorRoundsToNearestAndFallsToTheLowestToneBelowSixteenBits) {
    // 2457600 / 440 is 5585.5 less a little, so 5585, while 2457600 / 2000 = 1228.8 gives 1229. At
    // 37 Hz the quotient is 66422, too large for 16 bits, so the result is 0; 0 Hz gives the same
    // without a division by zero.
    const DivisorCase cases[] = {
        {2457600, 440, 5585}, {2457600, 2000, 1229}, {2457600, 38, 64674}, {2457600, 37, 0},
        {2457600, 1, 0},      {2457600, 65535, 38},  {2457600, 0, 0},      {1996800, 440, 4538},
        {1996800, 31, 64413}, {1996800, 30, 0},      {1996800, 3, 0},
    };
    for (const DivisorCase& c : cases) {
        EXPECT_EQ(beep_divisor(c.clock, c.hz), c.divisor) << c.clock << " Hz clock, " << c.hz;
    }
}

TEST(Tone, BeepOnUsesTheModelsClock) {
    for (bool slow : {false, true}) {
        MachineConfig config;
        config.slow_clock = slow;
        MachineTest t(config);
        uint32_t clock = 0;
        t.run([&] {
            clock = pit_clock_hz();
            beep_on(440);
        });
        EXPECT_EQ(clock, slow ? 1996800u : 2457600u);
        // beep_on makes two entries: first the divisor, then the switch to on.
        ASSERT_EQ(t.m().beep_log().size(), 2u);
        EXPECT_EQ(t.m().beep_log()[0].divisor, slow ? 4538 : 5585);
        EXPECT_TRUE(t.m().beep_log()[1].on);
    }
}

TEST(Tone, LogRecordsEveryChangeWithItsTimeAndBeepOffKeepsTheDivisor) {
    MachineTest t;
    t.run([&] {
        beep_on(1000);
        delay_ms(50);
        beep_off();
        delay_ms(10);
        tonegen_divisor(100);
        tonegen_on();
    });
    const std::vector<BeepEvent>& log = t.m().beep_log();
    // Two entries from beep_on and one from each of the other three calls. The delays add none.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].t, 0);
    EXPECT_EQ(log[0].divisor, 2458);
    EXPECT_FALSE(log[0].on);
    EXPECT_TRUE(log[1].on);
    EXPECT_EQ(log[2].t, 50 * MS);
    EXPECT_EQ(log[2].divisor, 2458);
    EXPECT_FALSE(log[2].on);
    EXPECT_EQ(log[3].t, 60 * MS);
    EXPECT_EQ(log[4].divisor, 100);
    EXPECT_TRUE(log[4].on);
}

TEST(Tone, FixedPitchOnlySwitchesOn) {
    MachineConfig config;
    config.fixed_pitch = true;
    MachineTest t(config);
    // Starts with all bits set, so a clear bit 0 must come from the byte read.
    uint8_t flag = 0xFF;
    t.run([&] {
        flag = bios_byte(BIOS_FLAG_BYTE);
        beep_on(440);
    });
    EXPECT_EQ(flag & 0x01, 0);
    // With a fixed pitch beep_on sets no divisor, so the switch to on is the only entry and its
    // divisor stays 0.
    ASSERT_EQ(t.m().beep_log().size(), 1u);
    EXPECT_EQ(t.m().beep_log()[0].divisor, 0);
    EXPECT_TRUE(t.m().beep_log()[0].on);
}

TEST(Bios, FlagSetSavesAndRestoreWritesBack) {
    MachineTest t;
    std::vector<int> bytes;
    t.run([&] {
        bios_flag_restore();  // nothing saved: no change
        bytes.push_back(bios_byte(BIOS_FLAG_BYTE));
        bios_flag_set();
        bytes.push_back(bios_byte(BIOS_FLAG_BYTE));
        bios_flag_restore();
        bytes.push_back(bios_byte(BIOS_FLAG_BYTE));
        bytes.push_back(bios_byte(BIOS_MODEL_BYTE));
    });
    // bios_flag_set adds bit 0x20 to the 0x01 already there; the restore brings back the saved
    // 0x01.
    EXPECT_EQ(bytes, (std::vector<int>{0x01, 0x21, 0x01, 0x00}));
}
}  // namespace
