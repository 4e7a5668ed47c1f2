/*
 * Tests loading a glyph font into glyph memory, saving and restoring that memory, and drawing text
 * with its glyphs. Fonts come from the byte builder, and glyph memory is read back whole, so a
 * single wrong or half-written glyph fails the comparison. The text test instead defines two
 * glyphs itself and compares the screen with the function that shaped them.
 */
#include "gfx/glyph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bfnt_builder.h"
#include "gfx/sprite.h"
#include "gfx_test.h"
#include "platform/glyph_memory.h"

namespace {

std::vector<uint8_t> glyph_memory() {
    std::vector<uint8_t> all(UCG_COUNT * UCG_BYTES);
    for (int k = 0; k < UCG_COUNT; ++k) ucg_read(k, all.data() + k * UCG_BYTES);
    return all;
}

// The vector must hold UCG_COUNT * UCG_BYTES bytes, glyph after glyph, the same layout
// glyph_memory returns.
void fill_glyph_memory(const std::vector<uint8_t>& all) {
    for (int k = 0; k < UCG_COUNT; ++k) ucg_write(k, all.data() + k * UCG_BYTES);
}

using GlyphFont = GfxTest;

TEST_F(GlyphFont, LoadsTheBodyThatFollowsTheExtension) {
    BfntFile font;
    font.extension.assign(10, 0xFF);  // read as glyphs, it would show
    font.body = glyph_body(0x5A);
    write_file("vorn.fnt", bfnt_bytes(font));
    run([&] {
        // The file was written in lower case, so the load must also find it under an upper-case
        // name.
        EXPECT_EQ(glyph_load("VORN.FNT"), 1);
        EXPECT_EQ(glyph_memory(), font.body);
    });
}

// One way to break a good font. spoil_font changes the description before it is turned into bytes,
// spoil_bytes changes the finished bytes, for damage the description cannot express; a null hook
// is skipped.
struct Rejection {
    const char* what;
    void (*spoil_font)(BfntFile& font);
    void (*spoil_bytes)(std::vector<uint8_t>& bytes);
};

// The extension case raises the low byte of the size word from 0 to 255, which leaves 8192 - 255 =
// 7937 bytes for the body. The cut header is one byte short of 32.
const Rejection REJECTIONS[] = {
    {"palette flag", [](BfntFile& f) { f.flags = 0x80; }, nullptr},
    {"other flag bits", [](BfntFile& f) { f.flags = 0x01; }, nullptr},
    {"last code 254", [](BfntFile& f) { f.last_code = 254; }, nullptr},
    {"first code 1", [](BfntFile& f) { f.first_code = 1; }, nullptr},
    {"8 pixels wide", [](BfntFile& f) { f.width = 8; }, nullptr},
    {"24 lines high", [](BfntFile& f) { f.height = 24; }, nullptr},
    {"8191 body bytes", [](BfntFile& f) { f.body.pop_back(); }, nullptr},
    {"extension past the body", nullptr, [](std::vector<uint8_t>& b) { b[28] = 0xFF; }},
    {"magic", nullptr, [](std::vector<uint8_t>& b) { b[4] = 0x1B; }},
    {"header cut short", nullptr, [](std::vector<uint8_t>& b) { b.resize(31); }},
};

TEST_F(GlyphFont, RejectsAFontThatBreaksTheFormatAndKeepsTheGlyphs) {
    // Seeds 0x33 and 0x5A give different bytes for each glyph, so even one glyph written before
    // the rejection would show.
    const std::vector<uint8_t> before = glyph_body(0x33);
    for (const Rejection& rejection : REJECTIONS) {
        SCOPED_TRACE(rejection.what);
        BfntFile font;
        font.body = glyph_body(0x5A);
        if (rejection.spoil_font) rejection.spoil_font(font);
        std::vector<uint8_t> bytes = bfnt_bytes(font);
        if (rejection.spoil_bytes) rejection.spoil_bytes(bytes);
        write_file("bad.fnt", bytes);
        run([&] {
            fill_glyph_memory(before);
            EXPECT_EQ(glyph_load("bad.fnt"), 0);
            EXPECT_EQ(glyph_memory(), before);
        });
    }
    run([] { EXPECT_EQ(glyph_load("missing.fnt"), 0); });
}

TEST_F(GlyphFont, BackupAndRestoreTwice) {
    const std::vector<uint8_t> first = glyph_body(1);
    const std::vector<uint8_t> second = glyph_body(2);
    run([&] {
        glyph_restore();  // no copy left over from elsewhere
        fill_glyph_memory(first);
        EXPECT_EQ(glyph_backup(), 1);
        fill_glyph_memory(second);
        // A refused backup must not replace the copy, or the restore below would bring back
        // second.
        EXPECT_EQ(glyph_backup(), 0);  // the first copy stays
        EXPECT_EQ(glyph_restore(), 1);
        EXPECT_EQ(glyph_memory(), first);
        // The restore above used up the copy, so there is nothing to put back.
        EXPECT_EQ(glyph_restore(), 0);

        fill_glyph_memory(second);
        EXPECT_EQ(glyph_backup(), 1);  // a fresh copy
        fill_glyph_memory(first);
        EXPECT_EQ(glyph_restore(), 1);
        EXPECT_EQ(glyph_memory(), second);
    });
}

// An uneven shape with ink in both outer columns, so a shift shows on both sides.
bool ink(int shape, int col, int row) {
    // For shape 1, row 0 has ink in columns 2, 7, 12 and 15, which pack to the bytes 0x21 and
    // 0x09.
    return (col * 7 + row * 3 + shape) % 5 == 0 || col == 15;
}

TEST_F(GlyphFont, TextDrawsInkOnlyAtAnyPixelColumn) {
    // 121 is one past a multiple of 8, so glyph bytes straddle screen bytes.
    constexpr int X = 121, Y = 50, STEP = 16, BACK = 7, INK = 15;
    // 0xEBAF is glyph 0x31, 0xEC4F glyph 0xB0; 0x8140 is the ROM's ideographic space.
    const char text[] = "\xEB\xAF\x81\x40\xEC\x4F";
    // Indexed by character position; -1 marks the space, which must leave the backdrop untouched.
    const int shape_of_char[] = {1, -1, 2};
    run([&] {
        uint8_t glyph[UCG_BYTES];
        for (int shape : {1, 2}) {
            std::memset(glyph, 0, sizeof glyph);
            for (int row = 0; row < 16; ++row)
                for (int col = 0; col < 16; ++col)
                    if (ink(shape, col, row)) glyph[2 * row + col / 8] |= 0x80 >> (col % 8);
            ucg_write(shape == 1 ? 0x31 : 0xB0, glyph);
        }
        box_fill(100, 40, 200, 80, BACK);
        glyph_text_draw(X, Y, STEP, text, INK);
    });
    for (int y = 40; y <= 80; ++y)
        for (int x = 100; x <= 200; ++x) {
            int c = (x - X) / STEP, col = (x - X) % STEP, row = y - Y;
            // Division rounds towards zero, so x = 120 also gives c = 0, with col -1. The test x
            // >= X keeps such pixels out, and must come before shape_of_char is indexed.
            bool inside = x >= X && c < 3 && row >= 0 && row < 16;
            bool lit = inside && shape_of_char[c] > 0 && ink(shape_of_char[c], col, row);
            ASSERT_EQ(pixel(x, y), lit ? INK : BACK) << x << "," << y;
        }
}

}  // namespace
