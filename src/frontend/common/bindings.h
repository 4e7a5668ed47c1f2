#pragma once
// What keys and gamepad buttons can be bound to, by name, and the bindings a player starts with.
#include <map>
#include <optional>
#include <string>
#include <vector>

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
};

struct ActionName {
    const char* name;
    Action action;
};

// Every action in the order the settings list them.
const std::vector<ActionName>& action_names();
std::optional<Action> action_from_name(const std::string& name);

// "key.<action>" and "pad.<action>" to their names: "key.stop" -> "Pause, F10",
// "pad.stop" -> "back+start" (a chord: hold the others, press the last).
const std::map<std::string, std::string>& default_bindings();

// The names in a binding, split at commas and trimmed; none for an empty value.
std::vector<std::string> binding_names(const std::string& value);
// A chord's buttons, split at '+'.
std::vector<std::string> chord_buttons(const std::string& chord);
