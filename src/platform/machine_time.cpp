#include "platform/machine_time.h"

#include <algorithm>

#include "platform/machine_parts.h"

namespace {
// Interrupt sources in the order they run when due at the same time.
enum class Due { NONE, RETRACE, TIMER, KEY, LIMIT };

Due next_due(MachineParts& p) {
    // earliest first; equal times in the order of the enum
    Due due = Due::NONE;
    int64_t at = p.clock.now();
    auto consider = [&](Due source, int64_t t) {
        if (t <= at && (due == Due::NONE || t < at)) {
            due = source;
            at = t;
        }
    };
    consider(Due::RETRACE, p.clock.next_retrace_time());
    if (p.timer.installed() && !p.timer.in_handler) consider(Due::TIMER, p.timer.next_time());
    if (p.keys.has_scheduled()) consider(Due::KEY, p.keys.next_scheduled_time());
    consider(Due::LIMIT, p.clock.time_limit);
    return due;
}

int64_t next_event_time(MachineParts& p) {
    int64_t t = std::min(p.clock.next_retrace_time(), p.clock.time_limit);
    if (p.timer.installed() && !p.timer.in_handler) t = std::min(t, p.timer.next_time());
    if (p.keys.has_scheduled()) t = std::min(t, p.keys.next_scheduled_time());
    return t;
}

void run_retrace(Machine& m) {
    m.parts().clock.run_retrace();
    if (Host* host = m.parts().clock.host) host->on_retrace(m);
}

void run_timer(MachineParts& p) {
    void (*handler)() = p.timer.fire();
    p.timer.in_handler = true;
    try {
        handler();
    } catch (...) {
        p.timer.in_handler = false;
        throw;
    }
    p.timer.in_handler = false;
}

// Everything due at or before now, in time order; handlers may let time pass themselves.
void run_due(Machine& m) {
    MachineParts& p = m.parts();
    for (Due due; (due = next_due(p)) != Due::NONE;) {
        switch (due) {
            case Due::RETRACE:
                run_retrace(m);
                break;
            case Due::TIMER:
                run_timer(p);
                break;
            case Due::KEY:
                m.press(p.keys.take_scheduled());
                break;
            case Due::LIMIT:
                machine_take_break(m);  // a break due at the same time comes first
                throw MachineExit{TIME_LIMIT_EXIT};
            case Due::NONE:
                break;
        }
    }
    machine_take_break(m);
}
}  // namespace

void machine_take_break(Machine& m) {
    KeyBuffer& keys = m.parts().keys;
    if (!keys.break_pending()) return;
    keys.clear_break();
    if (keys.break_handler == nullptr) throw MachineExit{1};
    keys.in_break_handler = true;
    int resume;
    try {
        resume = keys.break_handler();
    } catch (...) {
        keys.in_break_handler = false;
        throw;
    }
    keys.in_break_handler = false;
    if (resume == 0) throw MachineExit{1};
}

void machine_step(Machine& m, int64_t t) {
    MachineParts& p = m.parts();
    machine_take_break(m);
    const int64_t now = p.clock.now();
    const int64_t until = std::min(t, next_event_time(p));
    if (until > now) {
        Host* host = p.clock.host;
        const int64_t reached = host != nullptr ? host->wait_until(m, until) : until;
        p.clock.set_now(std::clamp(reached, now, until));
    }
    run_due(m);
}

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
    const uint64_t seen = m.parts().clock.retraces_run();
    while (m.parts().clock.retraces_run() == seen) machine_idle();
}
