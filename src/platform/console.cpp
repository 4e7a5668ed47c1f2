// Console services: bytes go through the text screen's interpreter.
#include "platform/console.h"

#include "machine/machine.h"
#include "machine/machine_parts.h"
#include "platform/timing.h"
#include "platform/tone.h"

namespace {

// The machine's bell: a short 2 kHz beep of about 60 ms.
constexpr uint16_t BELL_HZ = 2000;
constexpr uint16_t BELL_MS = 60;

}  // namespace

void console_write(const char* text) {
    while (*text) console_put(static_cast<uint8_t>(*text++));
}

void console_put(uint8_t byte) {
    MachineParts& parts = machine().parts();
    if (parts.console.feed(byte, parts.text) == ConsoleEvent::BELL) {
        beep_on(BELL_HZ);
        // The tone lasts only as long as this delay, and the caller waits through it.
        delay_ms(BELL_MS);
        beep_off();
    }
}

void text_locate(int col, int row) {
    machine().parts().text.locate(col, row);
}

void text_clear() {
    console_write("\x1b[2J");
}

void cursor_hide() {
    console_write("\x1b[>5h");
}
void cursor_show() {
    console_write("\x1b[>5l");
}
void fkey_line_hide() {
    console_write("\x1b[>1h");
}
void fkey_line_show() {
    console_write("\x1b[>1l");
}

// A trailing run of bytes in the lead ranges pairs up from its start, since the byte before it
// cannot be a lead; an odd count leaves the last one alone. 41 88 9F has a run of 2 and gives 0,
// 41 88 gives 1, and empty text gives 0.
int ends_in_lead_byte(const char* text, int len) {
    int run = 0;
    for (int i = len - 1; i >= 0; --i) {
        auto b = static_cast<uint8_t>(text[i]);
        if (!((b >= 0x80 && b <= 0x9F) || b >= 0xE0)) break;
        ++run;
    }
    return run % 2;
}
