#pragma once
// The Shift JIS texts of the score file and the name prompt, as bytes: the same in every
// language. The texts in words are in texts/game_texts.h.

// "   Zorq（みゅら） 00001000 010 01 0050 1994/11/12 00:00:00 MWT\n"
inline constexpr char DEFAULT_SCORE_LINE[] =
    "   Zorq\x81\x69\x82\xDD\x82\xE3\x82\xE7\x81\x6A 00001000 010 01 0050 1994/11/12 00:00:00 "
    "MWT\n";

// The name prompt in user-defined glyphs 0xEBBF-0xEBC7, split by two full-width blanks.
inline constexpr char NAME_PROMPT_TEXT[] =
    "\xEB\xBF\xEB\xC0\xEB\xC1\xEB\xC2\xEB\xC3\x81\x40\xEB\xC4\xEB\xC5\xEB\xC6\x81\x40\xEB\xC7";
