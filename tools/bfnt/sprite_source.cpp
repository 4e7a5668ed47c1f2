/*
 * Builds a 4-bit pattern image from text sources holding palettes, a transparent colour and
 * pictures. Blocks are read in source order; palette and transparent colour go straight into the
 * image, while pictures gather in a map by number, so they may be drawn in any order. Once all
 * blocks are in, the numbering is checked and the map is packed into the body, two pixels to a
 * byte.
 */
#include "sprite_source.h"

#include <map>
#include <sstream>

#include "source_lines.h"

namespace {

using Picture = std::vector<uint8_t>;  // colour numbers, row by row

// The grid height of each directive, for split_blocks. A transparent line stands alone with 0
// rows, and a strip is as tall as a single sprite.
int sprite_rows(const std::vector<std::string>& words) {
    if (words[0] == "palette") return 16;
    if (words[0] == "transparent") return 0;
    if (words[0] == "sprite" || words[0] == "strip") return SPRITE_SIZE;
    return -1;
}

bool read_palette(const SourceBlock& block, std::array<BfntColour, 16>& palette,
                  std::string& error) {
    for (int c = 0; c < 16; ++c) {
        std::istringstream in(block.grid[c].text);
        int n = -1, r = -1, g = -1, b = -1;
        std::string rest;
        in >> n >> r >> g >> b;
        bool levels = r >= 0 && r <= 15 && g >= 0 && g <= 15 && b >= 0 && b <= 15;
        // The entries must come in order from 0 to 15, each line repeating its own number. After
        // the three levels only a ';' comment may follow.
        if (!in || n != c || !levels || (in >> rest && rest[0] != ';')) {
            error =
                where(block.grid[c]) + ": wanted \"" + std::to_string(c) + " r g b\", levels 0-15";
            return false;
        }
        palette[c] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    }
    return true;
}

// Both '.' and '0' give colour 0; hex digits must be lower case, and -1 marks a cell that is no
// colour.
int cell_colour(char cell) {
    if (cell == '.') return 0;
    if (cell >= '0' && cell <= '9') return cell - '0';
    if (cell >= 'a' && cell <= 'f') return cell - 'a' + 10;
    return -1;
}

bool read_pictures(const SourceBlock& block, std::map<long, Picture>& pictures,
                   std::string& error) {
    bool strip = block.words[0] == "strip";
    long first = -1, count = 1;
    // The word count is tested first so the words can be indexed. For a single sprite count keeps
    // its 1, and the code below treats it as a strip of one.
    bool numbers = block.words.size() == (strip ? 3u : 2u) && parse_number(block.words[1], first) &&
                   (!strip || parse_number(block.words[2], count));
    // Numbers end at 511: "strip 510 2" fits, "strip 510 3" is refused.
    if (!numbers || first < 0 || count < 1 || first + count > 512) {
        error = where(block.directive) +
                (strip ? ": wanted \"strip first count\"" : ": wanted \"sprite n\"");
        return false;
    }
    size_t width = SPRITE_SIZE * static_cast<size_t>(count);
    for (const SourceLine& line : block.grid) {
        if (line.text.size() != width) {
            error = where(line) + ": " + std::to_string(line.text.size()) + " cells, wanted " +
                    std::to_string(width);
            return false;
        }
    }
    for (long p = 0; p < count; ++p) {
        // Unlike glyphs, a picture may not be repeated, even with the same cells.
        if (pictures.count(first + p) != 0) {
            error =
                where(block.directive) + ": picture " + std::to_string(first + p) + " drawn twice";
            return false;
        }
        Picture picture;
        // Takes the same slice of SPRITE_SIZE cells from each line, so picture p of the strip
        // comes out row by row.
        for (const SourceLine& line : block.grid) {
            for (int i = 0; i < SPRITE_SIZE; ++i) {
                int colour = cell_colour(line.text[p * SPRITE_SIZE + i]);
                if (colour < 0) {
                    error = where(line) + ": cell '" + line.text.substr(p * SPRITE_SIZE + i, 1) +
                            "' is no colour";
                    return false;
                }
                picture.push_back(static_cast<uint8_t>(colour));
            }
        }
        pictures[first + p] = std::move(picture);
    }
    return true;
}

bool read_block(const SourceBlock& block, BfntImage& image, std::map<long, Picture>& pictures,
                std::string& error) {
    const std::string& kind = block.words[0];
    if (kind == "palette") {
        std::array<BfntColour, 16> palette;
        if (!read_palette(block, palette, error)) return false;
        // A later palette block replaces an earlier one, and the same holds for the transparent
        // colour.
        image.palette = palette;
        return true;
    }
    if (kind == "transparent") {
        long colour = -1;
        if (block.words.size() != 2 || !parse_number(block.words[1], colour) || colour < 0 ||
            colour > 15) {
            error = where(block.directive) + ": wanted \"transparent 0-15\"";
            return false;
        }
        image.transparent = static_cast<int>(colour);
        return true;
    }
    // Only sprite and strip get here, since sprite_rows has already turned away other words.
    return read_pictures(block, pictures, error);
}

}  // namespace

bool compile_sprites(const std::vector<std::string>& files, BfntImage& image, std::string& error) {
    std::vector<SourceLine> lines;
    std::vector<SourceBlock> blocks;
    if (!read_source_lines(files, lines, error) || !split_blocks(lines, sprite_rows, blocks, error))
        return false;
    // Drops whatever the caller's image held, so no old palette or body carries over.
    image = BfntImage{};
    image.bits = 4;
    image.width = image.height = SPRITE_SIZE;
    std::map<long, Picture> pictures;
    for (const SourceBlock& block : blocks)
        if (!read_block(block, image, pictures, error)) return false;
    // Keys are unique and not negative, so a highest number of size - 1 proves there are no gaps.
    // Pictures 0, 1 and 3 fail, as 3 is not 2.
    if (pictures.empty() || pictures.rbegin()->first != static_cast<long>(pictures.size()) - 1) {
        error = "pictures must be numbered from 0 without gaps";
        return false;
    }
    image.first_code = 0;
    image.last_code = static_cast<int>(pictures.size()) - 1;
    // The map yields pictures in ascending number, which is the order the body needs. The left
    // pixel goes in the upper nibble: colours 3 and 10 pack to 0x3A.
    for (const auto& [number, picture] : pictures)
        for (size_t i = 0; i < picture.size(); i += 2)
            image.body.push_back(static_cast<uint8_t>(picture[i] << 4 | picture[i + 1]));
    return true;
}
