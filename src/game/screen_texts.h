#pragma once
// Texts of the play screen that are the same in every language, as Shift JIS bytes; user glyphs
// are written as their 0xEB/0xEC codes. The texts in words are in texts/game_texts.h.

// Pit frame: 22 spaces, then the cyan edges and walls (columns 23 to 42).
constexpr const char* PIT_TOP_EDGE =
    "                      \x1b[36m\xEC\x4F\xEC\x50\xEC\x50\xEC\x50\xEC\x50\xEC\x50\xEC\x50"
    "\xEC\x50\xEC\x50\xEC\x51\x1b[m\n\r";
constexpr const char* PIT_ROW_FORMAT =
    "                      \x1b[36m\xEC\x5F\x1b[m%s%s%s%s%s%s%s%s\x1b[36m\xEC\x61\x1b[m\n\r";
constexpr const char* PIT_BOTTOM_EDGE =
    "                      \x1b[36m\xEC\x6F\xEC\x70\xEC\x70\xEC\x70\xEC\x70\xEC\x70\xEC\x70"
    "\xEC\x70\xEC\x70\xEC\x71\x1b[m\n\r";

// Side panel.
constexpr const char* PREVIEW_FORMAT = "\x1b[4;58HNext:  %s%s%s";
constexpr const char* PREVIEW_LABEL = "\x1b[4;58HNext:";
constexpr const char* LEVEL_UP_NOTICE = "Level Up!";
constexpr const char* LEVEL_UP_ERASE = "         ";
constexpr const char* LEVEL_FORMAT = "Level %2d";
constexpr const char* BONUS_ERASE = "\x1b[22;30H                                  ";

// Flash of cleared cells: white reverse, then back to normal.
constexpr const char* FLASH_ON = "\x1b[47m";
constexpr const char* FLASH_OFF = "\x1b[m";

// The piece is erased from behind its last glyph: six backspaces, six spaces.
constexpr const char* PIECE_ERASE = "\b\b\b\b\b\b      ";
constexpr const char* PIECE_FORMAT = "%s%s%s";

constexpr const char* GAME_OVER_SIGN =
    "\x1b[41m\xEB\xD1\xEB\xD2\xEB\xD3\xEB\xD4\xEB\xD5\xEB\xD6\x1b[m";
constexpr const char* END_LINE = "\n\r";
