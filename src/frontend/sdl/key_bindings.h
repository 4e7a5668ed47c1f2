#pragma once
// The one place where a window key or a gamepad button turns into a machine key or one of the
// window's switches: the shared bindings as SDL codes.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/settings.h"

// Gamepad buttons that together make an action; one button is a chord of one.
struct PadChord {
    std::vector<SDL_GameControllerButton> buttons;
    Action action;
};

// What a key press or an action means: a machine key to enter, or a window switch to flip.
struct KeyMeaning {
    std::optional<HostKey> key;
    std::optional<Action> window;
    // The character of the text event the key makes too, already entered by this press.
    char text = 0;
};

struct KeyBindings {
    std::map<SDL_Keycode, Action> keys;
    std::vector<PadChord> pad;

    std::optional<Action> key(SDL_Keycode code) const;
    // A key going down (`repeat`: held), by the bindings and the window's fixed keys
    // (Alt+Enter, Ctrl+C, the keypad digits). While the program reads characters, a bound key
    // that types one means nothing here: its text event types it.
    KeyMeaning key_down(const SDL_Keysym& key, bool repeat, KeyRead reading = KeyRead::KEYS) const;
};

// The defaults, with `overrides` ("key.pause" -> "F9, P") in place of theirs; names that SDL
// does not know are left out (the settings file's check has refused them before).
KeyBindings key_bindings_make(const std::map<std::string, std::string>& overrides);

// Key names and button names as SDL spells them.
BindingCheck sdl_binding_check();

// The character a key's text event carries, if it makes one.
char key_text(const SDL_Keysym& key);

// What an action does, with the machine's shift state where its key reports one.
KeyMeaning action_meaning(Action action, uint8_t shift = 0);
// Whether a held key repeats the action; the window's own switches act once per press.
bool action_repeats(Action action);
