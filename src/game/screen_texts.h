#pragma once
// Texts of the play screen, as Shift JIS bytes; user glyphs are written as their 0xEB/0xEC codes.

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
// Score label glyphs, separator, then "%8ld 点".
constexpr const char* SCORE_FORMAT = "\xEB\xCE\xEB\xCF\xEB\xD0\xEB\xBB    %8ld \x93\x5F";
// "追加ﾎﾟｲﾝﾄ" separator "  %7ld 点"
constexpr const char* POINTS_FORMAT = "\x92\xC7\x89\xC1\xCE\xDF\xB2\xDD\xC4\xEB\xBB  %7ld \x93\x5F";
// "連鎖" separator "           %3d 回"
constexpr const char* CHAIN_FORMAT = "\x98\x41\x8D\xBD\xEB\xBB           %3d \x89\xF1";
// "消したブロック" separator "%4d 個"
constexpr const char* BLOCKS_FORMAT =
    "\x8F\xC1\x82\xB5\x82\xBD\x83\x75\x83\x8D\x83\x62\x83\x4E\xEB\xBB%4d \x8C\xC2";

// "ボーナス " then the glyphs of 2000 and their unit.
constexpr const char* BONUS_NOTICE =
    "\x1b[22;30H\x83\x7B\x81\x5B\x83\x69\x83\x58 \xEB\xB0\xEB\xAE\xEB\xAE\xEB\xAE\xEB\xB8\xEB\xB9"
    "\xEB\xBA";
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
// "うわーー ストップキーが押された～～ 強制終了します"
constexpr const char* STOP_MESSAGE =
    "\x82\xA4\x82\xED\x81\x5B\x81\x5B \x83\x58\x83\x67\x83\x62\x83\x76\x83\x4C\x81\x5B\x82\xAA"
    "\x89\x9F\x82\xB3\x82\xEA\x82\xBD\x81\x60\x81\x60 \x8B\xAD\x90\xA7\x8F\x49\x97\xB9\x82\xB5"
    "\x82\xDC\x82\xB7";
// Starts on a line of its own: the STOP message ends without one.
constexpr const char* CLOSING_BANNER = "\r\nvorn: thanks for playing, goodbye!\r\n";
