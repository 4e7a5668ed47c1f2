#pragma once
// The player's choice of the game's language (auto, ja or en) and what auto finds on the host.
#include <string>

#include "machine/machine.h"

bool language_choice_valid(const std::string& choice);
// "ja" or "en", as a recording's replay line and the settings name them.
const char* language_name(Language language);
// ja for a locale or browser tag of Japanese ("ja", "ja_JP.UTF-8", "ja-JP"), en for any other.
Language language_of_tag(const std::string& tag);
// "ja" and "en" as they are; "auto" or none (empty) the language of `host_tag`.
Language language_pick(const std::string& choice, const std::string& host_tag);
// The locale that names the host's language: LC_ALL, LC_MESSAGES or LANG, the first not empty.
std::string host_locale_tag();
