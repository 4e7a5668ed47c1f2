#include "texts/game_texts.h"

#include "platform/dos.h"
#include "texts/language_table.h"

const GameTexts& game_texts() {
    const int country = dos_country();
    for (const LanguageRecord* record : languages()) {
        if (record->dos_country == country) return record->game;
    }
    // The country comes from a record, so that one is always found.
    return language_record(FALLBACK_LANGUAGE).game;
}
