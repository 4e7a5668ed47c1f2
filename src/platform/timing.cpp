#include "platform/timing.h"

#include "machine/machine_parts.h"
#include "platform/machine_time.h"

namespace {
Clock& clock_part() {
    return machine().parts().clock;
}
}  // namespace

int tick_start() {
    return clock_part().tick_start();
}
int tick_stop() {
    return clock_part().tick_stop();
}
void tick_reset() {
    clock_part().tick_reset();
}

uint16_t tick_count() {
    Clock& clock = clock_part();
    // polling a count that has not moved: let the machine run to its next event
    if (clock.tick_count() == clock.last_tick_seen) machine_idle();
    clock.last_tick_seen = clock.tick_count();
    return clock.tick_count();
}

void delay_ms(uint16_t ms) {
    machine_advance_to(machine_now() + static_cast<int64_t>(ms) * 1'000'000);
}
