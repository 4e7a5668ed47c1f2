#pragma once
// The Shift JIS texts of the score file and the score screens, as bytes.

// "   Zorq（みゅら） 00001000 010 01 0050 1994/11/12 00:00:00 MWT\n"
inline constexpr char DEFAULT_SCORE_LINE[] =
    "   Zorq\x81\x69\x82\xDD\x82\xE3\x82\xE7\x81\x6A 00001000 010 01 0050 1994/11/12 00:00:00 "
    "MWT\n";

// "\n\rスコアファイルを作成しました m(__)m"
inline constexpr char SCORE_FILE_CREATED_TEXT[] =
    "\n\r\x83\x58\x83\x52\x83\x41\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8D\xEC\x90\xAC\x82\xB5"
    "\x82\xDC\x82\xB5\x82\xBD m(__)m";

// "\n\n\n\r　　　　　　　　      　　        スコアだよ～ん\n\r\n\r" (after a game)
inline constexpr char SCORE_TABLE_HEADING[] =
    "\n\n\n\r\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40      \x81\x40\x81\x40"
    "        \x83\x58\x83\x52\x83\x41\x82\xBE\x82\xE6\x81\x60\x82\xF1\n\r\n\r";

// "\n\n\n\r　　　　　　　　      　　        スコアだよ～ん\n\r\n" (the listing before a game)
inline constexpr char SCORE_LIST_HEADING[] =
    "\n\n\n\r\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40      \x81\x40\x81\x40"
    "        \x83\x58\x83\x52\x83\x41\x82\xBE\x82\xE6\x81\x60\x82\xF1\n\r\n";

// "      %2d 位  %s\r"
inline constexpr char SCORE_TABLE_LINE_FORMAT[] = "      %2d \x88\xCA  %s\r";
// "      \e[36m%2d 位  %s\e[m\r": the line just entered, in cyan
inline constexpr char SCORE_TABLE_NEW_LINE_FORMAT[] = "      \x1b[36m%2d \x88\xCA  %s\x1b[m\r";
// "     %2d 位 %s\r"
inline constexpr char SCORE_LIST_LINE_FORMAT[] = "     %2d \x88\xCA %s\r";

// "\n\n\r（順位 名前 ｽｺｱ ﾚﾍﾞﾙ 最大連鎖数 消したﾌﾞﾛｯｸ 日 時間 パスワード の形式っす(^^;）"
inline constexpr char SCORE_COLUMN_NOTE[] =
    "\n\n\r\x81\x69\x8F\x87\x88\xCA \x96\xBC\x91\x4F \xBD\xBA\xB1 \xDA\xCD\xDE\xD9 \x8D\xC5\x91\xE5"
    "\x98\x41\x8D\xBD\x90\x94 \x8F\xC1\x82\xB5\x82\xBD\xCC\xDE\xDB\xAF\xB8 \x93\xFA "
    "\x8E\x9E\x8A\xD4"
    " \x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68 "
    "\x82\xCC\x8C\x60\x8E\xAE\x82\xC1\x82\xB7(^^;\x81\x6A";

// The name prompt in user-defined glyphs 0xEBBF-0xEBC7, split by two full-width blanks.
inline constexpr char NAME_PROMPT_TEXT[] =
    "\xEB\xBF\xEB\xC0\xEB\xC1\xEB\xC2\xEB\xC3\x81\x40\xEB\xC4\xEB\xC5\xEB\xC6\x81\x40\xEB\xC7";
