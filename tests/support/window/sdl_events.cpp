/*
 * Builds SDL events by hand, zeroed except for the fields set, and returns them without touching
 * SDL's queue. pad_press instead drives a virtual joystick and waits for the controller to show
 * each state.
 */
#include "support/window/sdl_events.h"

#include <chrono>
#include <cstdio>
#include <thread>

SDL_Event key_down(SDL_Keycode sym, uint16_t mod, SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event key_held(SDL_Keycode sym) {
    SDL_Event e = key_down(sym);
    e.key.repeat = 1;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut, and the result is still null-terminated.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

void pad_press(SDL_Joystick* pad, SDL_GameController* seen, SDL_GameControllerButton b) {
    // The press must be seen before the release is set, or the two could merge into no change at
    // all.
    for (const Uint8 state : {Uint8{1}, Uint8{0}}) {
        SDL_JoystickSetVirtualButton(pad, b, state);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // This loop only yields, so something else, such as another thread pumping events, must
        // update SDL's joysticks for the state to change.
        while (SDL_GameControllerGetButton(seen, b) != state &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
}
