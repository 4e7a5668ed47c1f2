/*
 * Tests reading sprite pattern files, from the walk through the extension records to the
 * registered patterns. A described file is turned into bytes, written to the scratch directory and
 * loaded with sprite_load_set; the palette, the mask and colour planes, and the pattern numbers
 * are then compared with values worked out by hand or from mixed_colours. The rest covers broken
 * files, a body that ends early and a full registry, including what must remain after the error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bfnt_builder.h"
#include "gfx/bfnt.h"
#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx_test.h"
#include "platform/graphics.h"

namespace {

using PatternFile = GfxTest;

// The first record is of type 0x01 and 6 bytes and names a next record of 8 bytes, of type
// 0x10 with the colour 0x2B in byte 3.
const std::vector<uint8_t> TWO_RECORDS = {0x01, 0, 0, 0, 8, 0, 0x10, 0, 0, 0x2B, 0, 0, 0, 0};

// The expected colour is 0 when the walk finds no usable record.
struct Walk {
    const char* what;
    std::vector<uint8_t> extension;
    uint16_t first_record_size;
    int colour;
};

TEST(ExtensionWalk, FindsTheTransparentColourRecord) {
    // The last two bytes of a record give the size of the next one, low byte first. In TWO_RECORDS
    // bytes 4 and 5 say 8, so the second record covers bytes 6 to 13, and its colour byte 0x2B
    // counts only by its low four bits, 11. A record of 3 bytes at offset 6 has no byte 3 inside a
    // 9-byte extension.
    const Walk walks[] = {
        {"second record", TWO_RECORDS, 6, 11},
        {"ext_size 6 ends at the first", {0x01, 0, 0, 0, 8, 0}, 6, 0},
        {"first record", {0x10, 0, 0, 0xF4, 0, 0}, 6, 4},
        {"byte 3 beyond the extension", {0x01, 0, 0, 0, 3, 0, 0x10, 0, 0}, 6, 0},
        {"first size below 3", TWO_RECORDS, 2, 0},
        {"first size beyond the extension", TWO_RECORDS, 15, 0},
        {"next size 0", {0x01, 0, 0, 0, 0, 0, 0x10, 0, 0, 0x2B, 0, 0, 0, 0}, 6, 0},
        {"no record of type 0x10", {0x01, 0, 4, 0, 0x02, 0, 4, 0, 0x03, 9, 9, 9}, 4, 0},
    };
    for (const Walk& walk : walks) {
        EXPECT_EQ(bfnt_extension_colour(walk.extension.data(),
                                        static_cast<uint16_t>(walk.extension.size()),
                                        walk.first_record_size),
                  walk.colour)
            << walk.what;
    }
}

int mixed_colours(int i, int j) {
    // In row 0 the colour equals the column up to 15, and each row below starts three colours
    // further on.
    return (i + 3 * j) % 16;
}

BfntFile pattern_file(int width, int height, int pictures) {
    BfntFile file;
    file.width = static_cast<uint16_t>(width);
    file.height = static_cast<uint16_t>(height);
    file.first_code = 0x20;
    // Both codes are inclusive: three pictures use 0x20 to 0x22. With no pictures the last code
    // falls to 0x1F, below the first, and the caller has to set it.
    file.last_code = static_cast<uint16_t>(0x20 + pictures - 1);
    for (int n = 0; n < pictures; ++n) {
        std::vector<uint8_t> picture = packed_picture(width, height, mixed_colours);
        file.body.insert(file.body.end(), picture.begin(), picture.end());
    }
    return file;
}

TEST_F(PatternFile, ReadsExtensionPaletteAndBodyInTurn) {
    BfntFile file = pattern_file(16, 1, 1);
    file.flags = 0x80;
    file.extension = TWO_RECORDS;
    file.first_record_size = 6;
    file.palette.assign(48, 0);
    // Only the high four bits of an entry survive: 0x10, 0x20, 0x30 load as blue 1, red 2, green
    // 3, and 0x0F loads as 0.
    const uint8_t entries[][3] = {{0x10, 0x20, 0x30}, {0xFF, 0x0F, 0x8C}};  // blue, red, green
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 3; ++b) file.palette[3 * c + b] = entries[c][b];
    file.palette[45] = 0x5F;  // blue of colour 15
    write_file("vorn.gp0", bfnt_bytes(file));
    run([] {
        EXPECT_EQ(sprite_load_set("vorn.gp0"), 1);
        EXPECT_EQ(palette_table()[0].r, 2);
        EXPECT_EQ(palette_table()[0].g, 3);
        EXPECT_EQ(palette_table()[0].b, 1);
        EXPECT_EQ(palette_table()[1].r, 0);
        EXPECT_EQ(palette_table()[1].g, 8);
        EXPECT_EQ(palette_table()[1].b, 15);
        EXPECT_EQ(palette_table()[15].b, 5);
        const SpritePattern* pattern = sprite_pattern(0);
        ASSERT_NE(pattern, nullptr);
        // Colour 11 is the transparent one: its pixel is clear in every plane.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(sprite_pixel_colour(pattern, i, 0), i == 11 ? 0 : mixed_colours(i, 0));
        // Plane 0 is the mask, with a set bit for an opaque pixel. Pixel 11 is bit 0x10 of the
        // second byte, so 0xFF becomes 0xEF. Pixel 0 has colour 0 and stays opaque, because the
        // extension names another transparent colour.
        EXPECT_EQ(sprite_plane(pattern, 0)[0], 0xFF);
        EXPECT_EQ(sprite_plane(pattern, 0)[1], 0xEF);
    });
}

// The mask is sprite_plane 0 and plane[k] is sprite_plane k + 1, which holds bit k of each colour.
struct Planes {
    int transparent;
    uint8_t mask, plane[4];
};

TEST_F(PatternFile, SplitsNibblesIntoMaskAndFourPlanes) {
    // Pixels 5, 10, 0, 15, 1, 2, 4, 8: the byte 0x5A is a left 5 and a right 10.
    const std::vector<uint8_t> body = {0x5A, 0x0F, 0x12, 0x48};
    // Plane 0 takes the odd colours 5, 15 and 1 at pixels 0, 3 and 4, which gives 0x98. When 5 is
    // transparent, pixel 0 leaves the mask and the planes too, so 0x98 becomes 0x18 and 0x92
    // becomes 0x12.
    const Planes cases[] = {{0, 0xDF, {0x98, 0x54, 0x92, 0x51}},
                            {5, 0x7F, {0x18, 0x54, 0x12, 0x51}}};
    for (const Planes& expected : cases) {
        SCOPED_TRACE(expected.transparent);
        BfntFile file = pattern_file(8, 1, 0);
        // pattern_file was asked for no pictures, so the range is set to one code here to match
        // the body supplied by hand.
        file.last_code = file.first_code;
        file.body = body;
        // Without an extension the transparent colour is 0, so only the other case needs a record.
        if (expected.transparent != 0) {
            file.extension = {0x10, 0, 0, static_cast<uint8_t>(expected.transparent)};
            file.first_record_size = 4;
        }
        write_file("nibbles.gp0", bfnt_bytes(file));
        run([&] {
            // Numbers go on across loads, so the second case would not find its picture at 0
            // without this.
            sprite_registry_reset();
            ASSERT_EQ(sprite_load_set("nibbles.gp0"), 1);
            const SpritePattern* pattern = sprite_pattern(0);
            EXPECT_EQ(sprite_plane(pattern, 0)[0], expected.mask);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(sprite_plane(pattern, k + 1)[0], expected.plane[k]);
        });
    }
}

TEST_F(PatternFile, OnePictureOfTwentyFourPixelsHasRowsOfTwelveBytes) {
    BfntFile file = pattern_file(24, 3, 1);
    file.body.push_back(0xEE);  // trailing bytes are not read
    write_file("wide.gp0", bfnt_bytes(file));
    run([] {
        EXPECT_EQ(sprite_load_set("wide.gp0"), 1);
        const SpritePattern* pattern = sprite_pattern(0);
        ASSERT_NE(pattern, nullptr);
        // The file packs 24 pixels into 12 bytes, but a plane has one bit per pixel and needs only
        // 3.
        EXPECT_EQ(pattern->width_bytes, 3);
        EXPECT_EQ(pattern->height, 3);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 24; ++i)
                EXPECT_EQ(sprite_pixel_colour(pattern, i, j), mixed_colours(i, j));
        EXPECT_EQ(sprite_pattern(1), nullptr);
    });
}

TEST_F(PatternFile, NumbersPicturesInLoadOrderAcrossFiles) {
    write_file("three.gp0", bfnt_bytes(pattern_file(16, 4, 3)));
    run([] {
        EXPECT_EQ(sprite_load_set("three.gp0"), 3);
        // The second load does not replace the first: its pictures become 3 to 5.
        EXPECT_EQ(sprite_load_set("three.gp0"), 3);
        EXPECT_NE(sprite_pattern(5), nullptr);
        EXPECT_EQ(sprite_pattern(6), nullptr);
    });
}

struct BadFile {
    const char* what;
    void (*spoil_file)(BfntFile& file);
    void (*spoil_bytes)(std::vector<uint8_t>& bytes);
};

// A width of 2048 makes 256 bytes per plane row, and 416 by 255 makes 52 * 255 = 13260 bytes per
// plane.
const BadFile BAD_FILES[] = {
    {"width not a multiple of 8", [](BfntFile& f) { f.width = 12; }, nullptr},
    {"width 0", [](BfntFile& f) { f.width = 0; }, nullptr},
    {"width 256 bytes", [](BfntFile& f) { f.width = 2048; }, nullptr},
    {"height 0", [](BfntFile& f) { f.height = 0; }, nullptr},
    {"height 256", [](BfntFile& f) { f.height = 256; }, nullptr},
    {"planes over 13107 bytes", [](BfntFile& f) { f.width = 416, f.height = 255; }, nullptr},
    {"last code below first", [](BfntFile& f) { f.last_code = 0x1F; }, nullptr},
    {"magic", nullptr, [](std::vector<uint8_t>& b) { b[0] = 'b'; }},
    {"header cut short", nullptr, [](std::vector<uint8_t>& b) { b.resize(20); }},
    {"extension cut short", nullptr,
     [](std::vector<uint8_t>& b) {
         // Leaves one byte after the header while the size word promises four.
         b.resize(33);
         b[28] = 4;
     }},
    {"palette cut short",
     [](BfntFile& f) {
         // With no palette and no body the builder returns just the header. The resize then adds
         // 47 zero bytes, one fewer than a palette needs.
         f.flags = 0x80;
         f.body.clear();
     },
     [](std::vector<uint8_t>& b) { b.resize(32 + 47); }},
};

TEST_F(PatternFile, RejectsAFileThatBreaksTheLimits) {
    for (const BadFile& bad : BAD_FILES) {
        SCOPED_TRACE(bad.what);
        BfntFile file = pattern_file(8, 2, 1);
        if (bad.spoil_file) bad.spoil_file(file);
        std::vector<uint8_t> bytes = bfnt_bytes(file);
        if (bad.spoil_bytes) bad.spoil_bytes(bytes);
        write_file("bad.gp0", bytes);
        run([] {
            EXPECT_EQ(sprite_load_set("bad.gp0"), BFNT_E_BAD_DATA);
            // Holds without a registry reset between cases, since no case may register a picture.
            EXPECT_EQ(sprite_pattern(0), nullptr);
        });
    }
    run([] { EXPECT_EQ(sprite_load_set("missing.gp0"), BFNT_E_OPEN); });
}

TEST_F(PatternFile, AShortBodyKeepsPalettesAndPicturesReadBeforeIt) {
    BfntFile file = pattern_file(8, 2, 3);
    file.flags = 0x80;
    file.palette.assign(48, 0x70);
    // Each picture takes 8 bytes, so 23 of 24 leave the third one a byte short.
    file.body.resize(file.body.size() - 1);
    write_file("short.gp0", bfnt_bytes(file));
    run([] {
        EXPECT_EQ(sprite_load_set("short.gp0"), BFNT_E_BAD_DATA);
        EXPECT_EQ(palette_table()[9].g, 7);
        EXPECT_NE(sprite_pattern(1), nullptr);
        EXPECT_EQ(sprite_pattern(2), nullptr);
    });
}

TEST_F(PatternFile, TheFiveHundredThirteenthPictureIsRefused) {
    write_file("many.gp0", bfnt_bytes(pattern_file(8, 1, 513)));
    run([] {
        // The load fails, but the 512 pictures before the one too many stay registered as 0 to
        // 511.
        EXPECT_EQ(sprite_load_set("many.gp0"), BFNT_E_FULL);
        ASSERT_NE(sprite_pattern(511), nullptr);
        EXPECT_EQ(sprite_pattern(512), nullptr);
        for (int n : {0, 511})
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(sprite_pixel_colour(sprite_pattern(static_cast<int16_t>(n)), i, 0), i);
        // A full registry must also refuse a picture registered directly, not just one from a
        // file.
        const uint8_t blank[1] = {0};
        const uint8_t* const planes[4] = {blank, blank, blank, blank};
        EXPECT_EQ(sprite_register(1, 1, planes, 0), BFNT_E_FULL);
    });
}

}  // namespace
