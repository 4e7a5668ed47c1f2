/*
 * Settles which language the game speaks from the player's choice, and from the host's locale when
 * the choice is not a language code.
 */
#include "frontend/common/language_choice.h"

#include <cstdlib>

#include "texts/language_table.h"

bool language_choice_valid(const std::string& choice) {
    return choice == "auto" || language_of_code(choice).has_value();
}

const char* language_name(Language language) {
    return language_record(language).code;
}

Language language_of_tag(const std::string& tag) {
    for (const LanguageRecord* record : languages()) {
        const std::string code = record->code;
        if (tag.compare(0, code.size(), code) != 0) continue;
        // The code must end the tag or be followed by a separator: "ja" fits "ja_JP.UTF-8" but not
        // "jav".
        if (tag.size() == code.size() ||
            std::string("_-.@").find(tag[code.size()]) != std::string::npos)
            return record->language;
    }
    return FALLBACK_LANGUAGE;
}

Language language_pick(const std::string& choice, const std::string& host_tag) {
    if (const auto language = language_of_code(choice)) return *language;
    return language_of_tag(host_tag);
}

std::string host_locale_tag() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so an empty LC_ALL does not hide LANG.
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}
