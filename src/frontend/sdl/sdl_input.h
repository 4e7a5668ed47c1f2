#pragma once
// What the host's keyboard and window events mean to the machine.
#include <SDL.h>

#include <vector>

#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/key_bindings.h"
#include "machine/machine.h"

struct InputResult {
    std::vector<HostKey> keys;  // in the order they enter
    bool close = false;         // the window's close button, or SIGINT
    bool toggle_fullscreen = false;
    bool redraw = false;
    bool pause = false;       // the pause key: pause or resume
    bool focus_lost = false;  // the window went to the background
    bool screenshot = false;
    bool fast_forward = false;  // toggles
    bool help = false;          // the help key
    bool menu = false;          // the menu key
    bool mute = false;          // the mute key: sound off or on
    int volume_step = 0;        // the volume keys: +1 louder, -1 quieter
    bool pressed = false;       // a key or gamepad button went down (not a held repeat)
    char pressed_text = 0;      // the character that key's text event will carry
    bool clicked = false;       // a mouse button in the window
};

class SdlInput {
  public:
    SdlInput() : bindings_(key_bindings_make({})) {}
    void bind(KeyBindings bindings) { bindings_ = std::move(bindings); }
    // `reading`: how the program last read the keyboard (see KeyBindings::key_down).
    InputResult translate(const SDL_Event& event, KeyRead reading = KeyRead::KEYS);
    // The next text event carrying `c` is dropped: its key-down was taken already.
    void skip_text(char c) { keypad_text_ = c; }
    // What a held gamepad direction repeats by now.
    InputResult repeats();

  private:
    InputResult key_down(const SDL_KeyboardEvent& key, KeyRead reading);
    InputResult text_input(const char* text);

    // A keypad digit or a bound character key goes out on its key-down; the text event it
    // makes, if any, not.
    char keypad_text_ = 0;
    KeyBindings bindings_;
    Gamepad pad_;
};
