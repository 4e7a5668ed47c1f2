#pragma once
// What the host's keyboard and window events mean to the machine.
#include <SDL.h>

#include <vector>

#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/key_bindings.h"
#include "platform/machine/machine.h"

struct InputResult {
    std::vector<HostKey> keys;  // in the order they enter
    bool close = false;         // the window's close button, or SIGINT
    bool toggle_fullscreen = false;
    bool redraw = false;
    bool pause = false;       // the pause key: pause or resume
    bool focus_lost = false;  // the window went to the background
    bool screenshot = false;
    bool fast_forward = false;  // toggles
};

class SdlInput {
  public:
    SdlInput() : bindings_(key_bindings_make({})) {}
    void bind(KeyBindings bindings) { bindings_ = std::move(bindings); }
    InputResult translate(const SDL_Event& event);
    // What a held gamepad direction repeats by now.
    InputResult repeats();

  private:
    InputResult key_down(const SDL_KeyboardEvent& key);
    InputResult text_input(const char* text);

    // A keypad digit or a bound character key goes out on its key-down; the text event it
    // makes, if any, not.
    char keypad_text_ = 0;
    KeyBindings bindings_;
    Gamepad pad_;
};
