#pragma once
// The words of the window's menu in the run's language, from the language's record.
#include <string>

#include "frontend/sdl/window_menu.h"
#include "machine/machine.h"
#include "texts/frontend_texts.h"

const MenuWords& menu_texts(Language language);
const char* menu_item_words(MenuItem item, Language language);
// An option's name and one of its values as the options page shows them.
const char* menu_option_words(const std::string& name, Language language);
std::string menu_value_words(const std::string& name, const std::string& value, Language language);
