// The host's waits after the program ended, over its last picture: the offer of another game,
// a question, a note while work goes on, an answer to read.
#include <atomic>
#include <thread>

#include "frontend/common/close_signal.h"
#include "frontend/sdl/picture_fit.h"
#include "frontend/sdl/sdl_host.h"

namespace {
// A close signal raises no SDL event and is looked for only between two waits, so this bounds how
// long it can go unseen while the window is idle.
constexpr int POLL_MS = 100;

// A click in the window as a point of the overlay, by the picture's place in the window.
bool overlay_point(SDL_Window* window, Aspect aspect, const SDL_MouseButtonEvent& click, int& x,
                   int& y) {
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    const PictureRect rect = picture_fit(w, h, aspect);
    // Without this a picture of no size would divide by zero below. x and y are then left unset,
    // so the result must be checked before they are used.
    if (rect.w <= 0 || rect.h <= 0) return false;
    // With rect.x at 100 and rect.w twice OverlayImage::W, a click at 300 gives 100. Clicks beside
    // the picture are not clamped and can come out negative or past the overlay's edge.
    x = (click.x - rect.x) * OverlayImage::W / rect.w;
    y = (click.y - rect.y) * OverlayImage::H / rect.h;
    return true;
}

// A key, a click or a pad's button, other than the window's own keys (full screen, sound...).
bool any_press(const SDL_Event& event, const InputResult& r) {
    const bool window_key = r.toggle_fullscreen || r.screenshot || r.mute || r.volume_step != 0;
    return !window_key && (r.pressed || r.clicked || event.type == SDL_CONTROLLERBUTTONDOWN);
}
}  // namespace

bool SdlHost::modal_wait(Machine& m, SDL_Event& event, InputResult& r) {
    r = {};
    // Callers look at event.type even after a wait that brought nothing. Without the reset, the
    // click or key of the round before would be acted on again.
    event.type = SDL_FIRSTEVENT;
    if (close_signal_take()) return false;
    if (SDL_WaitEventTimeout(&event, POLL_MS) != 1) {
        event.type = SDL_FIRSTEVENT;
        return true;
    }
    r = input_.translate(event);
    if (r.close) return false;
    sound_keys(r);
    if (r.toggle_fullscreen) video_.toggle_fullscreen();
    if (r.screenshot) take_screenshot(m);
    // The program has ended and no retrace comes to serve redraw_, so the picture is shown here at
    // once.
    if (r.redraw || r.toggle_fullscreen) video_.show(m, true);
    if (!message_.empty()) update_title();
    return true;
}

bool SdlHost::offer_again(Machine& m, const std::string& heading, const std::string& answer) {
    OverlayImage line = again_line(play_.bindings, play_.language);
    if (!answer.empty()) answer_panel(line, heading, answer);
    video_.set_overlay(&line);
    video_.show(m, true);
    SDL_Event event;
    InputResult r;
    while (modal_wait(m, event, r)) {
        // The menu key declines like Escape. The caller cannot tell either from a close, as all
        // three give false.
        if (r.menu) return false;
        for (const HostKey& key : r.keys) {
            if (key.kind == HostKeyKind::RETURN) return true;
            if (key.kind == HostKeyKind::ESC) return false;
        }
    }
    return false;
}

std::optional<bool> SdlHost::ask(Machine& m, Question q) {
    q.hint = fill_in(overlay_texts(play_.language).choice_keys,
                     {first_bound_key(play_.bindings, Action::RETURN),
                      first_bound_key(play_.bindings, Action::MENU), q.no});
    // Yes is chosen from the start, so Return alone accepts.
    bool yes = true;
    const auto draw = [&] {
        const OverlayImage panel = question_panel(q, yes);
        video_.set_overlay(&panel);
        video_.show(m, true);
    };
    draw();
    SDL_Event event;
    InputResult r;
    while (modal_wait(m, event, r)) {
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            int x, y;
            if (!overlay_point(video_.window(), play_.settings.aspect, event.button, x, y))
                continue;
            if (const std::optional<bool> chosen = question_choice_at(q, x, y)) return chosen;
            continue;
        }
        // The menu's own keys and buttons first, then the keys bound to the game's.
        std::optional<MenuCommand> c = menu_command(event, r);
        // The first command found wins, so one event never both moves and chooses: an arrow key
        // already read by menu_command is not read again as a game key.
        for (const HostKey& key : r.keys) {
            if (c) break;
            if (key.kind == HostKeyKind::LEFT) c = MenuCommand::LEFT;
            if (key.kind == HostKeyKind::RIGHT) c = MenuCommand::RIGHT;
            if (key.kind == HostKeyKind::RETURN) c = MenuCommand::CHOOSE;
            if (key.kind == HostKeyKind::ESC) c = MenuCommand::BACK;
        }
        if (!c) continue;
        switch (*c) {
            case MenuCommand::LEFT:
            case MenuCommand::RIGHT:
                // The direction sets the choice rather than flipping it: Left pressed twice stays
                // on yes.
                yes = *c == MenuCommand::LEFT;
                draw();
                break;
            case MenuCommand::CHOOSE:
                return yes;
            case MenuCommand::BACK:
                // A plain no, unlike the empty result after a close or a signal.
                return false;
            case MenuCommand::UP:
            case MenuCommand::DOWN:
            case MenuCommand::CLEAR:
                break;
        }
    }
    return std::nullopt;
}

bool SdlHost::while_working(Machine& m, const std::string& note,
                            const std::function<void()>& work) {
    const OverlayImage band = note_band(note);
    video_.set_overlay(&band);
    video_.show(m, true);
    // Static, so that one event number serves every call instead of a new one being taken each
    // time.
    static const Uint32 done_event = SDL_RegisterEvents(1);
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        // Set before the wake event is pushed, so the loop finds it true on waking. If the push
        // fails, the loop still sees it after at most one POLL_MS wait.
        done = true;
        SDL_Event wake{};
        wake.type = done_event;
        SDL_PushEvent(&wake);
    });
    // The work cannot be stopped halfway: a close waits for it, and a second one quits.
    bool closed = false;
    SDL_Event event;
    InputResult r;
    while (!done) {
        if (modal_wait(m, event, r)) continue;
        // Does not return, so the worker is left unjoined only on this path.
        if (closed) abandon_(*this);
        closed = true;
        const OverlayImage closing = note_band(overlay_texts(play_.language).closing);
        video_.set_overlay(&closing);
        video_.show(m, true);
    }
    // The worker uses this call's locals by reference, so it must be over before they go.
    worker.join();
    return !closed;
}

bool SdlHost::tell(Machine& m, const std::string& heading, const std::string& text) {
    OverlayImage image = note_band(overlay_texts(play_.language).press_key);
    answer_panel(image, heading, text);
    video_.set_overlay(&image);
    video_.show(m, true);
    SDL_Event event;
    InputResult r;
    while (modal_wait(m, event, r)) {
        // Sound, screenshot and full screen keys act in modal_wait and leave the text standing.
        if (any_press(event, r)) return true;
    }
    return false;
}
