#pragma once
// The square-wave tone generator and the interval timer.
#include <cstdint>

void beep_on(uint16_t hz);
void beep_off();

// Interval timer and tone generator clock of the model the BIOS data names.
uint32_t pit_clock_hz();
// Tone generator: divisor 0 stands for 65536, as on the chip.
void tonegen_divisor(uint16_t divisor);
void tonegen_on();
void tonegen_off();

// A periodic handler on the interval-timer interrupt, called on the game thread inside service
// calls at pit_clock_hz() / count per second. The handler reloads the count itself.
void timer_install(void (*handler)(), uint16_t count);
void timer_set_count(uint16_t count);
void timer_remove();
// Interrupts never split a service call here; kept so that callers mark their critical sections.
void interrupts_off();
void interrupts_on();
