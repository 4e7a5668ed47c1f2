// The real start-up on the built data: the game's glyphs show on the text screen and its sprite
// set makes the play backdrop.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "game/main_loop.h"
#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "machine/machine.h"
#include "platform/graphics.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"
#include "title/title.h"

namespace {

constexpr int64_t SECOND = NS_PER_SECOND;

std::vector<uint8_t> built_font() {
    std::ifstream in(game_data_dir() / "vorn.fnt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t shown_colour(int colour) {
    const PaletteEntry& c = palette_table()[colour];
    return 0xFF000000u | c.r * 17u << 16 | c.g * 17u << 8 | c.b * 17u;
}

TEST(GameArtwork, ThePlayScreenShowsTheGlyphFontOverTheSpriteBackdrop) {
    ScratchDir dir;
    copy_game_data(dir.path());
    MachineConfig config;
    config.game_dir = dir.path();
    Machine game(config);
    machine_bind(&game);
    sprite_registry_reset();
    game.schedule_key(8 * SECOND, HostKey{HostKeyKind::RETURN});   // past the title
    game.schedule_key(10 * SECOND, HostKey{HostKeyKind::RETURN});  // past the listing
    game.set_time_limit(12 * SECOND);
    ASSERT_EQ(machine_run(game, [] { game_main(); }), 124);
    std::vector<uint32_t> frame(640 * 400);
    game.compose(frame.data());

    // The top edge of the pit at text column 25, row 1: glyph 0xB1 of the font, in cyan.
    ASSERT_EQ(game.text_code(25, 1), 0xEC50);
    const std::vector<uint8_t> font = built_font();
    ASSERT_EQ(font.size(), 32u + 8192);
    int ink_pixels = 0;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            int x = 192 + col, y = row;
            bool ink = font[32 + 0xB1 * 32 + 2 * row + col / 8] & (0x80 >> (col % 8));
            uint32_t p = frame[y * 640 + x];
            if (ink) {
                ++ink_pixels;
                EXPECT_EQ(p & 0xFF0000, 0u) << x << "," << y;
                EXPECT_GE(p & 0xFF, 0xC0u) << x << "," << y;
            } else {
                EXPECT_EQ(p, shown_colour(game.gfx_pixel(0, x, y))) << x << "," << y;
            }
        }
    EXPECT_GT(ink_pixels, 16);

    // Page 0 holds exactly the backdrop that the sprite set draws.
    std::vector<uint8_t> played(640 * 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) played[y * 640 + x] = game.gfx_pixel(0, x, y);
    Machine reference(config);
    machine_bind(&reference);
    sprite_registry_reset();
    machine_run(reference, [] {
        ASSERT_GE(sprite_load_set("vorn.gp0"), 32);
        gfx_draw_page(0);
        gfx_clear();
        draw_play_backdrop();
    });
    int differing = 0, lit = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            differing += reference.gfx_pixel(0, x, y) != played[y * 640 + x];
            lit += played[y * 640 + x] != 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 640 * 400 / 4);
    sprite_registry_reset();
}

}  // namespace
