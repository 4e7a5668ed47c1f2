#include "machine/char_rom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Puts the built-in tables back whatever a test did.
struct BuiltInRom : ::testing::Test {
    void TearDown() override {
        ASSERT_TRUE(charrom_use_kanji(CHARROM_KANJI_INDEX, CHARROM_KANJI_SHAPES, SIZE_MAX));
    }
};

using CharRomKanji = BuiltInRom;

TEST_F(CharRomKanji, AWholeTableTakesOverAndABrokenOneChangesNothing) {
    const uint16_t kanji = 0x889F, kana = 0x82A0;  // the first kanji, and a hiragana
    const uint8_t* built_in = charrom_kanji(kana);
    ASSERT_NE(built_in, nullptr);

    // Every code names shape 1: a full square.
    static std::vector<uint16_t> index(SJIS_DOUBLE_CODES, 1);
    static uint8_t shapes[2][32] = {{}, {}};
    for (uint8_t& b : shapes[1]) b = 0xFF;
    ASSERT_TRUE(charrom_use_kanji(index.data(), shapes, 2));
    EXPECT_EQ(charrom_kanji(kanji), shapes[1]);
    EXPECT_EQ(charrom_kanji(kana), shapes[1]);
    EXPECT_EQ(charrom_kanji(0x8100), nullptr) << "not a double-byte code";

    // A table whose index names a shape it does not hold is refused whole.
    static std::vector<uint16_t> beyond(SJIS_DOUBLE_CODES, 1);
    beyond.back() = 2;
    EXPECT_FALSE(charrom_use_kanji(beyond.data(), shapes, 2));
    EXPECT_EQ(charrom_kanji(kanji), shapes[1]);
}

}  // namespace
