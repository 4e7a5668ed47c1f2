// The demonstration program on the machine clock, as a player would see and hear it.
#include <gtest/gtest.h>

#include <vector>

#include "machine/compositor.h"
#include "machine/machine.h"
#include "machine/machine_parts.h"
#include "machine/text_screen.h"
#include "support/demo_program.h"

namespace {

constexpr int64_t MS = NS_PER_SECOND / 1000;

std::vector<std::string> dump_lines(const Machine& m) {
    std::vector<std::string> lines;
    std::string dump = m.text_dump(), line;
    for (char c : dump) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

TEST(Demo, ShowsTextGlyphsAndGraphicsAndSounds) {
    MachineConfig config;
    Machine m(config);
    m.set_time_limit(3000 * MS);
    EXPECT_EQ(machine_run(m, demo_program), 124);

    std::vector<std::string> lines = dump_lines(m);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "  vorn display demonstration");
    EXPECT_EQ(lines[6],
              "  Shift JIS \u65E5\u672C\u8A9E\u306E\u8868\u793A  \uFF76\uFF80\uFF76\uFF85");
    EXPECT_EQ(lines[8].substr(0, 14), "  user glyphs ");
    EXPECT_NE(lines[8].find("\uE021\uE021 \uE0B0"), std::string::npos);
    EXPECT_EQ(lines[24].substr(0, 5), "   C1");
    EXPECT_EQ(m.text_attr(3, 4) & TEXT_REVERSE, 0);
    EXPECT_EQ(m.text_attr(12, 4), 0 | TEXT_REVERSE);  // "\e[40m": black reverse

    // Page 0: bars of colours 0-15 below line 272; page 1: a checkerboard.
    EXPECT_EQ(m.gfx_pixel(0, 45, 300), 1);
    EXPECT_EQ(m.gfx_pixel(0, 625, 399), 15);
    EXPECT_EQ(m.gfx_pixel(1, 45, 5), 1);
    EXPECT_EQ(m.gfx_pixel(1, 45, 45), 0);
    EXPECT_EQ(m.parts().graphics.tone(), 100);  // both fades are over

    // The user glyph 0xEB9F in green at column 15, row 9: the diamond's middle is ink.
    std::vector<uint32_t> frame(FRAME_WIDTH * FRAME_HEIGHT);
    m.compose(frame.data());
    EXPECT_EQ(frame[(8 * 16 + 8) * FRAME_WIDTH + 14 * 8 + 7], 0xFF00FF00u);

    // Three tones, then the bell at 2 kHz (divisors at the 2.4576 MHz clock).
    std::vector<uint16_t> divisors;
    for (const BeepEvent& e : m.beep_log())
        if (e.on) divisors.push_back(e.divisor);
    EXPECT_EQ(divisors, (std::vector<uint16_t>{4699, 3729, 3135, 1229}));
}

TEST(Demo, EndsWithReturnCode1OnAKeyOrAfterItsTime) {
    for (bool key : {true, false}) {
        MachineConfig config;
        Machine m(config);
        m.set_time_limit(60 * NS_PER_SECOND);
        if (key) m.schedule_key(5000 * MS, HostKey{HostKeyKind::SPACE});
        EXPECT_EQ(machine_run(m, demo_program), 1) << key;
        if (key) {
            EXPECT_LT(m.now(), 5100 * MS);
        } else {
            EXPECT_GT(m.now(), 10 * NS_PER_SECOND);
        }
    }
}

}  // namespace
