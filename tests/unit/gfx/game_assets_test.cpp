/*
 * Checks the game's own font and sprite set as the game loads them, for what a player must be able
 * to see. Each test copies both files into the scratch directory, loads them on the test machine
 * and then reads back glyph memory, patterns, the palette or drawn pixels. The backdrop tests draw
 * inside run() and measure page 0 afterwards, turning pixels into brightness or contrast through
 * the loaded palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "gfx/glyph.h"
#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx_test.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "title/title.h"

namespace {

class GameAssets : public GfxTest {
  protected:
    // The base class has already made dir_ when this runs. A missing data file makes copy_file
    // throw, so the test fails before its body starts.
    GameAssets() {
        for (const char* name : {"vorn.fnt", "vorn.gp0"})
            std::filesystem::copy_file(std::filesystem::path(VORN_DATA_DIR) / name,
                                       dir_.path() / name);
    }
};

// The glyphs the game shows, by index: the credit's year is two glyphs, 0x5B and 0x5C (0x5D, its
// fourth glyph of old, is no longer shown); 0x5E to 0x61 are the English bonus word.
std::vector<int> shown_glyphs() {
    std::vector<int> shown = {0xB0, 0xB1, 0xB2, 0xC0, 0xC2, 0xD0, 0xD1, 0xD2};
    for (int k = 0x21; k <= 0x23; ++k) shown.push_back(k);
    for (int k = 0x30; k <= 0x3D; ++k) shown.push_back(k);
    for (int k = 0x41; k <= 0x5C; ++k) shown.push_back(k);
    for (int k = 0x5E; k <= 0x61; ++k) shown.push_back(k);
    return shown;
}

TEST_F(GameAssets, TheGlyphFontLoadsWithEveryShownGlyphDrawn) {
    run([] {
        // An ASSERT leaves only the lambda, which is enough here because all checks that need the
        // font are inside it.
        ASSERT_EQ(glyph_load("vorn.fnt"), 1);
        // Equal bitmaps collapse into one entry, so the set reaches 11 only if the special block
        // at 0x23 and the ten digits at 0x30 to 0x39 all differ.
        std::set<std::vector<uint8_t>> blocks;
        for (int k : shown_glyphs()) {
            std::vector<uint8_t> glyph(UCG_BYTES);
            ucg_read(k, glyph.data());
            EXPECT_NE(glyph, std::vector<uint8_t>(UCG_BYTES, 0)) << std::hex << k;
            if (k == 0x23 || (k >= 0x30 && k <= 0x39)) blocks.insert(glyph);
        }
        EXPECT_EQ(blocks.size(), 11u) << "the ten digits and the special block look alike";
    });
}

TEST_F(GameAssets, TheSpriteSetLoadsWithPaletteAndThirtyTwoPictures) {
    run([] {
        EXPECT_GE(sprite_load_set("vorn.gp0"), 32);
        for (int16_t n = 0; n < 32; ++n) {
            const SpritePattern* pattern = sprite_pattern(n);
            // Has to be an ASSERT, since the next lines read through the pointer.
            ASSERT_NE(pattern, nullptr) << n;
            // Four bytes of eight pixels make a picture 32 pixels wide.
            EXPECT_EQ(pattern->width_bytes, 4);
            EXPECT_EQ(pattern->height, 32);
        }
        const PaletteEntry white = palette_table()[15];
        // The most is 45, so the three levels together may fall short by 3: 15, 15, 12 passes and
        // 14, 14, 13 does not.
        EXPECT_GE(white.r + white.g + white.b, 42) << "the name prompt is drawn in colour 15";
    });
}

// A level-weighted brightness of a palette colour, 0-15.
double brightness(const PaletteEntry& c) {
    // The weights add up to 1, which keeps the result in 0-15. Pure red at 15 gives 4.5, while
    // pure green at 9 already gives 5.31.
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

TEST_F(GameAssets, ThePlayBackdropStaysDarkBehindThePitAndThePanel) {
    run([] {
        sprite_load_set("vorn.gp0");
        draw_play_backdrop();
    });
    // Text rows 1-17 of the pit (columns 23-42) and rows 4-14 of the panel (columns 53-80).
    struct Area {
        int x1, y1, x2, y2;
    };
    // Text cells are 8 x 16 pixels and count from 1: column 23 starts at 22 * 8 = 176, column 42
    // ends at 42 * 8 - 1 = 335, and row 17 ends at 17 * 16 - 1 = 271. The ASSERT stops at the
    // first bright pixel instead of reporting thousands.
    for (const Area& area : {Area{176, 0, 335, 271}, Area{416, 48, 639, 239}})
        for (int y = area.y1; y <= area.y2; ++y)
            for (int x = area.x1; x <= area.x2; ++x)
                ASSERT_LE(brightness(palette_table()[pixel(x, y)]), 5.0) << x << "," << y;
}

// The contrast of two palette colours as the web's guidelines weigh it (1 to 21).
double contrast(const PaletteEntry& a, const PaletteEntry& b) {
    const auto luminance = [](const PaletteEntry& c) {
        const auto linear = [](int level) {
            const double v = level / 15.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black and
    // white give 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The "5" and "6" beside the panel: on each face, its digit (the face's second colour) reads.
TEST_F(GameAssets, TheSignsDigitsStandOutFromTheirFaces) {
    run([] {
        sprite_load_set("vorn.gp0");
        draw_play_backdrop();
    });
    struct Face {
        int x1, y1, x2, y2;
    };
    for (const Face& face : {Face{464, 330, 523, 389}, Face{566, 330, 625, 389}}) {
        std::map<int, int> count;
        for (int y = face.y1; y <= face.y2; ++y)
            for (int x = face.x1; x <= face.x2; ++x) ++count[pixel(x, y)];
        // The first and last map entries stand for the two colours below, which holds only if
        // there are exactly two.
        ASSERT_EQ(count.size(), 2u) << "a face and a digit, at " << face.x1;
        // The face is taken to be the colour that covers more of the 60 x 60 square.
        const int back = count.begin()->second > count.rbegin()->second ? count.begin()->first
                                                                        : count.rbegin()->first;
        const int digit =
            back == count.begin()->first ? count.rbegin()->first : count.begin()->first;
        EXPECT_GE(contrast(palette_table()[back], palette_table()[digit]), 4.5) << face.x1;
        // Contrast is the same either way round, so this check is what requires the digit to be
        // the darker one.
        EXPECT_GT(brightness(palette_table()[back]), brightness(palette_table()[digit]))
            << "dark digits on light faces, at " << face.x1;
    }
}

}  // namespace
