#include "game/cues.h"

#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/tone.h"

void tone(uint16_t hz, uint16_t ms) {
    beep_on(hz);
    delay_ms(ms);
    beep_off();
    delay_ms(20);
}

void flush_keys() {
    // Always all sixteen tests: the key buffer holds no more.
    for (int i = 0; i < 16; ++i)
        if (key_waiting()) key_get();
}
