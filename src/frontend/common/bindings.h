#pragma once
// What keys and gamepad buttons can be bound to, what each action does, and the bindings a
// player starts with: one table, read by the window, the page, the settings and --help.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"

enum class Action {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    SPACE,
    RETURN,
    BACKSPACE,
    ESCAPE,
    STOP,
    PAUSE,
    SCREENSHOT,
    FULLSCREEN,
    FAST_FORWARD,
    HELP,
    MENU,
    MUTE,
    VOLUME_UP,
    VOLUME_DOWN,
};

// One action: a machine key it enters, or one of the window's own switches.
struct ActionRow {
    const char* name;  // in the settings: key.<name> and pad.<name>
    Action action;
    std::optional<HostKeyKind> key;  // none for the window's switches
    const char* keyboard;            // the default keys, by the window's key names
    const char* gamepad;             // the default buttons; "a+b" is a chord
};

// Every action in the order the settings list them.
const std::vector<ActionRow>& action_table();
const ActionRow& action_row(Action action);

std::optional<Action> action_from_name(const std::string& name);

// The machine key an action's keys enter in a frontend without a menu of its own (the page,
// a libretro core): the menu's keys are the machine's Escape there.
std::optional<HostKeyKind> menu_less_key(const ActionRow& row);

// The machine key an action enters, with the shift state where that key reports one; none for
// the window's switches.
std::optional<HostKey> action_key(Action action, uint8_t shift);

// A held gamepad direction repeats as a held key does: after the delay, then at the interval.
constexpr int64_t PAD_REPEAT_DELAY_MS = 400;
constexpr int64_t PAD_REPEAT_MS = 50;
// The actions a held gamepad button repeats: the moves, not the cycle or the keys of the menus.
bool pad_action_repeats(Action action);

// "key.<action>" and "pad.<action>" to their names: "key.stop" -> "Pause, F10",
// "pad.stop" -> "back+start" (a chord: hold the others, press the last).
const std::map<std::string, std::string>& default_bindings();

// The names in a binding, split at commas and trimmed; none for an empty value.
std::vector<std::string> binding_names(const std::string& value);
// A chord's buttons, split at '+'.
std::vector<std::string> chord_buttons(const std::string& chord);

// Whether one key name or one gamepad button name is known; a null check takes any name.
struct BindingCheck {
    std::function<bool(const std::string&)> key_name;
    std::function<bool(const std::string&)> pad_button;
    // Every name there is, for a message about one that is not.
    std::function<std::vector<std::string>()> key_names;
    std::function<std::vector<std::string>()> pad_buttons;
};

// Where two actions have the same key or button: "key.stop and key.menu both have Escape;
// key.stop keeps it". A binding the player gave keeps it over a default; of two the player
// gave, the later in the table (as the window binds them).
std::vector<std::string> binding_clashes(const std::map<std::string, std::string>& overrides);
