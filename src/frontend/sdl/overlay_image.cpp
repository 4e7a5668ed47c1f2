/*
 * Draws rectangles and character ROM text into the ARGB overlay. Text goes from UTF-8 through code
 * page 932 to character codes, whose shapes are set pixel by pixel through fill. Pixels are
 * replaced, not blended, so whatever lies behind has to be drawn first.
 */
#include "frontend/sdl/overlay_image.h"

#include <algorithm>

#include "machine/machine.h"

namespace {
constexpr uint32_t PANEL_FILL = 0xF4101030;

// The text as character codes: single bytes below 0x100, double-byte codes above.
std::vector<uint16_t> codes_of(const std::string& utf8) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the UTF-8 sequence, and the string constructor stops
        // at the end of a text cut short.
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string character(utf8, i, n);
        std::string sjis;
        if (!utf8_to_cp932(character, sjis) || sjis.empty()) {
            out.push_back('?');
        } else {
            // The first byte goes high: あ is 0x82 0xA0 and becomes 0x82A0.
            const auto lead = static_cast<uint8_t>(sjis[0]);
            out.push_back(sjis.size() < 2
                              ? lead
                              : static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(sjis[1])));
        }
        i += n;
    }
    return out;
}
}  // namespace

void OverlayImage::fill(int x, int y, int w, int h, uint32_t colour) {
    // Clipped to the image, so a rectangle may start at a negative place or run over the edge.
    for (int row = std::max(y, 0); row < std::min(y + h, H); ++row) {
        for (int col = std::max(x, 0); col < std::min(x + w, W); ++col)
            argb[static_cast<size_t>(row) * W + col] = colour;
    }
}

int OverlayImage::text(int x, int y, const std::string& utf8, uint32_t ink) {
    for (const uint16_t code : codes_of(utf8)) {
        uint8_t rows[32];
        int width = 8;
        if (!char_rom_shape(code, rows, width)) char_rom_shape('?', rows, width);
        const int bytes = width / 8;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < width; ++c) {
                // The leftmost pixel is the top bit. In a 16-wide shape pixel 9 of row r is byte
                // 2r + 1, mask 0x40.
                if (rows[r * bytes + c / 8] & (0x80 >> (c % 8))) fill(x + c, y + r, 1, 1, ink);
            }
        }
        x += width;
    }
    return x;
}

int overlay_text_width(const std::string& utf8) {
    int w = 0;
    for (const uint16_t code : codes_of(utf8)) w += code < 0x100 ? 8 : 16;
    return w;
}

void overlay_panel(OverlayImage& image, int x, int y, int w, int h, bool solid) {
    image.fill(x, y, w, h, OVERLAY_INK);
    image.fill(x + 2, y + 2, w - 4, h - 4, solid ? PANEL_FILL | 0xFF000000 : PANEL_FILL);
}
