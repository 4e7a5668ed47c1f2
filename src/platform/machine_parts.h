#pragma once
// The parts of the machine, each a class that owns its state. The services reach them through
// machine().parts().
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/graphics_pages.h"
#include "platform/interval_timer.h"
#include "platform/key_buffer.h"
#include "platform/text_screen.h"
#include "platform/user_glyphs.h"

struct MachineParts {
    Clock clock;              // machine time, retrace schedule, pacing through the host
    KeyBuffer keys;           // the 16-entry key buffer and pending break
    Beeper beeper;            // tone generator, its event log
    IntervalTimer timer;      // periodic handler at clock / count
    DosFiles files;           // game directory, text mode, atomic rewrite
    uint8_t bios[0x600] = {};  // segment 0 data bytes the game touches
    TextScreen text;          // 80x25 cells, console interpreter
    UserGlyphs glyphs;        // 256 user-defined 16x16 glyphs
    GraphicsPages graphics;   // two pages of four planes, hardware palette
};
