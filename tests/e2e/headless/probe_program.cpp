// A small program for the headless runner's own tests: echoes each key with its machine time,
// shows typed text, beeps, writes a file, counts retraces, and exits with a code of its own.
#include <cstdio>
#include <string>

#include "frontend/main/frontend_main.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "platform/tone.h"

namespace {
constexpr int ECHO_ROWS = 18;
constexpr int TYPED_ROW = 20;
constexpr int BREAK_ROW = 22;
int echoed = 0;
int breaks = 0;
std::string typed;

void write_at(int col, int row, const std::string& text) {
    text_locate(col, row);
    console_write(text.c_str());
}

int on_break() {
    ++breaks;
    write_at(1, BREAK_ROW, "BREAK " + std::to_string(breaks));
    return 1;
}

void echo(int code) {
    char line[64];
    std::snprintf(line, sizeof line, "%lld %02X", static_cast<long long>(machine_now()), code);
    write_at(1, echoed % ECHO_ROWS + 1, line);
    ++echoed;
    if (code >= 0x20) {
        typed += static_cast<char>(code);
        write_at(1, TYPED_ROW, typed);
    }
}

// Shows the retrace count after every retrace, over a graphics page that changes with it.
[[noreturn]] void count_retraces() {
    for (;;) {
        machine_wait_retrace();
        const uint64_t count = machine_retrace_count();
        write_at(1, 24, "retraces " + std::to_string(count));
        vram_plane(0)[count % VRAM_PLANE_BYTES] = 0xFF;
    }
}

void write_file() {
    DosFile* f = dos_open("probe.txt", "w");
    dos_puts(f, "probe\n");
    dos_close(f);
}

[[noreturn]] void probe_program() {
    text_clear();
    gfx_start();
    break_handler_install(on_break);
    for (;;) {
        const int code = key_get();
        echo(code);
        if (code == 'q') dos_exit(7);
        if (code == 'c') count_retraces();
        if (code == 'f') write_file();
        if (code == 'b') {
            beep_on(1000);
            delay_ms(200);
            beep_off();
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    return frontend_main(argc, argv, probe_program);
}
