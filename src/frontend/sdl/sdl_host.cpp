#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>

#include "frontend/common/break_signal.h"
#include "frontend/sdl/screenshot.h"

namespace {
constexpr int64_t MESSAGE_NS = 4'000'000'000;
constexpr int HOLD_POLL_MS = 100;
// The display connection was looked at so recently that nothing can have come since.
constexpr int64_t PUMP_AGAIN_NS = 2'000'000;
// About one retrace: how far the machine may run ahead of the wall between two sleeps.
constexpr int64_t FRAME_NS = 17'720'000;

// Keys that still reach a replay: the player may always stop it.
bool stops(const HostKey& key) {
    return key.kind == HostKeyKind::STOP || key.kind == HostKeyKind::CTRL_C;
}

std::string pause_key_name(const KeyBindings& bindings) {
    for (const auto& [code, action] : bindings.keys) {
        if (action == Action::PAUSE) return SDL_GetKeyName(code);
    }
    return "";
}
}  // namespace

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

void SdlHost::configure(HostPlay play) {
    play_ = std::move(play);
    input_.bind(play_.bindings);
    update_title();
}

int64_t SdlHost::paced_wall() const {
    return host_wall_ns() * (fast_ ? FAST_FACTOR : 1);
}

void SdlHost::update_title(const std::string& message) {
    const int64_t wall = host_wall_ns();
    if (!message.empty()) message_ = message, message_until_ = wall + MESSAGE_NS;
    if (!message_.empty() && wall >= message_until_) message_.clear();
    std::string title = "vorn";
    if (play_.watching) title += fast_ ? " - replay, fast" : " - replay";
    if (paused_) {
        const std::string key = pause_key_name(play_.bindings);
        title += " - paused";
        if (!key.empty()) title += " (" + key + " resumes)";
    }
    if (!message_.empty()) title += " - " + message_;
    // SDL leaves an X window's title as it was when the C locale cannot hold a character.
    for (char& c : title) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    if (title == title_) return;
    title_ = title;
    video_.set_title(title);
}

void SdlHost::set_paused(bool paused) {
    paused_ = paused;
    video_.set_paused(paused);
    redraw_ = true;
    update_title();
}

void SdlHost::toggle_fast() {
    if (!play_.watching) return;
    fast_ = !fast_;
    update_title();
}

void SdlHost::take_screenshot(const Machine& m) {
    std::string error;
    const std::filesystem::path file = screenshot_take(m, play_.shot_dir, error);
    update_title(file.empty() ? "no screenshot: " + error : "screenshot " + file.string());
}

bool SdlHost::handle(Machine& m, const SDL_Event& event, int64_t t) {
    return apply(m, input_.translate(event), t);
}

bool SdlHost::apply(Machine& m, const InputResult& r, int64_t t) {
    bool entered = false;
    for (const HostKey& key : r.keys) {
        // Keys while paused would enter at the frozen time: they are dropped.
        if (paused_ || (play_.watching && !stops(key))) continue;
        enter(m, t, key);
        entered = true;
    }
    if (r.toggle_fullscreen) video_.toggle_fullscreen();
    if (r.redraw || r.toggle_fullscreen) redraw_ = true;
    if (r.screenshot) take_screenshot(m);
    if (r.fast_forward) toggle_fast();
    // Losing the focus pauses; only the key resumes, so nothing moves on before the player
    // is back and ready.
    if (r.pause || (r.focus_lost && !paused_)) set_paused(r.pause ? !paused_ : true);
    if (r.close) {
        if (paused_) set_paused(false);
        request_close(m, t);
    }
    return entered || r.close;
}

void SdlHost::hold(Machine& m) {
    while (paused_) {
        if (redraw_) video_.show(m, true), redraw_ = false;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, HOLD_POLL_MS) == 1) handle(m, event, m.now());
        drain_events(m, m.now());
        if (!message_.empty()) update_title();
    }
    redraw_ = true;
}

bool SdlHost::drain_events(Machine& m, int64_t t, bool pump) {
    bool entered = false;
    if (break_signal_take()) {
        request_close(m, t);
        entered = true;
    }
    // One look at the display connection is enough: each costs a round of system calls.
    if (pump) SDL_PumpEvents(), pumped_ = host_wall_ns();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        entered |= handle(m, event, t);
    entered |= apply(m, input_.repeats(), t);
    return entered;
}

int64_t SdlHost::wait_until(Machine& m, int64_t until) {
    for (;;) {
        if (paused_) {
            hold(m);
            // The machine goes on from where it stood, as if no time had passed.
            pacer_ = Pacer(paced_wall(), m.now());
        }
        const bool was_fast = fast_;
        const int64_t wall = paced_wall();
        pacer_.catch_up(wall, m.now());
        // After input the next frame shows as soon as it is drawn, up to a frame early: so the
        // answer to a key is on screen at once rather than at the retrace's wall time.
        const int64_t frame = m.next_retrace_time() + (answering_ ? 1 : 0);
        const int64_t lead = answering_ ? 2 * FRAME_NS : FRAME_NS;
        const int64_t sleep =
            pacer_.sleep_before_frame(wall, until, frame, lead) / (fast_ ? FAST_FACTOR : 1);
        if (sleep == 0) return until;
        // What the machine played so far goes out before the host sleeps.
        if (audio_) audio_->top_up(m.beep_log(), m.now(), fast_);
        // Waking at least every 100 ms keeps SIGINT and the pacer's checks going.
        const int timeout_ms =
            static_cast<int>(std::min<int64_t>((sleep + 999'999) / 1'000'000, 100));
        SDL_Event event;
        const bool got = SDL_WaitEventTimeout(&event, timeout_ms) == 1;
        pumped_ = host_wall_ns();
        const int64_t t = std::clamp(pacer_.machine_at(paced_wall()), m.now(), until);
        bool entered = got && handle(m, event, t);
        entered |= drain_events(m, t, false);
        answering_ |= entered;
        if (fast_ != was_fast) pacer_ = Pacer(paced_wall(), t);
        if (entered) return t;
    }
}

void SdlHost::on_retrace(Machine& m) {
    // Input that came while the machine ran without sleeping enters now.
    const bool was_fast = fast_;
    answering_ = drain_events(m, m.now(), host_wall_ns() - pumped_ > PUMP_AGAIN_NS);
    if (fast_ != was_fast) pacer_ = Pacer(paced_wall(), m.now());
    if (!message_.empty()) update_title();
    video_.show(m, redraw_);
    redraw_ = false;
    if (audio_) audio_->top_up(m.beep_log(), m.now(), fast_);
}
