#pragma once
// Game controllers as they come and go: buttons, chords and the left stick as actions.
#include <SDL.h>

#include <map>
#include <optional>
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

    // The mapping itself, per controller instance `pad`, at `now_ms` on SDL's tick count.
    std::vector<Action> button(int pad, SDL_GameControllerButton b, bool down,
                               const KeyBindings& bindings, uint64_t now_ms = 0);
    std::vector<Action> axis(int pad, SDL_GameControllerAxis a, int value, uint64_t now_ms = 0);
    void forget(int pad);
    // The repeat of the direction held, when one is due by now_ms.
    std::vector<Action> repeats(uint64_t now_ms);

  private:
    // What repeats: the direction last pressed while it is held, by button or stick axis.
    struct Repeat {
        int pad;
        int source;  // a button, or STICK + axis
        Action action;
        uint64_t due_ms;
    };
    static constexpr int STICK = 1000;
    void hold(int pad, int source, Action action, uint64_t now_ms);
    void release(int pad, int source);

    std::optional<Repeat> repeat_;
    std::map<int, SDL_GameController*> open_;
    std::map<int, std::set<SDL_GameControllerButton>> held_;
    std::map<std::pair<int, int>, int> stick_;  // (pad, axis) -> -1, 0, +1
};
