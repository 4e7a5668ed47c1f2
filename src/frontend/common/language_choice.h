#pragma once
// The player's choice of the game's language (auto, or a code of the table of languages) and what
// auto finds on the host.
#include <string>

#include "machine/machine.h"

bool language_choice_valid(const std::string& choice);
// The language's code ("ja"), as a recording's replay line and the settings name it.
const char* language_name(Language language);
// The language of a locale or browser tag ("ja", "ja_JP.UTF-8", "ja-JP"), the fallback for a
// language the game does not speak.
Language language_of_tag(const std::string& tag);
// A language's code as it is; "auto" or none (empty) the language of `host_tag`.
Language language_pick(const std::string& choice, const std::string& host_tag);
// The locale that names the host's language: LC_ALL, LC_MESSAGES or LANG, the first not empty.
std::string host_locale_tag();
