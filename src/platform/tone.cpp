/*
 * Passes tone and interval-timer calls on to the machine's beeper and timer, giving tone changes
 * and the timer's installation the current machine time. One clock rate, chosen by a bit of the
 * BIOS model byte, serves both the tone divisor and the timer.
 */
#include "platform/tone.h"

#include "machine/machine_parts.h"
#include "platform/bios.h"
#include "platform/machine_time.h"

namespace {
MachineParts& parts() {
    return machine().parts();
}
}  // namespace

uint32_t pit_clock_hz() {
    return model_clock_hz((bios_byte(BIOS_MODEL_BYTE) & BIOS_MODEL_SLOW_CLOCK) != 0);
}

void tonegen_divisor(uint16_t divisor) {
    parts().beeper.set_divisor(machine_now(), divisor);
}
void tonegen_on() {
    parts().beeper.set_on(machine_now(), true);
}
void tonegen_off() {
    parts().beeper.set_on(machine_now(), false);
}

void beep_on(uint16_t hz) {
    // a fixed-pitch generator cannot take a divisor: it is only switched on
    if (bios_byte(BIOS_FLAG_BYTE) & BIOS_FLAG_PITCH_SETTABLE)
        tonegen_divisor(beep_divisor(pit_clock_hz(), hz));
    // Comes after the divisor, so that the tone does not start at the previous pitch.
    tonegen_on();
}

void beep_off() {
    tonegen_off();
}

void timer_install(void (*handler)(), uint16_t count) {
    parts().timer.install(handler, count, pit_clock_hz(), machine_now());
}
void timer_set_count(uint16_t count) {
    parts().timer.set_count(count);
}
void timer_remove() {
    parts().timer.remove();
}

void interrupts_off() {}
void interrupts_on() {}
