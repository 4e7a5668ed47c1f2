/*
 * Plays a game to its two ends, the game-over song and Ctrl-C, on an emulated machine and then
 * looks at what is left on it. Keys are scheduled on the machine's clock before the game code
 * starts, and the code runs inside run or machine_run, which hand back a result code. Functions
 * such as gfx_draw_page and ucg_read take no machine, so they act on the one bound last.
 */
#include "game/game_end.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "game/play_state.h"
#include "game/steering.h"
#include "game_fixture.h"
#include "gfx/glyph.h"
#include "music/music.h"
#include "platform/bios.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "score/score_file.h"

namespace {

using GameEndTest = GameTest;

// Song 4, the game-over song, lasts four whole notes (about 6.6 s at tempo 140).
void write_songs(const ScratchDir& dir) {
    // The songs are divided by asterisks. The fourth is "l1cccc", where l1 makes the notes that
    // follow whole notes.
    std::ofstream(dir.path() / "vorn.bgm") << "c*c*c*l1cccc*c*c\r\n";
}

// Lights the first 80 bytes of all four planes on both pages, which covers pixel (0, 0), so
// finding it 0 later proves that the page was cleared.
void fill_both_pages() {
    for (int page = 0; page < 2; ++page) {
        gfx_draw_page(page);
        for (int plane = 0; plane < 4; ++plane) std::memset(vram_plane(plane), 0xFF, 80);
    }
}

// The keys come at 1.0 to 1.4 seconds, well inside the song. The result 124 is that of the time
// limit: at 15 seconds the game still waits for a key, so none of the early ones was kept for it.
TEST_F(GameEndTest, KeysTypedDuringTheGameOverSongDoNotEndTheWait) {
    write_songs(dir);
    for (int i = 0; i < 5; ++i)
        machine_->schedule_key((1000 + 100 * i) * NS_PER_SECOND / 1000,
                               HostKey{HostKeyKind::SPACE});
    machine_->set_time_limit(15 * NS_PER_SECOND);
    int rc = run([] {
        music_init(4096);
        music_load("vorn.bgm", 140, 0);
        show_game_over();
    });
    music_finish();
    EXPECT_EQ(rc, 124);
    std::string sign;
    for (uint16_t code = 0xEBD1; code <= 0xEBD6; ++code) sign += glyph_utf8(code);
    EXPECT_NE(machine_->text_dump().find(sign), std::string::npos);
}

// Both ends give back the saved glyphs and the BIOS flag byte and leave both pages blank.
TEST_F(GameEndTest, BothEndsPutTheMachineBack) {
    const char* ends[] = {"game over", "Ctrl-C"};
    for (const char* end : ends) {
        ScratchDir scratch;
        MachineConfig cfg;
        cfg.game_dir = scratch.path();
        Machine m(cfg);
        machine_bind(&m);
        bool game_over = std::string(end) == "game over";
        for (int i = 0; i < 6; ++i)
            m.schedule_key((i + 1) * NS_PER_SECOND,
                           HostKey{game_over ? HostKeyKind::RETURN : HostKeyKind::CTRL_C});
        // Declared outside the lambda because the run can end in the middle of it, and the
        // comparisons come afterwards.
        uint8_t saved_glyph[UCG_BYTES], glyph_after[UCG_BYTES], changed[UCG_BYTES];
        uint8_t flag_before = 0, flag_after = 0;
        int rc = machine_run(m, [&] {
            create_score_file();
            // The order matters here: flag and glyph are read before they are changed, and
            // glyph_backup runs before the 0x5A pattern is written, or it would save the pattern.
            flag_before = bios_byte(BIOS_FLAG_BYTE);
            bios_flag_set();
            ucg_read(0x10, saved_glyph);
            glyph_backup();
            std::memset(changed, 0x5A, sizeof changed);
            ucg_write(0x10, changed);
            fill_both_pages();
            if (game_over) {
                for (int y = 0; y < PIT_ROWS; ++y) pit_cell(3, y) = y % 2 ? 2 : 3;
                show_game_over();
            }
            steer_piece();
        });
        ucg_read(0x10, glyph_after);
        flag_after = bios_byte(BIOS_FLAG_BYTE);
        EXPECT_EQ(rc, 1) << end;
        EXPECT_EQ(std::memcmp(glyph_after, saved_glyph, UCG_BYTES), 0) << end;
        EXPECT_EQ(flag_after, flag_before) << end;
        for (int page = 0; page < 2; ++page) EXPECT_EQ(m.gfx_pixel(page, 0, 0), 0) << end;
        EXPECT_NE(m.text_dump().find("vorn: 遊んでくれてありがとう。またね！"), std::string::npos)
            << end;
        // m is destroyed at the end of this pass, so the fixture's machine is bound again first;
        // otherwise the binding would point to a dead object.
        machine_bind(machine_.get());
    }
}

}  // namespace
