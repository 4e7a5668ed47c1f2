/*
 * Tests drawing registered patterns on the screen: bit offsets, the right and bottom edges,
 * numbers without a pattern, and transparent colours. Picture turns a colour function into four
 * planes and registers them, a put draws the result inside run, and the pixels are read back
 * afterwards and compared with the same function. Most of the care goes into pixels that must not
 * change, so backdrops and neighbouring pixels are checked as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx_test.h"

namespace {

using SpritePut = GfxTest;

// Colour planes of a width x height picture from a colour function.
struct Picture {
    int width_bytes, height;
    std::vector<uint8_t> planes[4];
    // The width must be a multiple of 8, since a plane row has width / 8 bytes while the loop
    // visits width columns.
    Picture(int width, int h, int (*colour)(int i, int j)) : width_bytes(width / 8), height(h) {
        for (auto& plane : planes) plane.assign(static_cast<size_t>(width_bytes) * height, 0);
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                for (int k = 0; k < 4; ++k)
                    if (colour(i, j) >> k & 1)
                        planes[k][j * width_bytes + i / 8] |= 0x80 >> (i % 8);
    }
    int16_t add(int transparent) const {
        const uint8_t* const p[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                                     planes[3].data()};
        return sprite_register(width_bytes, height, p, transparent);
    }
};

int scattered(int i, int j) {
    return (i * 5 + j * 11 + i * j) % 16;
}
int solid_nine(int, int) {
    return 9;
}
int back(int x, int y) {
    // Gives 1 to 3 and changes from pixel to pixel, so a backdrop that was erased or moved shows
    // up. Neither transparent colour tested against it, 0 or 5, occurs in it.
    return 1 + (x + 2 * y) % 3;
}

void paint_back(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) box_fill(x, y, x, y, back(x, y));
}

TEST_F(SpritePut, DrawsOpaquePixelsAtEveryBitOffset) {
    constexpr int Y = 50, W = 24, H = 5;
    for (int transparent : {0, 5}) {
        for (int offset = 0; offset < 8; ++offset) {
            SCOPED_TRACE(testing::Message() << "t " << transparent << " x mod 8 " << offset);
            // 96 is a multiple of 8, so offset is the bit position within the screen byte. From
            // offset 1 on, a 24-pixel row reaches into a fourth byte.
            const int x0 = 96 + offset;
            run([&] {
                sprite_registry_reset();
                paint_back(80, Y - 2, 140, Y + H + 1);
                sprite_put(static_cast<int16_t>(x0), Y, Picture(W, H, scattered).add(transparent));
            });
            for (int y = Y - 2; y <= Y + H + 1; ++y)
                for (int x = 80; x <= 140; ++x) {
                    bool inside = x >= x0 && x < x0 + W && y >= Y && y < Y + H;
                    int c = inside ? scattered(x - x0, y - Y) : -1;
                    // With 5 transparent, colour 0 is an ordinary colour and must overwrite the
                    // backdrop.
                    int expected = c < 0 || c == transparent ? back(x, y) : c;
                    ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
                }
        }
    }
}

TEST_F(SpritePut, ARowPastTheRightEdgeGoesOnAtTheLeftOfTheNextLine) {
    run([] { sprite_put(620, 10, Picture(32, 2, solid_nine).add(0)); });
    for (int y = 10; y <= 12; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool lit = (y > 10 && x < 12) || (y < 12 && x >= 620);
            ASSERT_EQ(pixel(x, y), lit ? 9 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(lit_pixels(), 64);
}

TEST_F(SpritePut, NothingIsDrawnBeyondTheLastLine) {
    run([] {
        int16_t tall = Picture(32, 32, solid_nine).add(0);
        sprite_put(0, 390, tall);
        sprite_put(620, 399, tall);  // its wrapped columns would fall on line 400
        sprite_put(0, 5000, tall);
    });
    EXPECT_EQ(lit_pixels(), 32 * 10 + 20);
    EXPECT_EQ(pixel(0, 399), 9);
    EXPECT_EQ(pixel(639, 399), 9);
}

TEST_F(SpritePut, ANumberWithoutAPatternDrawsNothing) {
    run([] {
        Picture(8, 8, solid_nine).add(0);
        // Only number 0 is registered. The others are a negative number, the next free one, the
        // last the registry can hold and the first beyond it.
        for (int16_t number : {-1, 1, 511, 512}) {
            sprite_put(0, 0, number);
            sprite_put_scaled(0, 0, number, 2);
            sprite_put_zoomed(0, 0, number, 256, 256);
        }
    });
    EXPECT_EQ(lit_pixels(), 0);
}

enum class Put { PLAIN, SCALED, ZOOMED };

// Pixels 5, 0, 3, 0, 5, 5, 12, 0.
int with_five_and_zero(int i, int) {
    const int row[] = {5, 0, 3, 0, 5, 5, 12, 0};
    return row[i];
}

// The plain put leaves out just the transparent colour, while the scaled and zoomed puts leave out
// colour 0 as well. With 5 transparent, pixel 1 is therefore drawn as 0 by the first and stays
// backdrop under the other two.
TEST_F(SpritePut, TransparentColoursUnderAllThreePuts) {
    struct Case {
        Put put;
        int transparent;
        int expected[8];  // -1: the backdrop stays
    };
    const Case cases[] = {
        {Put::PLAIN, 0, {5, -1, 3, -1, 5, 5, 12, -1}},
        {Put::PLAIN, 5, {-1, 0, 3, 0, -1, -1, 12, 0}},
        {Put::SCALED, 0, {5, -1, 3, -1, 5, 5, 12, -1}},
        {Put::SCALED, 5, {-1, -1, 3, -1, -1, -1, 12, -1}},
        {Put::ZOOMED, 0, {5, -1, 3, -1, 5, 5, 12, -1}},
        {Put::ZOOMED, 5, {-1, -1, 3, -1, -1, -1, 12, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.put) << " t " << c.transparent);
        run([&] {
            sprite_registry_reset();
            // Colour 7 does not occur in the picture, so a backdrop pixel cannot be taken for a
            // drawn one.
            box_fill(0, 0, 31, 3, 7);
            int16_t n = Picture(8, 1, with_five_and_zero).add(c.transparent);
            if (c.put == Put::PLAIN) sprite_put(8, 1, n);
            // Scale 1 and zoom 256 both keep the natural size, so one list of eight pixels can
            // describe any of the puts.
            if (c.put == Put::SCALED) sprite_put_scaled(8, 1, n, 1);
            if (c.put == Put::ZOOMED) sprite_put_zoomed(8, 1, n, 256, 256);
        });
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(pixel(8 + i, 1), c.expected[i] < 0 ? 7 : c.expected[i]) << i;
        // The pixels just left, right, above and below must keep the backdrop, which catches a put
        // that draws too wide or too high.
        EXPECT_EQ(pixel(7, 1), 7);
        EXPECT_EQ(pixel(16, 1), 7);
        EXPECT_EQ(pixel(8, 0), 7);
        EXPECT_EQ(pixel(8, 2), 7);
    }
}

}  // namespace
