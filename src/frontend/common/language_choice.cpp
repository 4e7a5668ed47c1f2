/*
 * Settles the language from the player's choice and the host's locale. An explicit "ja" or "en"
 * wins; other choices, "auto" included, follow the locale, where a tag that is not Japanese gives
 * English.
 */
#include "frontend/common/language_choice.h"

#include <cstdlib>

bool language_choice_valid(const std::string& choice) {
    return choice == "auto" || choice == "ja" || choice == "en";
}

const char* language_name(Language language) {
    return language == Language::JA ? "ja" : "en";
}

Language language_of_tag(const std::string& tag) {
    // "ja" and "ja_JP.UTF-8" match, while "jam" does not.
    const bool japanese =
        tag.rfind("ja", 0) == 0 &&
        (tag.size() == 2 || std::string("_-.@").find(tag[2]) != std::string::npos);
    return japanese ? Language::JA : Language::EN;
}

Language language_pick(const std::string& choice, const std::string& host_tag) {
    if (choice == "ja") return Language::JA;
    if (choice == "en") return Language::EN;
    return language_of_tag(host_tag);
}

std::string host_locale_tag() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next is tried.
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}
