// The machine's scheduler: lets machine time pass to the next due event and runs what is due.
#include <algorithm>

#include "machine/machine_parts.h"

namespace {
// Interrupt sources in the order they run when due at the same time.
enum class Due { NONE, RETRACE, TIMER, KEY, LIMIT };

struct DueSource {
    Due source;
    int64_t t;
};

// Every source that can fall due, with its time; the one list both the step and the run read.
int due_sources(MachineParts& p, DueSource (&out)[4]) {
    int n = 0;
    out[n++] = {Due::RETRACE, p.clock.next_retrace_time()};
    if (p.timer.installed() && !p.timer.in_handler) out[n++] = {Due::TIMER, p.timer.next_time()};
    if (p.keys.has_scheduled()) out[n++] = {Due::KEY, p.keys.next_scheduled_time()};
    out[n++] = {Due::LIMIT, p.clock.time_limit};
    return n;
}

// The earliest source due by now; equal times in the order of the enum.
Due next_due(MachineParts& p) {
    DueSource sources[4];
    const int n = due_sources(p, sources);
    Due due = Due::NONE;
    int64_t at = p.clock.now();
    for (int i = 0; i < n; ++i) {
        if (sources[i].t <= at && (due == Due::NONE || sources[i].t < at)) {
            due = sources[i].source;
            at = sources[i].t;
        }
    }
    return due;
}

int64_t next_event_time(MachineParts& p) {
    DueSource sources[4];
    const int n = due_sources(p, sources);
    int64_t t = Clock::NEVER;
    for (int i = 0; i < n; ++i) t = std::min(t, sources[i].t);
    return t;
}

// Runs a handler with its in-handler flag raised, lowered again however the handler ends.
template <typename Handler>
auto run_guarded(bool& in_handler, Handler handler) {
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{in_handler};
    in_handler = true;
    return handler();
}

void run_retrace(Machine& m) {
    m.parts().clock.run_retrace();
    if (Host* host = m.parts().clock.host) host->on_retrace(m);
}

void run_timer(MachineParts& p) {
    void (*handler)() = p.timer.fire();
    run_guarded(p.timer.in_handler, handler);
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
    const int resume = run_guarded(keys.in_break_handler, keys.break_handler);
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
