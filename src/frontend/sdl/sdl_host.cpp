#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "frontend/common/close_signal.h"
#include "frontend/common/lock_wait.h"
#include "frontend/common/setting_table.h"
#include "frontend/sdl/message_box.h"
#include "frontend/sdl/overlay_menu.h"
#include "frontend/sdl/overlays.h"
#include "frontend/sdl/picture_fit.h"
#include "frontend/sdl/screenshot.h"

namespace {
constexpr int64_t MESSAGE_NS = 4'000'000'000;
constexpr int HOLD_POLL_MS = 100;
// The display connection was looked at so recently that nothing can have come since.
constexpr int64_t PUMP_AGAIN_NS = 2'000'000;
// About one retrace: how far the machine may run ahead of the wall between two sleeps.
constexpr int64_t FRAME_NS = 17'720'000;
// How long the program waits for any key before the window says what it waits for.
constexpr int64_t HINT_AFTER_NS = 3'000'000'000;

// Keys that still reach a replay: the player may always stop it.
bool stops(const HostKey& key) {
    return key.kind == HostKeyKind::STOP || key.kind == HostKeyKind::CTRL_C;
}

// Where a click falls on the overlay, by the picture's place in the window.
int click_row(SDL_Window* window, Aspect aspect, int y) {
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    const PictureRect rect = picture_fit(w, h, aspect);
    if (rect.h <= 0) return -1;
    return menu_row_at((y - rect.y) * OverlayImage::H / rect.h);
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
    : video_(video), audio_(audio), abandon_(std::move(abandon)), pacer_(host_wall_ns(), 0) {
    waiter_.watch(video_.window());
}

void SdlHost::begin_run(SdlAudio* audio) {
    audio_ = audio;
    entered_.clear();
    failed_saves_ = {};
    closing_ = false;
    fast_ = false;
    hold_ = Hold::NONE;
    any_key_since_ = -1;
    hinting_ = false;
    lock_noted_ = false;
    video_.set_overlay(nullptr);
    pacer_ = Pacer(paced_wall(), 0);
    redraw_ = true;
    update_title();
}

void SdlHost::schedule(Machine& m, const std::vector<ScriptedKey>& keys) {
    for (const ScriptedKey& k : keys) {
        m.schedule_key(k.t, k.key);
        entered_.push_back(k);
        script_end_ = std::max(script_end_, k.t);
    }
}

void SdlHost::tell_keys_played(const Machine& m) {
    // a run that races through its script says when the script is behind it
    if (!play_.free_running || script_end_ < 0 || m.now() <= script_end_) return;
    script_end_ = -1;
    update_title(title_words().keys_played);
}

void SdlHost::enter(Machine& m, int64_t t, const HostKey& key) {
    entered_.push_back({m.enter_key(t, key), key});
    any_key_since_ = -1;
}

void SdlHost::request_close(Machine& m, int64_t t) {
    // The first request asks the program to end, keeping a score being entered, and put the
    // machine back; a second means the user will not wait for that.
    if (closing_) abandon_(*this);
    closing_ = true;
    enter(m, t, HostKey{HostKeyKind::CLOSE});
    show_note(overlay_texts(play_.language).closing);
}

void SdlHost::show_note(const char* text) {
    if (text == nullptr) {
        video_.set_overlay(nullptr);
    } else {
        const OverlayImage note = note_band(text);
        video_.set_overlay(&note);
    }
    redraw_ = true;
}

void SdlHost::update_hint(const Machine& m) {
    if (closing_ || paused()) return;
    // the title has its own prompt: the hint is for the game-over sign and the final table
    const bool waiting = m.in_ending() && m.last_key_read() == KeyRead::ANY_KEY;
    if (!waiting) any_key_since_ = -1;
    if (any_key_since_ < 0) {
        if (hinting_) show_note(nullptr);
        hinting_ = false;
        if (waiting) any_key_since_ = host_wall_ns();
        return;
    }
    if (hinting_ || host_wall_ns() - any_key_since_ < HINT_AFTER_NS) return;
    hinting_ = true;
    show_note(overlay_texts(play_.language).press_key);
}

void SdlHost::configure(HostPlay play) {
    play_ = std::move(play);
    input_.bind(play_.bindings);
    update_title();
}

void SdlHost::apply_volume() {
    if (audio_) audio_->set_volume(play_.settings.mute ? 0 : play_.settings.volume);
}

void SdlHost::change_setting(const std::string& name, const std::string& value) {
    std::string why;
    if (!setting_apply(name, value, {}, play_.settings, why)) return;
    const Options& s = play_.settings;
    if (name == "volume" || name == "mute") {
        apply_volume();
        if (!audio_ && !s.mute) update_title(title_words().sound_next);
    }
    const bool full = SDL_GetWindowFlags(video_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (name == "fullscreen" && full != s.fullscreen) video_.toggle_fullscreen();
    if (name == "scale") video_.set_scale(s.scale);
    if (binding_setting(name)) {
        play_.bindings = key_bindings_make(s.bindings);
        input_.bind(play_.bindings);
    }
    if (play_.remember) play_.remember(name, value);
    redraw_ = true;
}

void SdlHost::sound_keys(const InputResult& r) {
    const Options& s = play_.settings;
    if (r.mute) change_setting("mute", s.mute ? "no" : "yes");
    if (r.volume_step != 0) {
        const int volume = std::clamp(s.volume + 10 * r.volume_step, 0, 100);
        change_setting("volume", std::to_string(volume / 10 * 10));
    }
    if (r.mute || r.volume_step != 0)
        update_title(s.mute ? std::string(title_words().sound_off)
                            : fill_in(title_words().volume, {std::to_string(s.volume) + "%"}));
}

int64_t SdlHost::paced_wall() const {
    return host_wall_ns() * (fast_ ? FAST_FACTOR : 1);
}

const TitleWords& SdlHost::title_words() const {
    // A title the locale cannot hold never reaches an X window: then the English one.
    return overlay_texts(play_.utf8_titles ? play_.language : Language::EN).title;
}

void SdlHost::update_title(const std::string& message) {
    const int64_t wall = host_wall_ns();
    if (!message.empty()) message_ = message, message_until_ = wall + MESSAGE_NS;
    if (!message_.empty() && wall >= message_until_) message_.clear();
    const TitleWords& words = title_words();
    std::string title = "vorn";
    if (play_.watching) title += std::string(" - ") + (fast_ ? words.replay_fast : words.replay);
    if (paused()) {
        // As the sign says it.
        const std::string key = pause_key_name(play_.bindings);
        title += std::string(" - ") + words.paused;
        if (hold_ == Hold::PAUSE_KEY && !key.empty())
            title += " " + fill_in(words.key_resumes, {key});
        else if (hold_ == Hold::PAUSE_FOCUS || hold_ == Hold::HELP)
            title += std::string(" ") + words.any_resumes;
    }
    if (failed_saves_.any()) title += std::string(" - ") + words.not_saved;
    if (!message_.empty()) title += " - " + message_;
    if (!play_.utf8_titles) {
        for (char& c : title) {
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
    }
    if (title == title_) return;
    title_ = title;
    video_.set_title(title);
}

void SdlHost::set_hold(Hold hold) {
    hold_ = hold;
    hinting_ = false;
    OverlayImage image;
    if (hold == Hold::HELP) image = help_panel(play_.bindings, play_.language);
    if (hold == Hold::MENU) image = menu_overlay(menu_, play_.settings, play_.language);
    if (hold == Hold::PAUSE_KEY || hold == Hold::PAUSE_FOCUS)
        image = pause_sign(play_.bindings, play_.language, hold == Hold::PAUSE_FOCUS);
    video_.set_overlay(hold == Hold::NONE ? nullptr : &image);
    redraw_ = true;
    update_title();
}

bool SdlHost::ends_hold(const InputResult& r) const {
    // Only the pause key ends its own pause; after a lost focus or over the help, the player's
    // first key or click does, and goes no further.
    if (hold_ == Hold::PAUSE_KEY) return r.pause;
    return r.pressed || r.clicked;
}

void SdlHost::toggle_fast() {
    if (!play_.watching) return;
    fast_ = !fast_;
    update_title();
}

void SdlHost::take_screenshot(const Machine& m) {
    std::string error;
    const std::filesystem::path file = screenshot_take(m, play_.shot_dir, error);
    update_title(file.empty() ? fill_in(title_words().no_screenshot, {error})
                              : fill_in(title_words().screenshot, {file.string()}));
}

bool SdlHost::handle(Machine& m, const SDL_Event& event, int64_t t) {
    if (hold_ == Hold::MENU) return menu_event(m, event, t);
    return apply(m, input_.translate(event, m.last_key_read()), t);
}

std::optional<MenuCommand> SdlHost::menu_command(const SDL_Event& event,
                                                 const InputResult& r) const {
    using C = MenuCommand;
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
            case SDLK_UP:
                return C::UP;
            case SDLK_DOWN:
                return C::DOWN;
            case SDLK_LEFT:
                return C::LEFT;
            case SDLK_RIGHT:
                return C::RIGHT;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                return C::CHOOSE;
            case SDLK_ESCAPE:
                return C::BACK;
            case SDLK_DELETE:
            case SDLK_BACKSPACE:
                return C::CLEAR;
            default:
                break;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                return C::UP;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                return C::DOWN;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                return C::LEFT;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                return C::RIGHT;
            case SDL_CONTROLLER_BUTTON_A:
            case SDL_CONTROLLER_BUTTON_START:
                return C::CHOOSE;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_GUIDE:
                return C::BACK;
            default:
                break;
        }
    }
    if (r.menu) return C::BACK;  // the menu key, wherever the player put it
    return std::nullopt;
}

bool SdlHost::menu_capture(Machine& m, const SDL_Event& event, int64_t t) {
    const bool cancel = (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) ||
                        (event.type == SDL_CONTROLLERBUTTONDOWN &&
                         event.cbutton.button == SDL_CONTROLLER_BUTTON_GUIDE);
    if (cancel) return menu_effect(m, menu_.command(MenuCommand::BACK, play_.settings), t);
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const std::string name = SDL_GetKeyName(event.key.keysym.sym);
        // A key without a name, or the comma that separates names, cannot be bound: the
        // capture waits on.
        if (name.empty() || name == ",") return false;
        return menu_effect(m, menu_.capture(CaptureDevice::KEY, name, play_.settings), t);
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        const char* name =
            SDL_GameControllerGetStringForButton(SDL_GameControllerButton(event.cbutton.button));
        if (name != nullptr)
            return menu_effect(m, menu_.capture(CaptureDevice::PAD, name, play_.settings), t);
    }
    return false;
}

bool SdlHost::menu_event(Machine& m, const SDL_Event& event, int64_t t) {
    // Through the input still: it opens and closes gamepads and drops the text of keys.
    const InputResult r = input_.translate(event);
    if (r.close) {
        set_hold(Hold::NONE);
        request_close(m, t);
        return true;
    }
    if (r.toggle_fullscreen) video_.toggle_fullscreen();
    if (r.redraw || r.toggle_fullscreen) redraw_ = true;
    if (r.screenshot) take_screenshot(m);
    if (menu_.page() == MenuPage::CAPTURE) return menu_capture(m, event, t);
    sound_keys(r);
    if (r.mute || r.volume_step != 0) set_hold(Hold::MENU);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button.button != SDL_BUTTON_LEFT)
            return menu_effect(m, menu_.command(MenuCommand::BACK, play_.settings), t);
        if (!menu_.point(click_row(video_.window(), play_.settings.aspect, event.button.y)))
            return false;
        return menu_effect(m, menu_.command(MenuCommand::CHOOSE, play_.settings), t);
    }
    const std::optional<MenuCommand> c = menu_command(event, r);
    return c && menu_effect(m, menu_.command(*c, play_.settings), t);
}

bool SdlHost::menu_effect(Machine& m, const MenuEffect& effect, int64_t t) {
    switch (effect.kind) {
        case MenuEffect::NONE:
            set_hold(Hold::MENU);
            return false;
        case MenuEffect::RESUME:
            set_hold(Hold::NONE);
            return false;
        case MenuEffect::HELP:
            set_hold(Hold::HELP);
            return false;
        case MenuEffect::QUIT:
            // As a close: the game ends its own way, and no other game is offered.
            set_hold(Hold::NONE);
            request_close(m, t);
            return true;
        case MenuEffect::SETTING:
            change_setting(effect.name, effect.value);
            set_hold(Hold::MENU);
            return false;
    }
    return false;
}

bool SdlHost::apply(Machine& m, const InputResult& r, int64_t t) {
    if (r.toggle_fullscreen) video_.toggle_fullscreen();
    if (r.redraw || r.toggle_fullscreen) redraw_ = true;
    if (r.screenshot) take_screenshot(m);
    sound_keys(r);
    if (r.close) {
        if (paused()) set_hold(Hold::NONE);
        request_close(m, t);
        return true;
    }
    if (paused()) {
        // The help and the menu open over any pause.
        if (r.help && hold_ != Hold::HELP) {
            set_hold(Hold::HELP);
            return false;
        }
        if (r.menu) {
            menu_.open();
            set_hold(Hold::MENU);
            return false;
        }
        // Keys while held would enter at the frozen time: they are dropped.
        if (ends_hold(r)) {
            input_.skip_text(r.pressed_text);
            set_hold(Hold::NONE);
        }
        return false;
    }
    bool entered = false;
    for (const HostKey& key : r.keys) {
        if (play_.watching && !stops(key)) continue;
        enter(m, t, key);
        entered = true;
    }
    if (r.fast_forward) toggle_fast();
    if (r.help) {
        set_hold(Hold::HELP);
    } else if (r.menu && !play_.watching) {
        menu_.open();
        set_hold(Hold::MENU);
    } else if (r.pause)
        set_hold(Hold::PAUSE_KEY);
    else if (r.focus_lost)
        set_hold(Hold::PAUSE_FOCUS);
    return entered;
}

void SdlHost::hold(Machine& m) {
    while (paused()) {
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
    if (close_signal_take()) {
        request_close(m, t);
        entered = true;
    }
    // One look at the display connection is enough: each costs a round of system calls.
    if (pump) waiter_.pump(), pumped_ = host_wall_ns();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        entered |= handle(m, event, t);
    entered |= apply(m, input_.repeats(), t);
    return entered;
}

void SdlHost::tell_failed_saves(const Machine& m) {
    const std::vector<std::string> fresh = failed_saves_.take(m);
    for (const std::string& why : fresh) desktop_report(why);
    if (!fresh.empty()) update_title();
}

bool SdlHost::wait_event(SDL_Event& event, int64_t sleep_ns) {
    if (video_.display_calls() != display_calls_) {
        waiter_.talked();
        display_calls_ = video_.display_calls();
    }
    return waiter_.wait(event, sleep_ns);
}

int64_t SdlHost::wait_until(Machine& m, int64_t until) {
    // A closing run ends as fast as the machine can take it there; input and closes still
    // enter at each retrace (on_retrace drains the events).
    if (closing_ || (play_.free_running && !paused())) return until;
    for (;;) {
        if (paused()) {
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
        if (audio_) audio_->top_up(m, fast_);
        // Waking at least every 100 ms keeps SIGINT and the pacer's checks going.
        SDL_Event event;
        const bool got = wait_event(event, std::min<int64_t>(sleep, 100'000'000));
        pumped_ = host_wall_ns();
        const int64_t t = std::clamp(pacer_.machine_at(paced_wall()), m.now() + 1, until);
        bool entered = got && handle(m, event, t);
        entered |= drain_events(m, t, false);
        answering_ |= entered;
        if (fast_ != was_fast) pacer_ = Pacer(paced_wall(), t);
        if (entered) return t;
    }
}

bool SdlHost::on_lock_wait(Machine& m, const std::filesystem::path& file, bool first) {
    if (first) {
        lock_wait_tell(file);
        if (!closing_) show_note(overlay_texts(play_.language).lock_wait);
        hinting_ = false;
        lock_noted_ = !closing_;
    }
    // a close meanwhile enters at the standing time; a second one quits
    drain_events(m, m.now());
    video_.show(m, redraw_);
    redraw_ = false;
    // a closing run waits no longer: its line is kept for the next run
    return !closing_;
}

void SdlHost::on_retrace(Machine& m) {
    // Input that came while the machine ran without sleeping enters now.
    const bool was_fast = fast_;
    answering_ = drain_events(m, m.now(), host_wall_ns() - pumped_ > PUMP_AGAIN_NS);
    if (fast_ != was_fast) pacer_ = Pacer(paced_wall(), m.now());
    if (!message_.empty()) update_title();
    tell_failed_saves(m);
    tell_keys_played(m);
    // time moves again: the lock waited for is had
    if (lock_noted_) show_note(nullptr), lock_noted_ = false;
    update_hint(m);
    video_.show(m, redraw_);
    redraw_ = false;
    // without a speaker the beeper's log is dropped as it grows
    if (audio_)
        audio_->top_up(m, fast_);
    else
        m.beep_log_consume(m.beep_log().size());
}
