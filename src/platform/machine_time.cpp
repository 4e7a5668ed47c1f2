/*
 * Reads the machine's clock and moves time on by stepping the machine, up to a given time or its
 * next event.
 */
#include "platform/machine_time.h"

#include "machine/machine_parts.h"

int64_t machine_now() {
    return machine().now();
}

void machine_advance_to(int64_t t) {
    Machine& m = machine();
    while (m.now() < t) machine_step(m, t);
}

void machine_idle() {
    Machine& m = machine();
    machine_step(m, Clock::NEVER);
}

uint64_t machine_retrace_count() {
    return machine().parts().clock.retraces_run();
}

void machine_wait_retrace() {
    Machine& m = machine();
    // An idle may end at an event other than a retrace, so it repeats until the count moves.
    const uint64_t seen = m.parts().clock.retraces_run();
    while (m.parts().clock.retraces_run() == seen) machine_idle();
}
