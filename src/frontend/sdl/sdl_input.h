#pragma once
// What the host's keyboard and window events mean to the machine.
#include <SDL.h>

#include <vector>

#include "platform/machine.h"

struct InputResult {
    std::vector<HostKey> keys;  // in the order they enter
    bool close = false;         // the window's close button, or SIGINT
    bool toggle_fullscreen = false;
    bool redraw = false;
};

class SdlInput {
  public:
    InputResult translate(const SDL_Event& event);

  private:
    InputResult key_down(const SDL_KeyboardEvent& key);
    InputResult text_input(const char* text);

    // A keypad digit goes out on its key-down; its text event, when NumLock makes one, not.
    char keypad_text_ = 0;
};
