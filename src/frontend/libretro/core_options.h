#pragma once
// The core's options in RetroArch's Quick Menu, and what they are set to. The machine model
// takes effect at the next start of the program; aspect and volume at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "texts/frontend_texts.h"

struct CoreOptions {
    bool slow_clock = false;
    bool fixed_pitch = false;
    bool aspect_4_3 = false;        // else 16:10, the square pixels of the 640x400 screen
    int volume = 100;               // percent
    std::string language = "auto";  // a language's code, or RetroArch's language (next start)
};

struct CoreOptionDef {
    const char* key;
    CoreOptionText CoreTexts::*text;  // its label and help in each language
    bool next_start;                  // takes effect at the next start, else at once
    std::vector<const char*> values;  // the first is the default
};

// Every option, in menu order.
const std::vector<CoreOptionDef>& core_option_defs();

// The options as `value_of` (RetroArch's GET_VARIABLE) reports them; an unknown or missing
// value keeps the default.
CoreOptions core_options_read(
    const std::function<std::optional<std::string>(const char*)>& value_of);
