/*
 * Checks how double-byte codes map to user glyph indexes, how the memory behind those indexes
 * reads and writes, and what shapes the character ROM gives. The mapping is tried on chosen codes
 * and then over the whole range 0xEB00-0xECFF. The memory test runs on the fixture's freshly bound
 * machine, as ucg_read and ucg_write take no machine argument. Glyph rows are read as two bytes,
 * left half first.
 */
#include <array>
#include <set>

#include "platform/glyph_memory.h"
#include "unit/display/display_fixture.h"

namespace {

TEST(UserGlyphCodes, MapByTheCodeTable) {
    // After 0xEB the index is the second byte less 0x7E: 0x9F gives 0x21. After 0xEC it is the
    // second byte plus 0x61 up to 0x7E, but plus 0x60 from 0x80, because 0x7F is no code: 0x7E
    // gives 0xDF and 0x80 gives 0xE0.
    struct Case {
        uint16_t code;
        int index;
    } cases[] = {
        {0xEB9F, 0x21}, {0xEBA1, 0x23}, {0xEBAE, 0x30}, {0xEBAF, 0x31}, {0xEBFC, 0x7E},
        {0xEC40, 0xA1}, {0xEC4F, 0xB0}, {0xEC7E, 0xDF}, {0xEC80, 0xE0}, {0xEC9E, 0xFE},
        {0xEB9E, -1},   {0xEBFD, -1},   {0xEC3F, -1},   {0xEC7F, -1},   {0xEC9F, -1},
        {0xEA9F, -1},   {0xED40, -1},   {0x8140, -1},   {0x0041, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ucg_index_of(c.code), c.index) << std::hex << c.code;
}

TEST(UserGlyphCodes, EveryShownIndexHasOneCodeAndTheRestNone) {
    std::set<int> shown;
    for (int code = 0xEB00; code <= 0xECFF; ++code) {
        int index = ucg_index_of(static_cast<uint16_t>(code));
        if (index >= 0) {
            EXPECT_TRUE(shown.insert(index).second) << index;
        }
    }
    for (int k = 0; k < 256; ++k) {
        bool expected = (k >= 0x21 && k <= 0x7E) || (k >= 0xA1 && k <= 0xFE);
        EXPECT_EQ(shown.count(k) == 1, expected) << k;
    }
}

TEST_F(DisplayTest, UserGlyphMemoryStartsBlankAndKeepsWrites) {
    const std::array<uint8_t, UCG_BYTES> BLANK{};
    std::array<uint8_t, UCG_BYTES> glyph;
    ucg_read(0x41, glyph.data());
    EXPECT_EQ(glyph, BLANK);
    std::array<uint8_t, UCG_BYTES> ink;
    for (int i = 0; i < UCG_BYTES; ++i) ink[i] = static_cast<uint8_t>(i * 7 + 1);
    ucg_write(0xFF, ink.data());
    ucg_write(256, ink.data());  // out of range: nothing written
    ucg_write(-1, ink.data());
    ucg_read(0xFF, glyph.data());
    EXPECT_EQ(glyph, ink);
    // An index of 256 cut to eight bits would have put its ink here.
    ucg_read(0, glyph.data());
    EXPECT_EQ(glyph, BLANK);
    ucg_read(300, glyph.data());
    EXPECT_EQ(glyph, BLANK);
}

TEST(CharacterRom, HoldsUnifontShapes) {
    // U+3042 of unifont_jp, row by row
    const uint16_t a_rows[16] = {0x0000, 0x0100, 0x0100, 0x0160, 0x1F80, 0x0200, 0x0220, 0x03F8,
                                 0x0624, 0x0A42, 0x1282, 0x2102, 0x2204, 0x1C08, 0x0030, 0x0000};
    uint8_t glyph[UCG_BYTES];
    ASSERT_TRUE(charrom_read(0x82A0, glyph));
    for (int r = 0; r < 16; ++r) EXPECT_EQ(glyph[2 * r] << 8 | glyph[2 * r + 1], a_rows[r]) << r;
}

TEST(CharacterRom, CentresHalfWidthShapesAndLacksUnmappedCodes) {
    uint8_t glyph[UCG_BYTES];
    ASSERT_TRUE(charrom_read(0x839F, glyph));  // Greek capital alpha, 8 pixels wide in unifont
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(glyph[2 * r] & 0xF0, 0) << r;
        EXPECT_EQ(glyph[2 * r + 1] & 0x0F, 0) << r;
    }
    EXPECT_EQ(glyph[2 * 8] << 8 | glyph[2 * 8 + 1], 0x0420);  // the middle of "A": 0x42 shifted
    for (uint16_t missing : {0xEB9F, 0x85A0, 0x8140 - 1, 0x00A0, 0xFD40}) {
        // Filled with ones first, so the zeros below show that a failed read blanks the buffer.
        std::fill(glyph, glyph + UCG_BYTES, 0xFF);
        EXPECT_FALSE(charrom_read(missing, glyph)) << std::hex << missing;
        EXPECT_EQ(glyph[0] | glyph[31], 0);
    }
}

}  // namespace
