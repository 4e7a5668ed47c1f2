#pragma once
// Composes the display: the shown graphics page under the text layer, into one RGBA frame.
#include <cstdint>

#include "machine/records.h"

class TextScreen;
class UserGlyphs;
class GraphicsPages;

// Cursor and blink phases follow the retrace count: the cursor shows for 24 retraces of every
// 48, blinking text is hidden for 24 of every 96.
bool cursor_phase_on(uint64_t retrace);
bool blink_phase_visible(uint64_t retrace);
// Both phases change only where this count steps: every 24 retraces.
uint64_t blink_phase_steps(uint64_t retrace);

// The text colours are fixed full-intensity colours, apart from the graphics palette.
uint32_t text_colour_rgba(int colour);

// frame: 640x400 pixels, 0xAARRGGBB, row by row. Only the text rows whose bit (row - 1) is set
// in `rows` are composed; the other pixels are left as they are.
void compose_frame(const TextScreen& text, const UserGlyphs& glyphs, const GraphicsPages& graphics,
                   uint64_t retrace, uint32_t* frame, uint32_t rows = ~uint32_t{0});
