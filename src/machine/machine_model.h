#pragma once
// The facts of the machine models: the timer clock, the retrace rate and the BIOS data bytes
// that name them.
#include <cstdint>

// The interval timer and the tone generator count at one of two clocks.
constexpr uint32_t TIMER_CLOCK_HZ = 2'457'600;
constexpr uint32_t SLOW_TIMER_CLOCK_HZ = 1'996'800;  // the 1.9968 MHz model

constexpr uint32_t model_clock_hz(bool slow_clock) {
    return slow_clock ? SLOW_TIMER_CLOCK_HZ : TIMER_CLOCK_HZ;
}

// The display's vertical retrace: 440 lines at a 24.83 kHz line rate (about 56.43 Hz).
constexpr int64_t RETRACE_LINES = 440;
constexpr int64_t LINE_RATE_HZ = 24830;

// Machine time of retrace k, in nanoseconds; retrace 0 falls at time 0.
int64_t retrace_time(uint64_t k);

// The BIOS data bytes in segment 0 that describe the model.
constexpr uint16_t BIOS_FLAG_BYTE = 0x500;   // bit 0 set: tone pitch can be set
constexpr uint16_t BIOS_MODEL_BYTE = 0x501;  // bit 7 set: 1.9968 MHz timer clock
constexpr uint8_t BIOS_FLAG_PITCH_SETTABLE = 0x01;
constexpr uint8_t BIOS_MODEL_SLOW_CLOCK = 0x80;
