#pragma once
// Machine time for the services: everything that waits goes through these.
#include <cstdint>

int64_t machine_now();
// Runs due interrupts (retrace, interval timer), scripted input and the break check up to t.
void machine_advance_to(int64_t t);
// Machine time runs on to the next event (an interrupt, scripted input, the time limit).
void machine_idle();
// Vertical retraces since machine time 0; the first falls at time 0.
uint64_t machine_retrace_count();
// Returns at the start of the next vertical retrace.
void machine_wait_retrace();
