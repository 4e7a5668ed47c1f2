#pragma once
// Game controllers as they come and go: buttons, chords and the left stick as actions.
#include <SDL.h>

#include <map>
#include <set>
#include <vector>

#include "frontend/sdl/key_bindings.h"

class Gamepad {
  public:
    // The stick counts as pushed past PUSH and as back at rest inside RELEASE.
    static constexpr int PUSH = 16000;
    static constexpr int RELEASE = 8000;

    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    static bool handles(uint32_t event_type);
    // The actions a controller event means; opens a controller that arrives, closes one that
    // goes.
    std::vector<Action> translate(const SDL_Event& event, const KeyBindings& bindings);

    // The mapping itself, per controller instance `pad`.
    std::vector<Action> button(int pad, SDL_GameControllerButton b, bool down,
                               const KeyBindings& bindings);
    std::vector<Action> axis(int pad, SDL_GameControllerAxis a, int value);
    void forget(int pad);

  private:
    std::map<int, SDL_GameController*> open_;
    std::map<int, std::set<SDL_GameControllerButton>> held_;
    std::map<std::pair<int, int>, int> stick_;  // (pad, axis) -> -1, 0, +1
};
