// The title screen at its key wait, and the score listing over the dimmed artwork.
#include <gtest/gtest.h>

#include <sstream>

#include "frame_recorder.h"
#include "game/main_loop.h"
#include "machine/machine_parts.h"
#include "machine/text_screen.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

namespace {

constexpr int64_t AT_PROMPT = 7 * NS_PER_SECOND;
constexpr int64_t IN_LISTING = 7 * NS_PER_SECOND + NS_PER_SECOND / 2;

std::string glyphs(std::initializer_list<uint16_t> codes) {
    std::string text;
    for (uint16_t code : codes) text += glyph_utf8(code);
    return text;
}

// SetUp plays the whole run up to the time limit, and the tests then examine what the recorder
// kept without driving the machine themselves.
class TitleScreen : public testing::Test {
  protected:
    void SetUp() override {
        copy_game_data(dir.path());
        MachineConfig config;
        config.game_dir = dir.path();
        game = std::make_unique<Machine>(config, &recorder);
        machine_bind(game.get());
        // The key comes one nanosecond after the prompt's frame time, so that frame still shows
        // the title waiting, while IN_LISTING, half a second later, shows what the key led to.
        game->schedule_key(AT_PROMPT + 1, HostKey{HostKeyKind::RETURN});
        game->set_time_limit(8 * NS_PER_SECOND);
        ASSERT_EQ(machine_run(*game, [] { game_main(); }), 124);
    }

    ScratchDir dir;
    FrameRecorder recorder{{AT_PROMPT, IN_LISTING}};
    // Declared after the recorder, whose address it is given, so the machine is destroyed first.
    std::unique_ptr<Machine> game;
};

TEST_F(TitleScreen, ShowsThePromptAndTheCreditOverTheArtwork) {
    const std::string& text = recorder.text_at(AT_PROMPT);
    EXPECT_EQ(dump_row(text, 13), std::string(27, ' ') + glyphs({0xEBC8, 0xEBC9, 0xEBCA}) + " " +
                                      glyphs({0xEBCB, 0xEBCC, 0xEBCD}) + " " +
                                      glyphs({0xEBD7, 0xEBD8, 0xEBCD, 0xEBC6}));
    // The credit ends two cells short of the right edge (the dump drops trailing blanks).
    EXPECT_EQ(dump_row(text, 25), std::string(61, ' ') + glyphs({0xEBD9, 0xEBDA}) + " " +
                                      glyphs({0xEB9F, 0xEBA0}) + " Project");

    // The artwork is on page 0 at full brightness: its border repeats every 32 pixels along the
    // top and again at the bottom, left of the credit line.
    const Frame& frame = recorder.frame_at(AT_PROMPT);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 608; ++x) {
            ASSERT_EQ(frame[y * 640 + x], frame[y * 640 + x + 32]) << x << "," << y;
            if (x < 472) {
                ASSERT_EQ(frame[y * 640 + x], frame[(y + 367) * 640 + x]) << x << "," << y;
            }
        }
    int lit = 0;
    for (int y = 40; y < 168; ++y)
        for (int x = 30; x < 478; ++x) lit += (frame[y * 640 + x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 20000) << "the logo at scale 4";
}

TEST_F(TitleScreen, TheListingDimsTheArtworkToFortyPercent) {
    EXPECT_NE(recorder.text_at(IN_LISTING).find("スコアだよ～ん"), std::string::npos);
    const Frame& bright = recorder.frame_at(AT_PROMPT);
    const Frame& dim = recorder.frame_at(IN_LISTING);
    // Text rows 21 to 23 stay free of the listing's text.
    for (int y = 320; y < 368; ++y)
        for (int x = 0; x < 640; ++x)
            for (int shift : {0, 8, 16}) {
                // A channel is a level from 0 to 15 times 17. A bright 255 gives level 15, then 15
                // * 40 / 100 = 6 and a dim 102; 136 gives 8, then 3 and 51, as integer division
                // drops the fraction.
                int level = (bright[y * 640 + x] >> shift & 0xFF) / 17;
                ASSERT_EQ(dim[y * 640 + x] >> shift & 0xFF,
                          static_cast<uint32_t>(level * 40 / 100 * 17))
                    << x << "," << y;
            }
}

}  // namespace
