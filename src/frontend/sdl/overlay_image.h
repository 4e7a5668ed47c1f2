#pragma once
// What the window lays over the machine's picture (pause sign, help, the offer of another
// game): a 640x400 ARGB image in the picture's own pixels, drawn from frontend text only.
#include <cstdint>
#include <string>
#include <vector>

struct OverlayImage {
    static constexpr int W = 640, H = 400;
    std::vector<uint32_t> argb = std::vector<uint32_t>(static_cast<size_t>(W) * H, 0);

    void fill(int x, int y, int w, int h, uint32_t colour);
    // UTF-8 text in the character ROM's shapes (8x16 half-width, 16x16 double-byte) with its
    // top left at (x, y); characters Shift JIS cannot hold show as '?'. Returns the end x.
    int text(int x, int y, const std::string& utf8, uint32_t ink);
};

// How wide a text comes out, in pixels.
int overlay_text_width(const std::string& utf8);
// A text cut into rows of at most `width` pixels, one or more for each of its lines: English
// breaks at spaces, Japanese between any two characters (not before a closing mark such as 。
// nor after an opening one); a word wider than a whole row is cut short with "…".
std::vector<std::string> overlay_wrap(const std::string& utf8, int width);
// A framed panel: fill, a 2-pixel border. `solid`: nothing of the picture shows through (for
// panels of text to read).
void overlay_panel(OverlayImage& image, int x, int y, int w, int h, bool solid = false);

constexpr uint32_t OVERLAY_INK = 0xFFFFFFFF;
constexpr uint32_t OVERLAY_KEY_INK = 0xFFFFE070;  // key names
constexpr uint32_t OVERLAY_DIM = 0x60000000;
