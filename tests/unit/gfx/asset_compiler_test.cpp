/*
 * Feeds small text drawings of glyphs and sprites to their compilers and checks the bytes that
 * come out, or the wording of the refusal. Each test writes its drawings to numbered files in a
 * scratch directory and passes the paths on, so the compilers read real files and can name a line
 * in a fault. The glyph tests also cover the rule that block glyphs must differ enough, both in
 * raw pixels and after a blur. The sprite tests follow a picture from its text through the image
 * in memory to the encoded file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bfnt_file.h"
#include "glyph_source.h"
#include "sprite_source.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"

namespace {

// Every row ends in a newline, the last too, so pieces can be joined with + and the next directive
// starts a line of its own.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

class AssetCompiler : public ::testing::Test {
  protected:
    // Each call takes a new number, so a test can pass several sources at once without one
    // overwriting another. The stream is a temporary that closes at the end of its statement, so
    // the text is on disk before the path is returned.
    std::string source(const std::string& text) {
        std::string path =
            (dir_.path() / ("source" + std::to_string(++sources_) + ".txt")).string();
        std::ofstream(path) << text;
        return path;
    }
    ScratchDir dir_;
    int sources_ = 0;
};

TEST_F(AssetCompiler, GlyphStripsLandAtTheirCodesIndices) {
    // Joined as ink + blank, each 32-cell row of the strip gives its left 16 cells to 0xEBAF and
    // its right 16 to 0xEC4F.
    std::string ink = std::string(16, '#'), blank = std::string(16, '.');
    std::vector<uint8_t> body;
    std::string error;
    ASSERT_TRUE(
        compile_glyphs({source("; a comment\nstrip 0xEBAF 0xEC4F\n" + rows(16, ink + blank)),
                        source("glyph 0xEC9E\n" + rows(15, blank) + ink + "\n")},
                       body, error))
        << error;
    // 256 glyphs of 32 bytes, two bytes to each of 16 rows. The font has its full size although
    // only three glyphs are drawn.
    ASSERT_EQ(body.size(), 8192u);
    EXPECT_EQ(body[0x31 * 32], 0xFF);       // 0xEBAF
    EXPECT_EQ(body[0xB0 * 32], 0x00);       // 0xEC4F, drawn blank
    EXPECT_EQ(body[0xFE * 32 + 30], 0xFF);  // 0xEC9E, its last row
    // Byte 29 ends row 14 and byte 30 starts row 15, so these two checks show that the ink stays
    // in the last row.
    EXPECT_EQ(body[0xFE * 32 + 29], 0x00);
}

struct Fault {
    std::string source;
    const char* message;  // a part of the message
};

TEST_F(AssetCompiler, GlyphSourceFaultsNameTheirLine) {
    const std::string blank = std::string(16, '.');
    const std::string glyph = rows(16, blank);
    const Fault faults[] = {
        {"glyph 0xEBAF\n", "ends after 0 of 16"},
        {"shape 0xEBAF\n", ":1: unknown directive 'shape'"},
        {"glyph 0xEBFD\n" + glyph, "no user glyph code"},
        {"glyph 0x8140\n" + glyph, "no user glyph code"},
        {"glyph 0xEBAF 0xEBB0\n" + glyph, "wants one code"},
        {"glyph 0xEBAF\n" + rows(3, blank) + std::string(15, '.') + "\n" + rows(12, blank),
         ":5: 15 cells"},
        {"glyph 0xEBAF\n" + rows(15, blank) + "...o............\n", ":17: cell 'o'"},
        {"glyph 0xEBAF\n" + glyph + "glyph 0xEBAF\n" + rows(15, blank) + "#" + blank.substr(1) +
             "\n",
         ":18: 0xEBAF is drawn differently"},
    };
    // The expectations don't stop the loop, so one run shows each fault that goes unnoticed or is
    // worded differently.
    for (const Fault& fault : faults) {
        std::vector<uint8_t> body;
        std::string error;
        EXPECT_FALSE(compile_glyphs({source(fault.source)}, body, error)) << fault.source;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

// A solid tile with `cut` pixels cleared from its top left, row by row.
std::string notched_tile(int cut) {
    std::string text;
    for (int row = 0; row < 16; ++row) {
        std::string line(16, '#');
        // Cells are numbered row * 16 + col, so a cut of 27 clears all of row 0 and the first 11
        // cells of row 1. Against the uncut tile, the pixel difference is then exactly `cut`.
        for (int col = 0; col < 16 && row * 16 + col < cut; ++col) line[col] = '.';
        text += line + "\n";
    }
    return text;
}

// A solid tile with the cells that `cut` picks cleared.
template <typename Cut>
std::string tile_cut(Cut cut) {
    std::string text;
    for (int row = 0; row < 16; ++row) {
        std::string line(16, '#');
        for (int col = 0; col < 16; ++col)
            if (cut(row, col)) line[col] = '.';
        text += line + "\n";
    }
    return text;
}

TEST_F(AssetCompiler, BlockGlyphsTooAlikeAreRefusedByPixelsAndWhenBlurred) {
    // Ten rows by four columns are cleared, 40 pixels. The two parities share none of them, so
    // lines(0) and lines(1) differ in 80.
    const auto lines = [](int parity) {  // one-pixel lines, every other column
        return tile_cut([parity](int r, int c) {
            return r >= 3 && r <= 12 && c >= 4 && c <= 11 && c % 2 == parity;
        });
    };
    // half(4) and half(8) clear neighbouring bars of 40 pixels each, so they too differ in 80.
    // With the same pixel count as the fine lines but the opposite verdict, only the blurred
    // comparison can tell the two cases apart.
    const auto half = [](int from) {  // a four-pixel-wide bar
        return tile_cut(
            [from](int r, int c) { return r >= 3 && r <= 12 && c >= from && c < from + 4; });
    };
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        std::string first_tile, second_tile;
        const char* refusal;  // none: accepted
    };
    // The cases sit on both sides of the limits: 27 pixels is refused and 28 accepted. The label
    // case passes with two identical tiles, because 0xEBB8 is not among the blocks that are
    // compared.
    const Case cases[] = {
        {"27 pixels", "0xEBB4", "0xEBB6", notched_tile(0), notched_tile(27),
         "0xEBB4 and 0xEBB6 differ in 27 pixels, fewer than 28"},
        // A solid 4x7 cut, clear of the edges, keeps its 28 pixels' weight through the blur.
        {"28 pixels", "0xEBB4", "0xEBB6", notched_tile(0),
         tile_cut([](int r, int c) { return r >= 4 && r <= 10 && c >= 4 && c <= 7; }), nullptr},
        {"the special block", "0xEBA1", "0xEBAE", notched_tile(0), notched_tile(10),
         "0xEBA1 and 0xEBAE differ in 10 pixels"},
        {"a label", "0xEBB7", "0xEBB8", notched_tile(0), notched_tile(0), nullptr},
        // 80 pixels apart, but only in fine lines one pixel over: a blur makes them alike.
        {"fine lines", "0xEBAF", "0xEBB0", lines(0), lines(1),
         "0xEBAF and 0xEBB0 blurred (sigma 1) differ by 10.4, less than 22"},
        {"bold bars", "0xEBAF", "0xEBB0", half(4), half(8), nullptr},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body;
        std::string error;
        // Both glyphs go into one source file, each under its own directive, because the likeness
        // check works on pairs within one font.
        bool ok = compile_glyphs({source(std::string("glyph ") + c.first + "\n" + c.first_tile +
                                         "glyph " + c.second + "\n" + c.second_tile)},
                                 body, error);
        // Compares the verdict both ways, so a pair wrongly accepted fails as surely as one
        // wrongly refused.
        EXPECT_EQ(ok, c.refusal == nullptr) << c.what << ": " << error;
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.what << ": " << error;
        }
    }
}

// Pairs of blocks as the font drew them before its last redraw, in eight-pixel-wide digits
// with walls of two pixels in places: the 1 and 2 too few pixels apart, the 5 and 8 enough
// pixels apart but alike once blurred.
const char* const OLD_ONE_AND_TWO =
    "strip 0xEBAF 0xEBB0\n"
    "................................\n"
    "..############....############..\n"
    ".##############..##############.\n"
    ".######...#####..####......####.\n"
    ".####.....#####..###........###.\n"
    ".###......#####..###..####..###.\n"
    ".#######..#####..########...###.\n"
    ".#######..#####..#######...####.\n"
    ".#######..#####..######...#####.\n"
    ".#######..#####..#####...######.\n"
    ".#######..#####..####...#######.\n"
    ".####.......###..###........###.\n"
    ".####.......###..###........###.\n"
    ".##############..##############.\n"
    "..############....############..\n"
    "................................\n";
// Counted cell by cell, the two halves differ in 28 pixels, just enough for the pixel rule. That
// leaves the blurred comparison as the only one to refuse them.
const char* const OLD_FIVE_AND_EIGHT =
    "strip 0xEBB3 0xEBB6\n"
    "................................\n"
    "..############....############..\n"
    ".##############..##############.\n"
    ".###.........##..####......####.\n"
    ".###.........##..###..####..###.\n"
    ".###..#########..###..####..###.\n"
    ".###..#########..####......####.\n"
    ".###........###..####......####.\n"
    ".###.........##..###..####..###.\n"
    ".##########..##..##..######..##.\n"
    ".##########..##..##..######..##.\n"
    ".###.........##..##..........##.\n"
    ".###........###..###........###.\n"
    ".##############..##############.\n"
    "..############....############..\n"
    "................................\n";

TEST_F(AssetCompiler, TheGamesBlocksPassWhereTheirEarlierDrawingFails) {
    std::vector<uint8_t> body;
    std::string error;
    // The real drawings have to pass the same limits that refuse the earlier pairs below, so
    // loosening or tightening a limit shows up here.
    EXPECT_TRUE(compile_glyphs({VORN_BLOCK_GLYPHS}, body, error)) << error;
    const Fault earlier[] = {
        {OLD_ONE_AND_TWO, "0xEBAF and 0xEBB0 differ in 27 pixels, fewer than 28"},
        {OLD_FIVE_AND_EIGHT, "0xEBB3 and 0xEBB6 blurred (sigma 1) differ by 17.3, less than 22"},
    };
    for (const Fault& pair : earlier) {
        EXPECT_FALSE(compile_glyphs({source(pair.source)}, body, error));
        EXPECT_NE(error.find(pair.message), std::string::npos) << error;
    }
}

TEST_F(AssetCompiler, TheCompilerFailsOnBlocksTooAlikeAndWritesNoFont) {
    std::string font = (dir_.path() / "vorn.fnt").string();
    // Runs the compiler as a separate program, since its exit code and the absence of an output
    // file can't be seen by calling compile_glyphs. Two solid tiles differ in 0 pixels, which is
    // the plainest refusal.
    RunResult run = run_program(
        BFNT_COMPILE,
        {"glyphs", font, source("strip 0xEBAF 0xEBB0\n" + rows(16, std::string(32, '#')))},
        dir_.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("0xEBAF and 0xEBB0 differ in 0 pixels"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(font));
}

std::string palette() {
    std::string text = "palette\n";
    // Each line is index, red, green, blue. Red stays 15, green equals the index and blue is 0, so
    // a mix-up of the channels shows in the encoded bytes.
    for (int c = 0; c < 16; ++c) text += std::to_string(c) + " 15 " + std::to_string(c) + " 0\n";
    return text;
}

TEST_F(AssetCompiler, SpritesBecomeAPatternFileWithPaletteAndTransparentColour) {
    std::string error;
    BfntImage image;
    // The palette and the pictures come from separate sources, and the strip for 1 and 2 stands
    // before picture 0. The body must still be in order of picture number.
    ASSERT_TRUE(compile_sprites(
        {source(palette() + "transparent 5\n"),
         source("strip 1 2\n" + rows(32, std::string(32, 'a') + std::string(32, 'f')) +
                "sprite 0\n" + rows(32, "5." + std::string(30, '9')))},
        image, error))
        << error;
    EXPECT_EQ(image.pictures(), 3);
    EXPECT_EQ(image.transparent, 5);
    EXPECT_EQ((*image.palette)[7].g, 7);
    // Two pixels share a byte with the left one in the high nibble, so a 32 x 32 picture takes 512
    // bytes and picture n starts at n * 512.
    EXPECT_EQ(image.body[0], 0x50);     // picture 0: colour 5, then '.' for 0
    EXPECT_EQ(image.body[512], 0xAA);   // picture 1
    EXPECT_EQ(image.body[1024], 0xFF);  // picture 2, the strip's right half
    std::vector<uint8_t> bytes = bfnt_encode(image);
    // A 32-byte header, the 6-byte transparent colour record, 16 palette entries of 3 bytes, then
    // the three pictures. The palette therefore starts at byte 38.
    ASSERT_EQ(bytes.size(), 32u + 6 + 48 + 3 * 512);
    EXPECT_EQ(bytes[5], 0x80);
    EXPECT_EQ(bytes[32], 0x10);  // the transparent colour record
    EXPECT_EQ(bytes[35], 5);
    // Entries are stored blue, red, green, with the 0-15 level in the high nibble: green 7 becomes
    // 0x70 and red 15 becomes 0xF0.
    EXPECT_EQ(bytes[38 + 3 * 7], 0x00);      // blue of colour 7
    EXPECT_EQ(bytes[38 + 3 * 7 + 1], 0xF0);  // red
    EXPECT_EQ(bytes[38 + 3 * 7 + 2], 0x70);  // green
}

TEST_F(AssetCompiler, SpriteSourceFaultsAreRefused) {
    const std::string picture = rows(32, std::string(32, '.'));
    const Fault faults[] = {
        {"sprite 1\n" + picture, "from 0 without gaps"},
        {"sprite 0\n" + picture + "sprite 0\n" + picture, "picture 0 drawn twice"},
        {"sprite 0\n" + rows(31, std::string(32, '.')) + std::string(32, 'g') + "\n",
         ":33: cell 'g'"},
        {"strip 0\n" + picture, "wanted \"strip first count\""},
        {"transparent 16\n", "wanted \"transparent 0-15\""},
        {"palette\n0 0 0 0\n2 0 0 0\n" + rows(14, "x"), ":3: wanted \"1 r g b\""},
        {"palette\n0 0 0 16\n" + rows(15, "x"), ":2: wanted \"0 r g b\""},
    };
    for (const Fault& fault : faults) {
        BfntImage image;
        std::string error;
        EXPECT_FALSE(compile_sprites({source(fault.source)}, image, error)) << fault.source;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

}  // namespace
