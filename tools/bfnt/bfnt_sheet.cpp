// Draws a bitmap font file as a PNG contact sheet: every picture, enlarged, with its number.
//   bfnt_sheet IN OUT.png
//   bfnt_sheet --blocks IN OUT.png
// Glyph fonts show 16 x 16 glyphs by index (row and column in hex); pattern files show their
// pictures eight to a row over a checkerboard where a pixel is transparent, and the palette.
// --blocks shows a glyph font's blocks (digits 1-9, 0, the special block) as the pit does, at
// 1x, enlarged, and enlarged through the blur that the compiler's second floor measures.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bfnt_file.h"
#include "frontend/common/png_writer.h"
#include "glyph_source.h"

namespace {

// Turns a decoded bitmap font into one picture in memory and writes it out as a PNG. main reads
// and decodes the input, then picks one of three functions by the --blocks option and the image's
// bits per pixel. Each of them works out the sheet's size from its cell size, paints a Sheet
// through box and text, and returns it for main to hand to the PNG writer. Colours are 32-bit
// values with alpha in the top byte, then red, green and blue.
constexpr uint32_t SHEET_BACK = 0xFF202028;
constexpr uint32_t LABEL = 0xFFC0C0C0;
constexpr uint32_t GLYPH_INK = 0xFFFFFFFF;
constexpr uint32_t GLYPH_CELL = 0xFF000060;

// 3x5 digits and the letters A-F for the labels, one row of three bits per nibble.
constexpr uint16_t HEX_FONT[16] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249,
                                   0x7BEF, 0x7BCF, 0x7BED, 0x6BAE, 0x7927, 0x6B6E, 0x79E7, 0x79E4};

// A canvas stored row by row, pixel (x, y) at y * width + x. It starts filled with the background,
// so the drawing functions paint only what differs from it.
struct Sheet {
    int width, height;
    std::vector<uint32_t> pixels;
    Sheet(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, SHEET_BACK) {}
    // Clips pixel by pixel, so a box that crosses the edge is cut there and never writes outside
    // the vector.
    void box(int x, int y, int w, int h, uint32_t colour) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (i >= 0 && i < width && j >= 0 && j < height) pixels[j * width + i] = colour;
    }
    // Takes only 0-9 and upper-case A-F, since the character becomes an index into the sixteen
    // glyphs. Bit 14 is the top left pixel and bit 0 the bottom right: 0x7249, the 7, reads 111
    // 001 001 001 001 from top to bottom.
    void text(int x, int y, const std::string& hex, int scale = 2) {
        for (char ch : hex) {
            int digit = ch <= '9' ? ch - '0' : ch - 'A' + 10;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (HEX_FONT[digit] >> (14 - row * 3 - col) & 1)
                        box(x + col * scale, y + row * scale, scale, scale, LABEL);
            // Three columns of the digit and one blank.
            x += 4 * scale;
        }
    }
};

// Pads with zeros to at least the given digits, in the upper case that text needs: hex(10, 3)
// gives "00A".
std::string hex(int value, int digits) {
    char buffer[16];  // room for any int: -O2 checks the format against the size
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// Multiplying by 17 spreads levels 0-15 over the whole byte: 15 becomes 255, 8 becomes 136.
uint32_t argb(const BfntColour& c) {
    return 0xFF000000u | (c.r * 17u) << 16 | (c.g * 17u) << 8 | c.b * 17u;
}

// Reads 256 glyphs of 32 bytes whatever code range the image states, so the body must hold at
// least 8192 bytes.
Sheet glyph_sheet(const BfntImage& image) {
    constexpr int SCALE = 3, CELL = 16 * SCALE + 6, MARGIN = 24;
    Sheet sheet(MARGIN + 16 * CELL, MARGIN + 16 * CELL);
    for (int n = 0; n < 16; ++n) {
        // A digit at scale 2 is 6 pixels wide and 10 high; taking off 3 here and 5 below centres
        // it on its column or row.
        sheet.text(MARGIN + n * CELL + CELL / 2 - 3, 6, hex(n, 1));
        sheet.text(4, MARGIN + n * CELL + CELL / 2 - 5, hex(n, 1));
    }
    for (int k = 0; k < 256; ++k) {
        int x0 = MARGIN + (k % 16) * CELL + 3, y0 = MARGIN + (k / 16) * CELL + 3;
        sheet.box(x0, y0, 16 * SCALE, 16 * SCALE, GLYPH_CELL);
        const uint8_t* glyph = &image.body[static_cast<size_t>(k) * 32];
        // Two bytes a row, the leftmost pixel in the high bit: column 9 is mask 0x40 of the row's
        // second byte.
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 16; ++col)
                if (glyph[2 * row + col / 8] & (0x80 >> (col % 8)))
                    sheet.box(x0 + col * SCALE, y0 + row * SCALE, SCALE, SCALE, GLYPH_INK);
    }
    return sheet;
}

uint32_t grey(double level) {
    const uint32_t v = static_cast<uint32_t>(level * 255.0 + 0.5);
    return 0xFF000000u | v << 16 | v << 8 | v;
}

Sheet blocks_sheet(const BfntImage& image) {
    constexpr long CODES[] = {0xEBAF, 0xEBB0, 0xEBB1, 0xEBB2, 0xEBB3, 0xEBB4,
                              0xEBB5, 0xEBB6, 0xEBB7, 0xEBAE, 0xEBA1};
    constexpr int SCALE = 6, STEP = 16 * SCALE + 6, MARGIN = 8;
    const int count = static_cast<int>(std::size(CODES));
    // Three bands: the 16 pixel rows at 1x plus a gap of 4 make the 20, then come two enlarged
    // bands, each STEP high.
    Sheet sheet(2 * MARGIN + count * STEP, 2 * MARGIN + 20 + 2 * STEP);
    for (int n = 0; n < count; ++n) {
        const uint8_t* glyph = &image.body[static_cast<size_t>(user_glyph_index(CODES[n])) * 32];
        const GlyphInk blurred = blurred_glyph(glyph);
        const int x0 = MARGIN + n * STEP;
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 16; ++col) {
                const bool ink = glyph[2 * row + col / 8] & (0x80 >> (col % 8));
                sheet.box(x0 + col, MARGIN + row, 1, 1, ink ? GLYPH_INK : GLYPH_CELL);
                sheet.box(x0 + col * SCALE, MARGIN + 20 + row * SCALE, SCALE, SCALE,
                          ink ? GLYPH_INK : GLYPH_CELL);
                sheet.box(x0 + col * SCALE, MARGIN + 20 + STEP + row * SCALE, SCALE, SCALE,
                          grey(blurred[row * 16 + col]));
            }
    }
    return sheet;
}

Sheet pattern_sheet(const BfntImage& image) {
    constexpr int SCALE = 3, COLUMNS = 8, LABEL_ROOM = 16;
    const int cell_w = image.width * SCALE + 8, cell_h = image.height * SCALE + LABEL_ROOM + 8;
    // Rounds up, so that 17 pictures take 3 rows.
    const int rows = (image.pictures() + COLUMNS - 1) / COLUMNS;
    // The last 48 pixels hold the palette: swatches from 8 to 32, their labels from 36 to 46.
    Sheet sheet(COLUMNS * cell_w, rows * cell_h + 48);
    // Without a transparency record, colour 0 is the one shown as checkerboard.
    const int transparent = image.transparent.value_or(0);
    for (int n = 0; n < image.pictures(); ++n) {
        int x0 = (n % COLUMNS) * cell_w + 4, y0 = (n / COLUMNS) * cell_h + 4;
        // The label counts pictures from 0 by their place in the body; first_code is not added.
        sheet.text(x0, y0, hex(n, 3));
        y0 += LABEL_ROOM;
        const uint8_t* picture = &image.body[static_cast<size_t>(n) * image.picture_bytes()];
        for (int j = 0; j < image.height; ++j)
            for (int i = 0; i < image.width; ++i) {
                // Two pixels a byte, the left one in the high nibble: pixel 5 of the first row is
                // the low nibble of byte 2. The parity of i alone picks the nibble, which relies
                // on an even width.
                uint8_t pair = picture[(j * image.width + i) / 2];
                int colour = i % 2 == 0 ? pair >> 4 : pair & 15;
                // Without a palette the colour number becomes a grey, 0 black and 15 white.
                uint32_t shown = image.palette ? argb((*image.palette)[colour])
                                               : colour * 0x111111u | 0xFF000000u;
                // Squares of 4 x 4 picture pixels, counted from the picture's own corner.
                if (colour == transparent) shown = ((i / 4 + j / 4) % 2) ? 0xFF505050 : 0xFF707070;
                sheet.box(x0 + i * SCALE, y0 + j * SCALE, SCALE, SCALE, shown);
            }
    }
    if (image.palette) {
        int y0 = rows * cell_h + 8;
        for (int c = 0; c < 16; ++c) {
            sheet.box(4 + c * 40, y0, 32, 24, argb((*image.palette)[c]));
            sheet.text(4 + c * 40 + 10, y0 + 28, hex(c, 1));
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    const bool blocks = argc == 4 && std::string(argv[1]) == "--blocks";
    if (argc != 3 && !blocks) {
        std::fprintf(stderr, "usage: bfnt_sheet [--blocks] IN OUT.png\n");
        return 2;
    }
    // Skips the option, so that argv[1] and argv[2] are IN and OUT in both forms.
    if (blocks) ++argv;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // Stays as the message when the file does not open, because decoding is then skipped.
    std::string error = "cannot be read";
    std::optional<BfntImage> image;
    // The iterators read the buffer directly and leave the stream's state alone, so this test
    // tells whether the file opened.
    if (in.good() || in.eof()) image = bfnt_decode(bytes, error);
    if (!image) {
        std::fprintf(stderr, "bfnt_sheet: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // The blocks are looked up as 32-byte glyphs, a layout that only one bit per pixel gives.
    if (blocks && image->bits != 1) {
        std::fprintf(stderr, "bfnt_sheet: %s: --blocks wants a glyph font\n", argv[1]);
        return 1;
    }
    Sheet sheet = blocks             ? blocks_sheet(*image)
                  : image->bits == 1 ? glyph_sheet(*image)
                                     : pattern_sheet(*image);
    if (!png_write(argv[2], sheet.pixels.data(), sheet.width, sheet.height, error)) {
        std::fprintf(stderr, "bfnt_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
