#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>

#include "frontend/common/break_signal.h"

int64_t host_wall_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SdlHost::SdlHost(SdlVideo& video, SdlAudio* audio, std::function<void(const SdlHost&)> abandon)
    : video_(video), audio_(audio), abandon_(std::move(abandon)), pacer_(host_wall_ns(), 0) {}

void SdlHost::schedule(Machine& m, const std::vector<ScriptedKey>& keys) {
    for (const ScriptedKey& k : keys) {
        m.schedule_key(k.t, k.key);
        entered_.push_back(k);
    }
}

void SdlHost::enter(Machine& m, int64_t t, const HostKey& key) {
    m.schedule_key(t, key);
    entered_.push_back({t, key});
}

void SdlHost::request_close(Machine& m, int64_t t) {
    // The first request breaks the program as STOP does, so that it puts the machine back;
    // a second means the user will not wait for that.
    if (closing_) abandon_(*this);
    closing_ = true;
    enter(m, t, HostKey{HostKeyKind::STOP});
}

bool SdlHost::handle(Machine& m, const SDL_Event& event, int64_t t) {
    const InputResult r = input_.translate(event);
    for (const HostKey& key : r.keys) enter(m, t, key);
    if (r.toggle_fullscreen) video_.toggle_fullscreen();
    if (r.redraw || r.toggle_fullscreen) redraw_ = true;
    if (r.close) request_close(m, t);
    return !r.keys.empty() || r.close;
}

bool SdlHost::drain_events(Machine& m, int64_t t) {
    bool entered = false;
    if (break_signal_take()) {
        request_close(m, t);
        entered = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) entered |= handle(m, event, t);
    return entered;
}

int64_t SdlHost::wait_until(Machine& m, int64_t until) {
    for (;;) {
        const int64_t wall = host_wall_ns();
        pacer_.catch_up(wall, m.now());
        const int64_t sleep = pacer_.sleep_before(wall, until);
        if (sleep == 0) return until;
        // What the machine played so far goes out before the host sleeps.
        if (audio_) audio_->top_up(m.beep_log(), m.now());
        // Waking at least every 100 ms keeps SIGINT and the pacer's checks going.
        const int timeout_ms =
            static_cast<int>(std::min<int64_t>((sleep + 999'999) / 1'000'000, 100));
        SDL_Event event;
        const bool got = SDL_WaitEventTimeout(&event, timeout_ms) == 1;
        const int64_t t = std::clamp(pacer_.machine_at(host_wall_ns()), m.now(), until);
        bool entered = got && handle(m, event, t);
        entered |= drain_events(m, t);
        if (entered) return t;
    }
}

void SdlHost::on_retrace(Machine& m) {
    // Input that came while the machine ran without sleeping enters now.
    drain_events(m, m.now());
    video_.show(m, redraw_);
    redraw_ = false;
    if (audio_) audio_->top_up(m.beep_log(), m.now());
}
