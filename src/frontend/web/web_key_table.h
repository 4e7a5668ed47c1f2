#pragma once
// The page's key table: every key and gamepad button the page acts on, with the action it means.
// Keys that enter the machine and the window's pause and fullscreen switches come from the
// bindings table; the page adds its own sound switches, which the window has no use for.
#include <string>
#include <vector>

enum class WebDevice { KEY, PAD };

struct WebBinding {
    WebDevice device;
    std::string name;    // KeyboardEvent.key, or a gamepad button ("a", "dpleft", "back+start")
    std::string action;  // an action's name in the bindings table, or "mute", "quieter", "louder"
};

const std::vector<WebBinding>& web_bindings();

// The table as the page reads it: one "key|pad <tab> name <tab> action" line each.
std::string web_bindings_text();
