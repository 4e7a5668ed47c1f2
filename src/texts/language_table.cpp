/*
 * Builds a constant array of pointers to the language records and looks a record up by enum index
 * or by exact code.
 */
#include "texts/language_table.h"

namespace {
#define VORN_LANGUAGE_ROW(code) &LANGUAGE_##code,
const LanguageRecord* const TABLE[] = {VORN_LANGUAGES(VORN_LANGUAGE_ROW)};
#undef VORN_LANGUAGE_ROW
}  // namespace

std::span<const LanguageRecord* const> languages() {
    return TABLE;
}

const LanguageRecord& language_record(Language language) {
    // The enum value is the row number, so VORN_LANGUAGES must list the languages in the order of
    // `Language`.
    return *TABLE[static_cast<size_t>(language)];
}

std::optional<Language> language_of_code(const std::string& code) {
    for (const LanguageRecord* record : TABLE) {
        if (code == record->code) return record->language;
    }
    return std::nullopt;
}
