#pragma once
// The bindings of keys and gamepad buttons as SDL codes, and what an action does.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/settings.h"

struct InputResult;

// Gamepad buttons that together make an action; one button is a chord of one.
struct PadChord {
    std::vector<SDL_GameControllerButton> buttons;
    Action action;
};

struct KeyBindings {
    std::map<SDL_Keycode, Action> keys;
    std::vector<PadChord> pad;

    std::optional<Action> key(SDL_Keycode code) const;
};

// The defaults, with `overrides` ("key.pause" -> "F9, P") in place of theirs; names that SDL
// does not know are left out (the settings file's check has refused them before).
KeyBindings key_bindings_make(const std::map<std::string, std::string>& overrides);

// Key names and button names as SDL spells them.
BindingCheck sdl_binding_check();

// What an action does: keys that enter (with the shift state where a key has one) or a flag.
void action_apply(Action action, uint8_t shift, InputResult& r);
// Whether a held key repeats the action; the window's own switches act once per press.
bool action_repeats(Action action);
