/*
 * Chooses the text table from the DOS country at each call.
 */
#include "texts/game_texts.h"

#include "platform/dos.h"

const GameTexts& game_texts() {
    return dos_country() == DOS_COUNTRY_JAPAN ? japanese_texts : english_texts;
}
