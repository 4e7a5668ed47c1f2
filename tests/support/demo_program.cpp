/*
 * Puts pictures on both graphics pages, defines two glyphs, writes attributed text, plays three
 * notes and fades to white and back. Then it flips between the pages until a key or the time limit
 * ends the process. The steps share no variables: each leaves its result in the machine, so
 * graphics must start first and the glyphs must exist before the text that uses them.
 */
#include "support/demo_program.h"

#include <cstdio>
#include <initializer_list>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/tone.h"

namespace {

constexpr int RETRACES_PER_SECOND = 56;
constexpr int RUN_SECONDS = 10;

void put_pixel(int x, int y, int colour) {
    // Eight pixels share a byte, leftmost in the top bit, and each plane holds one bit of the
    // colour. For x = 10 that is byte 1 of the line and bit 0x20; colour 5 sets it in planes 0 and
    // 2 and clears it in 1 and 3.
    int offset = y * VRAM_LINE_BYTES + x / 8;
    auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int k = 0; k < 4; ++k) {
        uint8_t& b = vram_plane(k)[offset];
        b = colour >> k & 1 ? b | bit : b & ~bit;
    }
}

// Page 0: sixteen colour bars under a diagonal grid; page 1: a checkerboard of the same colours.
void draw_pages() {
    gfx_draw_page(0);
    gfx_clear();
    for (int y = 0; y < GFX_HEIGHT; ++y)
        for (int x = 0; x < GFX_WIDTH; ++x) {
            // Adding 640, which is 20 * 32, keeps the dividend from going negative without moving
            // the lines.
            bool grid = (x + y) % 32 == 0 || (x - y + 640) % 32 == 0;
            put_pixel(x, y, y < 272 ? (grid ? 8 : 0) : x / 40);
        }
    gfx_draw_page(1);
    gfx_clear();
    // Tile column 3 in tile row 2 gives 3 ^ 2 = 1 and shows colour 3; one tile down, 3 ^ 3 = 0
    // leaves colour 0.
    for (int y = 0; y < GFX_HEIGHT; ++y)
        for (int x = 0; x < GFX_WIDTH; ++x) put_pixel(x, y, ((x / 40) ^ (y / 40)) & 1 ? x / 40 : 0);
    gfx_draw_page(0);
}

// A framed diamond in user glyph 0x21 (code 0xEB9F) and its outline in 0xB0 (code 0xEC4F).
void define_glyphs() {
    uint8_t solid[UCG_BYTES], outline[UCG_BYTES];
    for (int r = 0; r < 16; ++r) {
        int w = (r < 8 ? r : 15 - r) + 1;  // half-width of the diamond on this row, 1-8
        // Row 0 has w = 1 and gives 0x0180, row 7 has w = 8 and gives 0xFFFF; the edge keeps the
        // two outer bits, 0x0180 and 0x8001.
        auto fill = static_cast<uint16_t>(((1u << (2 * w)) - 1) << (8 - w));
        auto edge = static_cast<uint16_t>(1u << (8 - w) | 1u << (7 + w));
        auto frame = static_cast<uint16_t>(r == 0 || r == 15 ? 0xFFFF : 0x8001);
        solid[2 * r] = static_cast<uint8_t>((fill | frame) >> 8);
        solid[2 * r + 1] = static_cast<uint8_t>(fill | frame);
        outline[2 * r] = static_cast<uint8_t>(edge >> 8);
        outline[2 * r + 1] = static_cast<uint8_t>(edge);
    }
    ucg_write(0x21, solid);
    ucg_write(0xB0, outline);
}

void write_attributes() {
    console_write("\x1b[3;3Hcolours  ");
    char buffer[32];
    for (int c = 30; c <= 37; ++c) {
        std::snprintf(buffer, sizeof buffer, "\x1b[%dm %d \x1b[m", c, c);
        console_write(buffer);
    }
    console_write("\x1b[4;3Hreverse  ");
    for (int c = 40; c <= 47; ++c) {
        std::snprintf(buffer, sizeof buffer, "\x1b[%dm %d \x1b[m", c, c);
        console_write(buffer);
    }
    console_write(
        "\x1b[5;3Hblink    \x1b[33;5m blinking \x1b[m \x1b[46;5m cyan reverse blinking \x1b[m");
}

void write_texts() {
    console_write("\x1b[2J\x1b[1;3H\x1b[37mvorn display demonstration\x1b[m");
    write_attributes();
    // Kanji and kana: "日本語の表示" and "ｶﾀｶﾅ"
    console_write(
        "\x1b[7;3HShift JIS \x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\x5c\x8e\xa6  "
        "\xb6\xc0\xb6\xc5");
    console_write(
        "\x1b[9;3Huser glyphs \x1b[32m\xeb\x9f\xeb\x9f\x1b[m \x1b[36m\xec\x4f\x1b[m "
        "\x1b[41m\xeb\x9f\x1b[m  (0xEB9F, 0xEC4F)");
    console_write("\x1b[11;3Hpress a key to end");
}

void play_tones() {
    for (uint16_t hz : {523, 659, 784}) {
        beep_on(hz);
        delay_ms(120);
        beep_off();
        delay_ms(20);
    }
    console_put('\a');
}

}  // namespace

void demo_program() {
    gfx_start();
    draw_pages();
    define_glyphs();
    write_texts();
    play_tones();
    fade_to_white(3);
    fade_from_white(3);
    // At most 560 passes, each waiting for one retrace: passes 0-55 show page 0, passes 56-111
    // page 1.
    for (int retrace = 0; retrace < RUN_SECONDS * RETRACES_PER_SECOND; ++retrace) {
        gfx_display_page(retrace / RETRACES_PER_SECOND % 2);  // the page switch, once a second
        if (key_read() != 0) break;
        wait_retrace();
    }
    dos_exit(1);
}
