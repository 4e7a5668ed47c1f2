#pragma once
// The table of languages: one record each, with everything that differs between languages. Every
// list of languages (settings, the page, the libretro options, the hall's checks) reads it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/records.h"
#include "texts/frontend_texts.h"
#include "texts/game_texts.h"

struct LanguageRecord {
    Language language;
    const char* code;  // as settings, recordings, --lang and <html lang> name it: "ja"
    const char* name;  // in its own words, for a choice of languages: "日本語"
    int dos_country;   // the system's country code, as MS-DOS keeps it: 81 for Japan
    const GameTexts& game;
    const WindowTexts& window;
    const CoreTexts& core;
    const std::vector<PageWord>& page;
};

#define VORN_LANGUAGE_RECORD(code) extern const LanguageRecord LANGUAGE_##code;
VORN_LANGUAGES(VORN_LANGUAGE_RECORD)
#undef VORN_LANGUAGE_RECORD

// The language the game was written in: headless runs speak it unless told otherwise.
constexpr Language ORIGINAL_LANGUAGE = Language::JA;
// The language of a host whose language the game does not speak.
constexpr Language FALLBACK_LANGUAGE = Language::EN;

// Every language, in the order of `Language`.
std::span<const LanguageRecord* const> languages();
const LanguageRecord& language_record(Language language);
// The language of a code ("ja"), if the game speaks it.
std::optional<Language> language_of_code(const std::string& code);
