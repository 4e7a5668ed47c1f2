#pragma once
// The parts of the machine, each a class that owns its state. The services reach them through
// machine().parts().
#include "machine/beeper.h"
#include "machine/clock.h"
#include "machine/console_interpreter.h"
#include "machine/dos_files.h"
#include "machine/game_heap.h"
#include "machine/graphics_pages.h"
#include "machine/interval_timer.h"
#include "machine/key_buffer.h"
#include "machine/machine.h"
#include "machine/text_screen.h"
#include "machine/user_glyphs.h"

// Thrown by dos_exit and the time limit, caught by machine_run: the program's end.
struct MachineExit {
    int code;
};

struct MachineParts {
    MachineConfig config;
    Clock clock;                   // machine time, retrace schedule, pacing through the host
    KeyBuffer keys;                // the 16-entry key buffer and pending break
    Beeper beeper;                 // tone generator, its event log
    IntervalTimer timer;           // periodic handler at clock / count
    DosFiles files;                // game directory, text mode, atomic rewrite
    GameHeap heap;                 // the program's own memory
    uint8_t bios[0x600] = {};      // segment 0 data bytes the game touches
    int bios_saved = -1;           // the flag byte saved by bios_flag_set, -1 when none
    TextScreen text;               // 80x25 cells, cursor, function-key line
    ConsoleInterpreter console;    // escape sequences and Shift JIS pairs, acted out on text
    UserGlyphs glyphs;             // 256 user-defined 16x16 glyphs
    GraphicsPages graphics;        // two pages of four planes, hardware palette
    int64_t calendar_origin = -1;  // machine time at which the calendar shows config.start
    DateTime first_read;           // what the program's first date or time read gave
};

// Lets machine time pass towards t: stops at the next event or earlier when the host says so.
void machine_step(Machine& m, int64_t t);
// Runs the break handler of a pending break, as the machine's break interrupt would.
void machine_take_break(Machine& m);
