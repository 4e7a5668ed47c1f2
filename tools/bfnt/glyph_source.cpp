/*
 * Compiles drawn 16x16 glyphs into one font body of 256 slots, 32 bytes per slot. Source lines are
 * split into blocks, and each block's cells are packed into bits and copied to the slot its code
 * maps to. A drawn flag per slot travels beside the body, so a glyph drawn entirely blank still
 * differs from one never drawn. The check that block glyphs look different runs last, since it
 * needs every source placed. The first fault stops the work with a message.
 */
#include "glyph_source.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>

#include "source_lines.h"

namespace {

// Two bytes for each of 16 rows, the leftmost pixel in the top bit of the first byte.
constexpr int GLYPH_BYTES = 32;

// The blocks of the pit: the special block, then the digits 0-9. A player reads a tall stack at
// a glance, so any two of them must differ in this many pixels at least, and still by this much
// ink once both are blurred as by a squint: digits apart only in fine lines fail the second.
constexpr long BLOCK_CODES[] = {0xEBA1, 0xEBAE, 0xEBAF, 0xEBB0, 0xEBB1, 0xEBB2,
                                0xEBB3, 0xEBB4, 0xEBB5, 0xEBB6, 0xEBB7};
constexpr int BLOCKS_APART = 28;
constexpr double BLOCKS_APART_BLURRED = 22.0;

// Passed to split_blocks as its row counter; read_glyph relies on the 16 grid lines promised here.
int glyph_rows(const std::vector<std::string>& words) {
    return words[0] == "glyph" || words[0] == "strip" ? 16 : -1;
}

// The caller must have checked the line widths, because cells are indexed here without a bounds
// check.
bool read_glyph(const SourceBlock& block, size_t column, std::array<uint8_t, GLYPH_BYTES>& glyph,
                std::string& error) {
    // Cells only OR bits in, and the caller's array starts uninitialised.
    glyph.fill(0);
    for (int row = 0; row < 16; ++row) {
        const SourceLine& line = block.grid[row];
        for (int col = 0; col < 16; ++col) {
            char cell = line.text[column * 16 + col];
            if (cell == '#') {
                // Row 3, column 10 sets byte 7 with mask 0x20.
                glyph[2 * row + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
            } else if (cell != '.') {
                error =
                    where(line) + ": cell '" + std::string(1, cell) + "' is neither '.' nor '#'";
                return false;
            }
        }
    }
    return true;
}

bool place_block(const SourceBlock& block, std::vector<uint8_t>& body, std::vector<bool>& drawn,
                 std::string& error) {
    size_t count = block.words.size() - 1;
    if (count == 0 || (block.words[0] == "glyph" && count != 1)) {
        error = where(block.directive) + ": '" + block.words[0] + "' wants " +
                (block.words[0] == "glyph" ? "one code" : "codes");
        return false;
    }
    // Every width is checked before any cell is read: a strip of three codes needs 48 cells on
    // each line.
    for (const SourceLine& line : block.grid) {
        if (line.text.size() != 16 * count) {
            error = where(line) + ": " + std::to_string(line.text.size()) + " cells, wanted " +
                    std::to_string(16 * count);
            return false;
        }
    }
    for (size_t g = 0; g < count; ++g) {
        long code = 0;
        // A word that is no number and a number outside the user range both become -1 and share
        // one message.
        int index = parse_number(block.words[g + 1], code) ? user_glyph_index(code) : -1;
        if (index < 0) {
            error = where(block.directive) + ": '" + block.words[g + 1] + "' is no user glyph code";
            return false;
        }
        std::array<uint8_t, GLYPH_BYTES> glyph;
        if (!read_glyph(block, g, glyph, error)) return false;
        uint8_t* target = body.data() + index * GLYPH_BYTES;
        // Repeating a glyph is fine when all 32 bytes match, within one strip as well as across
        // files.
        if (drawn[index] && !std::equal(glyph.begin(), glyph.end(), target)) {
            error = where(block.directive) + ": " + block.words[g + 1] +
                    " is drawn differently elsewhere";
            return false;
        }
        std::copy(glyph.begin(), glyph.end(), target);
        drawn[index] = true;
    }
    return true;
}

// Sums absolute differences over all 256 pixels, so moving ink by one pixel counts for less than
// moving it far.
double blurred_apart(const uint8_t* a, const uint8_t* b) {
    const GlyphInk x = blurred_glyph(a), y = blurred_glyph(b);
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i) sum += std::fabs(x[i] - y[i]);
    return sum;
}

int pixels_apart(const uint8_t* a, const uint8_t* b) {
    int count = 0;
    for (int i = 0; i < GLYPH_BYTES; ++i)
        count += std::popcount(static_cast<unsigned>(a[i] ^ b[i]));
    return count;
}

std::string code_text(long code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%lX", code);
    return text;
}

// Only blocks the sources draw are compared: a partial font is still a font.
bool blocks_apart(const std::vector<uint8_t>& body, const std::vector<bool>& drawn,
                  std::string& error) {
    for (size_t i = 0; i < std::size(BLOCK_CODES); ++i) {
        // Starting at i + 1 visits each pair once and never compares a block with itself.
        for (size_t j = i + 1; j < std::size(BLOCK_CODES); ++j) {
            int a = user_glyph_index(BLOCK_CODES[i]), b = user_glyph_index(BLOCK_CODES[j]);
            if (!drawn[a] || !drawn[b]) continue;
            const uint8_t *first = &body[a * GLYPH_BYTES], *second = &body[b * GLYPH_BYTES];
            const std::string pair =
                "blocks " + code_text(BLOCK_CODES[i]) + " and " + code_text(BLOCK_CODES[j]);
            const int apart = pixels_apart(first, second);
            // Exactly 28 differing pixels pass; 27 fail.
            if (apart < BLOCKS_APART) {
                error = pair + " differ in " + std::to_string(apart) + " pixels, fewer than " +
                        std::to_string(BLOCKS_APART);
                return false;
            }
            const double blurred = blurred_apart(first, second);
            if (blurred < BLOCKS_APART_BLURRED) {
                char figures[64];
                std::snprintf(figures, sizeof figures, "%.1f, less than %.0f", blurred,
                              BLOCKS_APART_BLURRED);
                error = pair + " blurred (sigma 1) differ by " + figures;
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Blurs along rows, then along columns, which equals a full two-dimensional Gaussian at 14 taps a
// pixel instead of 49.
GlyphInk blurred_glyph(const uint8_t* glyph) {
    // A Gaussian of sigma 1 pixel, three taps each side; outside the glyph there is no ink.
    std::array<double, 7> kernel;
    double total = 0;
    for (int d = -3; d <= 3; ++d) total += kernel[d + 3] = std::exp(-0.5 * d * d);
    // Weights are scaled to sum to 1, so solid ink stays 1 well inside a glyph but fades near its
    // edges, where outside taps are dropped.
    for (double& k : kernel) k /= total;
    GlyphInk ink{}, across{}, blurred{};
    // Unpacks in the bit order read_glyph packs: pixel 10 is bit 5 of byte 1.
    for (int i = 0; i < 256; ++i) ink[i] = glyph[i / 8] >> (7 - i % 8) & 1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int d = -3; d <= 3; ++d)
                if (x + d >= 0 && x + d < 16)
                    across[y * 16 + x] += kernel[d + 3] * ink[y * 16 + x + d];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int d = -3; d <= 3; ++d)
                if (y + d >= 0 && y + d < 16)
                    blurred[y * 16 + x] += kernel[d + 3] * across[(y + d) * 16 + x];
    return blurred;
}

// Results run from 33 to 126 and from 161 to 254, so they always fit the 256 slots; 0xEBAE gives
// 48.
int user_glyph_index(long sjis) {
    long lead = sjis >> 8, trail = sjis & 0xFF;
    if (lead == 0xEB && trail >= 0x9F && trail <= 0xFC) return static_cast<int>(trail - 0x7E);
    if (lead == 0xEC && trail >= 0x40 && trail <= 0x7E)
        return static_cast<int>(trail - 0x1F + 0x80);
    // Trail 0x7F is skipped, hence the offset one larger: 0xEC7E gives 223 and 0xEC80 gives 224.
    if (lead == 0xEC && trail >= 0x80 && trail <= 0x9E)
        return static_cast<int>(trail - 0x20 + 0x80);
    return -1;
}

bool compile_glyphs(const std::vector<std::string>& files, std::vector<uint8_t>& body,
                    std::string& error) {
    std::vector<SourceLine> lines;
    std::vector<SourceBlock> blocks;
    if (!read_source_lines(files, lines, error) || !split_blocks(lines, glyph_rows, blocks, error))
        return false;
    // Cleared only after the sources have been read and split; a later failure leaves the body
    // partly filled.
    body.assign(256 * GLYPH_BYTES, 0);
    std::vector<bool> drawn(256, false);
    for (const SourceBlock& block : blocks)
        if (!place_block(block, body, drawn, error)) return false;
    return blocks_apart(body, drawn, error);
}
