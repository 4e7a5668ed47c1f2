#pragma once
// The words of the window's menu in each language the window speaks.
#include <string>
#include <vector>

#include "frontend/sdl/window_menu.h"
#include "machine/machine.h"

struct MenuTexts {
    const char* title;
    const char* options_title;
    const char* keys_title;
    const char* main_hint;  // how the cursor moves and a choice is made
    const char* options_hint;
    const char* keys_hint;
    const char* capture;       // "Press a key or button for %s"
    const char* capture_hint;  // how the capture is cancelled
    const char* clash;         // "%s is %s's already: not taken"
    const char* keyboard;      // the keys page's column headings
    const char* gamepad;
    const char* next_start;  // said beside settings that take effect on the next start
};

const MenuTexts& menu_texts(Language language);
const char* menu_item_words(MenuItem item, Language language);
// An option's name and one of its values as the options page shows them.
const char* menu_option_words(const std::string& name, Language language);
std::string menu_value_words(const std::string& name, const std::string& value, Language language);
